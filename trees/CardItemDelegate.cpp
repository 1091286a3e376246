#include "TreeItemDelegate.h"

#include "logic/AppdataPath.h"
#include "logic/CTreeNodeInfo.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "trees/CardLooks.h"
#include "trees/DelegateSupport.h"
#include "trees/RenameEditor.h"
#include "trees/SnapshotLoader.h"
#include "trees/TreeItemDelegateColors.h"
#include "trees/TreeRowPaint.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>

namespace {
constexpr int CardHeight = 143;
// The card inside its row: margins left and right, top and bottom.
constexpr int CardMarginX = 8;
constexpr int CardMarginY = 4;
constexpr int NameElideWidth = 140;
constexpr int ButtonSize = 16;
constexpr int HitSize = 32;
constexpr int HitRightInset = 34;
constexpr int PlaySize = 30;
constexpr int OfflineSize = 36;
// Where the first row on screen is looked for: finer than any card, cheap over a viewport.
constexpr int FirstRowProbeStep = 4;
const char* const PlayPicture = "/client/default/LiveUI/card_play.png";
const char* const OfflinePicture = "/client/default/LiveUI/offline.png";

QRect settingsHitArea(const QRect& r) { return QRect(r.right() - HitRightInset, r.top(), HitSize, HitSize); }

} // namespace

// The looks live in a class of their own; the header names them by this nested name.
struct CardItemDelegate::Looks : CardLooks {
    using CardLooks::CardLooks;
};

CardItemDelegate::CardItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_colors(TreeItemDelegateColors::createFor(this))
    , m_picturePath(AppdataPath::GetPath() + QStringLiteral("/Picture/"))
    , m_looks(std::make_unique<Looks>(m_picturePath))
{
    QDir dir(m_picturePath);
    if (!dir.exists())
        dir.mkpath(m_picturePath);
}

CardItemDelegate::~CardItemDelegate() = default;

void CardItemDelegate::setView(QAbstractItemView* view)
{
    disconnect(&m_looks->snapshots, nullptr, nullptr, nullptr);
    m_view = view;
    if (!view)
        return;
    // A picture that comes in repaints the cards that show it; a view that goes takes the
    // connection along.
    connect(&m_looks->snapshots, &SnapshotLoader::updated, view->viewport(),
            [view](const QStringList& devGuids) { repaintCards(view, devGuids); });
}

void CardItemDelegate::repaintCards(QAbstractItemView* view, const QStringList& devGuids)
{
    const QAbstractItemModel* model = view->model();
    QWidget* viewport = view->viewport();
    if (!model)
        return;
    // The rows on screen, top to bottom, wherever they sit in the model: in a tree the
    // channels are a device's children.
    auto* tree = qobject_cast<QTreeView*>(view);
    const auto below = [tree](const QModelIndex& i) { return tree ? tree->indexBelow(i) : i.sibling(i.row() + 1, 0); };
    QModelIndex index;
    for (int y = 0; !index.isValid() && y < viewport->height(); y += FirstRowProbeStep)
        index = view->indexAt(QPoint(viewport->width() / 2, y)).siblingAtColumn(0);
    for (; index.isValid(); index = below(index)) {
        const QRect r = view->visualRect(index);
        if (r.top() >= viewport->height())
            break;
        if (r.isEmpty() || r.bottom() < 0)
            continue;
        const CTreeNodeInfo* node = TreeRowPaint::nodeOf(TreeRowPaint::sourceIndex(index));
        if (node && devGuids.contains(node->GetNodeParam().strDevGuid))
            viewport->update(r);
    }
}

void CardItemDelegate::setCurrentChannel(CTreeNodeInfo* channelNode) { m_currentChannel = channelNode; }

void CardItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QModelIndex source = TreeRowPaint::sourceIndex(index);
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(source);
    if (!node || node->GetTreeNodeType() != TREE_NODE_TYPE_CHANNEL)
        return;
    // Nothing fits inside the margins (a collapsed row, or a rectangle at the ends of int).
    if (option.rect.width() <= 2 * CardMarginX || option.rect.height() <= 2 * CardMarginY)
        return;
    const QString devGuid = node->GetNodeParam().strDevGuid;
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const bool marked = hovered || (m_currentChannel && m_currentChannel == node);
    const bool online = node->m_nOnline == 1;
    Looks& looks = *m_looks;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);

    const QRect card = option.rect.adjusted(CardMarginX, CardMarginY, -CardMarginX, -CardMarginY);
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The cached pictures are drawn pixel for pixel: without smoothing the raster engine blends
    // them in its fast path.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    looks.drawFrame(painter, card, marked, dpr);

    QColor pen = marked ? m_colors->selectTextColor() : m_colors->textColor();
    if (!online)
        pen = QColor(qvSkinMgr()->thirdLevelTextColor());
    painter->setPen(pen);
    const QRect nameRect(card.left() + 10, card.top() + 3, card.width() - 24, 28);
    if (m_editingIndex != index) {
        const QString name
            = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, NameElideWidth);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    }

    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter->drawPixmap(QRect(card.right() - 24, card.top() + 7, ButtonSize, ButtonSize),
                        looks.button(hovered && m_settingsHover));

    const QRect area = CardLooks::pictureArea(card);
    const QPoint centre = area.center();
    if (online) {
        // The default picture until the snapshot is read; the loader repaints the view then.
        // After a width change the picture made for the old width is stretched over the new
        // one until it is read again.
        const QPixmap picture = looks.snapshots.picture(devGuid, area.size());
        if (picture.isNull()) {
            looks.drawDefault(painter, area);
        } else {
            painter->setRenderHint(QPainter::SmoothPixmapTransform, picture.size() != area.size());
            painter->drawPixmap(area, picture);
            painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        }
        if (hovered) {
            painter->drawPixmap(QRect(centre.x() - PlaySize / 2, centre.y() - PlaySize / 2, PlaySize, PlaySize),
                                looks.skinPicture(PlayPicture));
        }
    } else {
        const QRect square(centre.x() - OfflineSize / 2, centre.y() - OfflineSize / 2 - 10, OfflineSize, OfflineSize);
        painter->drawPixmap(square, looks.skinPicture(OfflinePicture));
        painter->setPen(QColor(QLatin1String(CardLooks::CardColor)));
        painter->setFont(looks.noticeFont);
        painter->drawText(QRect(area.left(), square.bottom(), area.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                          tr("Device is offline"));
    }

    painter->setPen(QColor(QLatin1String(CardLooks::CardColor)));
    painter->setFont(looks.idFont);
    painter->drawText(QRect(card.left() + 12, card.bottom() - 24, card.width() - 24, 20),
                      Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ID: %1").arg(devGuid));
    painter->restore();
}

QSize CardItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only channels have a card; a device or group row would be an empty card-sized gap.
    const CTreeNodeInfo* node = TreeRowPaint::nodeOf(TreeRowPaint::sourceIndex(index));
    const bool card = node && node->GetTreeNodeType() == TREE_NODE_TYPE_CHANNEL;
    return QSize(option.rect.width(), card ? CardHeight : 0);
}

QWidget* CardItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return RenameEditor::create(parent);
}

void CardItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    DelegateSupport::setRenameEditorData(editor, index, m_editingIndex);
}

void CardItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    DelegateSupport::commitRename(*this, editor, model, index, m_editingIndex);
}

bool CardItemDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    const QModelIndex source = TreeRowPaint::sourceIndex(index);
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(source);
    if (!node)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        if (settingsHitArea(option.rect).contains(pos)) {
            Q_EMIT popViewMenu(pos, node);
            return false;
        }
        if (!node->m_bPlaying) {
            Q_EMIT playIndex(source);
            return false;
        }
        TreeRowPaint::showToolTip(this, mouse, tr("The device has played"));
        return true;
    }
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_settingsHover = settingsHitArea(option.rect).contains(mouse->position().toPoint());
        if (m_view)
            m_view->viewport()->update(m_view->visualRect(index));
        return false;
    }
    default:
        return false;
    }
}
