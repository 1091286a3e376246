#include "CWebPageHelper.h"

#include "UiUtility.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "web/CWebPageProcess.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kMinWidth = 1400;
constexpr int kMinHeight = 700;
constexpr int kTitleBarHeight = 40;
constexpr int kButtonSize = 20;
constexpr int kLoadingSize = 120;
constexpr int kTickMs = 100;
constexpr int kMaxCreep = 99;
constexpr int kNoDragStrip = 32; // the rightmost pixels, where the buttons sit
} // namespace

CWebPageHelper::CWebPageHelper(QString title, QWidget* const&)
{
    SkinMgr* skin = qvSkinMgr();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setStyleSheet(QStringLiteral("CWebPageHelper{background: %1; border: 1px solid %2;} ")
                      .arg(skin->dlgBackgroundColor(), skin->dlgBorderColor()));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setStyleSheet(
        QStringLiteral("QLabel{font-weight: 500; font-size: 16px;color: %1;} ").arg(skin->oneLevelTextColor()));
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLabel->setFixedHeight(kButtonSize);

    m_maxButton = new QPushButton;
    m_maxButton->setObjectName(QStringLiteral("maxButton"));
    m_maxButton->setFixedSize(kButtonSize, kButtonSize);
    m_maxButton->setStyleSheet(skin->patchSkinPaths(QStringLiteral(
        "QPushButton{min-width: 20px; min-height: 20px;border-image: "
        "url(./skin/client/default/MainFrameUI/title_smallpage.png);} QPushButton:checked{min-width: 20px; "
        "min-height: 20px;border-image: url(./skin/client/default/MainFrameUI/title_allpage.png);}")));
    m_maxButton->setCheckable(true);
    m_maxButton->setProperty("buttonType", QStringLiteral("typeIconBtn"));

    m_closeButton = new QPushButton;
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFixedSize(kButtonSize, kButtonSize);
    m_closeButton->setStyleSheet(
        QStringLiteral("QPushButton {background: transparent;border: none;icon: url(")
        + skin->patchSkinPaths(QStringLiteral("./skin/client/default/MainFrameUI/close.png"))
        + QStringLiteral(");icon-size: 24px 24px;}QPushButton:hover {background: #F75D5D;border-radius: 4px;icon: url(")
        + skin->patchSkinPaths(QStringLiteral("./skin/client/default/MainFrameUI/close_hover.png"))
        + QStringLiteral(");icon-size: 24px 24px;}"));

    auto* titleBar = new QWidget;
    titleBar->setObjectName(QStringLiteral("titleBar"));
    titleBar->setFixedHeight(kTitleBarHeight);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(16, 12, 16, 12);
    titleLayout->setSpacing(5);
    titleLayout->addWidget(titleLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->addStretch();
    titleLayout->addWidget(m_maxButton);
    titleLayout->addWidget(m_closeButton);

    m_content = new CWebPageProcess;
    m_content->setObjectName(QStringLiteral("webContent"));
    m_content->setMinimumSize(kMinWidth, kMinHeight);
    m_loading = new LoadingPage(this, true);
    m_loading->setFixedSize(kLoadingSize, kLoadingSize);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CWebPageHelper::UpdateProgressBar);

    connect(m_maxButton, &QPushButton::clicked, this, [this] {
        if (!isMaximized()) {
            showMaximized();
            m_maxButton->setChecked(true);
        } else {
            showNormal();
            m_maxButton->setChecked(false);
        }
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(titleBar, 0, Qt::AlignTop);
    layout->addStretch();
    layout->addWidget(m_content);
    layout->addWidget(m_loading, 0, Qt::AlignCenter);
    layout->addStretch();
    m_loading->show();
    m_content->hide();
    setMinimumSize(kMinWidth, kMinHeight);
}

CWebPageHelper::~CWebPageHelper() = default;

void CWebPageHelper::ShowConfigPage(QString address, int port, QString user, QString password, int devType,
                                    QString language, QString p2pDomain)
{
    m_content->ShowConfigPage(address, port, user, password, devType, language, p2pDomain);
    m_value = 0;
    m_timer->start(kTickMs);
    exec();
}

void CWebPageHelper::ShowJointReality(QString url)
{
    m_content->OpenUrl(url);
    m_value = 0;
    m_timer->start(kTickMs);
    show();
}

void CWebPageHelper::resizeEvent(QResizeEvent* event)
{
    m_content->setFixedSize(width(), height());
    QDialog::resizeEvent(event);
}

void CWebPageHelper::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && rect().adjusted(0, 0, -kNoDragStrip, 0).contains(at)) {
        m_dragOrigin = at;
        m_dragging = true;
    }
    QDialog::mousePressEvent(event);
}

void CWebPageHelper::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void CWebPageHelper::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_dragging)
        move(pos() + event->position().toPoint() - m_dragOrigin);
    QDialog::mouseMoveEvent(event);
}

void CWebPageHelper::UpdateProgressBar()
{
    m_value = qMin(m_value, kMaxCreep);
    const int p = m_content->GetLoadProgress();
    if (p > m_value)
        m_value = p;
    m_loading->setValue(m_value);
    if (p >= 100) {
        m_timer->stop();
        m_loading->hide();
        m_content->show();
        m_value = 0;
        m_maxButton->click();
    }
    ++m_value;
}
