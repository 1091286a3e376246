#include "logic/PlayBackFileModel.h"

#include <QDateTime>
#include <QSize>
#include <algorithm>

namespace {
constexpr int DayRowHeight = 36;
constexpr int SegmentRowHeight = 44; // two lines of times
} // namespace

PlayBackFileModel::PlayBackFileModel(QObject* parent)
    : QAbstractItemModel(parent)
{ }

PlayBackFileModel::~PlayBackFileModel() = default;

void PlayBackFileModel::reSetDeviceTreeNode(QList<ZtRecordElementParam> segments)
{
    beginResetModel();
    m_segments.assign(segments.cbegin(), segments.cend());
    std::stable_sort(
        m_segments.begin(), m_segments.end(),
        [](const ZtRecordElementParam& a, const ZtRecordElementParam& b) { return a.startTime < b.startTime; });
    m_days.clear();
    for (int i = 0; i < int(m_segments.size()); ++i) {
        const QString day = QDateTime::fromSecsSinceEpoch(m_segments[size_t(i)].startTime)
                                .date()
                                .toString(QStringLiteral("yyyy-MM-dd"));
        if (m_days.empty() || m_days.back().text != day)
            m_days.push_back(Day {day, i, 0});
        ++m_days.back().count;
    }
    endResetModel();
}

int PlayBackFileModel::dayOfSegment(const ZtRecordElementParam* segment) const
{
    if (m_segments.empty() || segment < m_segments.data() || segment >= m_segments.data() + m_segments.size())
        return -1;
    const int at = int(segment - m_segments.data());
    auto it = std::upper_bound(m_days.cbegin(), m_days.cend(), at, [](int v, const Day& d) { return v < d.first; });
    return int(it - m_days.cbegin()) - 1;
}

const ZtRecordElementParam* PlayBackFileModel::segmentOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<const ZtRecordElementParam*>(index.internalPointer());
}

QModelIndex PlayBackFileModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column != 0)
        return QModelIndex();
    if (!parent.isValid())
        return row < int(m_days.size()) ? createIndex(row, column, nullptr) : QModelIndex();
    if (segmentOf(parent) || parent.row() >= int(m_days.size()))
        return QModelIndex();
    const Day& d = m_days[size_t(parent.row())];
    if (row >= d.count)
        return QModelIndex();
    return createIndex(row, column, const_cast<ZtRecordElementParam*>(&m_segments[size_t(d.first + row)]));
}

QModelIndex PlayBackFileModel::parent(const QModelIndex& child) const
{
    const int day = dayOfSegment(segmentOf(child));
    return day < 0 ? QModelIndex() : createIndex(day, 0, nullptr);
}

int PlayBackFileModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_days.size());
    if (parent.column() > 0 || segmentOf(parent) || parent.row() >= int(m_days.size()))
        return 0;
    return m_days[size_t(parent.row())].count;
}

int PlayBackFileModel::columnCount(const QModelIndex&) const { return 1; }

QVariant PlayBackFileModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const ZtRecordElementParam* seg = segmentOf(index);
    if (role == Qt::SizeHintRole)
        return QSize(0, seg ? SegmentRowHeight : DayRowHeight);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    if (!seg)
        return index.row() < int(m_days.size()) ? m_days[size_t(index.row())].text : QVariant();
    const QString format = QStringLiteral("HH:mm:ss");
    return QStringLiteral("%1 - %2").arg(QDateTime::fromSecsSinceEpoch(seg->startTime).toString(format),
                                         QDateTime::fromSecsSinceEpoch(seg->stopTime).toString(format));
}

Qt::ItemFlags PlayBackFileModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
