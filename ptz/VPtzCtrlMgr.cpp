#include "ptz/VPtzCtrlMgr.h"
#include "controls/QvLogging.h"

#include "logic/ClientData.h"
#include "logic/QvLogic.h"

#include <QDebug>

namespace {

enum PtzCommand {
    CmdDirection = 0,
    CmdZoom = 1,
    CmdFocus = 2,
    CmdIris = 3,
    CmdTrack = 4,
    CmdOneKeyFocus = 5,
    CmdLensInit = 6
};
enum PresetOp { PresetCall, PresetSet, PresetClear };

bool isHeldCommand(int command) { return command >= CmdDirection && command <= CmdIris; }

// Asked afresh for every call; null when the SDK is not there.
IDeviceApi* deviceApi() { return QvLogic::m_ClientSdk ? QvLogic::m_ClientSdk->GetDeviceApi() : nullptr; }

struct PresetQuery {
    PtzCapability caps;
    int tracking = 0;
    std::list<PtzPresetPoint> points;
};

PresetQuery queryPresets(const char* devId, int channel)
{
    PresetQuery q;
    q.caps.queryFlag = 1;
    if (IDeviceApi* api = deviceApi())
        api->GetPtzPresetInfo(devId, channel, &q.caps, &q.tracking, &q.points);
    return q;
}

// A set preset without a name of its own is called setPrefix + number, an unset one
// "Preset" + number.
QList<PresetData> toPresetRows(const std::list<PtzPresetPoint>& points, int devType, const QString& setPrefix)
{
    QList<PresetData> rows;
    for (const PtzPresetPoint& p : points) {
        PresetData d;
        d.number = p.id;
        d.isSet = p.enabled != 0;
        const QString own = QString::fromUtf8(p.name.c_str());
        if (d.isSet && !own.isEmpty())
            d.name = own;
        else
            d.name = (d.isSet ? setPrefix : QStringLiteral("Preset")) + QString::number(p.id);
        d.isSpecial = p.special != 0;
        d.devType = devType;
        rows.append(d);
    }
    if (isReservedPresetDevice(devType))
        applyReservedPresetNames(rows);
    return rows;
}

// The capability flags, the tracking state and the rows, as the loader and the
// preset refresh both report them.
template<typename Target>
void emitPresetState(Target* t, const PresetQuery& q, const QList<PresetData>& rows)
{
    Q_EMIT t->setHumanTrackEnble(q.caps.humanTrack != 0);
    Q_EMIT t->setOnekeyFocusEnble(q.caps.oneKeyFocus != 0);
    Q_EMIT t->setLenInitEnble(q.caps.lensInit != 0);
    Q_EMIT t->setOpertureEnble(q.caps.iris != 0);
    Q_EMIT t->refreshHumanTrack(q.tracking != 0);
    Q_EMIT t->refreshPresetList(rows);
}

} // namespace

VPtzCtrlMgr::VPtzCtrlMgr() { registerPtzMetaTypes(); }

VPtzCtrlMgr::~VPtzCtrlMgr()
{
    qCDebug(lcPtz, "~VPtzCtrlMgr");
    releaseHeldCommands();
}

const char* VPtzCtrlMgr::deviceId() const { return m_channel ? m_channel->deviceId : ""; }

// Queued from the loader's thread; the context object is the controller, so once it is
// gone its loaders touch nothing of it.
template<typename LoaderSignal, typename OwnSignal>
void VPtzCtrlMgr::relayCurrent(HttpLoginThread* loader, LoaderSignal from, OwnSignal to, quint64 gen)
{
    connect(loader, from, this, [this, to, gen](const auto&... args) {
        if (gen == m_loadGeneration)
            (this->*to)(args...);
    });
}

