/*
 * Builds modal message boxes, runs them and turns the outcome into a standard button. The static
 * functions all end in runBox(), which executes the box, deletes it and maps accept to OK or Yes
 * and reject to Cancel or No. The box has one button for each of these two sides, captioned and
 * shown according to the flags passed in. TimingMessageBox adds a countdown to the caption of the
 * default button and gives that button's answer when it reaches zero. An answerer installed
 * through the seam is called once the box's event loop runs.
 */
#include "QvMessageBox.h"
#include "controls/QvMessageBoxPlain.h"
#include "controls/QvMessageBoxSeam.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 24; // the close button and the icon
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 32;

// Empty until setAnswerer() fills it; with an empty one, runBox() leaves the box to the user.
QvMessageBoxSeam::Answerer& seamAnswerer()
{
    static QvMessageBoxSeam::Answerer answerer;
    return answerer;
}

// These names are the selectors with which boxStyleSheet() picks the picture, so both have to
// change together. Any other icon value gets noIcon, for which the sheet has no rule, and the
// label stays blank.
QString iconObjectName(QvMessageBox::Icon icon)
{
    switch (icon) {
    case QvMessageBox::Question:
        return QStringLiteral("questionIcon");
    case QvMessageBox::Information:
        return QStringLiteral("informationIcon");
    case QvMessageBox::Warning:
        return QStringLiteral("warningIcon");
    case QvMessageBox::Critical:
        return QStringLiteral("criticalIcon");
    default:
        return QStringLiteral("noIcon");
    }
}

QString boxStyleSheet()
{
    const SkinMgr* skin = qvSkinMgr();
    // Each arg() call fills the lowest placeholder number still left, so the order of the calls
    // matters: background, OK button, OK button when hovered, text, border, OK caption, and last
    // the cancel button's border and hover colour.
    const QString sheet
        = QStringLiteral(
              "QvMessageBox{background-color: %1;border: 1px solid %5; color:%4;}"
              "QvMessageBox #title{ font-size: 16px;font-weight: 400; line-height: 22px; border:none;color:%4;}"
              "QvMessageBox #text{ font-size: 14px;font-weight: 400; line-height: 20px; border: none;color:%4;}"
              "QvMessageBox #questionIcon{border-image: url(./skin/client/custom_color/blue/icon_info.png);}"
              "QvMessageBox #informationIcon{border-image: url(./skin/client/custom_color/blue/icon_info.png);}"
              "QvMessageBox #warningIcon{ border-image: url(./skin/client/custom_color/yellow/icon_warn.png); }"
              "QvMessageBox #criticalIcon{ border-image: url(./skin/client/custom_color/yellow/icon_warn.png);}"
              "QvMessageBox #okBtn{ background-color: %2; border-radius: 6px;font-size: 14px;color:%6;}"
              "QvMessageBox #okBtn:hover,#okBtn::pressed{ background-color: %3; border-radius: 6px;font-size: "
              "13px;color:%6;}"
              "QvMessageBox #cancelBtn{border-radius: 6px; border: 1px solid %7; font-size: 14px;color:%4; }"
              "QvMessageBox #cancelBtn:hover,#cancelBtn:pressed{background-color: %7;border-radius: 6px; border: "
              "1px solid %7; font-size: 14px; color:%4; }")
              .arg(skin->dlgBackgroundColor())
              .arg(QStringLiteral("#648FFB"))
              .arg(QStringLiteral("#648FFB"))
              .arg(skin->oneLevelTextColor())
              .arg(skin->dlgBorderColor())
              .arg(skin->btnTextColor())
              .arg(skin->cancelBtnHoverColor());
    // Patched as a whole, so that all the icon paths in the sheet go through the skin.
    return skin->patchSkinPaths(sheet);
}

QString closeButtonStyleSheet()
{
    const SkinMgr* skin = qvSkinMgr();
    return QStringLiteral("QPushButton {background: transparent;border: none;icon: url(")
        + skin->patchSkinPaths(QStringLiteral("./skin/client/default/MainFrameUI/close.png"))
        + QStringLiteral(");icon-size: 24px 24px;}QPushButton:hover {background: #F75D5D;border-radius: "
                         "4px;icon: url(")
        + skin->patchSkinPaths(QStringLiteral("./skin/client/default/MainFrameUI/close_hover.png"))
        + QStringLiteral(");icon-size: 24px 24px;}");
}

} // namespace

