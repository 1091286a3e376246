#include "UserActivityMonitor.h"
#include "controls/QvLogging.h"
#include "frame/ActivityClock.h"

#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

namespace {
constexpr int kIdleIntervalMs = 20 * 60 * 1000;
// Input this close to the last counted activity does not restart the timer again.
constexpr qint64 kActivityGrainMs = 1000;

ActivityClock::Source& clockSource()
{
    static ActivityClock::Source source = nullptr;
    return source;
}

qint64 monotonicNow()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
} // namespace

qint64 ActivityClock::now() { return clockSource() ? clockSource()() : monotonicNow(); }
void ActivityClock::setSource(Source source) { clockSource() = source; }

UserActivityMonitor::UserActivityMonitor(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kIdleIntervalMs);
    m_timer->setSingleShot(false);
    connect(m_timer, &QTimer::timeout, this, &UserActivityMonitor::onTimeout);
    m_timer->start();
    m_lastActivity = ActivityClock::now();
}

UserActivityMonitor::~UserActivityMonitor() = default;

bool UserActivityMonitor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseMove) {
        const qint64 now = ActivityClock::now();
        if (now - m_lastActivity > kActivityGrainMs) {
            m_lastActivity = now;
            resetTimer();
        }
    }
    return QObject::eventFilter(watched, event);
}

void UserActivityMonitor::resetTimer()
{
    qvParamsMgr()->setUserIdleFor30Minutes(false);
    m_timer->start();
}

void UserActivityMonitor::onTimeout()
{
    qCDebug(lcFrame) << "Timeout UserIdleFor30Minutes";
    qvParamsMgr()->setUserIdleFor30Minutes(true);
}
