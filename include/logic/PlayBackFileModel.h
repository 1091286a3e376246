#pragma once
#include "QvDefines.h"
#include "QvLogicGlobal.h"

#include <QAbstractItemModel>
#include <vector>

// The record files of one channel: a row per day ("yyyy-MM-dd") holding a row per segment.
// A segment row's internal pointer is its ZtRecordElementParam; a day row's is null.
class QVLOGIC_EXPORT PlayBackFileModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit PlayBackFileModel(QObject* parent = nullptr);
    ~PlayBackFileModel() override;

    // Refills from the channel's segments (any order; sorted by start here).
    void reSetDeviceTreeNode(QList<ZtRecordElementParam> segments);
    // The segment of a segment row, null for a day row or an invalid index.
    const ZtRecordElementParam* segmentOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Day {
        QString text;
        int first = 0; // into m_segments
        int count = 0;
    };
    int dayOfSegment(const ZtRecordElementParam* segment) const;

    std::vector<ZtRecordElementParam> m_segments;
    std::vector<Day> m_days;
};
