#pragma once
// The PTZ controller's loader thread.
#include "ptz/PtzTypes.h"

#include "logic/QvDefines.h"

#include <QThread>

// Reads one camera's PTZ state on its own thread, then ends; never stopped early.
class HttpLoginThread : public QThread {
    Q_OBJECT

public:
    explicit HttpLoginThread(const QV::_VIDEO_WND_INFO* info);

protected:
    void run() override;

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
    QString m_channelId;
    int32_t m_channelNo = 0;
};
