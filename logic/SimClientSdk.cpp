#include "logic/SimClientSdk.h"

#include <QDateTime>
#include <tuple>

SimDeviceApi::SimDeviceApi() = default;
SimDeviceApi::~SimDeviceApi() = default;

void SimDeviceApi::record(const QString& line)
{
    std::function<void(const QString&)> sink;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.append(line);
        sink = m_sink;
    }
    if (sink)
        sink(line);
}

SimDeviceApi::Camera& SimDeviceApi::cam(const char* devId, int channel)
{
    return m_cameras[{std::string(devId ? devId : ""), channel}];
}

int SimDeviceApi::QueryOnlineState(const char*, const std::list<std::string>&, std::map<std::string, int>* states)
{
    if (states)
        states->clear();
    return 0;
}

int SimDeviceApi::QueryRecordDate(const char* devId, RecordDateQuery* query, std::list<int>* days)
{
    if (!query || !days)
        return -1;
    const QDate d = QDateTime::fromSecsSinceEpoch(query->startTime, Qt::UTC).date();
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_days.find(std::make_tuple(std::string(devId ? devId : ""), int(query->channel), d.year(), d.month()));
    *days = it == m_days.end() ? std::list<int>() : it->second;
    return 0;
}

int SimDeviceApi::DeviceTiming(const char* devId)
{
    record(QStringLiteral("%1 DeviceTiming").arg(QString::fromUtf8(devId ? devId : "")));
    return 0;
}

int SimDeviceApi::PtzControl(const char* devId, PtzControlCmd* cmd)
{
    if (!cmd)
        return -1;
    record(QStringLiteral("%1 PtzControl ch %2 cmd %3 dir %4 add %5 press %6 speed %7")
               .arg(QString::fromUtf8(devId ? devId : ""))
               .arg(cmd->channel)
               .arg(cmd->command)
               .arg(cmd->direction)
               .arg(cmd->isAdd)
               .arg(cmd->isPress)
               .arg(cmd->speed));
    if (cmd->command == 4) {
        std::lock_guard<std::mutex> lock(m_mutex);
        cam(devId, cmd->channel).tracking = cmd->isPress;
    }
    return 0;
}

int SimDeviceApi::GetPtzSpeed(const char* devId, int channel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return cam(devId, channel).speed;
}

int SimDeviceApi::SetPtzSpeed(const char* devId, int channel, int speed)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        cam(devId, channel).speed = speed;
    }
    record(QStringLiteral("%1 SetPtzSpeed ch %2 speed %3")
               .arg(QString::fromUtf8(devId ? devId : ""))
               .arg(channel)
               .arg(speed));
    return 0;
}

int SimDeviceApi::GetPtzPresetInfo(const char* devId, int channel, PtzCapability* caps, int* tracking,
                                   std::list<PtzPresetPoint>* presets)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Camera& c = cam(devId, channel);
    if (caps) {
        caps->iris = c.caps.iris;
        caps->oneKeyFocus = c.caps.oneKeyFocus;
        caps->lensInit = c.caps.lensInit;
        caps->humanTrack = c.caps.humanTrack;
    }
    if (tracking)
        *tracking = c.tracking;
    if (presets)
        *presets = c.presets;
    return 0;
}

int SimDeviceApi::SetPtzPreset(const char* devId, int channel, PtzPresetPoint* point)
{
    if (!point)
        return -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Camera& c = cam(devId, channel);
        bool found = false;
        for (auto& p : c.presets)
            if (p.id == point->id) {
                p.name = point->name;
                p.enabled = 1;
                found = true;
            }
        if (!found) {
            PtzPresetPoint p = *point;
            p.enabled = 1;
            c.presets.push_back(p);
        }
    }
    record(QStringLiteral("%1 SetPtzPreset ch %2 id %3 name %4")
               .arg(QString::fromUtf8(devId ? devId : ""))
               .arg(channel)
               .arg(point->id)
               .arg(QString::fromStdString(point->name)));
    return 0;
}

int SimDeviceApi::ClearPtzPreset(const char* devId, int channel, PtzPresetPoint* point)
{
    if (!point)
        return -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& p : cam(devId, channel).presets)
            if (p.id == point->id)
                p.enabled = 0;
    }
    record(QStringLiteral("%1 ClearPtzPreset ch %2 id %3")
               .arg(QString::fromUtf8(devId ? devId : ""))
               .arg(channel)
               .arg(point->id));
    return 0;
}

int SimDeviceApi::CallPtzPreset(const char* devId, int channel, PtzPresetPoint* point)
{
    if (!point)
        return -1;
    record(QStringLiteral("%1 CallPtzPreset ch %2 id %3 speed %4")
               .arg(QString::fromUtf8(devId ? devId : ""))
               .arg(channel)
               .arg(point->id)
               .arg(point->speed));
    return 0;
}

