#include "TreeItemDelegate.h"

#include "logic/AppdataPath.h"
#include "logic/CTreeNodeInfo.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "trees/DelegateSupport.h"
#include "trees/TreeItemDelegateColors.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int CardHeight = 143;
constexpr int CardRadius = 12;
constexpr int NameElideWidth = 140;
constexpr int PictureTop = 30;
constexpr int PictureHeight = 105;
constexpr int ButtonSize = 16;
constexpr int HitSize = 32;
constexpr int HitRightInset = 34;
constexpr int PlaySize = 30;
constexpr int OfflineSize = 36;
// Enough for every card a side bar shows at once, and a scroll page either side.
constexpr int SnapshotCacheSize = 48;
const char* const CardColor = "#FFFFFF";
const char* const AccentColor = "#648FFB";
const char* const PictureBackground = "#D1D1D1";
const char* const DefaultPicture = "/client/default/LiveUI/card_default.png";
const char* const PlayPicture = "/client/default/LiveUI/card_play.png";
const char* const OfflinePicture = "/client/default/LiveUI/offline.png";

QPainterPath picturePath(const QRectF& a)
{
    QPainterPath path;
    path.moveTo(a.topLeft());
    path.lineTo(a.topRight());
    path.lineTo(a.bottomRight() - QPointF(0, CardRadius));
    path.quadTo(a.bottomRight(), a.bottomRight() - QPointF(CardRadius, 0));
    path.lineTo(a.bottomLeft() + QPointF(CardRadius, 0));
    path.quadTo(a.bottomLeft(), a.bottomLeft() - QPointF(0, CardRadius));
    path.lineTo(a.topLeft());
    path.closeSubpath();
    return path;
}

QRect settingsHitArea(const QRect& r) { return QRect(r.right() - HitRightInset, r.top(), HitSize, HitSize); }

// A device id names a file of the picture folder only when it cannot climb out of it.
bool isSafeFileName(const QString& guid)
{
    return !guid.isEmpty() && !guid.contains(QLatin1Char('/')) && !guid.contains(QLatin1Char('\\'))
        && !guid.contains(QLatin1String("..")) && !guid.contains(QLatin1Char(':'));
}

