#pragma once
#include "logic/DeviceSdk.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <functional>
#include <map>

// A device interface that records every call with a copy of its record and answers
// scripted results, optionally after a delay or once released. Safe from any thread.
class FakeDeviceApi : public IDeviceApi {
public:
    struct Call {
        QString op; // the operation's name, e.g. "PtzControl"
        std::string devId;
        int channel = 0;
        int value = 0; // cruise number or speed, where the call has one
        RecordDateQuery query;
        PtzControlCmd cmd;
        PtzPresetPoint point;
        PtzCruiseRoute route;
        std::list<std::string> devIds;
        Qt::HANDLE thread = nullptr;
        qint64 startedMs = 0; // monotonic clock
        qint64 finishedMs = 0;
    };

    FakeDeviceApi();
    virtual ~FakeDeviceApi();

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

    // Scripting. Results default to 0; GetPtzSpeed answers the scripted speed.
    void setResult(const QString& op, int result);
    void setDelay(const QString& op, int ms);
    void setDelay(const QString& op, const std::string& devId, int ms);
    // While held, calls of op wait inside the call until release() or until held(false).
    void hold(const QString& op, bool on = true);
    void release(const QString& op);
    void setRecordDays(const std::string& devId, int channel, std::list<int> days);
    void setRecordDateResult(const std::string& devId, int result);
    void setSpeed(int speed);
    void setPresetInfo(const PtzCapability& caps, int tracking, const std::list<PtzPresetPoint>& presets);
    void setPresetInfo(const std::string& devId, int channel, const PtzCapability& caps, int tracking,
                       const std::list<PtzPresetPoint>& presets);
    void setCruise(int cruise, const PtzCruiseRoute& route);

    // What reached the device.
    QList<Call> calls() const;
    QList<Call> calls(const QString& op) const;
    int count(const QString& op) const;
    int inFlight(const QString& op) const;
    int maxConcurrent(const QString& op) const; // most calls of op running at one time
    void clearCalls();
    // True once every worker thread object that called the fake has been deleted (a loader
    // thread deletes itself after its queued signals are delivered).
    bool workerThreadsGone() const;
    // Waits (turning the event loop) until op reached count calls.
    bool waitForCalls(const QString& op, int count, int timeoutMs = 5000) const;

private:
    static Call newCall(const char* op, const char* devId, int channel = 0, int value = 0);
    // Records c, runs whileIn under the lock between entering and leaving, answers op's result.
    int record(const Call& c, const std::function<void()>& whileIn = {});
    int recordPoint(const char* op, const char* devId, int channel, const PtzPresetPoint* point);
    int enter(Call call, const std::string& key = std::string());
    void leave(const QString& op, int index);

    struct PresetInfo {
        PtzCapability caps;
        int tracking = 0;
        std::list<PtzPresetPoint> presets;
    };

    mutable QMutex m_mutex;
    QWaitCondition m_released;
    QList<Call> m_calls;
    QList<QPointer<QThread>> m_workers;
    QHash<QString, int> m_results;
    QHash<QString, int> m_delays;
    QHash<QString, int> m_deviceDelays; // "op|devId"
    QHash<QString, bool> m_held;
    QHash<QString, int> m_releases;
    QHash<QString, int> m_inFlight;
    QHash<QString, int> m_maxConcurrent;
    std::map<std::pair<std::string, int>, std::list<int>> m_days;
    std::map<std::string, int> m_dayResults;
    int m_speed = 5;
    PresetInfo m_defaultPresets;
    std::map<std::pair<std::string, int>, PresetInfo> m_presets;
    std::map<int, PtzCruiseRoute> m_cruises;
};

// Points QvLogic::m_ClientSdk at a fake for the life of the object.
class FakeClientSdk : public IPnClientSdk {
public:
    explicit FakeClientSdk(IDeviceApi* api);
    virtual ~FakeClientSdk();
    IDeviceApi* GetDeviceApi() override;
    int deviceApiRequests() const;

private:
    IDeviceApi* m_api;
    IPnClientSdk* m_previous;
    mutable QMutex m_mutex;
    int m_requests = 0;
};
