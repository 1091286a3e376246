#include "trees/TreeRowPaint.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <QWidget>

namespace TreeRowPaint {

QModelIndex sourceIndex(const QModelIndex& index)
{
    if (!index.isValid())
        return QModelIndex();
    if (const auto* proxy = dynamic_cast<const QSortFilterProxyModel*>(index.model()))
        return proxy->mapToSource(index);
    return index;
}

CTreeNodeInfo* nodeOf(const QModelIndex& sourceIndex)
{
    return sourceIndex.isValid() ? static_cast<CTreeNodeInfo*>(sourceIndex.internalPointer()) : nullptr;
}

QRect fullRow(const QObject* delegate, const QRect& optionRect)
{
    const auto* w = delegate ? qobject_cast<const QWidget*>(delegate->parent()) : nullptr;
    return QRect(0, optionRect.top(), w ? w->width() : 0, optionRect.height());
}

void drawExpandArrow(QPainter* painter, const QStyleOptionViewItem& option, int openOffset, int closedOffset)
{
    if (!(option.state & QStyle::State_Children))
        return;
    const bool open = option.state & QStyle::State_Open;
    const QPixmap pm
        = qvSkinMgr()->getPixmap(QStringLiteral("CommonUI"),
                                 open ? QStringLiteral("tree-arrow-open.png") : QStringLiteral("tree-arrow-close.png"));
    drawCentred(painter, option.rect.left() - (open ? openOffset : closedOffset), option.rect, pm);
}

void drawCentred(QPainter* painter, int x, const QRect& rect, const QPixmap& pm)
{
    if (pm.isNull())
        return;
    painter->drawPixmap(x, rect.top() + (rect.height() - pm.height()) / 2, pm);
}

QPixmap decorationPixmap(const QModelIndex& sourceIndex)
{
    const QIcon icon = sourceIndex.data(Qt::DecorationRole).value<QIcon>();
    return icon.pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off);
}

void showToolTip(const QObject* delegate, const QEvent* mouseEvent, const QString& text, bool withWidget)
{
    const auto* me = static_cast<const QMouseEvent*>(mouseEvent);
    QWidget* w = withWidget && delegate ? qobject_cast<QWidget*>(delegate->parent()) : nullptr;
    QToolTip::showText(me->globalPosition().toPoint(), text, w, QRect());
}

} // namespace TreeRowPaint
