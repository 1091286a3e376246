#pragma once
// Device calls that the PTZ controller and its loader thread both make.
#include "ptz/PtzTypes.h"

#include "logic/DeviceSdk.h"

#include <QByteArray>
#include <list>

// Asked afresh for every call; null when the SDK is not there.
IDeviceApi* ptzDeviceApi();

struct PresetQuery {
    PtzCapability caps;
    int tracking = 0;
    std::list<PtzPresetPoint> points;
};

PresetQuery queryPresets(const char* devId, int channel);

// A set preset without a name of its own is called setPrefix + number, an unset one
// "Preset" + number.
QList<PresetData> toPresetRows(const std::list<PtzPresetPoint>& points, int devType, const QString& setPrefix);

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