// Creates both buttons in any case and then captions, names or hides them according to the flags.
// Subclasses can therefore rely on m_okBtn and m_cancelBtn being set.
QvMessageBox::QvMessageBox(const QString& title, const QString& text, QvMessageBox::Icon icon,
                           QvMessageBox::StandardButtons buttons, QvMessageBox::StandardButton defaultButton,
                           QWidget* parent)
    : QDialog(parent)
{
    QvLogic::setMyFixedSize(this, 376, 160);
    // Leaves the corners outside the rounded rectangle of paintEvent() transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(boxStyleSheet());

    // Kept for a frame that has one; the box itself never shows it.
    auto* closeBtn = new QPushButton(this);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->move(QvLogic::scaled(326), QvLogic::scaled(20));
    QvLogic::setMyFixedSize(closeBtn, kIconSize, kIconSize);
    closeBtn->setStyleSheet(closeButtonStyleSheet());
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::close);
    closeBtn->hide();

    m_iconLabel = new QLabel(this);
    QvLogic::setMyFixedSize(m_iconLabel, kIconSize, kIconSize);
    m_iconLabel->setObjectName(iconObjectName(icon));

    // The title is held but has no place in the box: a child that stays hidden.
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("title"));
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_titleLabel->setAlignment(Qt::AlignLeft);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setText(title);
    m_titleLabel->hide();

    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("text"));
    m_textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_textLabel->setWordWrap(true);
    m_textLabel->setText(text);
    // The fixed width gives word wrap its line length, so long text grows in lines and not
    // sideways.
    QvLogic::setMyFixedWidth(m_textLabel, 280);

    m_okBtn = new QPushButton(this);
    QvLogic::setMyFixedSize(m_okBtn, kButtonWidth, kButtonHeight);
    m_cancelBtn = new QPushButton(this);
    QvLogic::setMyFixedSize(m_cancelBtn, kButtonWidth, kButtonHeight);
    m_cancelBtn->setObjectName(QStringLiteral("cancelBtn"));

    // OK and Yes share one button, and Cancel and No share the other, so pass at most one flag of
    // each pair.
    if (buttons.testFlag(Ok)) {
        m_okBtn->setText(tr("OK"));
        m_okBtn->setObjectName(QStringLiteral("okBtn"));
    }
    if (buttons.testFlag(Yes)) {
        m_okBtn->setText(tr("Yes"));
        m_okBtn->setObjectName(QStringLiteral("okBtn"));
    }
    if (buttons.testFlag(Cancel))
        m_cancelBtn->setText(tr("Cancel"));
    if (buttons.testFlag(No))
        m_cancelBtn->setText(tr("No"));
    // A box with neither flag shows no second button; one built with Ok alone has a single button.
    if (!buttons.testFlag(Cancel) && !buttons.testFlag(No))
        m_cancelBtn->hide();
    if (!buttons.testFlag(Ok) && !buttons.testFlag(Yes))
        m_okBtn->hide();

    m_buttons = buttons;
    // Kept for TimingMessageBox, which counts down on this button.
    m_defaultButton = defaultButton;
    m_okBtn->setDefault(true);

    // exec() reports just accepted or rejected, so these two connections carry the whole choice to
    // runBox().
    connect(m_okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* topRow = new QHBoxLayout;
    QvLogic::setLayoutMarginsAndSpacing(topRow, 0, 0, 0, 0, 6);
    topRow->addWidget(m_iconLabel);
    topRow->addWidget(m_textLabel);
    topRow->addStretch();

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_okBtn);
    buttonRow->addSpacing(QvLogic::scaled(10));
    buttonRow->addWidget(m_cancelBtn);

    auto* mainLayout = new QVBoxLayout(this);
    const int margin = QvLogic::scaled(30);
    mainLayout->setContentsMargins(margin, margin, margin, margin);
    mainLayout->addSpacing(QvLogic::scaled(20));
    mainLayout->addLayout(topRow);
    mainLayout->addStretch();
    mainLayout->addLayout(buttonRow);

    // setWindowFlags() replaces the flags set by the QDialog constructor, so Qt::Dialog is named
    // again. Changing flags hides a visible window, which does no harm here because the box has
    // not been shown yet.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

