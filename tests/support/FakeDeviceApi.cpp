#include "tests/support/FakeDeviceApi.h"

#include "logic/QvLogic.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutexLocker>

namespace {
qint64 nowMs()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}
} // namespace

FakeDeviceApi::FakeDeviceApi() = default;
FakeDeviceApi::~FakeDeviceApi() = default;

int FakeDeviceApi::enter(Call call, const std::string& key)
{
    const QString op = call.op;
    int delay;
    int index;
    {
        QMutexLocker lock(&m_mutex);
        call.thread = QThread::currentThreadId();
        if (QThread* t = QThread::currentThread(); t != QCoreApplication::instance()->thread())
            m_workers.append(t);
        call.startedMs = nowMs();
        index = int(m_calls.size());
        m_calls.append(call);
        const int n = ++m_inFlight[op];
        m_maxConcurrent[op] = qMax(m_maxConcurrent.value(op), n);
        delay = m_deviceDelays.value(op + QLatin1Char('|') + QString::fromStdString(key.empty() ? call.devId : key),
                                     m_delays.value(op));
        while (m_held.value(op)) {
            if (m_releases.value(op) > 0) {
                --m_releases[op];
                break;
            }
            m_released.wait(&m_mutex, 50);
        }
    }
    if (delay > 0)
        QThread::msleep(ulong(delay));
    return index;
}

void FakeDeviceApi::leave(const QString& op, int index)
{
    QMutexLocker lock(&m_mutex);
    --m_inFlight[op];
    if (index >= 0 && index < m_calls.size())
        m_calls[index].finishedMs = nowMs();
}

FakeDeviceApi::Call FakeDeviceApi::newCall(const char* op, const char* devId, int channel, int value)
{
    Call c;
    c.op = QLatin1String(op);
    c.devId = devId ? devId : "";
    c.channel = channel;
    c.value = value;
    return c;
}

int FakeDeviceApi::record(const Call& c, const std::function<void()>& whileIn)
{
    const int i = enter(c);
    if (whileIn) {
        QMutexLocker lock(&m_mutex);
        whileIn();
    }
    leave(c.op, i);
    QMutexLocker lock(&m_mutex);
    return m_results.value(c.op);
}

int FakeDeviceApi::QueryOnlineState(const char* devId, const std::list<std::string>& devIds,
                                    std::map<std::string, int>* states)
{
    Call c = newCall("QueryOnlineState", devId);
    c.devIds = devIds;
    return record(c, [states] {
        if (states)
            states->clear();
    });
}

int FakeDeviceApi::QueryRecordDate(const char* devId, RecordDateQuery* query, std::list<int>* days)
{
    Call c = newCall("QueryRecordDate", devId, query ? int(query->channel) : 0);
    if (query)
        c.query = *query;
    int result = 0;
    record(c, [&] {
        auto r = m_dayResults.find(c.devId);
        result = r != m_dayResults.end() ? r->second : m_results.value(c.op);
        if (days && result == 0) {
            auto it = m_days.find({c.devId, c.channel});
            *days = it == m_days.end() ? std::list<int>() : it->second;
        }
    });
    return result;
}

int FakeDeviceApi::DeviceTiming(const char* devId) { return record(newCall("DeviceTiming", devId)); }

int FakeDeviceApi::PtzControl(const char* devId, PtzControlCmd* cmd)
{
    Call c = newCall("PtzControl", devId, cmd ? cmd->channel : 0);
    if (cmd)
        c.cmd = *cmd;
    return record(c);
}

int FakeDeviceApi::GetPtzSpeed(const char* devId, int channel)
{
    int speed = 0;
    record(newCall("GetPtzSpeed", devId, channel), [&] { speed = m_speed; });
    return speed;
}

int FakeDeviceApi::SetPtzSpeed(const char* devId, int channel, int speed)
{
    return record(newCall("SetPtzSpeed", devId, channel, speed));
}

int FakeDeviceApi::GetPtzPresetInfo(const char* devId, int channel, PtzCapability* caps, int* tracking,
                                    std::list<PtzPresetPoint>* presets)
{
    const Call c = newCall("GetPtzPresetInfo", devId, channel);
    return record(c, [&] {
        auto it = m_presets.find({c.devId, channel});
        const PresetInfo& info = it == m_presets.end() ? m_defaultPresets : it->second;
        if (caps) {
            caps->iris = info.caps.iris;
            caps->oneKeyFocus = info.caps.oneKeyFocus;
            caps->lensInit = info.caps.lensInit;
            caps->humanTrack = info.caps.humanTrack;
        }
        if (tracking)
            *tracking = info.tracking;
        if (presets)
            *presets = info.presets;
    });
}

int FakeDeviceApi::recordPoint(const char* op, const char* devId, int channel, const PtzPresetPoint* point)
{
    Call c = newCall(op, devId, channel);
    if (point)
        c.point = *point;
    return record(c);
}

int FakeDeviceApi::SetPtzPreset(const char* devId, int channel, PtzPresetPoint* point)
{
    return recordPoint("SetPtzPreset", devId, channel, point);
}

int FakeDeviceApi::ClearPtzPreset(const char* devId, int channel, PtzPresetPoint* point)
{
    return recordPoint("ClearPtzPreset", devId, channel, point);
}

