#pragma once
#include "logic/ClientData.h"
#include "logic/QvDefines.h"
#include "logic/RecordMgr.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

// Builds trees in the stand-in's ClientData in a few lines.
namespace Site {

// Clears the trees, settings, skin colours, language and log of the stand-in.
void reset();

std::shared_ptr<CTreeNodeInfo> group(const QString& guid, const QString& name, CTreeNodeInfo* parent = nullptr);
// A device node; its GUID is also its device id for the SDK.
std::shared_ptr<CTreeNodeInfo> device(const QString& guid, const QString& name, int devType = 0,
                                      CTreeNodeInfo* parent = nullptr, const QString& kind = QStringLiteral("NVR"));
// A channel below a device; it inherits the device's id, kind and type.
std::shared_ptr<CTreeNodeInfo> channel(CTreeNodeInfo* device, const QString& guid, const QString& name, int channelNo);
std::shared_ptr<CTreeNodeInfo> node(ClientData::RootKind root, CTreeNodeInfo* parent, TREE_NODE_TYPE type,
                                    const QString& guid, const QString& name,
                                    const __tagPnNodeParam& param = __tagPnNodeParam());

// A live site of any size: devices "Device <d>" (GUID "DEV-<d>") below parent (the live root
// when null), each with channels "Camera <d>-<c>" (GUID "DEV-<d>-<c>"); every node is online.
// Returns the devices in tree order.
std::vector<std::shared_ptr<CTreeNodeInfo>> liveSite(int devices, int channelsPerDevice,
                                                     CTreeNodeInfo* parent = nullptr);

} // namespace Site

// One video window of the client: its channel record, window record and recordings.
struct VideoWindow {
    VideoWindow(const QString& channelId = QStringLiteral("ch-1"), const QString& deviceId = QStringLiteral("dev-1"),
                int channelNo = 1);
    VideoWindow(const VideoWindow&) = delete;
    VideoWindow& operator=(const VideoWindow&) = delete;

    // Adds [from, to) on the window's channel.
    void addRecord(const QDateTime& from, const QDateTime& to, __enumZtRecordMode mode = ZT_RECORD_MODE_NORMAL,
                   __enumZtRecordType type = ZT_RECORD_FILE_SCHEDULED_RECORDING);
    void setPlayTime(const QDateTime& t);
    QString channelId() const;

    QV::_CHANNEL_INFO channel;
    RecordMgr records;
    QV::_VIDEO_WND_INFO info;
};
