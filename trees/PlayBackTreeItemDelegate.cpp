/*
 * Paints a playback tree row as arrow, check box, icon and name, and toggles the check box on a
 * press. What is painted is read from the source index behind the proxy, while a toggle is written
 * through the model and index the view passed in. Check states live in the model; the delegate
 * itself remembers the current channel, whose row is drawn highlighted.
 */
#include "QvPlayBackFileTreeView.h"

#include "logic/PlayBackVideoModel.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "trees/TreeItemDelegateColors.h"
#include "trees/TreeRowPaint.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Qt::UserRole holding an int, not Qt's own role of the same name.
constexpr int CheckStateRole = Qt::UserRole;
constexpr int ArrowOpenOffset = 15;
constexpr int ArrowClosedOffset = 13;
constexpr int CheckLeft = 5;
constexpr int CheckTop = 8; // the press area starts 8 px below the row's top
constexpr int CheckSize = 20;
constexpr int IconLeft = 25;
constexpr int TextIndent = 45;
constexpr int NameWidth = 180;

QPixmap checkPixmap(int state)
{
    SkinMgr* skin = qvSkinMgr();
    // 2 is checked and 1 partly checked; 0 and any other value draw the empty box.
    switch (state) {
    case 1:
        return skin->getCurPathPixmap(QStringLiteral("/client/custom_color/red/checkbox_nor.png"));
    case 2:
        return skin->getCurPathPixmap(QStringLiteral("/client/custom_color/red/check.png"));
    default:
        return skin->getPixmap(QStringLiteral("CommonUI"), QStringLiteral("uncheck.png"));
    }
}

bool isOfflineChannel(const CTreeNodeInfo* node)
{
    return node->GetTreeNodeType() == TREE_NODE_TYPE_CHANNEL && node->m_nOnline != 1;
}
} // namespace

PlayBackTreeItemDelegate::PlayBackTreeItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_colors(TreeItemDelegateColors::createFor(this))
{ }

PlayBackTreeItemDelegate::~PlayBackTreeItemDelegate() = default;

// Kept for comparison with the node being painted; paint() does not follow this pointer.
void PlayBackTreeItemDelegate::setCurrentChannel(CTreeNodeInfo* channelNode) { m_currentChannel = channelNode; }

QSize PlayBackTreeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (TreeRowPaint::sourceIndex(index).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    // A row without a source index takes no height.
    return QSize(option.rect.width(), 0);
}

void PlayBackTreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const QModelIndex source = TreeRowPaint::sourceIndex(index);
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(source);
    // Tested before save(), so the early return leaves the painter's state stack balanced.
    if (!node)
        return;
    SkinMgr* skin = qvSkinMgr();
    const QRect& r = option.rect;
    painter->save();
    const bool current
        = m_currentChannel && node == m_currentChannel && node->GetTreeNodeType() == TREE_NODE_TYPE_CHANNEL;
    if ((option.state & QStyle::State_MouseOver) || current)
        painter->fillRect(TreeRowPaint::fullRow(this, r), QColor(skin->treeItemHoverBkColor()));
    TreeRowPaint::drawExpandArrow(painter, option, ArrowOpenOffset, ArrowClosedOffset);
    TreeRowPaint::drawCentred(painter, r.left() + CheckLeft, r, checkPixmap(source.data(CheckStateRole).toInt()));
    TreeRowPaint::drawCentred(painter, r.left() + IconLeft, r, TreeRowPaint::decorationPixmap(source));

    QColor pen = option.state & QStyle::State_Selected ? m_colors->selectTextColor() : m_colors->textColor();
    // Comes after the selection colour and replaces it, so an offline channel keeps this colour
    // even when selected.
    if (isOfflineChannel(node))
        pen = QColor(skin->thirdLevelTextColor());
    painter->setPen(pen);
    const QString text
        = painter->fontMetrics().elidedText(source.data(Qt::DisplayRole).toString(), Qt::ElideRight, NameWidth);
    painter->drawText(r.adjusted(TextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

bool PlayBackTreeItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                           const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // Shifting the point by (5, 8) and testing a 20 x 20 square at the row's corner is the same as
    // testing x from 5 to 24 and y from 8 to 27 within the row.
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint() - QPoint(CheckLeft, CheckTop);
    if (!QRect(option.rect.topLeft(), QSize(CheckSize, CheckSize)).contains(pos))
        return false;
    const QModelIndex source = TreeRowPaint::sourceIndex(index);
    // From here on the press counts as handled, even where nothing changes.
    if (source.column() != 0)
        return true;
    if (!model)
        return true;
    // A partly checked row becomes checked; only a checked one is cleared.
    const int next = index.data(CheckStateRole).toInt() == 2 ? 0 : 2;
    // The index belongs to the model the view passed in, so the change travels through that model
    // and not straight to the source.
    model->setData(index, next, CheckStateRole);
    return true;
}
