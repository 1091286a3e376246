#pragma once
// Table models of the PTZ window: presets, cruise-route names and the points of one route.
#include "ptz/PtzTypes.h"

#include <QAbstractTableModel>
#include <QStringList>

class VPtzSlider;

// Item roles the PTZ tables and delegates read.
enum VPtzRole {
    PtzPresetNamesRole = Qt::UserRole, // 256: every preset name, for the preset choice
    PtzPresetIndexRole = Qt::UserRole + 1, // 257: a point's index in that list
    PtzDisabledRole = Qt::UserRole + 2, // 258: preset table: drawn disabled; cruise editor: device type
    PtzSpecialRole = Qt::UserRole + 3, // 259: the device reserves the preset
};

class VPtzPresetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit VPtzPresetModel(VPtzSlider*& slider);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

public Q_SLOTS:
    // A row outside the table, a column other than 0 to 2, Call on an unset preset, Set on a
    // reserved one and Del on an unset one do nothing; Del asks first.
    void clickTableBtn(int row, int col);
    void refreshPresetList(const QList<PresetData>& presetDatas);

Q_SIGNALS:
    void callPreset(const PresetData& data, const int& speed);
    void setPresetPos(const PresetData& data, const int& speed);
    void renamePreset(int presetIndex, const QString& presetName);
    void clearPreset(const PresetData& data, const int& speed);

private:
    int speed() const;

    QList<PresetData> m_presets;
    VPtzSlider* m_slider = nullptr;
    QString m_pendingName; // typed into some name cell; the next Set of any row uses it
};

class VPtzCruiseModel : public QAbstractTableModel {
    Q_OBJECT

public:
    VPtzCruiseModel();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

public Q_SLOTS:
    void refreshCruiseList(const QStringList& list);

Q_SIGNALS:
    void renameCruise(int cruiseIndex, const QString& cruiseName);

private:
    QStringList m_names;
};

class VPtzCruiseEditModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit VPtzCruiseEditModel(VPtzSlider*& slider);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Rows without a point are refused (false); a dwell is held within 5 to 3600 s.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Rows without a point do nothing.
    void swapPoints(const int& a, const int& b);
    void deletePoint(const int& row);
    // After row, or at the end for a row without a point; returns the new point's row.
    int addPoint(const int& row);

public Q_SLOTS:
    void refreshPresetList(const QList<PresetData>& presetDatas);
    void refreshCruiseContent(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration);
    void saveData();

Q_SIGNALS:
    void saveCruise(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration, const int& speed);

private:
    bool hasPoint(int row) const { return row >= 0 && row < m_presetIds.size(); }

    VPtzSlider* m_slider = nullptr;
    int m_cruiseIndex = 0;
    QList<int> m_presetIds;
    QList<int> m_durations; // seconds, one per point
    QStringList m_presetNames;
    QList<int> m_presetDevTypes;
};
