/*
 * Shows a frameless notice that stays on top, with a title, a path and, if wanted, a button that
 * opens the path's folder. A timer closes it after three seconds unless the close button does so
 * first; closing deletes the widget, and its destructor tells listeners. A left press outside the
 * right-hand strip stops the timer and starts a drag, and the release starts the full time again.
 */
#include "Notifications.h"

#include "controls/NotificationPlacement.h"
#include "controls/OpenFolder.h"

#include "logic/LogMgr.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kLifeMs = 3000;
constexpr int kWidth = 440;
constexpr int kHeight = 228;
// The strip on the right that does not start a drag (the close button's column).
constexpr int kNoDragRight = 32;
constexpr int kCloseX = 396;
constexpr int kCloseY = 30;
constexpr int kCloseSide = 24;
} // namespace

// Takes the last separator of either kind, so Windows and Unix paths both work on every platform.
// A path without a separator comes back whole.
QString QvNotification::folderOf(const QString& path)
{
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (cut < 0)
        return path;
    // A root keeps its separator: "/" and "C:\", not "" and "C:".
    const bool driveRoot = cut == 2 && path.at(1) == QLatin1Char(':');
    // For "C:\rec\a.mp4" the cut is 6 and the result "C:\rec". For "C:\a.mp4" the cut is 2 after a
    // colon, so three characters are kept: "C:\". For "/a.mp4" the cut is 0 and one character is
    // kept.
    return path.left(cut == 0 || driveRoot ? cut + 1 : cut);
}

ReminderWidget::ReminderWidget(QString title, QString path, bool showOpenFolder, QWidget* parent)
    : QWidget(parent)
{
    const SkinMgr* skin = qvSkinMgr();
    // A copy for the label alone; the folder at the end of the constructor is derived from the
    // path as given.
    QString shownPath = path;
    shownPath.replace(QLatin1String("\\"), QLatin1String("\\\\"));

    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    // The widget must be created with new, and a plain pointer to it is invalid once the timer or
    // the close button has closed it.
    setAttribute(Qt::WA_DeleteOnClose);
    QvLogic::setMyFixedSize(this, kWidth, kHeight);

    auto* closeBtn = new QPushButton(this);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setGeometry(QvLogic::scaled(kCloseX), QvLogic::scaled(kCloseY), QvLogic::scaled(kCloseSide),
                          QvLogic::scaled(kCloseSide));
    closeBtn->setStyleSheet(skin->patchSkinPaths(
        QStringLiteral("border-image: url(./skin/client/default/MainFrameUI/close.png); border: none;")));
    connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    QvLogic::setMyFixedSize(m_iconLabel, 24, 24);
    m_iconLabel->setStyleSheet(skin->patchSkinPaths(
        QStringLiteral("border-image: url(./skin/client/custom_color/green/icon_success.png); border: none;")));

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setStyleSheet(
        QStringLiteral("QLabel{font-size: 16px; font-weight: 500; line-height: 22px; border: none; color:%1}")
            .arg(skin->oneLevelTextColor()));
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_titleLabel->setAlignment(Qt::AlignLeft);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setText(title);
    QvLogic::setMyFixedWidth(m_titleLabel, 250);

    m_pathLabel = new QLabel(this);
    m_pathLabel->setObjectName(QStringLiteral("pathLabel"));
    m_pathLabel->setStyleSheet(QStringLiteral("QLabel{font-size: 14px;font-weight: 400;; border: none; color:%1}")
                                   .arg(skin->oneLevelTextColor()));
    m_pathLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pathLabel->setWordWrap(true);
    m_pathLabel->setText(shownPath);
    QvLogic::setMyFixedWidth(m_pathLabel, 380);

    m_openFolderBtn = new QPushButton(tr("Open Folder"), this);
    m_openFolderBtn->setObjectName(QStringLiteral("openFolderBtn"));
    m_openFolderBtn->setStyleSheet(
        QStringLiteral("font-size: 14px; font-weight: 400; color: #0477EB; background: transparent; border: none;"));
    QvLogic::setMyFixedSize(m_openFolderBtn, 100, 33);
    // A hidden widget takes no room in a layout, so the row below simply stays empty without the
    // button.
    m_openFolderBtn->setVisible(showOpenFolder);
    connect(m_openFolderBtn, &QPushButton::clicked, this, &ReminderWidget::openFolder);

    auto* firstRow = new QHBoxLayout;
    firstRow->setContentsMargins(0, 0, 0, 0);
    firstRow->addWidget(m_iconLabel);
    firstRow->addSpacing(QvLogic::scaled(8));
    firstRow->addWidget(m_titleLabel);
    firstRow->addStretch();
    auto* secondRow = new QHBoxLayout;
    secondRow->setContentsMargins(0, 0, 0, 0);
    secondRow->addWidget(m_pathLabel);
    secondRow->addStretch();
    auto* thirdRow = new QHBoxLayout;
    thirdRow->addStretch();
    thirdRow->addWidget(m_openFolderBtn);
    auto* main = new QVBoxLayout(this);
    const int margin = QvLogic::scaled(30); // the style's spacing between rows stays
    main->setContentsMargins(margin, margin, margin, margin);
    main->addLayout(firstRow);
    main->addSpacing(QvLogic::scaled(28));
    main->addLayout(secondRow);
    main->addStretch();
    main->addLayout(thirdRow);

    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("closeTimer"));
    connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    // Runs from construction, not from the moment the widget is shown.
    m_closeTimer->start(kLifeMs);

    // Without the button the folder stays empty; openFolder is connected to that button's click,
    // which a hidden button does not get from the user.
    if (showOpenFolder)
        m_folder = QvNotification::folderOf(path);
}

