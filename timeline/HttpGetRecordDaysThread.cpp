#include "timeline/HttpGetRecordDaysThread.h"
#include "controls/QvLogging.h"

#include "logic/DeviceSdk.h"
#include "logic/QvLogic.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMutexLocker>
#include <QWaitCondition>
#include <atomic>
#include <chrono>
#include <map>

static_assert(sizeof(QV::PALYBACK_DATA) == 16, "PALYBACK_DATA is a node pointer and a date");

QMutex& recordQueryMutex()
{
    static QMutex mutex;
    return mutex;
}

namespace {

// How long before the running query is expected to end the next worker stops sleeping, and
// how long past that it keeps watching before it sleeps until it is woken.
constexpr qint64 kWatchBeforeNs = 250 * 1000;
constexpr qint64 kWatchAfterNs = 250 * 1000;

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The order of the workers at the query lock. Waking a sleeping thread costs tens of
// microseconds, so no wake-up lies between one query's answer and the next query: workers
// queue by ticket, the one whose turn comes next sleeps only until shortly before the running
// query is expected to end (as long as the last one took) and then watches for its turn, and
// the worker that finishes wakes the one after next, after it has let go of the lock.
class QueryTurn {
public:
    static QueryTurn& instance()
    {
        static QueryTurn turn;
        return turn;
    }

    // Waits for this worker's turn and takes the query lock; release() gives it back.
    void acquire()
    {
        QMutexLocker lock(&m_stateMutex);
        const quint64 ticket = m_tickets++;
        if (ticket > m_done.load(std::memory_order_relaxed) + 1) {
            QWaitCondition mine;
            m_waiting.emplace(ticket, &mine);
            while (ticket > m_done.load(std::memory_order_relaxed) + 1)
                mine.wait(&m_stateMutex);
            m_waiting.erase(ticket);
        }
        // Next: the worker before this one holds the lock, or is about to take it.
        while (m_done.load(std::memory_order_relaxed) < ticket) {
            qint64 began = m_began.load(std::memory_order_relaxed);
            const qint64 expected = m_lastNs.load(std::memory_order_relaxed);
            const qint64 now = monotonicNs();
            if (!began)
                began = now;
            const qint64 watchFrom = began + expected - kWatchBeforeNs;
            if (expected && now < watchFrom) {
                m_released.wait(&m_stateMutex,
                                QDeadlineTimer(std::chrono::nanoseconds(watchFrom - now), Qt::PreciseTimer));
                continue;
            }
            if (expected) {
                lock.unlock();
                const qint64 watchUntil = began + expected + kWatchAfterNs;
                // Yielding, not spinning flat out: the worker whose answer is due may need this CPU.
                while (m_done.load(std::memory_order_acquire) < ticket && monotonicNs() < watchUntil)
                    QThread::yieldCurrentThread();
                // The finishing worker still holds the state lock while it wakes the one after
                // this: go straight to the query lock.
                if (m_done.load(std::memory_order_acquire) >= ticket)
                    break;
                lock.relock();
            }
            // No estimate yet, or the query runs late: sleep until the release wakes this worker.
            while (m_done.load(std::memory_order_relaxed) < ticket)
                m_released.wait(&m_stateMutex);
        }
        if (lock.isLocked())
            lock.unlock();
        recordQueryMutex().lock();
        m_began.store(monotonicNs(), std::memory_order_relaxed);
    }

    // queried: the device was asked, so the time the lock was held is what the next query may take.
    void release(bool queried)
    {
        if (queried)
            m_lastNs.store(monotonicNs() - m_began.load(std::memory_order_relaxed), std::memory_order_relaxed);
        m_began.store(0, std::memory_order_relaxed);
        recordQueryMutex().unlock();
        QMutexLocker lock(&m_stateMutex);
        const quint64 done = m_done.load(std::memory_order_relaxed) + 1;
        m_done.store(done, std::memory_order_release);
        m_released.wakeAll();
        auto it = m_waiting.find(done + 1);
        if (it != m_waiting.end())
            it->second->wakeOne();
    }

private:
    QMutex m_stateMutex;
    // Only the worker whose turn is next waits on this.
    QWaitCondition m_released;
    // Workers further back, by ticket.
    std::map<quint64, QWaitCondition*> m_waiting;
    quint64 m_tickets = 0;
    std::atomic<quint64> m_done {0};
    std::atomic<qint64> m_began {0};
    std::atomic<qint64> m_lastNs {0};
};

} // namespace

