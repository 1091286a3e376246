/*
 * Holds the data behind the PTZ tables and turns clicks and edits into signals that carry the
 * command. Lists come in through the refresh slots, which replace the rows inside a model reset so
 * that attached views rebuild. Preset and cruise-name actions emit at once, whereas edits to a
 * route's points stay in the edit model until saveData sends the whole route. The preset and edit
 * models share a slider, which they read for the speed when a command is made. Preset numbers in a
 * route count from 1 while rows and name positions count from 0, so the edit model converts
 * between them.
 */
#include "ptz/VPtzModels.h"

#include "ptz/VPtzDialogs.h"
#include "ptz/VPtzWidgets.h"

namespace {
// Seconds. The lower bound is also the dwell a newly added point starts with.
constexpr int kMinDwell = 5;
constexpr int kMaxDwell = 3600;
// Counted from 1, so a new point refers to the first entry of the preset list.
constexpr int kNewPointPreset = 1;
} // namespace

// ---- VPtzPresetModel

VPtzPresetModel::VPtzPresetModel(VPtzSlider*& slider)
    : m_slider(slider)
{ }

// A table has no child rows, so any valid parent yields 0; the other models here do the same.
int VPtzPresetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_presets.size()); }
int VPtzPresetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

// Read at each call, so a command takes the slider's position at that moment; without a slider the
// speed is 0.
int VPtzPresetModel::speed() const { return m_slider ? m_slider->value() : 0; }

QVariant VPtzPresetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_presets.size())
        return QVariant();
    const PresetData& p = m_presets.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == 0)
            return index.row() + 1; // the row's position, not the preset number
        if (index.column() == 1)
            return p.name;
        return QVariant();
    case PtzDisabledRole:
        // A reserved preset never counts as disabled, even when unset. VPtzTable reads these two
        // roles to choose which buttons a row gets.
        return !p.isSet && !p.isSpecial;
    case PtzSpecialRole:
        return p.isSpecial;
    default:
        return QVariant();
    }
}

// A name can be edited only in column 1, on a row that is not reserved and whose device type
// passes isReservedPresetDevice.
Qt::ItemFlags VPtzPresetModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 1 && index.row() < m_presets.size()) {
        const PresetData& p = m_presets.at(index.row());
        if (!p.isSpecial && isReservedPresetDevice(p.devType))
            return base | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    }
    return base;
}

bool VPtzPresetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only a changed name is kept. Committing the text the row already shows falls through, drops
    // any earlier pending name and returns false from the base class.
    if (index.isValid() && index.column() == 1 && role == Qt::EditRole && index.row() < m_presets.size()
        && value.toString() != m_presets.at(index.row()).name) {
        // Held until the next Set of any row; the row itself keeps its name.
        m_pendingName = value.toString();
        return true;
    }
    m_pendingName.clear();
    return QAbstractTableModel::setData(index, value, role);
}

void VPtzPresetModel::clickTableBtn(int row, int col)
{
    if (row < 0 || row >= m_presets.size())
        return;
    // Read before the delete question opens, so moving the slider later does not alter the speed
    // sent with Del.
    const int speedNow = speed();
    switch (col) {
    case 0:
        if (m_presets.at(row).isSet) {
            // A copy, since the signal passes a reference and a slot may replace the rows while it
            // runs.
            const PresetData p = m_presets.at(row);
            Q_EMIT callPreset(p, speedNow);
        }
        break;
    case 1: {
        if (m_presets.at(row).isSpecial)
            break;
        PresetData& p = m_presets[row];
        // With no pending name the row keeps its own, so Set can also store a new position under
        // the old name.
        if (!m_pendingName.isEmpty())
            p.name = m_pendingName;
        p.isSet = true;
        // A copy: the answer to Set replaces the rows during the emit.
        const PresetData sent = p;
        // Cleared before the emit, so the name is used for one Set only, even if a slot leads back
        // into this model.
        m_pendingName.clear();
        Q_EMIT setPresetPos(sent, speedNow);
        break;
    }
    case 2: {
        if (!m_presets.at(row).isSet)
            break;
        // The number identifies the preset across the question, as the row alone could point to
        // another one afterwards. If row 4 held number 5 and a refresh put number 9 there, nothing
        // is deleted.
        const int number = m_presets.at(row).number;
        if (!confirmPtzDelete())
            break;
        // The rows may have been replaced while the question was open.
        if (row >= m_presets.size() || m_presets.at(row).number != number)
            break;
        // Changed before the copy is taken, so the preset sent with clearPreset already has isSet
        // false.
        m_presets[row].isSet = false;
        const PresetData sent = m_presets.at(row);
        Q_EMIT clearPreset(sent, speedNow);
        break;
    }
    default:
        break;
    }
}

void VPtzPresetModel::refreshPresetList(const QList<PresetData>& presetDatas)
{
    // The reset makes an attached VPtzTable rebuild its row buttons, which depend on each preset's
    // state.
    beginResetModel();
    m_presets = presetDatas;
    endResetModel();
}

// ---- VPtzCruiseModel

VPtzCruiseModel::VPtzCruiseModel() = default;

int VPtzCruiseModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_names.size()); }
int VPtzCruiseModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant VPtzCruiseModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && index.column() == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)
        && index.row() < m_names.size())
        return m_names.at(index.row());
    return QVariant();
}

