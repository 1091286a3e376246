/*
 * Paints the recordings tree: a row with children gets an arrow and its text, a row without gets a
 * picture and its segment's start and stop times, one above the other. The kind of row is read
 * from State_Children in the style option, and the segment is fetched only after the model
 * confirms that the row has no children.
 */
#include "QvPlayBackFileTreeView.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "trees/TreeItemDelegateColors.h"
#include "trees/TreeRowPaint.h"

#include <QDateTime>
#include <QPainter>

namespace {
constexpr int ArrowOpenOffset = 15;
constexpr int ArrowClosedOffset = 13;
constexpr int DayTextIndent = 5;
constexpr int PictureLeft = 5;
constexpr int PictureTopInset = 3;
constexpr int TimeIndent = 25;
constexpr int StartShiftUp = 5;
constexpr int StopShiftDown = 12;

QString timeText(uint32_t secs)
{
    // Shown in the computer's local time zone, which fromSecsSinceEpoch() uses by default.
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

PlayBackFileItemDelegate::PlayBackFileItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_colors(TreeItemDelegateColors::createFor(this))
{ }

PlayBackFileItemDelegate::~PlayBackFileItemDelegate() = default;

void PlayBackFileItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const QRect& r = option.rect;
    // The pen set below is undone by restore(), so the next row does not inherit it.
    painter->save();
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
        painter->fillRect(TreeRowPaint::fullRow(this, r), QColor(qvSkinMgr()->treeItemHoverBkColor()));
    painter->setPen(option.state & QStyle::State_Selected ? m_colors->selectTextColor() : m_colors->textColor());
    if (option.state & QStyle::State_Children) {
        TreeRowPaint::drawExpandArrow(painter, option, ArrowOpenOffset, ArrowClosedOffset);
        painter->drawText(r.adjusted(DayTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                          index.data(Qt::DisplayRole).toString());
    } else {
        TreeRowPaint::drawCentred(
            painter, r.left() + PictureLeft, r.adjusted(0, PictureTopInset, 0, 0),
            qvSkinMgr()->getPixmap(QStringLiteral("PlayPage"), QStringLiteral("playback_record.png")));
        // Day rows carry no pointer; only a segment row's internal pointer is its segment.
        const auto* segment = index.isValid() && !index.model()->hasChildren(index)
            ? static_cast<const ZtRecordElementParam*>(index.internalPointer())
            : nullptr;
        if (segment) {
            // Both lines are centred in the row and then shifted: the start by -5 px and the stop
            // by -5 + 12 = 7 px, which sets them 12 px apart.
            const QRect start = r.adjusted(TimeIndent, 0, 0, 0).translated(0, -StartShiftUp);
            painter->drawText(start, Qt::AlignLeft | Qt::AlignVCenter, timeText(segment->startTime));
            painter->drawText(start.translated(0, StopShiftDown), Qt::AlignLeft | Qt::AlignVCenter,
                              timeText(segment->stopTime));
        }
    }
    painter->restore();
}
