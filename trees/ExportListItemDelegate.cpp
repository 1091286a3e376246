/*
 * Paints an export task as a name, a progress bar, a state text and up to three icons, and turns
 * presses on those icons into task commands. Painting, presses and tooltips each go through
 * taskRow(), which finds the task behind any proxies. lookOf() picks the icons for a state and
 * editorEvent() maps the same slots to commands, so the two must be changed together.
 */
#include "ExportListItemDelegate.h"

#include "controls/OpenFolder.h"
#include "logic/ExportModel.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "trees/RowIconSlots.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace {
// Shared by the name's cut-off, the full bar and the tooltip area, so they keep the same width.
constexpr int NameWidth = 300;
constexpr int NameHeight = 20;
constexpr int FontPixelSize = 12;
constexpr int BarTop = 23;
constexpr int BarHeight = 6;
constexpr int BarRadius = 2;
constexpr int StateLeft = 305;
constexpr int StateTop = 15;
// The state's icons, three 20 x 20 slots from x = 345 of the row, 25 apart; presses are
// tested three pixels above the painted icons.
constexpr int IconCount = 3;
constexpr RowIconSlots::Strip PaintedIcons {345, 25, 15, 20, IconCount};
constexpr RowIconSlots::Strip PressedIcons {345, 25, 12, 20, IconCount};
constexpr int ExtraHeight = 25;
constexpr int ToolTipHeight = 80;

enum Icon { NoIcon, StartIcon, PauseIcon, DeleteIcon, OpenIcon };

// The icons of a state, slot by slot.
struct StateLook {
    QString text;
    QString color;
    bool progress = true;
    Icon icons[IconCount] = {NoIcon, NoIcon, NoIcon};
};

// The row's model and source index behind any proxies, so the task and its commands are
// those of the ExportModel itself.
struct TaskRow {
    ExportModel* model = nullptr;
    QModelIndex source;
    ExportTaskRecord* task = nullptr;
};

// A null model means the index's own one is used, as for paint() and helpEvent(), which are not
// handed a model.
TaskRow taskRow(QAbstractItemModel* model, const QModelIndex& index)
{
    TaskRow row;
    QModelIndex i = index;
    QAbstractItemModel* m = model ? model : const_cast<QAbstractItemModel*>(index.model());
    // Index and model step down together, so any number of stacked proxies is resolved.
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(m)) {
        i = proxy->mapToSource(i);
        m = proxy->sourceModel();
    }
    row.model = qobject_cast<ExportModel*>(m);
    // The internal pointer is read as a task only when the index belongs to the ExportModel
    // itself; otherwise task stays null and the callers stop there.
    if (row.model && i.isValid() && i.model() == row.model) {
        row.source = i;
        row.task = static_cast<ExportTaskRecord*>(i.internalPointer());
    }
    return row;
}

// With start 1000, end 3000 and current 1500 the result is 500 / 2000 = 0.25. The differences are
// unsigned, so a current of 900 wraps to a huge number, lands above 1 and counts as 0.
double ratioOf(const ExportTaskRecord& t)
{
    if (t.state == ExportTaskRecord::Failed)
        return 0;
    const double ratio = double(uint32_t(t.current - t.start)) / double(uint32_t(t.end - t.start));
    // Equal start and end divide by zero in floating point: 0 / 0 gives NaN, anything else
    // infinity, and both end up as 0.
    if (std::isnan(ratio) || ratio < 0 || ratio > 1)
        return 0;
    return ratio;
}

StateLook lookOf(const ExportTaskRecord& t, double ratio)
{
    const SkinMgr* skin = qvSkinMgr();
    StateLook look;
    // Truncated, so 0.999 still reads 99% and 100% appears only at the full ratio.
    int percent = int(ratio * 100);
    if (percent < 0 || percent > 100)
        percent = 0;
    look.text = QString::number(percent) + QLatin1Char('%');
    look.color = skin->secondLevelTextColor();
    // The array position is the slot on screen, and editorEvent() repeats this order: deleting,
    // for one, is slot 0 when done but slot 1 otherwise.
    switch (t.state) {
    case ExportTaskRecord::Done:
        look.icons[0] = DeleteIcon;
        look.icons[1] = OpenIcon;
        break;
    case ExportTaskRecord::Failed:
        look.text = QStringLiteral("False");
        look.color = skin->tipsColor();
        look.progress = false;
        look.icons[0] = StartIcon;
        look.icons[1] = DeleteIcon;
        break;
    case ExportTaskRecord::Paused:
        look.text = QStringLiteral("Pause");
        look.icons[0] = StartIcon;
        look.icons[1] = DeleteIcon;
        look.icons[2] = OpenIcon;
        break;
    default:
        look.icons[0] = PauseIcon;
        look.icons[1] = DeleteIcon;
        look.icons[2] = OpenIcon;
        break;
    }
    return look;
}

QString iconFile(Icon icon)
{
    switch (icon) {
    case StartIcon:
        return QStringLiteral("table_start.png");
    case PauseIcon:
        return QStringLiteral("table_pause.png");
    case DeleteIcon:
        return QStringLiteral("table_delete.png");
    case OpenIcon:
        return QStringLiteral("table_openfile.png");
    default:
        return QString();
    }
}