HttpGetRecordDaysThread::HttpGetRecordDaysThread(CTreeNodeInfo* node, int year, int month, int tab, uint32_t flag)
    : m_node(node)
    , m_year(year)
    , m_month(month)
    , m_tab(tab)
    , m_flag(flag)
{
    if (node) {
        const __tagPnNodeParam param = node->GetNodeParam();
        m_channelNo = param.nChannel;
        m_devId = param.strDevGuid.toStdString();
        m_nodeName = param.strName;
    }
}

QString HttpGetRecordDaysThread::nodeName() const { return m_nodeName; }

void HttpGetRecordDaysThread::stop()
{
    m_stop.store(true, std::memory_order_relaxed);
    requestInterruption();
}

bool HttpGetRecordDaysThread::isStopping() const
{
    return m_stop.load(std::memory_order_relaxed) || isInterruptionRequested();
}

bool HttpGetRecordDaysThread::monthRange(int year, int month, uint32_t* start, uint32_t* end)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return false;
    const QDateTime from(first, QTime(0, 0, 0), Qt::UTC);
    const QDateTime to(QDate(year, month, first.daysInMonth()), QTime(23, 59, 59), Qt::UTC);
    if (start)
        *start = uint32_t(from.toSecsSinceEpoch());
    if (end)
        *end = uint32_t(to.toSecsSinceEpoch());
    return true;
}

void HttpGetRecordDaysThread::run()
{
    if (isStopping()) {
        qCDebug(lcTimeline) << "Thread was interrupted before start.";
        return;
    }
    if (isStopping()) {
        qCDebug(lcTimeline) << "Thread interrupted during execution.";
        return;
    }
    queryNodeRecordDays(m_node);
}

void HttpGetRecordDaysThread::queryNodeRecordDays(CTreeNodeInfo* node)
{
    if (!node || m_channelNo < 0)
        return;
    uint32_t start = 0;
    uint32_t end = 0;
    if (!monthRange(m_year, m_month, &start, &end))
        return;
    queryRecordDate(start, end, m_devId, m_channelNo);
}

void HttpGetRecordDaysThread::queryRecordDate(uint32_t start, uint32_t end, const std::string& devId, int channel)
{
    QueryTurn& turn = QueryTurn::instance();
    turn.acquire();
    // Read the stop request once more when this worker's turn at the device has come: a channel
    // removed, or a calendar destroyed, while the worker waited must not cost a device query.
    if (isStopping()) {
        turn.release(false);
        qCDebug(lcTimeline) << "Thread was interrupted before start.";
        return;
    }

    RecordDateQuery query;
    query.channel = uint32_t(channel);
    query.flag = m_flag;
    query.kind = 19;
    query.startTime = start;
    query.endTime = end;
    std::list<int> days;

    IDeviceApi* api = QvLogic::m_ClientSdk ? QvLogic::m_ClientSdk->GetDeviceApi() : nullptr;
    const int result = api ? api->QueryRecordDate(devId.c_str(), &query, &days) : -1;
    // The next worker's turn starts as soon as the device has answered.
    turn.release(true);
    if (result != 0) {
        qCDebug(lcTimeline).noquote() << QStringLiteral("Error QueryRecordDate channelNum %1").arg(channel);
        return;
    }
    for (int day : days)
        m_days.push_back(QV::PALYBACK_DATA {m_node, QDate(m_year, m_month, day)});
    Q_EMIT sig_getRecordDays(&m_days);
}
