/*
 * Paints the rows of a carousel tree and handles the mouse over them. Both paint and editorEvent
 * resolve the index to its source and take the node from there. They also share one test for which
 * rows have a start button and one slot number for its place, so drawing and clicking must change
 * together. A press on that slot emits startCarousel with the node, while mouse moves only choose
 * the tooltip.
 */
#include "QvCarouselTreeView.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "trees/RowIconSlots.h"
#include "trees/TreeItemDelegateColors.h"
#include "trees/TreeRowPaint.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int StartSlot = 1;
constexpr int ArrowOffset = 13;
constexpr int IconLeft = 5;
constexpr int PlainIndent = 5;
constexpr int IconIndent = 28;
constexpr int NameWidth = 188;
// The two shorter elide widths apply while the start button shows on a group or on a special
// entry.
constexpr int GroupNameWidth = 145;
constexpr int EntryNameWidth = 160;

bool isSpecialEntry(const CTreeNodeInfo* node)
{
    if (!node || node->GetTreeNodeType() != TREE_NODE_TYPE_CAROUSEL_ENTRY)
        return false;
    const QString name = node->GetNodeName();
    // An exact, case-sensitive match on the node's name, not on the displayed text. Changing these
    // names on one side only would take the start button away from the entries.
    return name == QLatin1String("All Cameras Auto-Switch") || name == QLatin1String("All Views Auto-Switch");
}

bool hasStartButton(const CTreeNodeInfo* node)
{
    // A null node gives false, which lets editorEvent pass its node on without checking it first.
    return node && (node->GetTreeNodeType() == TREE_NODE_TYPE_DEVICE_GROUP || isSpecialEntry(node));
}
} // namespace

CarouselTreeItemDelegate::CarouselTreeItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_colors(TreeItemDelegateColors::createFor(this))
{ }

CarouselTreeItemDelegate::~CarouselTreeItemDelegate() = default;

// The pointer serves paint as an identity to compare with. Null marks no view as playing, since
// the comparison is reached only with a real node.
void CarouselTreeItemDelegate::setCurrentView(CTreeNodeInfo* node) { m_currentView = node; }

QModelIndex CarouselTreeItemDelegate::mapToSourceModelIndex(const QModelIndex& index) const
{
    return TreeRowPaint::sourceIndex(index);
}

void CarouselTreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const QModelIndex source = mapToSourceModelIndex(index);
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(source);
    SkinMgr* skin = qvSkinMgr();
    const QRect& r = option.rect;
    painter->save();
    // The background goes first so that the arrow, icons and text end up on top of it.
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
        painter->fillRect(TreeRowPaint::fullRow(this, r), QColor(skin->treeItemHoverBkColor()));
    TreeRowPaint::drawExpandArrow(painter, option, ArrowOffset, ArrowOffset);

    // A row without a node counts as unknown, which skips the branches below that read the node.
    // It still gets its text, at the plain indent.
    const TREE_NODE_TYPE type = node ? node->GetTreeNodeType() : TREE_NODE_TYPE_UNKNOWN;
    int indent = PlainIndent;
    // Carousel entries have no icon and keep the small indent. Views and channels also pass
    // through here, then draw their state icon at the same left edge. The channel branch relies on
    // the indent set here.
    if (node && type != TREE_NODE_TYPE_CAROUSEL_ENTRY) {
        TreeRowPaint::drawCentred(painter, r.left() + IconLeft, r, TreeRowPaint::decorationPixmap(source));
        indent = IconIndent;
    }
    if (type == TREE_NODE_TYPE_VIEW) {
        const QPixmap pm = node == m_currentView
            ? skin->getCurPathPixmap(QStringLiteral("/client/custom_color/green/list_view_playing.png"))
            : skin->getPixmap(QStringLiteral("Logic"), QStringLiteral("list_view.png"));
        TreeRowPaint::drawCentred(painter, r.left() + IconLeft, r, pm);
        indent = IconIndent;
    } else if (type == TREE_NODE_TYPE_CHANNEL) {
        QPixmap pm;
        // Offline is tested before playing, so a channel still flagged as playing shows the
        // outline icon once its online value is anything but 1.
        if (node->m_nOnline != 1)
            pm = skin->getPixmap(QStringLiteral("Logic"), QStringLiteral("list_Camera_outline.png"));
        else if (node->m_bPlaying)
            pm = skin->getCurPathPixmap(QStringLiteral("/client/custom_color/green/list_Camera_living.png"));
        else
            pm = skin->getPixmap(QStringLiteral("Logic"), QStringLiteral("list_Camera_normal.png"));
        TreeRowPaint::drawCentred(painter, r.left() + IconLeft, r, pm);
    }

    // Only selection switches the text colour; a row that is merely hovered changes its background
    // alone.
    painter->setPen(option.state & QStyle::State_Selected ? m_colors->selectTextColor() : m_colors->textColor());
    int textWidth = NameWidth;
    // The button appears on hover, not on selection, and the name is elided earlier for as long as
    // it shows.
    if (node && (option.state & QStyle::State_MouseOver) && hasStartButton(node)) {
        painter->drawPixmap(RowIconSlots::slotRect(r.top(), StartSlot),
                            skin->getPixmap(QStringLiteral("PlayPage"), QStringLiteral("living_carousel_Btn.png")));
        textWidth = type == TREE_NODE_TYPE_DEVICE_GROUP ? GroupNameWidth : EntryNameWidth;
    }
    const QString text
        = painter->fontMetrics().elidedText(source.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth);
    // The indent moves only the left edge: a row starting at x = 20 with an icon has its text at
    // 48.
    painter->drawText(r.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

bool CarouselTreeItemDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                           const QModelIndex& index)
{
    const QModelIndex source = mapToSourceModelIndex(index);
    // Stops before an invalid index is used to look up a node or its text.
    if (!source.isValid())
        return false;
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(source);
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The carousel starts on the press, without waiting for the release. The hit test gets the
        // row's corner as well as the position, since both are in viewport coordinates.
        if (hasStartButton(node) && RowIconSlots::hitTest(option.rect.topLeft(), pos) == StartSlot)
            Q_EMIT startCarousel(node);
    } else if (event->type() == QEvent::MouseMove) {
        // Removes one override cursor per move, and has no effect if none is set.
        QGuiApplication::restoreOverrideCursor();
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Rows without a button take the same -1 path as a miss and show their full name, which
        // paint may have elided. A hit on any other slot leaves the tooltip alone.
        const int hit = hasStartButton(node) ? RowIconSlots::hitTest(option.rect.topLeft(), pos) : -1;
        if (hit == -1)
            TreeRowPaint::showToolTip(this, event, source.data(Qt::DisplayRole).toString());
        else if (hit == StartSlot)
            TreeRowPaint::showToolTip(this, event, QStringLiteral("Start Carousel"));
    }
    // Returning false even after a start lets the view go on with its own handling of the event,
    // such as selecting the row.
    return false;
}
