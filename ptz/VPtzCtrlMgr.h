#pragma once
// The PTZ window's controller: keeps the current channel, turns the window's buttons
// into device calls and loads a camera's PTZ state in a worker thread.
#include "ptz/PtzTypes.h"

#include "logic/DeviceSdk.h"
#include "logic/IClientUiElement.h"
#include "logic/QvDefines.h"

#include <QObject>
#include <QThread>
#include <map>
#include <set>
#include <string>

class HttpLoginThread;

class VPtzCtrlMgr : public QObject, public IClientUiElement {
    Q_OBJECT

public:
    VPtzCtrlMgr();
    ~VPtzCtrlMgr() override;

    // A null record, or one without a channel, forgets the channel; a channel without a tree
    // node is kept but starts no loader.
    void load(const QV::_VIDEO_WND_INFO* info);
    QV::_CHANNEL_INFO* channelPtr() const { return m_channel; }

    void sendPtzCommand(bool isAdd, bool isPress, int speed, int command);

public Q_SLOTS:
    void directBtnOperated(int direction, bool isPress, int speed);
    void zoomBtnOperated(bool isAdd, bool isPress, int speed);
    void focusBtnOperated(bool isAdd, bool isPress, int speed);
    void irisBtnOperated(bool isAdd, bool isPress, int speed);
    void setHumanTrack(bool isOpen, int speed);
    void oneClickFocus();
    void lensInit();
    void callPreset(const PresetData& data, const int& speed);
    void setPresetPos(const PresetData& data, const int& speed);
    void renamePreset(int presetIndex, const QString& presetName);
    void clearPreset(const PresetData& data, const int& speed);
    void RefreshPreset();
    void renameCruise(int cruiseIndex, const QString& cruiseName);
    void startCruise(int cruiseIndex);
    void stopCruise();
    void clearCruise(int cruiseIndex);
    void saveCruise(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration, const int& speed);
    void loadCruiseContent(int cruiseIndex);
    void setSpeedValue(int value);

Q_SIGNALS:
    void refreshHumanTrack(const bool& isHumanTrackOpen);
    void refreshPresetList(const QList<PresetData>& presetDatas);
    void refreshCruiseList(const QStringList& list);
    void refreshCompleted();
    void refreshCruiseContent(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration);
    void refreshPtzWidget();
    void refreshPtzUI();
    void setHumanTrackEnble(const bool& isEnble);
    void setLenInitEnble(const bool& isEnble);
    void setOnekeyFocusEnble(const bool& isEnble);
    void setOpertureEnble(const bool& isEnble);
    void setSpeedInfo(const int& minValue, const int& maxValue, const int& value);

private:
    template<typename LoaderSignal, typename OwnSignal>
    void relayCurrent(HttpLoginThread* loader, LoaderSignal from, OwnSignal to, quint64 gen);
    void sendCommand(const PtzControlCmd& cmd);
    void releaseHeldCommands();
    void sendPreset(int op, const PresetData& data, int speed);
    QByteArray deviceId() const;

    QV::_CHANNEL_INFO* m_channel = nullptr;
    int32_t m_devType = 0;
    // Each load gets a number; a loader's results reach the window only while its
    // number is the latest, so a slow earlier camera cannot overwrite the current one.
    quint64 m_loadGeneration = 0;
    // Movement commands (direction, zoom, focus, iris) whose press went out without
    // a release yet, with the device that got the press.
    struct HeldCommand {
        std::string devId;
        PtzControlCmd cmd;
    };
    std::map<int, HeldCommand> m_held;
    // Commands released here on the user's behalf; their late release is not sent again.
    std::set<int> m_releasedForUser;
};
