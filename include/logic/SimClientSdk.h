#pragma once
#include "DeviceSdk.h"
#include "QvLogicGlobal.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <mutex>

// The stand-in's simulated devices: answers the device interface from in-memory state.
// Safe to call from any thread.
class QVLOGIC_EXPORT SimDeviceApi : public IDeviceApi {
public:
    SimDeviceApi();
    virtual ~SimDeviceApi();

    int QueryOnlineState(const char* devId, const std::list<std::string>& devIds,
                         std::map<std::string, int>* states) override;
    int QueryRecordDate(const char* devId, RecordDateQuery* query, std::list<int>* days) override;
    int DeviceTiming(const char* devId) override;
    int PtzControl(const char* devId, PtzControlCmd* cmd) override;
    int GetPtzSpeed(const char* devId, int channel) override;
    int SetPtzSpeed(const char* devId, int channel, int speed) override;
    int GetPtzPresetInfo(const char* devId, int channel, PtzCapability* caps, int* tracking,
                         std::list<PtzPresetPoint>* presets) override;
    int SetPtzPreset(const char* devId, int channel, PtzPresetPoint* point) override;
    int ClearPtzPreset(const char* devId, int channel, PtzPresetPoint* point) override;
    int CallPtzPreset(const char* devId, int channel, PtzPresetPoint* point) override;
    int GetPtzCruise(const char* devId, int channel, int cruise, PtzCruiseRoute* route) override;
    int SetPtzCruise(const char* devId, int channel, PtzCruiseRoute* route) override;
    int ClearPtzCruise(const char* devId, int channel, int cruise) override;
    int StartPtzCruise(const char* devId, int channel, int cruise) override;
    int StopPtzCruise(const char* devId, int channel, int cruise) override;

    // Days with recordings, per device, channel and month (1..12).
    void setRecordDays(const std::string& devId, int channel, int year, int month, std::list<int> days);

    struct Camera {
        PtzCapability caps {1, 1, 1, 1, 1};
        int tracking = 0;
        int speed = 5;
        std::list<PtzPresetPoint> presets;
        std::map<int, PtzCruiseRoute> cruises;
    };
    // A PTZ dome as the demo shows it: named and unnamed presets, the reserved
    // numbers of its device type, two cruise routes, all functions, speed 6.
    static Camera samplePtzCamera(int devType);
    void setCamera(const std::string& devId, int channel, const Camera& camera);
    Camera camera(const std::string& devId, int channel) const;

    // One line per call that reached a device, for the demo's log.
    QStringList log() const;
    void setLogSink(std::function<void(const QString&)> sink);

private:
    void record(const QString& line);
    Camera& cam(const char* devId, int channel);

    mutable std::mutex m_mutex;
    std::map<std::tuple<std::string, int, int, int>, std::list<int>> m_days;
    std::map<std::pair<std::string, int>, Camera> m_cameras;
    QStringList m_log;
    std::function<void(const QString&)> m_sink;
};

class QVLOGIC_EXPORT SimClientSdk : public IPnClientSdk {
public:
    SimClientSdk();
    virtual ~SimClientSdk();
    IDeviceApi* GetDeviceApi() override;
    SimDeviceApi* sim();
    // Routes the device interface to another implementation (a test fake); null restores the simulator.
    void setDeviceApi(IDeviceApi* api);

private:
    SimDeviceApi m_sim;
    IDeviceApi* m_api = nullptr;
};
