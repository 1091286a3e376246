#pragma once
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>

class CTreeNodeInfo;
class RecordMgr;
struct __tagZtEventInfo;

// Node kinds of the client's trees.
enum TREE_NODE_TYPE {
    TREE_NODE_TYPE_UNKNOWN = 0,
    TREE_NODE_TYPE_ROOT = 1,
    TREE_NODE_TYPE_DEVICE = 4,
    TREE_NODE_TYPE_CHANNEL = 5,
    TREE_NODE_TYPE_CAROUSEL_ENTRY = 6,
    TREE_NODE_TYPE_VIEW_GROUP = 7,
    TREE_NODE_TYPE_VIEW = 8,
    TREE_NODE_TYPE_DEVICE_GROUP = 16,
};

// Record-type bits; a channel's supported set and a window's choice are masks of these.
enum __enumZtRecordType {
    ZT_RECORD_FILE_NONE = 0,
    ZT_RECORD_FILE_MOTION_DETECTION = 0x1,
    ZT_RECORD_FILE_SCHEDULED_RECORDING = 0x2,
    ZT_RECORD_FILE_PERSON_DETECTION = 0x8,
    ZT_RECORD_FILE_VEHICLE_DETECTION = 0x10,
    ZT_RECORD_FILE_AREA_INVASION = 0x20,
    ZT_RECORD_FILE_PERSON_GATHER_RECORD = 0x40,
    ZT_RECORD_FILE_CROSSING_DETECTION = 0x80,
    ZT_RECORD_FILE_WANDERING_DETECTION = 0x100,
    ZT_RECORD_FILE_PET_DETECTION = 0x200,
    ZT_RECORD_FILE_CRYING_DETECTION = 0x400,
    ZT_RECORD_FILE_PARCEL_DETECTION = 0x800,
    ZT_RECORD_FILE_PASSENGER_STATISTICS = 0x1000,
    ZT_RECORD_FILE_AIANALYSIS_DETECTION = 0x2000,
    ZT_RECORD_FILE_NON_MOTORIZED_VEHICLE = 0x4000,
    ZT_RECORD_FILE_LOW_POWER_RECORDING = 0x8000,
};
typedef __enumZtRecordType ZT_RECORD_TYPE;

// Picks the colour of a record bar.
enum __enumZtRecordMode {
    ZT_RECORD_MODE_NONE = 0,
    ZT_RECORD_MODE_NORMAL = 1,
    ZT_RECORD_MODE_MOTION = 2,
    ZT_RECORD_MODE_ALARM = 3,
    ZT_RECORD_MODE_SMART = 4,
};
typedef __enumZtRecordMode ZT_RECORD_MODE;

// One recording segment, seconds since the epoch.
struct ZtRecordElementParam {
    uint32_t startTime = 0;
    uint32_t stopTime = 0;
    __enumZtRecordType recordType = ZT_RECORD_FILE_NONE;
    __enumZtRecordMode recordMode = ZT_RECORD_MODE_NONE;
};

namespace QV {

enum TabType { TAB_NONE = 0, TAB_HOME, TAB_LIVE, TAB_PLAYBACK, TAB_DEVICE, TAB_SETTINGS };
enum StateType { STATE_NONE = 0, STATE_NORMAL, STATE_FULLSCREEN };
enum ModeType { MODE_NONE = 0, MODE_SINGLE, MODE_MULTI };
enum PageType { PAGE_NONE = 0, PAGE_HOME, PAGE_LIVE, PAGE_PLAYBACK, PAGE_DEVICE, PAGE_SETTINGS };

enum NotifyCode {
    NOTIFY_PTZ_VISIBLE = 7,
    NOTIFY_VIEW_CHOSEN = 8,
    NOTIFY_DEVICE_CHOSEN = 10,
    NOTIFY_STREAM_CHOSEN = 11,
    NOTIFY_INTERCOM_STARTED = 13,
    NOTIFY_NO_RECORD = 18,
    NOTIFY_SEEK = 21,
    NOTIFY_CURRENT_VIDEO_WND = 61,
};

// An upward notification; record and payload live only during the call.
struct _NOTIFY_PARAM {
    int32_t code = 0;
    void* param = nullptr;
};

// Payload of NOTIFY_SEEK.
struct _SEEK_PARAM {
    QDateTime dateTime;
    int32_t reserved = 0;
};

// The client's record of one channel; the ids are NUL-terminated texts.
struct _CHANNEL_INFO {
    char channelId[64] = {}; // key of RecordMgr::recordMap and ClientData::GetTreeNode
    char deviceId[64] = {}; // device id for the device SDK
    char channelText[64] = {};
    int32_t channelNo = -1;
    int32_t supportedRecordingTypes = 0;
};

// The client's record of one video window.
struct _VIDEO_WND_INFO {
    _CHANNEL_INFO* ChannelPtr = nullptr;
    CTreeNodeInfo* pNode = nullptr;
    uint32_t playTime = 0; // seconds since the epoch, 0 = none
    int32_t speedType = 4; // 3 half, 4 normal, 5 double
    uint8_t bPtz = 0;
    int32_t recordType = 0; // current mask of __enumZtRecordType bits
    RecordMgr* pRecordMgr = nullptr;
};

// What a page base frame owns. The type's own flag defaults are the client's; a page
// starts its record with every flag false.
struct _PageData {
    PageType type = PAGE_NONE;
    QString text;
    QString picture;
    void* ptr = nullptr;
    bool flag1 = false;
    bool flag2 = true;
    bool flag3 = true;
    bool flag4 = true;
    bool flag5 = false;
};

} // namespace QV

namespace QV {
// Payload of NOTIFY_STREAM_CHOSEN: the device menu's node and the stream (0 main, 1 sub, 2 third).
struct _STREAM_PARAM {
    CTreeNodeInfo* node = nullptr;
    int32_t stream = 1;
};
} // namespace QV
