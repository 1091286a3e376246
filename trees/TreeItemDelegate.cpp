/*
 * Draws one row of a device tree and turns mouse events on it into signals. Both paint and
 * editorEvent go from the view's index to the source index and its node, and leave a row without a
 * node alone. A mouse move notes in m_settingsHover whether the pointer is on the settings button
 * and asks the view to repaint the row; the next paint picks the button's picture from that flag.
 * The rename helpers share m_editingIndex with paint, which leaves out the name of the row being
 * edited.
 */
#include "TreeItemDelegate.h"

#include "logic/CTreeNodeInfo.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "trees/DelegateSupport.h"
#include "trees/RenameEditor.h"
#include "trees/RowIconSlots.h"
#include "trees/TreeItemDelegateColors.h"
#include "trees/TreeRowPaint.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int HighlightLeft = 8;
constexpr int HighlightTopInset = 3;
constexpr int HighlightRightInset = 12;
constexpr int HighlightRadius = 6;
constexpr int NameWidth = 180;
constexpr int NameWidthWithButton = 145;
constexpr int TextIndent = 14;
const char* const HighlightColor = "#EAEDEF";
constexpr int P2PRecorderTypes[] = {110, 1013};

// Every length of a row is in design pixels, as the row's height is.
int px(int design) { return QvLogic::scaled(design); }

// The settings button's slot and the others at the scale factor; the row's x is ignored.
QRect slotRect(int rowTop, int slot) { return RowIconSlots::DeviceRow.scaled().rect(QPoint(0, rowTop), slot); }
// Negative when the point is on no slot. It uses the same zero x as slotRect, so clicks land where
// paint draws.
int hitSlot(const QStyleOptionViewItem& option, const QPoint& pos)
{
    return RowIconSlots::DeviceRow.scaled().hitTest(QPoint(0, option.rect.top()), pos);
}

bool takesSettingsButton(TREE_NODE_TYPE type)
{
    return type == TREE_NODE_TYPE_CHANNEL || type == TREE_NODE_TYPE_DEVICE || type == TREE_NODE_TYPE_DEVICE_GROUP;
}
} // namespace

