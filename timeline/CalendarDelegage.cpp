/*
 * Draws a calendar cell in layers: hover circle, then selected circle or rounded background, then
 * the day number, then the record dot. What is drawn depends on which CalendarRole values the
 * model index carries, so a missing role switches its layer off. The constructor installs the
 * delegate as an event filter on the table's viewport; eventFilter() keeps m_hovered up to date
 * there, and paint() compares its index with it.
 */
#include "timeline/CalendarDelegage.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QEvent>
#include <QPainter>

CalendarDelegage::CalendarDelegage(QAbstractItemView* table)
    : DrawBaseDelegage(table)
    , m_table(table)
{
    if (m_table && m_table->viewport()) {
        // Without WA_Hover the viewport gets no HoverMove events, and eventFilter() would have
        // nothing to follow.
        m_table->viewport()->setAttribute(Qt::WA_Hover, true);
        m_table->viewport()->installEventFilter(this);
    }
}

namespace {
// Returns an invalid colour when the role is absent, which callers test to skip a layer or pick a
// fallback. The opacity replaces the alpha the stored colour had.
QColor roleColor(const QModelIndex& index, int role, qreal opacity)
{
    const QVariant v = index.data(role);
    if (!v.isValid())
        return QColor();
    QColor c = v.value<QColor>();
    if (c.isValid())
        c.setAlphaF(opacity);
    return c;
}

void fillCircle(QPainter* painter, const QRect& cell, int diameter, const QColor& color)
{
    // The view uses one painter for many cells, so pen, brush and render hint are put back.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(color, Qt::SolidPattern));
    QRect r(0, 0, diameter, diameter);
    r.moveCenter(cell.center());
    painter->drawEllipse(r);
    painter->restore();
}
} // namespace

void CalendarDelegage::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    qreal opacity = index.data(CalendarRole::Opacity).toDouble();
    // A cell without the Opacity role reads as 0.0 and is drawn opaque. A day outside the month
    // carries 0.2, which halves to 0.1 when the view is disabled.
    if (opacity == 0.0)
        opacity = 1.0;
    const bool enabled = option.state & QStyle::State_Enabled;
    if (!enabled)
        opacity /= 2;

    const QRect rect = option.rect;
    const int w = rect.width();
    const int h = rect.height();

    const QColor hover = roleColor(index, CalendarRole::Hover, opacity);
    // In a 40 by 40 cell the hover circle is 36 wide and the selected one 32, so a hovered
    // selected day keeps a thin hover ring.
    if (hover.isValid() && m_hovered.isValid() && index == m_hovered && enabled)
        fillCircle(painter, rect, qMin(w - 4, h - 4), hover);

    const bool selected = index.data(CalendarRole::Selected).isValid();
    const QVariant todayValue = index.data(CalendarRole::Today);
    if (selected) {
        fillCircle(painter, rect, qMax(0, qMin(w - 8, h - 8)), roleColor(index, CalendarRole::Selected, opacity));
    } else if (!todayValue.isValid()) {
        const QColor bk = roleColor(index, CalendarRole::Background, opacity);
        if (bk.isValid()) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(Qt::NoPen);
            painter->setBrush(bk);
            painter->drawRoundedRect(rect, 6, 6);
            painter->restore();
        }
    }

    QColor text;
    if (selected) {
        text = QColor(QStringLiteral("#FFFFFF"));
    } else if (todayValue.isValid()) {
        text = roleColor(index, CalendarRole::Today, opacity);
        if (!text.isValid())
            text = QColor(qvSkinMgr()->calendarCurDateColor());
    } else {
        text = roleColor(index, CalendarRole::Text, opacity);
        if (!text.isValid())
            text = QColor(qvSkinMgr()->oneLevelTextColor());
    }
    painter->save();
    painter->setFont(option.font);
    drawText(painter, rect, text, index.data(Qt::DisplayRole).toString(), Qt::AlignCenter);
    painter->restore();

    const QVariant dotValue = index.data(CalendarRole::RecordDot);
    QColor dot;
    if (selected && dotValue.isValid())
        dot = QColor(QStringLiteral("#FFFFFF"));
    else
        dot = roleColor(index, CalendarRole::RecordDot, opacity);
    // In a cell 40 wide and 42 high the dot starts at x 18 and y 32: centred, and below the
    // number.
    if (dot.isValid())
        drawEllipse(painter, QRect(rect.x() + w / 2 - 2, rect.y() + (h * 6) / 7 - 4, 4, 4), dot);
}

bool CalendarDelegage::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport is the table's only filtered child. Ask its parent rather than the table:
    // the viewport still sends events while the table is being destroyed.
    if (m_table && watched->parent() == static_cast<QObject*>(m_table) && watched->isWidgetType()) {
        if (event->type() == QEvent::HoverMove) {
            // indexAt() expects viewport coordinates and gives an invalid index where there is no
            // cell, which also ends the hover.
            const QPoint pos = m_table->viewport()->mapFromGlobal(QCursor::pos());
            m_hovered = m_table->indexAt(pos);
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave) {
            m_hovered = QModelIndex();
        }
    }
    return DrawBaseDelegage::eventFilter(watched, event);
}