bool VPtzCruiseModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.isValid() && index.column() == 0 && role == Qt::EditRole && index.row() < m_names.size()
        && value.toString() != m_names.at(index.row())) {
        // The new name is stored first, so a slot that reads the model during renameCruise sees
        // it. Unlike a preset name it does not wait for a button. An unchanged name emits nothing.
        m_names[index.row()] = value.toString();
        Q_EMIT renameCruise(index.row(), value.toString());
        return true;
    }
    return QAbstractTableModel::setData(index, value, role);
}

void VPtzCruiseModel::refreshCruiseList(const QStringList& list)
{
    beginResetModel();
    m_names = list;
    endResetModel();
}

// ---- VPtzCruiseEditModel

VPtzCruiseEditModel::VPtzCruiseEditModel(VPtzSlider*& slider)
    : m_slider(slider)
{ }

int VPtzCruiseEditModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_presetIds.size());
}

int VPtzCruiseEditModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant VPtzCruiseEditModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (index.column() == 0) {
            // Ids count from 1 and names from 0: id 3 shows the name at position 2. An id outside
            // the name list, such as one that arrived before the presets, shows an empty cell.
            const int pos = hasPoint(row) ? m_presetIds.at(row) - 1 : -1;
            return pos >= 0 && pos < m_presetNames.size() ? m_presetNames.at(pos) : QString();
        }
        if (index.column() == 1)
            return QString::number(m_durations.value(row));
        return QVariant();
    }
    if (index.column() != 0)
        return QVariant();
    switch (role) {
    case PtzPresetNamesRole:
        return m_presetNames;
    case PtzPresetIndexRole:
        // The position for the preset choice, or -1 for a row without a point.
        return hasPoint(row) ? m_presetIds.at(row) - 1 : -1;
    case PtzDisabledRole:
        return m_presetDevTypes.value(row, -1);
    default:
        return QVariant();
    }
}

Qt::ItemFlags VPtzCruiseEditModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    switch (index.column()) {
    case 0:
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
    case 1:
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    default:
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    }
}

QVariant VPtzCruiseEditModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role == Qt::DisplayRole)
            return section == 0 ? QStringLiteral("Preset") : QStringLiteral("Time(s)");
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool VPtzCruiseEditModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.isValid() && hasPoint(index.row())) {
        if (index.column() == 0 && role == PtzPresetIndexRole) {
            // The inverse of the read above: choosing position 2 stores id 3.
            m_presetIds[index.row()] = value.toInt() + 1;
            return true;
        }
        if (index.column() == 1 && role == Qt::EditRole) {
            // Text that is not a number converts to 0 and so becomes 5; 4000 becomes 3600.
            m_durations[index.row()] = qBound(kMinDwell, value.toInt(), kMaxDwell);
            return true;
        }
    }
    return QAbstractTableModel::setData(index, value, role);
}

void VPtzCruiseEditModel::swapPoints(const int& a, const int& b)
{
    if (!hasPoint(a) || !hasPoint(b))
        return;
    beginResetModel();
    // Both lists change together in each edit, because a point is its id and its dwell at the same
    // position.
    m_presetIds.swapItemsAt(a, b);
    m_durations.swapItemsAt(a, b);
    endResetModel();
}

void VPtzCruiseEditModel::deletePoint(const int& row)
{
    if (!hasPoint(row))
        return;
    beginResetModel();
    m_presetIds.removeAt(row);
    m_durations.removeAt(row);
    endResetModel();
}

int VPtzCruiseEditModel::addPoint(const int& row)
{
    beginResetModel();
    int at;
    // With three points, addPoint(0) inserts at row 1 and addPoint(-1) appends at row 3. The row
    // is returned because a reset clears the view's selection and current cell, so a caller that
    // wants the new point selected needs it.
    if (hasPoint(row)) {
        at = row + 1;
        m_presetIds.insert(at, kNewPointPreset);
        m_durations.insert(at, kMinDwell);
    } else {
        m_presetIds.append(kNewPointPreset);
        m_durations.append(kMinDwell);
        at = int(m_presetIds.size()) - 1;
    }
    endResetModel();
    return at;
}

void VPtzCruiseEditModel::refreshPresetList(const QList<PresetData>& presetDatas)
{
    beginResetModel();
    m_presetNames.clear();
    m_presetDevTypes.clear();
    // Entries are appended in list order without filtering, since a route's ids find their names
    // by position.
    for (const PresetData& p : presetDatas) {
        m_presetNames.append(p.name);
        m_presetDevTypes.append(p.devType);
    }
    endResetModel();
}

void VPtzCruiseEditModel::refreshCruiseContent(int cruiseIndex, const QList<int>& presetId,
                                               const QList<int>& presetDuration)
{
    beginResetModel();
    // Remembered because saveData sends the route back under this index.
    m_cruiseIndex = cruiseIndex;
    m_presetIds = presetId;
    // One dwell time per point, whatever the device sent.
    m_durations = presetDuration.mid(0, presetId.size());
    // Extra durations were cut above and absent ones are filled with 0: three ids with the single
    // duration 10 give {10, 0, 0}. Later edits index both lists with the same row and rely on
    // equal lengths.
    while (m_durations.size() < m_presetIds.size())
        m_durations.append(0);
    endResetModel();
}

void VPtzCruiseEditModel::saveData()
{
    // Sends the points as they stand, including an empty route; the index is 0 until a route has
    // been loaded.
    Q_EMIT saveCruise(m_cruiseIndex, m_presetIds, m_durations, m_slider ? m_slider->value() : 0);
}