int FakeDeviceApi::CallPtzPreset(const char* devId, int channel, PtzPresetPoint* point)
{
    return recordPoint("CallPtzPreset", devId, channel, point);
}

int FakeDeviceApi::GetPtzCruise(const char* devId, int channel, int cruise, PtzCruiseRoute* route)
{
    return record(newCall("GetPtzCruise", devId, channel, cruise), [&] {
        auto it = m_cruises.find(cruise);
        if (route && it != m_cruises.end())
            *route = it->second;
    });
}

int FakeDeviceApi::SetPtzCruise(const char* devId, int channel, PtzCruiseRoute* route)
{
    Call c = newCall("SetPtzCruise", devId, channel, route ? route->index : 0);
    if (route)
        c.route = *route;
    return record(c);
}

int FakeDeviceApi::ClearPtzCruise(const char* devId, int channel, int cruise)
{
    return record(newCall("ClearPtzCruise", devId, channel, cruise));
}

int FakeDeviceApi::StartPtzCruise(const char* devId, int channel, int cruise)
{
    return record(newCall("StartPtzCruise", devId, channel, cruise));
}

int FakeDeviceApi::StopPtzCruise(const char* devId, int channel, int cruise)
{
    return record(newCall("StopPtzCruise", devId, channel, cruise));
}

void FakeDeviceApi::setResult(const QString& op, int result)
{
    QMutexLocker lock(&m_mutex);
    m_results.insert(op, result);
}

void FakeDeviceApi::setDelay(const QString& op, int ms)
{
    QMutexLocker lock(&m_mutex);
    m_delays.insert(op, ms);
}

void FakeDeviceApi::setDelay(const QString& op, const std::string& devId, int ms)
{
    QMutexLocker lock(&m_mutex);
    m_deviceDelays.insert(op + QLatin1Char('|') + QString::fromStdString(devId), ms);
}

void FakeDeviceApi::hold(const QString& op, bool on)
{
    QMutexLocker lock(&m_mutex);
    m_held.insert(op, on);
    if (!on)
        m_released.wakeAll();
}

void FakeDeviceApi::release(const QString& op)
{
    QMutexLocker lock(&m_mutex);
    ++m_releases[op];
    m_released.wakeAll();
}

void FakeDeviceApi::setRecordDays(const std::string& devId, int channel, std::list<int> days)
{
    QMutexLocker lock(&m_mutex);
    m_days[{devId, channel}] = std::move(days);
}

void FakeDeviceApi::setRecordDateResult(const std::string& devId, int result)
{
    QMutexLocker lock(&m_mutex);
    m_dayResults[devId] = result;
}

void FakeDeviceApi::setSpeed(int speed)
{
    QMutexLocker lock(&m_mutex);
    m_speed = speed;
}

void FakeDeviceApi::setPresetInfo(const PtzCapability& caps, int tracking, const std::list<PtzPresetPoint>& presets)
{
    QMutexLocker lock(&m_mutex);
    m_defaultPresets = PresetInfo {caps, tracking, presets};
}

void FakeDeviceApi::setPresetInfo(const std::string& devId, int channel, const PtzCapability& caps, int tracking,
                                  const std::list<PtzPresetPoint>& presets)
{
    QMutexLocker lock(&m_mutex);
    m_presets[{devId, channel}] = PresetInfo {caps, tracking, presets};
}

void FakeDeviceApi::setCruise(int cruise, const PtzCruiseRoute& route)
{
    QMutexLocker lock(&m_mutex);
    m_cruises[cruise] = route;
}

QList<FakeDeviceApi::Call> FakeDeviceApi::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QList<FakeDeviceApi::Call> FakeDeviceApi::calls(const QString& op) const
{
    QMutexLocker lock(&m_mutex);
    QList<Call> out;
    for (const Call& c : m_calls)
        if (c.op == op)
            out.append(c);
    return out;
}

int FakeDeviceApi::count(const QString& op) const { return int(calls(op).size()); }

int FakeDeviceApi::inFlight(const QString& op) const
{
    QMutexLocker lock(&m_mutex);
    return m_inFlight.value(op);
}

int FakeDeviceApi::maxConcurrent(const QString& op) const
{
    QMutexLocker lock(&m_mutex);
    return m_maxConcurrent.value(op);
}

void FakeDeviceApi::clearCalls()
{
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
    m_maxConcurrent.clear();
}

bool FakeDeviceApi::workerThreadsGone() const
{
    QMutexLocker lock(&m_mutex);
    for (const QPointer<QThread>& t : m_workers)
        if (t)
            return false;
    return true;
}

bool FakeDeviceApi::waitForCalls(const QString& op, int n, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (count(op) < n) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

FakeClientSdk::FakeClientSdk(IDeviceApi* api)
    : m_api(api)
    , m_previous(QvLogic::m_ClientSdk)
{
    QvLogic::m_ClientSdk = this;
}

FakeClientSdk::~FakeClientSdk() { QvLogic::m_ClientSdk = m_previous; }

IDeviceApi* FakeClientSdk::GetDeviceApi()
{
    QMutexLocker lock(&m_mutex);
    ++m_requests;
    return m_api;
}

int FakeClientSdk::deviceApiRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}