namespace {
// Runs a box the static functions built and answers as they do. The box is on the heap behind
// a guard: a parent deleted while the box runs (a timer, a device event) deletes the box with
// it, and that must not free it a second time. Such a box counts as closed without a choice,
// the same answer as Escape.
QvMessageBox::StandardButton runBox(QvMessageBox* built, QvMessageBox::StandardButtons buttons)
{
    QPointer<QvMessageBox> box = built;
    // Queued before exec(), because exec() blocks; the call is made when the box's event loop
    // runs. With the box as context object, the call is dropped if the box is deleted first. The
    // lambda holds its own copy of the answerer, so replacing the installed one does not affect
    // this box.
    if (const QvMessageBoxSeam::Answerer& answer = seamAnswerer())
        QTimer::singleShot(0, box, [box, answer] { answer(box); });
    const int result = box->exec();
    // The guard is null if the box went with its parent, and deleting null does nothing. From here
    // on the box is gone, which is why the answer is worked out from the buttons argument and not
    // from a member.
    delete box.data();
    // With Yes and No passed in, accept returns Yes and reject returns No.
    if (result == QDialog::Accepted)
        return buttons.testFlag(QvMessageBox::Ok) ? QvMessageBox::Ok : QvMessageBox::Yes;
    // No is also the result when neither flag was passed: a box with Ok alone returns No if it is
    // closed with Escape. Callers of such a box should compare the result with Ok.
    return buttons.testFlag(QvMessageBox::Cancel) ? QvMessageBox::Cancel : QvMessageBox::No;
}
} // namespace

// Text comes before title here, but the constructor takes title before text. Both are strings, so
// the compiler does not notice a swap.
QvMessageBox::StandardButton QvMessageBox::run(QWidget* parent, const QString& text, const QString& title, Icon icon,
                                               StandardButtons buttons, StandardButton defaultButton)
{
    return runBox(new QvMessageBox(title, text, icon, buttons, defaultButton, parent), buttons);
}

// Does the work of QvMessageBox::information() for text that has to appear literally, and lets the
// caller adjust the box before it runs.
QvMessageBox::StandardButton QvMessageBoxPlain::information(QWidget* parent, const QString& text, const QString& title,
                                                            QvMessageBox::StandardButtons buttons,
                                                            QvMessageBox::StandardButton defaultButton,
                                                            const std::function<void(QvMessageBox*)>& prepare)
{
    // The text goes in only once the label reads it as plain text: never parsed as markup.
    auto* box = new QvMessageBox(title, QString(), QvMessageBox::Information, buttons, defaultButton, parent);
    // Finds the label by the object name the constructor gives it. If that name changes there,
    // this returns null and the next line crashes.
    auto* label = box->findChild<QLabel*>(QStringLiteral("text"), Qt::FindDirectChildrenOnly);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // Called with the finished box before it is shown. It must not delete the box, because
    // runBox() uses the pointer next.
    if (prepare)
        prepare(box);
    return runBox(box, buttons);
}

// This function and the three after it differ only in the icon they pass to run(). They block
// until the box is closed.
QvMessageBox::StandardButton QvMessageBox::question(QWidget* parent, const QString& text, const QString& title,
                                                    StandardButtons buttons, StandardButton defaultButton)
{
    return run(parent, text, title, Question, buttons, defaultButton);
}

QvMessageBox::StandardButton QvMessageBox::information(QWidget* parent, const QString& text, const QString& title,
                                                       StandardButtons buttons, StandardButton defaultButton)
{
    return run(parent, text, title, Information, buttons, defaultButton);
}

QvMessageBox::StandardButton QvMessageBox::warning(QWidget* parent, const QString& text, const QString& title,
                                                   StandardButtons buttons, StandardButton defaultButton)
{
    return run(parent, text, title, Warning, buttons, defaultButton);
}

// Looks the same as a warning, since the sheet gives both icon names the same picture.
QvMessageBox::StandardButton QvMessageBox::critical(QWidget* parent, const QString& text, const QString& title,
                                                    StandardButtons buttons, StandardButton defaultButton)
{
    return run(parent, text, title, Critical, buttons, defaultButton);
}

void QvMessageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(QStringLiteral("#E5E5E5")), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QColor(QStringLiteral("#FFFFFF")));
    // Gives the translucent window its white body; the radius of 6 leaves the corners clear.
    painter.drawRoundedRect(QRectF(rect()), 6.0, 6.0);
}

