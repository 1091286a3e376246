/*
 * Shows a column of icon buttons, one per page, and turns a click on one into onJumpPage with that
 * page's number. Both the built-in buttons and those added later report to onChangeBar, which
 * marks the picked button, unmarks the others and sends the number. A button's place in m_btns is
 * its page number, whatever its place on screen. m_pageBtn remembers the last pick other than the
 * settings button, so that resetBtn can return the mark to it.
 */
#include "LeftNavigationBar.h"
#include "controls/QvLogging.h"

#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kBtnSize = 44;
constexpr int kIconSize = 30;
constexpr int kTextHeight = 20;
constexpr int kGroupSpacing = 20;
// Pages are numbered from 1 in list order.
constexpr int kFirstPage = 1;
} // namespace

LeftButton::LeftButton(const QString& text, const QString& iconName, QWidget* parent)
    : QPushButton(parent)
{
    QvLogic::setMyFixedSize(this, kBtnSize, kBtnSize);
    m_iconBtn = new QPushButton(this);
    m_iconBtn->setObjectName(iconName);
    QvLogic::setMyFixedSize(m_iconBtn, kIconSize, kIconSize);
    m_iconBtn->setCheckable(true);
    // Passed on as the LeftButton's own signal, so sender() in onChangeBar is the LeftButton and
    // not the icon inside it.
    connect(m_iconBtn, &QPushButton::clicked, this, &LeftButton::clicked);

    auto* layout = new QHBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_iconBtn, 0, Qt::AlignCenter);
    layout->addStretch();

    // A child outside the layout: shown on request over the button, never as a window.
    m_textLabel = new QLabel(text, this);
    m_textLabel->setObjectName(QStringLiteral("lable"));
    QvLogic::setMyFixedHeight(m_textLabel, kTextHeight);
    m_textLabel->hide();
}

LeftButton::~LeftButton() = default;

// A click toggles a checkable button by itself; setting the state outright keeps a button marked
// when it is picked twice in a row. No clicked is emitted from here.
void LeftButton::setCheckedState(bool checked)
{
    m_iconBtn->setChecked(checked);
    setChecked(checked);
    m_checkedState = checked;
}

bool LeftButton::isCheckedState() const { return m_checkedState; }
void LeftButton::hideText() { m_textLabel->hide(); }

void LeftButton::showText()
{
    m_textLabel->raise();
    m_textLabel->show();
}

void LeftButton::setShowColor(bool show) { m_showColor = show; }

void LeftButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // The label lies along the bottom edge: in a button 44 high, a label 20 high starts at y = 24.
    m_textLabel->setGeometry(0, height() - m_textLabel->height(), width(), m_textLabel->height());
}