void VPtzCtrlMgr::load(const QV::_VIDEO_WND_INFO* info)
{
    // Whatever the new channel, a camera still moving for a held button stops now.
    releaseHeldCommands();
    ++m_loadGeneration;
    m_channel = info ? info->ChannelPtr : nullptr;
    if (!m_channel)
        return;
    const auto node = qvClientData()->GetTreeNode(QString::fromUtf8(m_channel->channelId));
    if (!node)
        return;
    m_devType = node->GetDevType();

    auto* loader = new HttpLoginThread(info);
    const quint64 gen = m_loadGeneration;
    connect(loader, &QThread::finished, this, [this, gen] {
        if (gen == m_loadGeneration)
            Q_EMIT refreshCompleted();
    });
    relayCurrent(loader, &HttpLoginThread::refreshPresetList, &VPtzCtrlMgr::refreshPresetList, gen);
    relayCurrent(loader, &HttpLoginThread::refreshHumanTrack, &VPtzCtrlMgr::refreshHumanTrack, gen);
    relayCurrent(loader, &HttpLoginThread::refreshCruiseList, &VPtzCtrlMgr::refreshCruiseList, gen);
    relayCurrent(loader, &HttpLoginThread::refreshCruiseContent, &VPtzCtrlMgr::refreshCruiseContent, gen);
    relayCurrent(loader, &HttpLoginThread::refreshPtzWidget, &VPtzCtrlMgr::refreshPtzWidget, gen);
    relayCurrent(loader, &HttpLoginThread::refreshPtzUI, &VPtzCtrlMgr::refreshPtzUI, gen);
    relayCurrent(loader, &HttpLoginThread::setHumanTrackEnble, &VPtzCtrlMgr::setHumanTrackEnble, gen);
    relayCurrent(loader, &HttpLoginThread::setLenInitEnble, &VPtzCtrlMgr::setLenInitEnble, gen);
    relayCurrent(loader, &HttpLoginThread::setOnekeyFocusEnble, &VPtzCtrlMgr::setOnekeyFocusEnble, gen);
    relayCurrent(loader, &HttpLoginThread::setOpertureEnble, &VPtzCtrlMgr::setOpertureEnble, gen);
    relayCurrent(loader, &HttpLoginThread::setSpeedInfo, &VPtzCtrlMgr::setSpeedInfo, gen);
    connect(loader, &QThread::finished, loader, &QObject::deleteLater);
    loader->start(QThread::InheritPriority);
}

void VPtzCtrlMgr::sendCommand(const PtzControlCmd& in)
{
    if (!m_channel)
        return;
    PtzControlCmd cmd = in;
    std::string devId = m_channel->deviceId;
    if (isHeldCommand(cmd.command)) {
        if (cmd.isPress) {
            m_releasedForUser.erase(cmd.command);
            m_held[cmd.command] = HeldCommand {devId, cmd};
        } else {
            const auto held = m_held.find(cmd.command);
            if (held != m_held.end()) {
                // The stop goes where the start went, as the start's record.
                devId = held->second.devId;
                cmd = held->second.cmd;
                cmd.isPress = 0;
                m_held.erase(held);
            } else if (m_releasedForUser.erase(cmd.command)) {
                return;
            }
        }
    }
    if (IDeviceApi* api = deviceApi())
        api->PtzControl(devId.c_str(), &cmd);
}

void VPtzCtrlMgr::releaseHeldCommands()
{
    std::map<int, HeldCommand> held;
    held.swap(m_held);
    for (auto& h : held) {
        PtzControlCmd cmd = h.second.cmd;
        cmd.isPress = 0;
        m_releasedForUser.insert(h.first);
        if (IDeviceApi* api = deviceApi())
            api->PtzControl(h.second.devId.c_str(), &cmd);
    }
}

void VPtzCtrlMgr::sendPtzCommand(bool isAdd, bool isPress, int speed, int command)
{
    if (!m_channel)
        return;
    PtzControlCmd cmd {}; // zeroed for every command
    cmd.channel = m_channel->channelNo;
    cmd.command = command;
    cmd.isAdd = isAdd ? 1 : 0;
    cmd.isPress = isPress ? 1 : 0;
    cmd.speed = speed;
    sendCommand(cmd);
}

void VPtzCtrlMgr::directBtnOperated(int direction, bool isPress, int speed)
{
    if (!m_channel)
        return;
    PtzControlCmd cmd {}; // zeroed for every command
    cmd.channel = m_channel->channelNo;
    cmd.command = CmdDirection;
    cmd.direction = direction;
    cmd.isPress = isPress ? 1 : 0;
    cmd.speed = speed;
    sendCommand(cmd);
}

void VPtzCtrlMgr::zoomBtnOperated(bool isAdd, bool isPress, int speed)
{
    sendPtzCommand(isAdd, isPress, speed, CmdZoom);
}
void VPtzCtrlMgr::focusBtnOperated(bool isAdd, bool isPress, int speed)
{
    sendPtzCommand(isAdd, isPress, speed, CmdFocus);
}
void VPtzCtrlMgr::irisBtnOperated(bool isAdd, bool isPress, int speed)
{
    sendPtzCommand(isAdd, isPress, speed, CmdIris);
}
void VPtzCtrlMgr::setHumanTrack(bool isOpen, int speed) { sendPtzCommand(false, isOpen, speed, CmdTrack); }
void VPtzCtrlMgr::oneClickFocus() { sendPtzCommand(false, false, 0, CmdOneKeyFocus); }
void VPtzCtrlMgr::lensInit() { sendPtzCommand(false, false, 0, CmdLensInit); }

void VPtzCtrlMgr::sendPreset(int op, const PresetData& data, int speed)
{
    if (!m_channel)
        return;
    PtzPresetPoint point;
    point.id = data.number;
    point.name = data.name.toUtf8().toStdString();
    point.speed = speed;
    point.enabled = data.isSet ? 1 : 0;
    point.special = data.isSpecial ? 1 : 0;
    point.dwell = 0;
    IDeviceApi* api = deviceApi();
    if (!api)
        return;
    switch (op) {
    case PresetCall:
        api->CallPtzPreset(deviceId(), m_channel->channelNo, &point);
        break;
    case PresetSet:
        api->SetPtzPreset(deviceId(), m_channel->channelNo, &point);
        break;
    default:
        api->ClearPtzPreset(deviceId(), m_channel->channelNo, &point);
        break;
    }
}