void QvMessageBox::mousePressEvent(QMouseEvent* event)
{
    // The right strip is left to a close button, so it does not drag.
    const QRect dragArea = rect().adjusted(0, 0, -32, 0);
    // The width left for dragging is the box's width less 32: in a box 376 wide, a press at x =
    // 343 starts a drag and one at x = 344 does not.
    if (event->button() == Qt::LeftButton && dragArea.contains(event->position().toPoint())) {
        m_dragAnchor = event->position().toPoint();
        m_dragging = true;
    }
}

void QvMessageBox::mouseMoveEvent(QMouseEvent* event)
{
    // The position is relative to the window, which moves along, so the difference is the distance
    // still to go. With the anchor at (100, 20) and the cursor at (110, 25) the window moves by
    // (10, 5), and the cursor is over the anchor again. m_dragging keeps a press that began in the
    // right strip from moving the box.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(pos() + (event->position().toPoint() - m_dragAnchor));
}

void QvMessageBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button does not end a drag with the left one.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

// A count below 1 is replaced by 5. The countdown ends on exactly 0 after a decrement, so starting
// from 0 would go to -1 and miss the end.
TimingMessageBox::TimingMessageBox(const QString& title, const QString& text, int seconds, QvMessageBox::Icon icon,
                                   QvMessageBox::StandardButtons buttons, QvMessageBox::StandardButton defaultButton,
                                   QWidget* parent)
    : QvMessageBox(title, text, icon, buttons, defaultButton, parent)
    , m_remaining(seconds >= 1 ? seconds : 5)
{
    m_timer = new QTimer(this);
    // The string form of connect is checked at run time, so onTimerTimeout() has to stay declared
    // as a slot under this exact name.
    connect(m_timer, SIGNAL(timeout()), this, SLOT(onTimerTimeout()));
    // The countdown begins with construction, not with the first showing, though timeouts are
    // delivered only while an event loop runs.
    m_timer->start(1000);
    // Shows the full count before the first timeout. The base constructor has already created the
    // buttons and stored the default button, which this call needs.
    updateButtonText();
}

// Builds the whole caption anew each time, for example Yes(5s) and then Yes(4s), so the suffixes
// do not pile up.
void TimingMessageBox::updateButtonText()
{
    const QString suffix = QStringLiteral("(") + QString::number(m_remaining) + tr("s") + QStringLiteral(")");
    // Stays null when the default is none of the four buttons; then no caption or width changes.
    QPushButton* written = nullptr;
    switch (m_defaultButton) {
    case Ok:
        m_okBtn->setText(tr("OK") + suffix);
        written = m_okBtn;
        break;
    case Yes:
        m_okBtn->setText(tr("Yes") + suffix);
        written = m_okBtn;
        break;
    case Cancel:
        m_cancelBtn->setText(tr("Cancel") + suffix);
        written = m_cancelBtn;
        break;
    case No:
        m_cancelBtn->setText(tr("No") + suffix);
        written = m_cancelBtn;
        break;
    default:
        break;
    }
    // The usual button width is meant for a bare caption, so the button with the countdown is made
    // wider.
    if (written)
        QvLogic::setMyFixedWidth(written, 200);
}

void TimingMessageBox::onTimerTimeout()
{
    // Starting from 3, the captions show 3, 2, 1 and 0, and the box answers at the third timeout,
    // when 0 is reached.
    --m_remaining;
    updateButtonText();
    if (m_remaining != 0)
        return;
    // Answered (or never will be): the caption must not count below zero.
    m_timer->stop();
    // Ends the box on the same side as a click on the default button would. With any other default
    // the box stays open and waits for the user.
    switch (m_defaultButton) {
    case Ok:
    case Yes:
        accept();
        break;
    case Cancel:
    case No:
        reject();
        break;
    default:
        break;
    }
}

// Installs the function that runBox() calls for each box it starts; an empty one turns this off.
// The old one is returned so that the caller can put it back. A box already running is not
// affected, as it works with its own copy.
QvMessageBoxSeam::Answerer QvMessageBoxSeam::setAnswerer(Answerer answerer)
{
    Answerer previous = std::move(seamAnswerer());
    seamAnswerer() = std::move(answerer);
    return previous;
}
