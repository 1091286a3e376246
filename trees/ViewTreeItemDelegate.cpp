#include "QvViewTreeView.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "trees/RenameEditor.h"
#include "trees/RowIconSlots.h"

#include "trees/TreeItemDelegateColors.h"
#include "trees/TreeRowPaint.h"
#include <QLineEdit>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Two 20 x 20 button slots: slot i at x = 220 + 25 * i in view coordinates, top + 8.
constexpr RowIconSlots::Strip Slots {220, 25, 8, 20, 2};
constexpr int ButtonSlot = 1;
constexpr int ArrowOffset = 13;
constexpr int IconLeft = 5;
constexpr int PlainIndent = 5;
constexpr int IconIndent = 28;
constexpr int NameWidth = 150;

// The row's own x is ignored.
QPoint slotOrigin(const QRect& row) { return QPoint(0, row.top()); }
} // namespace

ViewTreeItemDelegate::ViewTreeItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_colors(TreeItemDelegateColors::createFor(this))
{ }

ViewTreeItemDelegate::~ViewTreeItemDelegate() = default;

QModelIndex ViewTreeItemDelegate::mapToSourceModelIndex(const QModelIndex& index) const
{
    return TreeRowPaint::sourceIndex(index);
}

void ViewTreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QModelIndex source = mapToSourceModelIndex(index);
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(source);
    const bool current = node && node == m_currentView;
    SkinMgr* skin = qvSkinMgr();
    painter->save();
    if (current)
        painter->fillRect(TreeRowPaint::fullRow(this, option.rect), QColor(skin->treeItemHoverBkColor()));
    TreeRowPaint::drawExpandArrow(painter, option, ArrowOffset, ArrowOffset);

    const TREE_NODE_TYPE type = node ? node->GetTreeNodeType() : TREE_NODE_TYPE_UNKNOWN;
    int indent = PlainIndent;
    if (type == TREE_NODE_TYPE_VIEW) {
        const QPixmap pm = current
            ? skin->getCurPathPixmap(QStringLiteral("/client/custom_color/green/list_view_playing.png"))
            : skin->getPixmap(QStringLiteral("Logic"), QStringLiteral("list_view.png"));
        TreeRowPaint::drawCentred(painter, option.rect.left() + IconLeft, option.rect, pm);
        indent = IconIndent;
    }

    painter->setPen(current ? m_colors->selectTextColor() : m_colors->textColor());
    const QString text
        = painter->fontMetrics().elidedText(source.data(Qt::DisplayRole).toString(), Qt::ElideRight, NameWidth);
    painter->drawText(option.rect.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      text);

    if (type == TREE_NODE_TYPE_VIEW_GROUP) {
        painter->drawPixmap(Slots.rect(slotOrigin(option.rect), ButtonSlot),
                            skin->getPixmap(QStringLiteral("PlayPage"), QStringLiteral("list_add.png")));
    } else if (type == TREE_NODE_TYPE_VIEW && (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))) {
        painter->drawPixmap(Slots.rect(slotOrigin(option.rect), ButtonSlot),
                            skin->getPixmap(QStringLiteral("PlayPage"), QStringLiteral("list_more.png")));
    }
    painter->restore();
}

QWidget* ViewTreeItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return RenameEditor::create(parent);
}

void ViewTreeItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    RenameEditor::setText(editor, mapToSourceModelIndex(index).data(Qt::DisplayRole).toString());
}

bool ViewTreeItemDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    const QModelIndex source = mapToSourceModelIndex(index);
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(source);
    const TREE_NODE_TYPE type = node ? node->GetTreeNodeType() : TREE_NODE_TYPE_UNKNOWN;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (Slots.hitTest(slotOrigin(option.rect), pos) != ButtonSlot)
            return false;
        if (type == TREE_NODE_TYPE_VIEW_GROUP)
            Q_EMIT addView();
        else if (type == TREE_NODE_TYPE_VIEW)
            Q_EMIT popViewMenu(pos);
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // Taken, so a double click neither opens the editor nor folds the row.
        return true;
    case QEvent::MouseMove: {
        QGuiApplication::restoreOverrideCursor();
        const int hit = Slots.hitTest(slotOrigin(option.rect), static_cast<QMouseEvent*>(event)->position().toPoint());
        if (type == TREE_NODE_TYPE_VIEW_GROUP && hit == ButtonSlot) {
            TreeRowPaint::showToolTip(this, event, QStringLiteral("Add"), false);
        } else if (type == TREE_NODE_TYPE_VIEW) {
            if (hit == -1)
                TreeRowPaint::showToolTip(this, event, source.data(Qt::DisplayRole).toString());
            else if (hit == ButtonSlot)
                TreeRowPaint::showToolTip(this, event, QStringLiteral("More"));
        }
        return false;
    }
    default:
        return false;
    }
}

void ViewTreeItemDelegate::setCurrentIndex(const QModelIndex& index)
{
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(mapToSourceModelIndex(index));
    if (!node)
        return;
    m_currentView = node;
    if (index.isValid() && index.model())
        Q_EMIT const_cast<QAbstractItemModel*>(index.model())->dataChanged(index, index, {});
}

void ViewTreeItemDelegate::setCurrentView(CTreeNodeInfo* node) { m_currentView = node; }
