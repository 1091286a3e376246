#pragma once
#include <QModelIndex>
#include <QStyledItemDelegate>

#include "timeline/DrawBaseDelegage.h"

class QAbstractItemView;

// Item data roles of a calendar cell.
namespace CalendarRole {
enum {
    Date = Qt::UserRole, // QDate
    Background = Qt::UserRole + 1, // rounded cell background
    Selected = Qt::UserRole + 2, // selected circle
    Hover = Qt::UserRole + 3, // hover circle
    Text = Qt::UserRole + 4, // text colour
    RecordDot = Qt::UserRole + 5, // record dot
    Opacity = Qt::UserRole + 6, // double, days outside the shown month
    Today = Qt::UserRole + 7, // today's colour
};
} // namespace CalendarRole

// Paints one day cell of CalendarTable from its item roles and tracks the hovered cell.
class CalendarDelegage : public DrawBaseDelegage {
    Q_OBJECT

public:
    explicit CalendarDelegage(QAbstractItemView* table);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QModelIndex hoveredIndex() const { return m_hovered; }

private:
    QAbstractItemView* m_table;
    QModelIndex m_hovered;
};
