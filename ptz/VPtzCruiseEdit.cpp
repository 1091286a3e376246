#include "ptz/VPtzCruiseEdit.h"
#include "controls/DesignPixels.h"
#include "controls/QvLogging.h"

#include "ptz/VPtzDialogs.h"
#include "ptz/VPtzModels.h"
#include "ptz/VPtzTable.h"
#include "ptz/VPtzWidgets.h"

#include "UiUtility.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kMaxCruisePoints = 20;
// Design pixels of the title and bottom bars, scaled with the bars.
constexpr int kTitleBarHeight = 44;
constexpr int kToolSize = 24;
constexpr int kToolTop = 10;
constexpr int kBottomBarHeight = 48;
constexpr int kBottomButtonWidth = 110;
constexpr int kBottomButtonHeight = 32;
constexpr int kBottomButtonTop = 8;
constexpr int kRowHeight = 40;
constexpr int kColumnWidth = 120;

const QPen& greyTextPen()
{
    static const QPen pen(QColor(QStringLiteral("#9B9B9B")));
    return pen;
}

QString editorSheet()
{
    return QStringLiteral("background:%1;border:1px solid #666666;border-radius:0px;color:%2;")
        .arg(qvSkinMgr()->ptzBarColor(), qvSkinMgr()->ptzListTextColor());
}

// Presets of the reserved-preset cameras that a cruise may not visit (109 and 110 may).
bool isUnselectableCruisePreset(int number)
{
    return (number >= 33 && number <= 36) || (number >= 38 && number <= 41) || (number >= 79 && number <= 85)
        || (number >= 87 && number <= 89) || number == 92 || (number >= 94 && number <= 99) || number == 111
        || number == 222 || number == 223;
}

} // namespace

// ---- VPtzCruiseEdit

VPtzCruiseEdit::VPtzCruiseEdit(QWidget* const& parent, VPtzSlider*& slider)
    : QWidget(parent)
{
    SkinMgr* skin = qvSkinMgr();
    QVBoxLayout* layout = createVBoxLayout();
    setLayout(layout);

    auto* titleBar = new QWidget(this);
    QvLogic::setMyFixedHeight(titleBar, kTitleBarHeight);
    titleBar->setStyleSheet(QStringLiteral("background:%1").arg(skin->themeColor()));
    m_title = new QLabel(titleBar);
    m_title->setObjectName(QStringLiteral("cruiseTitle"));
    m_title->setGeometry(DesignPixels::rect(12, 0, 118, kTitleBarHeight));
    m_title->setStyleSheet(QStringLiteral("color:white;font-size:14px;"));
    struct Tool {
        const char* icon;
        const char* tip;
        int x;
        const char* slot;
    };
    const Tool tools[] = {{"ptz_up.png", "Up", 142, SLOT(btnUpClick())},
                          {"ptz_down.png", "Down", 172, SLOT(btnDownClick())},
                          {"ptz_add.png", "Add", 202, SLOT(btnAddClick())},
                          {"ptz_del.png", "Delete", 232, SLOT(btnDeleteClick())}};
    for (const Tool& t : tools) {
        QPushButton* b = makePtzIconButton(QLatin1String(t.icon), QLatin1String(t.tip), QSize(kToolSize, kToolSize),
                                           titleBar, true);
        if (!b)
            continue;
        b->setObjectName(QLatin1String(t.tip));
        b->setGeometry(DesignPixels::rect(t.x, kToolTop, kToolSize, kToolSize));
        connect(b, SIGNAL(clicked()), this, t.slot);
    }
    layout->addWidget(titleBar);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("pointTable"));
    m_delegate = new VPtzCruiseEditDelegate;
    m_model = new VPtzCruiseEditModel(slider);
    connect(this, &VPtzCruiseEdit::refreshCruiseContent, m_model, &VPtzCruiseEditModel::refreshCruiseContent);
    connect(this, &VPtzCruiseEdit::refreshPresetList, m_model, &VPtzCruiseEditModel::refreshPresetList);
    connect(m_model, &VPtzCruiseEditModel::saveCruise, this, &VPtzCruiseEdit::saveCruise);
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);
    m_table->setHorizontalHeader(new VPtzCruiseEditHeader(Qt::Horizontal, this));
    m_table->horizontalHeader()->show();
    m_table->horizontalHeader()->setFixedHeight(QvLogic::scaled(kRowHeight));
    m_table->setStyleSheet(QStringLiteral("background-color:%1;").arg(skin->themeColor()));
    m_table->verticalHeader()->hide();
    m_table->setColumnWidth(0, QvLogic::scaled(kColumnWidth));
    m_table->setColumnWidth(1, QvLogic::scaled(kColumnWidth));
    m_table->verticalHeader()->setDefaultSectionSize(QvLogic::scaled(kRowHeight));
    m_table->setShowGrid(false);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setMouseTracking(true);
    m_table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(m_table);

    auto* bottom = new QWidget(this);
    QvLogic::setMyFixedHeight(bottom, kBottomBarHeight);
    bottom->setStyleSheet(QStringLiteral("background:%1").arg(skin->ptzBarColor()));
    auto* cancel = new QPushButton(tr("Cancel"), bottom);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(DesignPixels::rect(19, kBottomButtonTop, kBottomButtonWidth, kBottomButtonHeight));
    cancel->setStyleSheet(
        QStringLiteral("QPushButton{border: 1px solid #666666;border-radius:4px; background:%1;color:%2;}")
            .arg(skin->themeColor(), skin->ptzListTextColor()));
    cancel->setCursor(Qt::PointingHandCursor);
    connect(cancel, &QPushButton::clicked, this, &VPtzCruiseEdit::editCompleted);
    auto* ok = new QPushButton(tr("OK"), bottom);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(DesignPixels::rect(139, kBottomButtonTop, kBottomButtonWidth, kBottomButtonHeight));
    ok->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:4px; background:%1;color:%2;}")
                          .arg(skin->btnColor(), skin->btnTextColor()));
    ok->setCursor(Qt::PointingHandCursor);
    // Back to the list first, then the save request.
    connect(ok, &QPushButton::clicked, this, &VPtzCruiseEdit::editCompleted);
    connect(ok, &QPushButton::clicked, m_model, &VPtzCruiseEditModel::saveData);
    layout->addWidget(bottom);
}

