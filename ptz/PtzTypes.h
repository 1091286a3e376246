#pragma once
// Values that travel between the PTZ controller, its loader and the PTZ window.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One row of the preset table.
struct PresetData {
    int32_t number = 0; // preset number on the device
    QString name; // text shown in the table
    bool isSet = false; // a position is stored under this number
    bool isSpecial = false; // the device reserves the number
    int32_t devType = 0; // device-type code of the camera that reported it
};
Q_DECLARE_METATYPE(PresetData)

// Registers "PresetData" and "QList<PresetData>" for queued and text-based connections.
void registerPtzMetaTypes();

// Cameras of these device types carry reserved preset numbers and eight cruise routes.
bool isReservedPresetDevice(int devType);

// Replaces the names of reserved preset numbers on the list, set or not.
void applyReservedPresetNames(QList<PresetData>& presets);

// "Cruise route 1".. "Cruise route 4", or up to 8 for the reserved-preset device types.
void buildCruiseNameList(QStringList& list, const int& devType);
