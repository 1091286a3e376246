#include "ptz/PtzDeviceCalls.h"

#include "logic/QvLogic.h"

IDeviceApi* ptzDeviceApi() { return QvLogic::m_ClientSdk ? QvLogic::m_ClientSdk->GetDeviceApi() : nullptr; }

PresetQuery queryPresets(const char* devId, int channel)
{
    PresetQuery q;
    q.caps.queryFlag = 1;
    if (IDeviceApi* api = ptzDeviceApi())
        api->GetPtzPresetInfo(devId, channel, &q.caps, &q.tracking, &q.points);
    return q;
}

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