VPtzCruiseEdit::~VPtzCruiseEdit()
{
    // The view goes before the delegate and the model it uses.
    delete m_table;
    m_table = nullptr;
    delete m_delegate;
    delete m_model;
}

int VPtzCruiseEdit::currentRow() const
{
    const QModelIndex current = m_table ? m_table->currentIndex() : QModelIndex();
    return current.isValid() ? current.row() : -1;
}

void VPtzCruiseEdit::setCruiseName(const QString& name)
{
    qCDebug(lcPtz).noquote() << name;
    m_title->setText(name);
}

void VPtzCruiseEdit::scrollToTop()
{
    if (m_table)
        m_table->scrollToTop();
}

void VPtzCruiseEdit::selectPoint(const int& row)
{
    if (!m_table || !m_model)
        return;
    m_table->selectRow(row);
    // Selecting makes the preset cell current, which opens its choice box; keep it closed.
    if (QWidget* editor = m_table->indexWidget(m_model->index(row, 0)))
        Q_EMIT m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void VPtzCruiseEdit::btnUpClick()
{
    if (!m_table || !m_model)
        return;
    const int row = currentRow();
    if (row - 1 < 0)
        return;
    m_model->swapPoints(row, row - 1);
    selectPoint(row - 1);
}

void VPtzCruiseEdit::btnDownClick()
{
    if (!m_table || !m_model)
        return;
    const int row = currentRow();
    if (row < 0 || row + 1 >= m_model->rowCount())
        return;
    m_model->swapPoints(row, row + 1);
    selectPoint(row + 1);
}

void VPtzCruiseEdit::btnAddClick()
{
    if (!m_table || !m_model)
        return;
    if (m_model->rowCount() + 1 > kMaxCruisePoints) {
        showPtzPointLimit();
        return;
    }
    const int added = m_model->addPoint(currentRow());
    selectPoint(added);
    if (added == m_model->rowCount() - 1)
        m_table->scrollToBottom();
}

void VPtzCruiseEdit::btnDeleteClick()
{
    if (!m_table || !m_model)
        return;
    const int row = currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_model->deletePoint(row);
    const int left = m_model->rowCount();
    if (left > 0)
        selectPoint(row < left ? row : left - 1);
}

// ---- VPtzCruiseEditDelegate

VPtzCruiseEditDelegate::VPtzCruiseEditDelegate()
    : QStyledItemDelegate(nullptr)
{ }

void VPtzCruiseEditDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    TableBkPainter::PaintBk(painter, option.rect, bool(option.state & QStyle::State_Selected));
    paintPtzCellText(painter, option.rect, index.data(Qt::DisplayRole).toString(), greyTextPen());
}

QWidget* VPtzCruiseEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    if (index.column() == 0) {
        auto* combo = new QComboBox(parent);
        combo->setStyleSheet(editorSheet());
        combo->addItems(index.data(PtzPresetNamesRole).toStringList());
        if (isReservedPresetDevice(index.data(PtzDisabledRole).toInt())) {
            // Hidden rows can still be reached with the arrow keys and the wheel; disabled ones cannot.
            auto* items = qobject_cast<QStandardItemModel*>(combo->model());
            auto* list = qobject_cast<QListView*>(combo->view());
            for (int row = 0; row < combo->count(); ++row) {
                if (!isUnselectableCruisePreset(row + 1))
                    continue;
                if (QStandardItem* item = items ? items->item(row) : nullptr)
                    item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
                if (list)
                    list->setRowHidden(row, true);
            }
        }
        return combo;
    }
    if (index.column() == 1) {
        auto* edit = new QLineEdit(parent);
        edit->setStyleSheet(editorSheet());
        return edit;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void VPtzCruiseEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (index.column() == 0 && combo) {
        combo->setCurrentIndex(index.data(PtzPresetIndexRole).toInt());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void VPtzCruiseEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (index.column() == 0 && combo) {
        // A reserved preset never reaches a route, whatever picked it.
        const QModelIndex picked = combo->model()->index(combo->currentIndex(), 0);
        if (picked.isValid() && (picked.flags() & Qt::ItemIsEnabled))
            model->setData(index, combo->currentIndex(), PtzPresetIndexRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void VPtzCruiseEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
    if (index.column() == 0 || index.column() == 1) {
        const QRect& r = option.rect;
        editor->setGeometry(r.left() + 5, r.top() + 5, r.width() - 20, 28); // within the scaled cell
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

// ---- VPtzCruiseEditHeader

VPtzCruiseEditHeader::VPtzCruiseEditHeader(const Qt::Orientation& orientation, QWidget* const& parent)
    : QHeaderView(orientation, parent)
{ }

void VPtzCruiseEditHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    TableBkPainter::PaintBk(painter, rect, false);
    const QString text
        = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    static const QPen pen(QColor(QStringLiteral("#9B9B9B")));
    paintPtzCellText(painter, rect, text, pen);
}
