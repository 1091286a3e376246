/*
 * Turns the PTZ window's button signals into device calls for the current channel and reports the
 * camera's state back through signals. load() takes the channel and starts a numbered worker
 * thread, and results from a worker with an older number are dropped. Movement commands are
 * recorded from press to release, so that their stop reaches the device that got the start, even
 * after a switch of camera. Preset and cruise calls run in the calling thread, and without a
 * channel nothing is sent apart from stops for commands still held.
 */
#include "ptz/VPtzCtrlMgr.h"
#include "controls/FixedText.h"
#include "controls/QvLogging.h"
#include "ptz/HttpLoginThread.h"
#include "ptz/PtzDeviceCalls.h"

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

// Relies on the enum order: 0 to 3 run from press to release, while 4 to 6 are sent once and are
// not recorded as held.
bool isHeldCommand(int command) { return command >= CmdDirection && command <= CmdIris; }

} // namespace

// Qt can queue a signal between threads only if its argument types are registered, so this comes
// before the first loader exists.
VPtzCtrlMgr::VPtzCtrlMgr() { registerPtzMetaTypes(); }

VPtzCtrlMgr::~VPtzCtrlMgr()
{
    qCDebug(lcPtz, "~VPtzCtrlMgr");
    releaseHeldCommands();
}

QByteArray VPtzCtrlMgr::deviceId() const { return m_channel ? fixedText(m_channel->deviceId) : QByteArray(); }

// Queued from the loader's thread; the context object is the controller, so once it is
// gone its loaders touch nothing of it.
template<typename LoaderSignal, typename OwnSignal>
void VPtzCtrlMgr::relayCurrent(HttpLoginThread* loader, LoaderSignal from, OwnSignal to, quint64 gen)
{
    // The number is compared on delivery, not on sending, so a result already waiting in the event
    // queue when load() runs again is dropped too. The variadic lambda fits every loader signal,
    // whatever its arguments.
    connect(loader, from, this, [this, to, gen](const auto&... args) {
        if (gen == m_loadGeneration)
            (this->*to)(args...);
    });
}

void VPtzCtrlMgr::load(const QV::_VIDEO_WND_INFO* info)
{
    // Whatever the new channel, a camera still moving for a held button stops now.
    releaseHeldCommands();
    // Raised before the channel is tested, so that loading null also cuts off a loader that is
    // still running.
    ++m_loadGeneration;
    m_channel = info ? info->ChannelPtr : nullptr;
    if (!m_channel)
        return;
    const auto node = qvClientData()->GetTreeNode(QString::fromUtf8(fixedText(m_channel->channelId)));
    if (!node)
        return;
    m_devType = node->GetDevType();

    auto* loader = new HttpLoginThread(info);
    const quint64 gen = m_loadGeneration;
    // The worker signals its end after its run, so this is queued behind its results and the
    // window turns to the PTZ page once they have been delivered.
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
    // The loader frees itself when its run ends, current or not; the controller keeps no pointer
    // to it and does not wait for it.
    connect(loader, &QThread::finished, loader, &QObject::deleteLater);
    loader->start(QThread::InheritPriority);
}