QPixmap scaledToFill(const QImage& image, const QSize& area)
{
    if (image.isNull() || area.isEmpty())
        return QPixmap();
    return QPixmap::fromImage(image.scaled(area, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}
} // namespace

CardItemDelegate::CardItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_colors(TreeItemDelegateColors::createFor(this))
    , m_picturePath(AppdataPath::GetPath() + QStringLiteral("/Picture/"))
    , m_snapshots(SnapshotCacheSize)
{
    QDir dir(m_picturePath);
    if (!dir.exists())
        dir.mkpath(m_picturePath);
}

CardItemDelegate::~CardItemDelegate() = default;

void CardItemDelegate::setView(QAbstractItemView* view) { m_view = view; }

void CardItemDelegate::setCurrentChannel(CTreeNodeInfo* channelNode) { m_currentChannel = channelNode; }

QPixmap CardItemDelegate::snapshot(const QString& devGuid, const QSize& area) const
{
    const QString sizeKey = QStringLiteral("|%1x%2").arg(area.width()).arg(area.height());
    if (isSafeFileName(devGuid)) {
        const QString path = m_picturePath + devGuid + QStringLiteral(".jpg");
        const QFileInfo info(path);
        if (info.isFile()) {
            const QString key = path + sizeKey;
            const Scaled* hit = m_snapshots.object(key);
            if (hit && hit->fileSize == info.size() && hit->modified == info.lastModified())
                return hit->pixmap;
            QImageReader reader(path);
            const QSize full = reader.size();
            if (full.isValid() && !area.isEmpty()) {
                // Decode at about twice the area at most: a 1080p snapshot need not be decoded whole.
                const QSize fit = full.scaled(area * 2, Qt::KeepAspectRatioByExpanding);
                if (fit.width() < full.width())
                    reader.setScaledSize(fit);
            }
            const QPixmap pixmap = scaledToFill(reader.read(), area);
            if (!pixmap.isNull()) {
                auto* entry = new Scaled;
                entry->fileSize = info.size();
                entry->modified = info.lastModified();
                entry->pixmap = pixmap;
                m_snapshots.insert(key, entry);
                return pixmap;
            }
        }
    }
    const QString key = QLatin1String(DefaultPicture) + sizeKey;
    if (const Scaled* hit = m_snapshots.object(key))
        return hit->pixmap;
    const QPixmap fallback = qvSkinMgr()->getCurPathPixmap(QLatin1String(DefaultPicture), QSize(), -1, -1);
    auto* entry = new Scaled;
    entry->pixmap = scaledToFill(fallback.toImage(), area);
    const QPixmap out = entry->pixmap;
    m_snapshots.insert(key, entry);
    return out;
}

void CardItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QModelIndex source = DelegateSupport::sourceIndex(index);
    CTreeNodeInfo* node = DelegateSupport::nodeOf(source);
    if (!node || node->GetTreeNodeType() != TREE_NODE_TYPE_CHANNEL)
        return;
    const __tagPnNodeParam param = node->GetNodeParam();
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const bool marked = hovered || (m_currentChannel && m_currentChannel == node);
    const bool online = node->m_nOnline == 1;
    const SkinMgr* skin = qvSkinMgr();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);

    const QRect card = option.rect.adjusted(8, 4, -8, -4);
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, CardRadius, CardRadius);
    painter->fillPath(cardPath, QColor(QLatin1String(CardColor)));
    painter->strokePath(cardPath, QPen(QColor(0, 0, 0, 40), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (marked)
        painter->strokePath(cardPath, QPen(QColor(QLatin1String(AccentColor)), 2));

    QColor pen = marked ? m_colors->selectTextColor() : m_colors->textColor();
    if (!online)
        pen = QColor(skin->thirdLevelTextColor());
    painter->setPen(pen);
    const QRect nameRect(card.left() + 10, card.top() + 3, card.width() - 24, 28);
    if (m_editingIndex != index) {
        const QString name
            = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, NameElideWidth);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    }

    const QPixmap button = skin->getPixmap(QStringLiteral("LiveUI"),
                                           hovered && m_settingsHover ? QStringLiteral("devlist_setting_hover.png")
                                                                      : QStringLiteral("devlist_setting.png"),
                                           QSize(), -1, -1);
    painter->drawPixmap(QRect(card.right() - 24, card.top() + 7, ButtonSize, ButtonSize), button);

    const QRect area(card.left() + 1, card.top() + PictureTop, card.width() - 1, PictureHeight);
    const QPainterPath areaPath = picturePath(area);
    painter->fillPath(areaPath, QColor(QLatin1String(PictureBackground)));
    const QPoint centre = area.center();
    if (online) {
        const QPixmap picture = snapshot(param.strDevGuid, area.size());
        painter->setClipPath(areaPath);
        painter->drawPixmap(centre.x() - picture.width() / 2, centre.y() - picture.height() / 2, picture);
        painter->setClipping(false);
        if (hovered) {
            painter->drawPixmap(QRect(centre.x() - PlaySize / 2, centre.y() - PlaySize / 2, PlaySize, PlaySize),
                                skin->getCurPathPixmap(QLatin1String(PlayPicture), QSize(), -1, -1));
        }
    } else {
        const QRect square(centre.x() - OfflineSize / 2, centre.y() - OfflineSize / 2 - 10, OfflineSize, OfflineSize);
        painter->drawPixmap(square, skin->getCurPathPixmap(QLatin1String(OfflinePicture), QSize(), -1, -1));
        painter->setPen(QColor(QLatin1String(CardColor)));
        QFont font(QStringLiteral("Microsoft Yahei"));
        font.setPointSize(10);
        painter->setFont(font);
        painter->drawText(QRect(area.left(), square.bottom(), area.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                          tr("Device is offline"));
    }

    painter->setPen(QColor(QLatin1String(CardColor)));
    QFont idFont(QStringLiteral("Microsoft Yahei"));
    idFont.setPointSize(8);
    painter->setFont(idFont);
    painter->drawText(QRect(card.left() + 12, card.bottom() - 24, card.width() - 24, 20),
                      Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ID: %1").arg(param.strDevGuid));
    painter->restore();
}

QSize CardItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only channels have a card; a device or group row would be an empty card-sized gap.
    const CTreeNodeInfo* node = DelegateSupport::nodeOf(DelegateSupport::sourceIndex(index));
    const bool card = node && node->GetTreeNodeType() == TREE_NODE_TYPE_CHANNEL;
    return QSize(option.rect.width(), card ? CardHeight : 0);
}

QWidget* CardItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return DelegateSupport::createRenameEditor(parent);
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
    const QModelIndex source = DelegateSupport::sourceIndex(index);
    CTreeNodeInfo* node = DelegateSupport::nodeOf(source);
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
        DelegateSupport::showToolTip(mouse, tr("The device has played"), this);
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