// Used by both paint() and helpEvent(), so the test for a shortened name measures with the font
// the name was drawn in.
QFont nameFont()
{
    QFont font(qvSkinMgr()->fontFamily());
    font.setPixelSize(FontPixelSize);
    return font;
}

} // namespace

ExportListItemDelegate::ExportListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

ExportListItemDelegate::~ExportListItemDelegate() = default;

QSize ExportListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(0, option.rect.height() + ExtraHeight);
}

void ExportListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const SkinMgr* skin = qvSkinMgr();
    const QRect& r = option.rect;
    // Painted before the task is looked up, so a row without one still gets its background.
    painter->fillRect(QRect(0, r.top(), r.width(), r.height()), QColor(skin->dlgBackgroundColor()));
    const TaskRow row = taskRow(nullptr, index);
    if (!row.task)
        return;
    const ExportTaskRecord& t = *row.task;

    painter->setPen(QColor(skin->oneLevelTextColor()));
    const QFont font = nameFont();
    painter->setFont(font);
    const QString name = QFontMetrics(font).elidedText(t.name, Qt::ElideRight, NameWidth);
    painter->drawText(QRect(r.left(), r.top(), r.width(), NameHeight),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);

    const double ratio = ratioOf(t);
    // Keeps the missing pen, the antialiasing and the brushes to the bar; the name's font was set
    // earlier and stays in force for the state text.
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(QColor(skin->thirdLevelTextColor()));
    painter->drawRoundedRect(QRect(r.left(), r.top() + BarTop, NameWidth, BarHeight), BarRadius, BarRadius);
    painter->setBrush(QColor(skin->customGreen()));
    // A ratio of 0.25 fills 75 of the 300 pixels.
    painter->drawRoundedRect(QRect(r.left(), r.top() + BarTop, int(ratio * NameWidth), BarHeight), BarRadius,
                             BarRadius);
    painter->restore();

    const StateLook look = lookOf(t, ratio);
    painter->setPen(QColor(look.color));
    const QString state = painter->fontMetrics().elidedText(look.text, Qt::ElideRight, r.width());
    painter->drawText(QRect(r.left() + StateLeft, r.top() + StateTop, r.width(), NameHeight),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, state);

    // Slot i lies at 345 + 25 * i pixels from the row's left whatever the state, so a press can be
    // turned into a slot before the state is looked at.
    for (int i = 0; i < IconCount; ++i) {
        if (look.icons[i] == NoIcon)
            continue;
        const QPixmap icon = skin->getPixmap(QStringLiteral("MainFrameUI"), iconFile(look.icons[i]), QSize());
        painter->drawPixmap(PaintedIcons.rect(r.topLeft(), i), icon);
    }
}

bool ExportListItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    // The return value is false throughout, so a press that ran a command is still reported as
    // unhandled.
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const TaskRow row = taskRow(model, index);
    if (!row.task)
        return false;
    const int slot
        = PressedIcons.hitTest(option.rect.topLeft(), static_cast<QMouseEvent*>(event)->position().toPoint());
    // Taken before any command, so that nothing below reads the record after the model has acted
    // on it.
    const int taskRowNo = row.source.row();
    const int state = row.task->state;
    const QString path = row.task->filePath;
    if (state == ExportTaskRecord::Failed) {
        if (slot == 0)
            row.model->startDownload(taskRowNo);
        else if (slot == 1)
            row.model->deleteTask(taskRowNo);
    } else if (state == ExportTaskRecord::Done) {
        if (slot == 0)
            row.model->deleteTask(taskRowNo);
        else if (slot == 1)
            openFile(path);
    } else {
        // A paused task differs from the remaining states in slot 0 only: it is started where they
        // are paused.
        if (slot == 0 && state == ExportTaskRecord::Paused)
            row.model->startDownload(taskRowNo);
        else if (slot == 0)
            row.model->pauseDownload(taskRowNo);
        else if (slot == 1)
            row.model->deleteTask(taskRowNo);
        else if (slot == 2)
            openFile(path);
    }
    return false;
}

bool ExportListItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    const TaskRow row = taskRow(nullptr, index);
    if (!row.task)
        return false;
    const QString name = row.task->name;
    const QString elided = QFontMetrics(nameFont()).elidedText(name, Qt::ElideRight, NameWidth);
    const QRect area(option.rect.left(), option.rect.top(), NameWidth, ToolTipHeight);
    // A name that fits the 300 pixels comes back from elidedText() unchanged, gets no tooltip of
    // its own and goes to the base class.
    if (event && event->type() == QEvent::ToolTip && area.contains(event->pos()) && elided != name) {
        QToolTip::showText(event->globalPos(), name, view, QRect());
        return true;
    }
    return QAbstractItemDelegate::helpEvent(event, view, option, index);
}

// "D:\clips\a.mp4" is read as "D:/clips/a.mp4" and opens "D:/clips"; an empty path opens nothing.
void ExportListItemDelegate::openFile(const QString& path)
{
    if (path.isEmpty())
        return;
    // The file's folder whatever separators the path uses; never the file itself.
    QvOpenFolder::open(QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).absolutePath());
}