// Sends one command and keeps press and release paired. For example, zoom is pressed on camera A
// and camera B is loaded: load() sends the stop to A and marks command 1, and when the user lets
// go, the release finds the mark and is not sent to B. A release with neither record nor mark goes
// to the current device as it is.
void VPtzCtrlMgr::sendCommand(const PtzControlCmd& in)
{
    if (!m_channel)
        return;
    PtzControlCmd cmd = in;
    std::string devId = deviceId().toStdString();
    if (isHeldCommand(cmd.command)) {
        if (cmd.isPress) {
            // A new press opens a new pair; a mark left from an earlier one would swallow its
            // stop.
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
    if (IDeviceApi* api = ptzDeviceApi())
        api->PtzControl(devId.c_str(), &cmd);
}

// Sends a stop for each recorded command to the device that got its press, then leaves a mark so
// that sendCommand drops the user's own release. It works without a current channel, because the
// records hold all it needs.
void VPtzCtrlMgr::releaseHeldCommands()
{
    std::map<int, HeldCommand> held;
    // The records are taken out first, so a second call finds nothing and sends no second stop.
    held.swap(m_held);
    for (auto& h : held) {
        PtzControlCmd cmd = h.second.cmd;
        cmd.isPress = 0;
        m_releasedForUser.insert(h.first);
        if (IDeviceApi* api = ptzDeviceApi())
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
    // The way to move is in direction here; isAdd stays 0 for this command.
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
// Tracking has no press and release: isPress carries its on or off state.
void VPtzCtrlMgr::setHumanTrack(bool isOpen, int speed) { sendPtzCommand(false, isOpen, speed, CmdTrack); }
void VPtzCtrlMgr::oneClickFocus() { sendPtzCommand(false, false, 0, CmdOneKeyFocus); }
void VPtzCtrlMgr::lensInit() { sendPtzCommand(false, false, 0, CmdLensInit); }

void VPtzCtrlMgr::sendPreset(int op, const PresetData& data, int speed)
{
    if (!m_channel)
        return;
    PtzPresetPoint point;
    point.id = data.number;
    // The name leaves as UTF-8 bytes.
    point.name = data.name.toUtf8().toStdString();
    point.speed = speed;
    point.enabled = data.isSet ? 1 : 0;
    point.special = data.isSpecial ? 1 : 0;
    point.dwell = 0;
    IDeviceApi* api = ptzDeviceApi();
    if (!api)
        return;
    switch (op) {
    case PresetCall:
        // The byte array returned by deviceId() lives until the end of this statement, which keeps
        // its constData() valid for the call.
        api->CallPtzPreset(deviceId().constData(), m_channel->channelNo, &point);
        break;
    case PresetSet:
        api->SetPtzPreset(deviceId().constData(), m_channel->channelNo, &point);
        break;
    // Clearing is the default, so a new operation needs its own case or it would erase the preset.
    default:
        api->ClearPtzPreset(deviceId().constData(), m_channel->channelNo, &point);
        break;
    }
}

void VPtzCtrlMgr::callPreset(const PresetData& data, const int& speed) { sendPreset(PresetCall, data, speed); }

void VPtzCtrlMgr::setPresetPos(const PresetData& data, const int& speed)
{
    if (!m_channel)
        return;
    sendPreset(PresetSet, data, speed);
    // Reads the presets back from the device; this ends in refreshCompleted, which takes the
    // window off the loading page shown for a set or a clear.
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

// Queries the device in the calling thread, so the caller waits for the answer. The rows are built
// with the device type that load() stored, and completion is signalled after the state has been
// handed on.
void VPtzCtrlMgr::RefreshPreset()
{
    if (!m_channel)
        return;
    const PresetQuery q = queryPresets(deviceId().constData(), m_channel->channelNo);
    const QList<PresetData> rows = toPresetRows(q.points, m_devType, tr("Preset"));
    emitPresetState(this, q, rows);
    Q_EMIT refreshCompleted();
}

void VPtzCtrlMgr::renameCruise(int, const QString&) { }

void VPtzCtrlMgr::startCruise(int cruiseIndex)
{
    // Without a channel the pointer stays null, so the one test below covers both cases.
    IDeviceApi* api = m_channel ? ptzDeviceApi() : nullptr;
    if (api)
        api->StartPtzCruise(deviceId().constData(), m_channel->channelNo, cruiseIndex);
}

void VPtzCtrlMgr::stopCruise()
{
    // The device stops whichever cruise runs; the number is always 1.
    IDeviceApi* api = m_channel ? ptzDeviceApi() : nullptr;
    if (api)
        api->StopPtzCruise(deviceId().constData(), m_channel->channelNo, 1);
}

void VPtzCtrlMgr::clearCruise(int cruiseIndex)
{
    IDeviceApi* api = m_channel ? ptzDeviceApi() : nullptr;
    if (api)
        api->ClearPtzCruise(deviceId().constData(), m_channel->channelNo, cruiseIndex);
}

void VPtzCtrlMgr::saveCruise(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration,
                             const int& speed)
{
    IDeviceApi* api = m_channel ? ptzDeviceApi() : nullptr;
    if (!api)
        return;
    PtzCruiseRoute route;
    route.index = cruiseIndex;
    // An empty list is still sent, as a disabled route without points.
    route.enabled = presetId.isEmpty() ? 0 : 1;
    for (int k = 0; k < presetId.size(); ++k) {
        if (presetId.at(k) <= 0)
            continue;
        PtzPresetPoint p;
        p.id = presetId.at(k);
        p.speed = speed;
        p.enabled = 1;
        // Looked up by the original position k, so skipped entries do not shift the times, and
        // value() gives 0 past the end. Ids 3, 0, 5 with times 10, 20 become point 3 for 10 and
        // point 5 for 0.
        p.dwell = presetDuration.value(k);
        route.points.push_back(p);
    }
    api->SetPtzCruise(deviceId().constData(), m_channel->channelNo, &route);
}

void VPtzCtrlMgr::loadCruiseContent(int cruiseIndex)
{
    IDeviceApi* api = m_channel ? ptzDeviceApi() : nullptr;
    if (!api)
        return;
    PtzCruiseRoute route;
    api->GetPtzCruise(deviceId().constData(), m_channel->channelNo, cruiseIndex, &route);
    QList<int> ids;
    QList<int> dwell;
    // Both lists grow together, so the same position in each describes one point; a route without
    // points goes out as two empty lists.
    for (const PtzPresetPoint& p : route.points) {
        ids.append(p.id);
        dwell.append(p.dwell);
    }
    Q_EMIT refreshCruiseContent(cruiseIndex, ids, dwell);
}

void VPtzCtrlMgr::setSpeedValue(int value)
{
    IDeviceApi* api = m_channel ? ptzDeviceApi() : nullptr;
    if (api)
        api->SetPtzSpeed(deviceId().constData(), m_channel->channelNo, value);
}