void VPtzCtrlMgr::callPreset(const PresetData& data, const int& speed) { sendPreset(PresetCall, data, speed); }

void VPtzCtrlMgr::setPresetPos(const PresetData& data, const int& speed)
{
    if (!m_channel)
        return;
    sendPreset(PresetSet, data, speed);
    RefreshPreset();
}

void VPtzCtrlMgr::clearPreset(const PresetData& data, const int& speed)
{
    if (!m_channel)
        return;
    sendPreset(PresetClear, data, speed);
    RefreshPreset();
}

void VPtzCtrlMgr::renamePreset(int, const QString&) { }

void VPtzCtrlMgr::RefreshPreset()
{
    if (!m_channel)
        return;
    const PresetQuery q = queryPresets(deviceId(), m_channel->channelNo);
    const QList<PresetData> rows = toPresetRows(q.points, m_devType, tr("Preset"));
    emitPresetState(this, q, rows);
    Q_EMIT refreshCompleted();
}

void VPtzCtrlMgr::renameCruise(int, const QString&) { }

void VPtzCtrlMgr::startCruise(int cruiseIndex)
{
    IDeviceApi* api = m_channel ? deviceApi() : nullptr;
    if (api)
        api->StartPtzCruise(deviceId(), m_channel->channelNo, cruiseIndex);
}

void VPtzCtrlMgr::stopCruise()
{
    // The device stops whichever cruise runs; the number is always 1.
    IDeviceApi* api = m_channel ? deviceApi() : nullptr;
    if (api)
        api->StopPtzCruise(deviceId(), m_channel->channelNo, 1);
}

void VPtzCtrlMgr::clearCruise(int cruiseIndex)
{
    IDeviceApi* api = m_channel ? deviceApi() : nullptr;
    if (api)
        api->ClearPtzCruise(deviceId(), m_channel->channelNo, cruiseIndex);
}

void VPtzCtrlMgr::saveCruise(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration,
                             const int& speed)
{
    IDeviceApi* api = m_channel ? deviceApi() : nullptr;
    if (!api)
        return;
    PtzCruiseRoute route;
    route.index = cruiseIndex;
    route.enabled = presetId.isEmpty() ? 0 : 1;
    for (int k = 0; k < presetId.size(); ++k) {
        if (presetId.at(k) <= 0)
            continue;
        PtzPresetPoint p;
        p.id = presetId.at(k);
        p.speed = speed;
        p.enabled = 1;
        p.dwell = presetDuration.value(k);
        route.points.push_back(p);
    }
    api->SetPtzCruise(deviceId(), m_channel->channelNo, &route);
}

void VPtzCtrlMgr::loadCruiseContent(int cruiseIndex)
{
    IDeviceApi* api = m_channel ? deviceApi() : nullptr;
    if (!api)
        return;
    PtzCruiseRoute route;
    api->GetPtzCruise(deviceId(), m_channel->channelNo, cruiseIndex, &route);
    QList<int> ids;
    QList<int> dwell;
    for (const PtzPresetPoint& p : route.points) {
        ids.append(p.id);
        dwell.append(p.dwell);
    }
    Q_EMIT refreshCruiseContent(cruiseIndex, ids, dwell);
}

void VPtzCtrlMgr::setSpeedValue(int value)
{
    IDeviceApi* api = m_channel ? deviceApi() : nullptr;
    if (api)
        api->SetPtzSpeed(deviceId(), m_channel->channelNo, value);
}

HttpLoginThread::HttpLoginThread(const QV::_VIDEO_WND_INFO* info)
{
    if (info && info->ChannelPtr) {
        m_channelId = QString::fromUtf8(info->ChannelPtr->channelId);
        m_channelNo = info->ChannelPtr->channelNo;
    }
}

void HttpLoginThread::run()
{
    const auto node = qvClientData()->GetTreeNode(m_channelId);
    if (!node)
        return;
    const __tagPnNodeParam param = node->GetNodeParam();
    const QByteArray devId = param.strDevGuid.toUtf8();
    const PresetQuery q = queryPresets(devId.constData(), m_channelNo);
    const QList<PresetData> rows = toPresetRows(q.points, param.nDevType, QStringLiteral("Preset"));
    emitPresetState(this, q, rows);

    QStringList cruises;
    buildCruiseNameList(cruises, param.nDevType);
    Q_EMIT refreshCruiseList(cruises);

    IDeviceApi* api = deviceApi();
    const int speed = api ? api->GetPtzSpeed(devId.constData(), m_channelNo) : 0;
    Q_EMIT setSpeedInfo(0, 10, speed);
    Q_EMIT refreshPtzUI();
}
