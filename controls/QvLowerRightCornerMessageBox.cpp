/*
 * Raises a toast in the lower-right corner of the primary screen and drops a repeat of the same
 * path. success() creates one helper object on first use, which holds the remembered path, a timer
 * and the newest toast. raiseToast() stores the path, and forget() clears it when the timer fires
 * or the newest toast closes, whichever comes first.
 */
#include "Notifications.h"

#include "controls/NotificationPlacement.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kDedupMs = 3000;

// A plain pointer, not a static widget: the box must go before QApplication does.
QvLowerRightCornerMessageBox*& sharedBox()
{
    // Returned by reference, so that success() and destroySharedBox() can change the pointer
    // itself.
    static QvLowerRightCornerMessageBox* box = nullptr;
    return box;
}

void destroySharedBox()
{
    delete sharedBox();
    sharedBox() = nullptr;
}
} // namespace

QvLowerRightCornerMessageBox::QvLowerRightCornerMessageBox(QWidget* parent)
    : QWidget(parent)
{ }

QvLowerRightCornerMessageBox::~QvLowerRightCornerMessageBox() = default;

void QvLowerRightCornerMessageBox::success(QWidget* parent, const QString& path, const QString& title,
                                           const bool& showOpenFolder)
{
    Q_UNUSED(parent);
    // Widgets need a QApplication; without one the call does nothing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QvLowerRightCornerMessageBox*& box = sharedBox();
    if (!box) {
        box = new QvLowerRightCornerMessageBox;
        box->setObjectName(QStringLiteral("lowerRightCornerMessageBox"));
        box->m_timer = new QTimer(box);
        box->m_timer->setObjectName(QStringLiteral("dedupTimer"));
        connect(box->m_timer, &QTimer::timeout, box, &QvLowerRightCornerMessageBox::forget);
        qAddPostRoutine(destroySharedBox);
    }
    // Just the last path is remembered: A, B, A in quick succession raises three toasts, while A,
    // A raises one.
    if (path == box->m_path)
        return;
    box->raiseToast(path, title, showOpenFolder);
}

void QvLowerRightCornerMessageBox::raiseToast(const QString& path, const QString& title, bool showOpenFolder)
{
    const SkinMgr* skin = qvSkinMgr();
    m_path = path;
    // Starting a running timer restarts it, so the time counts from the newest toast.
    m_timer->start(kDedupMs);
    auto* toast = new ReminderWidget(title, path, showOpenFolder, nullptr);
    toast->setStyleSheet(skin->patchSkinPaths(
        QStringLiteral("ReminderWidget {    background-color: %1;    border: 1px solid %2;    color: %3;}")
            .arg(skin->dlgBackgroundColor(), skin->dlgBorderColor(), skin->oneLevelTextColor())));
    // Placed before it is shown, so it does not appear elsewhere first. Without a screen it keeps
    // its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        toast->move(QvNotification::lowerRightCorner(screen->availableGeometry(), toast->size()));
    toast->show();
    m_latest = toast;
    // Only the newest toast's closing forgets the path: an older one must not clear it.
    connect(toast, &ReminderWidget::sig_closeReminderWidget, this, [this, toast] {
        if (m_latest == toast)
            forget();
    });
}

void QvLowerRightCornerMessageBox::forget()
{
    m_path.clear();
    // The timer repeats by default, so it is stopped here until the next toast starts it.
    m_timer->stop();
}