LeftNavigationBar::LeftNavigationBar(QWidget* parent)
    : QFrame(parent)
{
    auto* upper = new QWidget(this);
    m_upperLayout = new QVBoxLayout(upper);
    QvLogic::setLayoutMarginsAndSpacing(m_upperLayout, 0, 0, 0, 0, 1);
    const Qt::Alignment top = Qt::AlignTop | Qt::AlignHCenter;
    // The gaps between the groups grow with the buttons they part.
    const int groupSpacing = QvLogic::scaled(kGroupSpacing);

    m_previewBtn = new LeftButton(tr("Preview"), QStringLiteral("liveBtn"), upper);
    m_previewBtn->setToolTip(tr("Preview"));
    m_previewBtn->setCheckable(true);
    m_previewBtn->setShowColor(true);
    m_upperLayout->addWidget(m_previewBtn, 0, top);

    m_upperLayout->addSpacing(groupSpacing);
    m_imageLibraryBtn = new LeftButton(tr("Image Library"), QStringLiteral("imageLibraryBtn"), upper);
    m_imageLibraryBtn->setToolTip(tr("Image Library"));
    m_imageLibraryBtn->setCheckable(true);
    m_upperLayout->addWidget(m_imageLibraryBtn, 0, top);

    m_upperLayout->addSpacing(groupSpacing);
    m_webPreviewBtn = new LeftButton(QStringLiteral("Web Preview"), QStringLiteral("liveBtn"), upper);
    m_webPreviewBtn->setCheckable(true);
    m_upperLayout->addWidget(m_webPreviewBtn, 0, top);

    m_upperLayout->addSpacing(groupSpacing);
    m_playBackBtn = new LeftButton(QStringLiteral("PlayBack"), QStringLiteral("RemoteBtn"), upper);
    m_playBackBtn->setToolTip(QStringLiteral("Web PlayBack"));
    m_playBackBtn->setCheckable(true);
    m_upperLayout->addWidget(m_playBackBtn, 0, top);

    m_systemSettingsBtn = new LeftButton(tr("System Settings"), QStringLiteral("systemBtn"), this);
    m_systemSettingsBtn->setShowColor(false);

    // This order gives the page numbers: preview 1, image library 2, web preview 3, playback 4,
    // settings 5. The web buttons stay in the list when hidden, so settings is page 5 either way,
    // and the first button added later is page 6.
    m_btns = {m_previewBtn, m_imageLibraryBtn, m_webPreviewBtn, m_playBackBtn, m_systemSettingsBtn};
    const bool web = qvParamsMgr()->isShowWebLiveAndPlayback();
    m_webPreviewBtn->setVisible(web);
    m_playBackBtn->setVisible(web);
    for (LeftButton* btn : std::as_const(m_btns))
        connect(btn, &LeftButton::clicked, this, &LeftNavigationBar::onChangeBar);

    auto* layout = new QVBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 14, 0, 24, 1);
    layout->addWidget(upper, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(m_systemSettingsBtn, 0, Qt::AlignBottom | Qt::AlignHCenter);

    // Goes through onChangeBar to mark the button and set m_pageBtn, so it must follow the filling
    // of m_btns and the connects. The onJumpPage(1) it sends comes before the bar's creator can
    // connect to it.
    m_previewBtn->click();
}

LeftNavigationBar::~LeftNavigationBar() = default;

void LeftNavigationBar::onAddBtn(const QString& text, const QString& iconName)
{
    auto* btn = new LeftButton(text, iconName, m_upperLayout->parentWidget());
    btn->setToolTip(text);
    btn->setCheckable(true);
    btn->setShowColor(true);
    btn->hideText();
    connect(btn, &LeftButton::clicked, this, &LeftNavigationBar::onChangeBar);
    m_upperLayout->addWidget(btn, 0, Qt::AlignTop | Qt::AlignHCenter);
    // onChangeBar ignores a sender that is not in this list. Appending leaves the earlier page
    // numbers as they are.
    m_btns.append(btn);
}

// Moves the mark from the settings button back to the last picked page button without sending
// onJumpPage.
void LeftNavigationBar::resetBtn()
{
    m_systemSettingsBtn->setCheckedState(false);
    if (m_pageBtn)
        m_pageBtn->setCheckedState(true);
}

void LeftNavigationBar::onChangeBar()
{
    auto* picked = qobject_cast<LeftButton*>(sender());
    if (!picked || !m_btns.contains(picked))
        return;
    int page = kFirstPage;
    for (LeftButton* btn : std::as_const(m_btns)) {
        btn->setCheckedState(btn == picked);
        if (btn == picked) {
            // Sent in the middle of the loop: buttons after the picked one still have their old
            // marks, and m_pageBtn is still the earlier pick. Going from settings to page 2, a
            // directly connected slot runs while settings is still marked.
            Q_EMIT onJumpPage(page);
            qCDebug(lcFrame).noquote() << QStringLiteral("onJumpPage: %1").arg(page);
        }
        ++page;
    }
    if (picked != m_systemSettingsBtn)
        m_pageBtn = picked;
}
