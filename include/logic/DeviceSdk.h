#pragma once
// The device SDK's interface as the UI library sees it. Slot positions matter:
// the SDK is built separately and called through its virtual table.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>

// One record-date query: which days of a month hold recordings.
struct RecordDateQuery {
    uint32_t channel = 0;
    uint32_t flag = 0;
    uint32_t kind = 19;
    uint32_t startTime = 0; // seconds since the epoch
    uint32_t endTime = 0;
};
static_assert(sizeof(RecordDateQuery) == 20, "RecordDateQuery is 20 bytes");

// One PTZ command; zero it before each use.
struct PtzControlCmd {
    int32_t channel = 0;
    int32_t command = 0; // 0 direction, 1 zoom, 2 focus, 3 iris, 4 tracking, 5 one-key focus, 6 lens init
    int32_t direction = 0; // keypad digits for command 0
    int32_t isAdd = 0;
    int32_t isPress = 0; // for command 4 the new tracking state
    int32_t speed = 0;
};
static_assert(sizeof(PtzControlCmd) == 24, "PtzControlCmd is 24 bytes");

// One preset, or one point of a cruise.
struct PtzPresetPoint {
    int32_t id = 0;
    std::string name; // UTF-8
    int32_t speed = 0;
    int32_t enabled = 0;
    int32_t special = 0;
    int32_t dwell = 0; // seconds
};

struct PtzCapability {
    int32_t queryFlag = 0;
    int32_t iris = 0;
    int32_t oneKeyFocus = 0;
    int32_t lensInit = 0;
    int32_t humanTrack = 0;
};
static_assert(sizeof(PtzCapability) == 20, "PtzCapability is 20 bytes");

struct PtzCruiseRoute {
    int32_t index = 0; // cruise number, from 1
    int32_t enabled = 0;
    std::list<PtzPresetPoint> points; // visiting order
};

#if defined(__GLIBCXX__) && defined(__x86_64__)
// The layouts the SDK was built with (libstdc++, 64-bit).
static_assert(sizeof(PtzPresetPoint) == 56, "PtzPresetPoint is 56 bytes");
static_assert(offsetof(PtzPresetPoint, name) == 8 && offsetof(PtzPresetPoint, speed) == 40
                  && offsetof(PtzPresetPoint, dwell) == 52,
              "PtzPresetPoint field offsets");
static_assert(sizeof(PtzCruiseRoute) == 32, "PtzCruiseRoute: two ints, then the list");
#endif

// Device operations; every call takes the device id (NUL-terminated UTF-8) first.
// Slots 0-11, 13-16 and 19-20 belong to operations this library does not use.
class IDeviceApi {
public:
    virtual int Reserved00() { return -1; }
    virtual int Reserved01() { return -1; }
    virtual int Reserved02() { return -1; }
    virtual int Reserved03() { return -1; }
    virtual int Reserved04() { return -1; }
    virtual int Reserved05() { return -1; }
    virtual int Reserved06() { return -1; }
    virtual int Reserved07() { return -1; }
    virtual int Reserved08() { return -1; }
    virtual int Reserved09() { return -1; }
    virtual int Reserved10() { return -1; }
    virtual int Reserved11() { return -1; }
    virtual int QueryOnlineState(const char* devId, const std::list<std::string>& devIds,
                                 std::map<std::string, int>* states)
        = 0; // 12
    virtual int Reserved13() { return -1; }
    virtual int Reserved14() { return -1; }
    virtual int Reserved15() { return -1; }
    virtual int Reserved16() { return -1; }
    virtual int QueryRecordDate(const char* devId, RecordDateQuery* query, std::list<int>* days) = 0; // 17
    virtual int DeviceTiming(const char* devId) = 0; // 18
    virtual int Reserved19() { return -1; }
    virtual int Reserved20() { return -1; }
    virtual int PtzControl(const char* devId, PtzControlCmd* cmd) = 0; // 21
    virtual int GetPtzSpeed(const char* devId, int channel) = 0; // 22
    virtual int SetPtzSpeed(const char* devId, int channel, int speed) = 0; // 23
    virtual int GetPtzPresetInfo(const char* devId, int channel, PtzCapability* caps, int* tracking,
                                 std::list<PtzPresetPoint>* presets)
        = 0; // 24
    virtual int SetPtzPreset(const char* devId, int channel, PtzPresetPoint* point) = 0; // 25
    virtual int ClearPtzPreset(const char* devId, int channel, PtzPresetPoint* point) = 0; // 26
    virtual int CallPtzPreset(const char* devId, int channel, PtzPresetPoint* point) = 0; // 27
    virtual int GetPtzCruise(const char* devId, int channel, int cruise, PtzCruiseRoute* route) = 0; // 28
    virtual int SetPtzCruise(const char* devId, int channel, PtzCruiseRoute* route) = 0; // 29
    virtual int ClearPtzCruise(const char* devId, int channel, int cruise) = 0; // 30
    virtual int StartPtzCruise(const char* devId, int channel, int cruise) = 0; // 31
    virtual int StopPtzCruise(const char* devId, int channel, int cruise) = 0; // 32

protected:
    ~IDeviceApi() = default; // owned by the SDK, never deleted by callers
};

// The SDK object behind QvLogic::m_ClientSdk.
class IPnClientSdk {
public:
    virtual int Reserved00() { return -1; }
    virtual int Reserved01() { return -1; }
    virtual int Reserved02() { return -1; }
    virtual int Reserved03() { return -1; }
    virtual int Reserved04() { return -1; }
    virtual IDeviceApi* GetDeviceApi() = 0; // 5

protected:
    ~IPnClientSdk() = default;
};
