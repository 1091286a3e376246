#include "ptz/PtzTypes.h"

#include <QHash>

void registerPtzMetaTypes()
{
    qRegisterMetaType<PresetData>("PresetData");
    qRegisterMetaType<QList<PresetData>>("QList<PresetData>");
}

bool isReservedPresetDevice(int devType) { return devType == 201 || devType == 108; }

namespace {
// Built once on first use; safe when a loader and the GUI thread arrive together.
const QHash<int, QString>& reservedPresetNames()
{
    static const QHash<int, QString> names = [] {
        QHash<int, QString> m;
        m.insert(33, QStringLiteral("Rotate 180 degrees horizontally "));
        m.insert(34, QStringLiteral("Ball machine reset"));
        m.insert(35, QStringLiteral("Turn on the wiper"));
        m.insert(36, QStringLiteral("Turn off the wiper"));
        m.insert(38, QStringLiteral("Preset cruise group 1"));
        m.insert(39, QStringLiteral("Start 360 degree scan"));
        m.insert(40, QStringLiteral("Tracking on"));
        m.insert(41, QStringLiteral("Trace off"));
        m.insert(79, QStringLiteral("Turn on electronic zoom"));
        m.insert(80, QStringLiteral("Turn off electronic amplification"));
        m.insert(81, QStringLiteral("Automatic color conversion"));
        m.insert(82, QStringLiteral("Turn black and white"));
        m.insert(83, QStringLiteral("Turn color"));
        m.insert(84, QStringLiteral("Forced remote lamp"));
        m.insert(85, QStringLiteral("Forced low beam on"));
        m.insert(87, QStringLiteral("Turn off backlight compensation"));
        m.insert(88, QStringLiteral("Turn on video freeze"));
        m.insert(89, QStringLiteral("Turn off video freeze"));
        m.insert(92, QStringLiteral("Turn on two-point scanning"));
        m.insert(94, QStringLiteral("Close the ball machine menu"));
        m.insert(95, QStringLiteral("Open the ball machine menu"));
        m.insert(96, QStringLiteral("Preset cruise group 3"));
        m.insert(97, QStringLiteral("Preset cruise group 2"));
        m.insert(98, QStringLiteral("Preset cruise group 1"));
        m.insert(99, QStringLiteral("Start 360 degree scan"));
        m.insert(109, QStringLiteral("Turn on multiple display"));
        m.insert(110, QStringLiteral("Turn off multiple display"));
        m.insert(111, QStringLiteral("Initialize shot"));
        m.insert(222, QStringLiteral("Initialize shot"));
        m.insert(223, QStringLiteral("One key focus"));
        return m;
    }();
    return names;
}
} // namespace

void applyReservedPresetNames(QList<PresetData>& presets)
{
    const QHash<int, QString>& names = reservedPresetNames();
    for (PresetData& p : presets) {
        const auto it = names.constFind(p.number);
        if (it != names.constEnd())
            p.name = it.value();
    }
}

void buildCruiseNameList(QStringList& list, const int& devType)
{
    list.clear();
    const int count = isReservedPresetDevice(devType) ? 8 : 4;
    for (int i = 1; i <= count; ++i)
        list.append(QStringLiteral("%1 %2").arg(QStringLiteral("Cruise route")).arg(i));
}
