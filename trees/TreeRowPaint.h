#pragma once
// Small pieces shared by the painted tree delegates: the source index behind a proxy, the
// node it carries, the full-width row band and the expand arrow.
#include "logic/CTreeNodeInfo.h"

#include <QModelIndex>
#include <QRect>

class QObject;
class QPainter;
class QPixmap;
class QStyleOptionViewItem;
class QEvent;

namespace TreeRowPaint {
// Through a QSortFilterProxyModel when the index belongs to one; an invalid index stays invalid.
QModelIndex sourceIndex(const QModelIndex& index);
// The node of a source index (its internal pointer), null for an invalid one.
CTreeNodeInfo* nodeOf(const QModelIndex& sourceIndex);
// x 0 and the width of the delegate's parent widget (0 without one), at the row's top and height.
QRect fullRow(const QObject* delegate, const QRect& optionRect);
// The open or closed arrow of a row with children, its left edge openOffset or closedOffset
// left of the row, centred vertically; nothing when the row has no children.
void drawExpandArrow(QPainter* painter, const QStyleOptionViewItem& option, int openOffset, int closedOffset);
// Draws pm at its own size at x, centred vertically in rect; nothing for a null pixmap.
void drawCentred(QPainter* painter, int x, const QRect& rect, const QPixmap& pm);
// The normal, off 20 x 20 pixmap of the index's decoration icon.
QPixmap decorationPixmap(const QModelIndex& sourceIndex);
// Shows text at the mouse event's global position for the delegate's parent widget.
void showToolTip(const QObject* delegate, const QEvent* mouseEvent, const QString& text, bool withWidget = true);
} // namespace TreeRowPaint