// createFor reads the delegate's parent, which works here because the base class is initialised
// before the members.
TreeItemDelegate::TreeItemDelegate(bool plain, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_colors(TreeItemDelegateColors::createFor(this))
    , m_plain(plain)
{ }

TreeItemDelegate::~TreeItemDelegate() = default;

void TreeItemDelegate::setView(QAbstractItemView* view) { m_view = view; }

// The device id is copied here so that paint can mark the device's other rows without
// dereferencing the stored node. Null clears both.
void TreeItemDelegate::setCurrentChannel(CTreeNodeInfo* channelNode)
{
    m_currentChannel = channelNode;
    m_currentDevGuid = channelNode ? channelNode->GetDevGuid() : QString();
}

bool TreeItemDelegate::isP2PNvrDev(CTreeNodeInfo* node) const
{
    if (!node || node->GetTreeNodeType() != TREE_NODE_TYPE_DEVICE)
        return false;
    const int type = node->GetNodeParam().nDevType;
    for (int p2p : P2PRecorderTypes)
        if (type == p2p)
            return true;
    return false;
}

void TreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QModelIndex source = TreeRowPaint::sourceIndex(index);
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(source);
    if (!node)
        return;
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const bool current = m_currentChannel && m_currentChannel == node;
    const QRect& r = option.rect;

    painter->save();
    if (hovered || current) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(QLatin1String(HighlightColor)));
        // The right inset is taken from the width, not from the right edge: at scale 1 a 200 wide
        // row gets a box from 8 to 196, leaving 4 free. The height loses just the top inset, so
        // the box reaches the row's bottom.
        painter->drawRoundedRect(QRect(px(HighlightLeft), r.top() + px(HighlightTopInset),
                                       r.width() - px(HighlightRightInset), r.height() - px(HighlightTopInset)),
                                 px(HighlightRadius), px(HighlightRadius));
    }

    int nameWidth = px(NameWidth);
    const TREE_NODE_TYPE type = node->GetTreeNodeType();
    if (!m_plain && takesSettingsButton(type)) {
        nameWidth = px(NameWidthWithButton);
        // m_settingsHover is one flag for the whole tree, so it counts only together with this
        // row's own hover; otherwise every button would light up.
        const bool hoverPicture = hovered && m_settingsHover;
        const QPixmap button = qvSkinMgr()->getPixmap(QStringLiteral("LiveUI"),
                                                      hoverPicture ? QStringLiteral("devlist_setting_hover.png")
                                                                   : QStringLiteral("devlist_setting.png"),
                                                      QSize(), -1, -1);
        painter->drawPixmap(slotRect(r.top(), 0), button);
    }

    // The rectangle is shifted, not narrowed; what keeps a long name off the button is the elision
    // to nameWidth below.
    const QRect textRect = r.translated(px(TextIndent), 0);
    // The text is marked on every row of the current device, while the background above is for the
    // current node alone. The check for a current channel keeps rows with an empty id from
    // matching the empty m_currentDevGuid.
    const bool marked = hovered || (m_currentChannel && node->GetDevGuid() == m_currentDevGuid);
    QColor pen = marked ? m_colors->selectTextColor() : m_colors->textColor();
    // Comes after the marked colour and replaces it, so a channel that is not online keeps this
    // pen even when hovered or current.
    if (type == TREE_NODE_TYPE_CHANNEL && node->m_nOnline != 1)
        pen = QColor(qvSkinMgr()->thirdLevelTextColor());
    painter->setPen(pen);

    if (m_editingIndex != index) {
        const QString text
            = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameWidth);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter->restore();
}

QSize TreeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // An index without a source gets no height, so its row takes no space.
    if (!TreeRowPaint::sourceIndex(index).isValid())
        return QSize(option.rect.width(), 0);
    return QStyledItemDelegate::sizeHint(option, index);
}

QWidget* TreeItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return RenameEditor::create(parent);
}

void TreeItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    DelegateSupport::setRenameEditorData(editor, index, m_editingIndex);
}

void TreeItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    DelegateSupport::commitRename(*this, editor, model, index, m_editingIndex);
}

bool TreeItemDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (m_plain)
        return false;
    const QModelIndex source = TreeRowPaint::sourceIndex(index);
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(source);
    if (!node)
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        const int slot = hitSlot(option, pos);
        if (slot == 0 && !isP2PNvrDev(node)) {
            Q_EMIT popViewMenu(pos, node);
            return false;
        }
        // Clicks on the other slots, and on slot 0 of the P2P recorder types, end here so that
        // they don't start playing.
        if (slot >= 0)
            return false;
        if (!node->m_bPlaying) {
            // The signal carries the source index, not the view's own.
            Q_EMIT playIndex(source);
            return false;
        }
        TreeRowPaint::showToolTip(this, mouse, tr("The device has played"));
        return true;
    }
    // The view offers the event to the delegate before it starts an editor, so true here keeps a
    // double click from opening the rename editor.
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Cleared on each move and set again only over slot 0, so leaving the button for another
        // part of the row drops the highlight.
        m_settingsHover = false;
        const int slot = hitSlot(option, mouse->position().toPoint());
        if (slot < 0) {
            TreeRowPaint::showToolTip(this, mouse, index.data(Qt::DisplayRole).toString());
        } else if (slot == 0 && !isP2PNvrDev(node)) {
            m_settingsHover = true;
            TreeRowPaint::showToolTip(this, mouse, tr("Set"));
        }
        // Repaints the row so the button's picture follows the flag. visualRect needs the view's
        // index, not source.
        if (m_view)
            m_view->viewport()->update(m_view->visualRect(index));
        return false;
    }
    default:
        return false;
    }
}