int SimDeviceApi::GetPtzCruise(const char* devId, int channel, int cruise, PtzCruiseRoute* route)
{
    if (!route)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Camera& c = cam(devId, channel);
    auto it = c.cruises.find(cruise);
    if (it == c.cruises.end()) {
        route->index = cruise;
        route->enabled = 0;
        route->points.clear();
    } else {
        *route = it->second;
    }
    return 0;
}

int SimDeviceApi::SetPtzCruise(const char* devId, int channel, PtzCruiseRoute* route)
{
    if (!route)
        return -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        cam(devId, channel).cruises[route->index] = *route;
    }
    record(QStringLiteral("%1 SetPtzCruise ch %2 cruise %3 points %4")
               .arg(QString::fromUtf8(devId ? devId : ""))
               .arg(channel)
               .arg(route->index)
               .arg(int(route->points.size())));
    return 0;
}

int SimDeviceApi::ClearPtzCruise(const char* devId, int channel, int cruise)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        cam(devId, channel).cruises.erase(cruise);
    }
    record(QStringLiteral("%1 ClearPtzCruise ch %2 cruise %3")
               .arg(QString::fromUtf8(devId ? devId : ""))
               .arg(channel)
               .arg(cruise));
    return 0;
}

int SimDeviceApi::StartPtzCruise(const char* devId, int channel, int cruise)
{
    record(QStringLiteral("%1 StartPtzCruise ch %2 cruise %3")
               .arg(QString::fromUtf8(devId ? devId : ""))
               .arg(channel)
               .arg(cruise));
    return 0;
}

int SimDeviceApi::StopPtzCruise(const char* devId, int channel, int cruise)
{
    record(QStringLiteral("%1 StopPtzCruise ch %2 cruise %3")
               .arg(QString::fromUtf8(devId ? devId : ""))
               .arg(channel)
               .arg(cruise));
    return 0;
}

void SimDeviceApi::setRecordDays(const std::string& devId, int channel, int year, int month, std::list<int> days)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_days[std::make_tuple(devId, channel, year, month)] = std::move(days);
}

SimDeviceApi::Camera SimDeviceApi::samplePtzCamera(int devType)
{
    Camera c;
    c.caps = PtzCapability {1, 1, 1, 1, 1};
    c.speed = 6;
    static const char* const names[] = {"Gate", "Car park", "", "Fence", "", "", "Road", ""};
    for (int id = 1; id <= 8; ++id) {
        PtzPresetPoint p;
        p.id = id;
        p.name = names[id - 1];
        p.enabled = id <= 5 || id == 7 ? 1 : 0;
        c.presets.push_back(p);
    }
    if (devType == 201 || devType == 108) {
        // The device's own functions behind reserved numbers; a few are stored.
        for (int id : {33, 34, 35, 36, 38, 39, 40, 41}) {
            PtzPresetPoint p;
            p.id = id;
            p.special = id == 34 || id == 39 ? 1 : 0;
            c.presets.push_back(p);
        }
    }
    PtzCruiseRoute first;
    first.index = 1;
    first.enabled = 1;
    for (int id : {1, 2, 4}) {
        PtzPresetPoint p;
        p.id = id;
        p.enabled = 1;
        p.speed = 6;
        p.dwell = id == 4 ? 30 : 10;
        first.points.push_back(p);
    }
    PtzCruiseRoute second;
    second.index = 2;
    second.enabled = 1;
    for (int id : {7, 3}) {
        PtzPresetPoint p;
        p.id = id;
        p.enabled = 1;
        p.speed = 4;
        p.dwell = 60;
        second.points.push_back(p);
    }
    c.cruises[1] = first;
    c.cruises[2] = second;
    return c;
}

void SimDeviceApi::setCamera(const std::string& devId, int channel, const Camera& camera)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cameras[{devId, channel}] = camera;
}

SimDeviceApi::Camera SimDeviceApi::camera(const std::string& devId, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_cameras.find({devId, channel});
    return it == m_cameras.end() ? Camera() : it->second;
}

QStringList SimDeviceApi::log() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

void SimDeviceApi::setLogSink(std::function<void(const QString&)> sink)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sink = std::move(sink);
}

SimClientSdk::SimClientSdk() = default;
SimClientSdk::~SimClientSdk() = default;
IDeviceApi* SimClientSdk::GetDeviceApi() { return m_api ? m_api : &m_sim; }
SimDeviceApi* SimClientSdk::sim() { return &m_sim; }
void SimClientSdk::setDeviceApi(IDeviceApi* api) { m_api = api; }