// Reached through WA_DeleteOnClose and also when a parent deletes the notice, so listeners hear of
// both. The sender is already being destroyed: a receiver must not go on using it, and a queued
// one runs after it is gone.
ReminderWidget::~ReminderWidget() { Q_EMIT sig_closeReminderWidget(); }

void ReminderWidget::openFolder()
{
    // A failure is only logged; the notice stays up, and its timer runs on either way.
    if (!QvOpenFolder::open(m_folder))
        qvLogMgr()->logErr(tr("Open File Error!") + m_folder);
}

void ReminderWidget::mousePressEvent(QMouseEvent* event)
{
    // At scale 1 and a width of 440, a press at x 0 to 407 starts a drag and one at 408 to 439
    // does not.
    if (event->button() == Qt::LeftButton
        && rect().adjusted(0, 0, -QvLogic::scaled(kNoDragRight), 0).contains(event->pos())) {
        m_dragAnchor = event->pos();
        m_dragging = true;
        // Otherwise the notice could close under the pointer in the middle of a drag.
        if (m_closeTimer->isActive())
            m_closeTimer->stop();
    }
    QWidget::mousePressEvent(event);
}

void ReminderWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Both points are relative to the widget, so their difference is how far it lags behind the
    // pointer: grabbed at (50, 40) with the pointer now at (57, 42), it moves by (7, 2) and the
    // grabbed point is under the pointer again. m_dragging keeps a press that began in the strip
    // from moving it.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(pos() + event->pos() - m_dragAnchor);
    QWidget::mouseMoveEvent(event);
}

void ReminderWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = false;
        // After a drag the whole time starts anew. A press in the strip never stopped the timer,
        // so its release leaves the remaining time as it is.
        if (!m_closeTimer->isActive())
            m_closeTimer->start(kLifeMs);
    }
    QWidget::mouseReleaseEvent(event);
}

void ReminderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 0, 0);
    painter.fillPath(path, QColor(QStringLiteral("#FFFFFF")));
    // The pen is centred on the widget's edge, so the outer half of its width is clipped and about
    // one pixel shows.
    painter.strokePath(path, QPen(QColor(QStringLiteral("#E5E5E5")), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}
