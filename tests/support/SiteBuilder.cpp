/*
 * Fills the shared client data with device trees and wires up a video window for tests. The group,
 * device and channel helpers each fill a node parameter and pass through node(), which alone adds
 * to the tree; liveSite() is built from device() and channel(). The tree lives behind
 * qvClientData(), outside any test object, so reset() has to run before a test that expects an
 * empty one. VideoWindow stands apart from the tree and links its own members by pointer.
 */
#include "tests/support/SiteBuilder.h"

#include "controls/FixedText.h"

#include "logic/LanguageMgr.h"
#include "logic/LogMgr.h"
#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

namespace Site {

void reset()
{
    qvClientData()->clear();
    qvParamsMgr()->clear();
    qvSkinMgr()->resetColors();
    qvLanguageMgr()->setCurCode(QStringLiteral("en_US"));
    qvLogMgr()->clear();
}

std::shared_ptr<CTreeNodeInfo> node(ClientData::RootKind root, CTreeNodeInfo* parent, TREE_NODE_TYPE type,
                                    const QString& guid, const QString& name, const __tagPnNodeParam& param)
{
    return qvClientData()->addNode(root, parent, type, guid, name, param);
}

std::shared_ptr<CTreeNodeInfo> group(const QString& guid, const QString& name, CTreeNodeInfo* parent)
{
    __tagPnNodeParam p;
    p.strName = name;
    // -1 marks a node that is no channel, as in device(); liveSite() numbers its channels from 1.
    p.nChannel = -1;
    return node(ClientData::DeviceRoot, parent, TREE_NODE_TYPE_DEVICE_GROUP, guid, name, p);
}

std::shared_ptr<CTreeNodeInfo> device(const QString& guid, const QString& name, int devType, CTreeNodeInfo* parent,
                                      const QString& kind)
{
    __tagPnNodeParam p;
    p.strKind = kind;
    p.strName = name;
    p.nChannel = -1;
    p.strDevGuid = guid;
    p.strAddress = QStringLiteral("192.0.2.10");
    p.nPort = 80;
    p.nDevType = devType;
    p.strUser = QStringLiteral("admin");
    auto n = node(ClientData::DeviceRoot, parent, TREE_NODE_TYPE_DEVICE, guid, name, p);
    n->m_nOnline = 1;
    return n;
}

std::shared_ptr<CTreeNodeInfo> channel(CTreeNodeInfo* dev, const QString& guid, const QString& name, int channelNo)
{
    // Starts from the device's parameters, so address, port, user and device GUID carry over and
    // just the name and channel number change. A null dev gives default parameters and a null
    // parent.
    __tagPnNodeParam p = dev ? dev->GetNodeParam() : __tagPnNodeParam();
    p.strName = name;
    p.nChannel = channelNo;
    auto n = node(ClientData::DeviceRoot, dev, TREE_NODE_TYPE_CHANNEL, guid, name, p);
    n->m_nOnline = 1;
    return n;
}

std::vector<std::shared_ptr<CTreeNodeInfo>> liveSite(int devices, int channelsPerDevice, CTreeNodeInfo* parent)
{
    std::vector<std::shared_ptr<CTreeNodeInfo>> out;
    // Clamped before the cast, since -1 as size_t would ask for a huge reserve; a negative count
    // then skips the loop and returns an empty list.
    out.reserve(size_t(qMax(0, devices)));
    for (int d = 1; d <= devices; ++d) {
        const QString guid = QStringLiteral("DEV-%1").arg(d);
        auto dev = device(guid, QStringLiteral("Device %1").arg(d), 102, parent);
        for (int c = 1; c <= channelsPerDevice; ++c)
            channel(dev.get(), QStringLiteral("%1-%2").arg(guid).arg(c), QStringLiteral("Camera %1-%2").arg(d).arg(c),
                    c);
        out.push_back(dev);
    }
    return out;
}

} // namespace Site

VideoWindow::VideoWindow(const QString& channelId, const QString& deviceId, int channelNo)
{
    setFixedText(channel.channelId, channelId);
    setFixedText(channel.deviceId, deviceId);
    setFixedText(channel.channelText, channelId);
    channel.channelNo = channelNo;
    channel.supportedRecordingTypes = ZT_RECORD_FILE_MOTION_DETECTION | ZT_RECORD_FILE_SCHEDULED_RECORDING;
    records.setCurrentChannel(channelId);
    // These pointers lead into this object, which is why it can't be copied and must outlive a
    // time line that was given &info.
    info.ChannelPtr = &channel;
    info.pRecordMgr = &records;
}

void VideoWindow::addRecord(const QDateTime& from, const QDateTime& to, __enumZtRecordMode mode,
                            __enumZtRecordType type)
{
    ZtRecordElementParam e;
    // Records hold whole seconds in 32 bits: milliseconds are lost, and a time before 1970 would
    // wrap.
    e.startTime = uint32_t(from.toSecsSinceEpoch());
    e.stopTime = uint32_t(to.toSecsSinceEpoch());
    e.recordType = type;
    e.recordMode = mode;
    records.addRecord(channelId(), e);
}

void VideoWindow::setPlayTime(const QDateTime& t) { info.playTime = uint32_t(t.toSecsSinceEpoch()); }

QString VideoWindow::channelId() const { return QString::fromUtf8(fixedText(channel.channelId)); }
