/*
 * Draws the PTZ tables, places icon buttons in their rows and builds the cruise list from these
 * parts. Each model reset makes the table create its buttons again from the roles of the row's
 * first cell. A button carries its row and number as properties, and a click turns them into
 * clickTableBtn, which the cruise list passes on. The delegate paints the cells and supplies the
 * name editor, whose result goes through the model and comes out as renameCruise.
 */
#include "ptz/VPtzTable.h"
#include "controls/QvLogging.h"

#include "ptz/VPtzModels.h"
#include "ptz/VPtzWidgets.h"

#include "UiUtility.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QCursor>
#include <QDebug>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// Marks the containers of a row's buttons among the view's index widgets.
const char* const kRowButtonsProperty = "ptzRowButtons";

// Row buttons in design pixels: 22 px squares every 24 px, scaled with their sizes.
constexpr int kRowButtonSize = 22;
// The left edge of a button is slot * 24 + 2, so slots 0, 1 and 2 start at 2, 26 and 50 design
// pixels, with gaps of 2 between the squares.
constexpr int kRowButtonPitch = 24;
constexpr int kRowButtonLeft = 2;
constexpr int kRowButtonTop = 7;
constexpr int kCellTextInset = 12;
constexpr int kEditorInset = 5;
constexpr int kEditorHeight = 28;
} // namespace

void showPtzCellToolTip(const QModelIndex& index)
{
    // The pointer can be over no cell; the tip is then left as it is.
    if (!index.isValid()) {
        qCDebug(lcPtz, "Invalid index");
        return;
    }
    QToolTip::showText(QCursor::pos(), index.data(Qt::DisplayRole).toString());
}

void paintPtzCellText(QPainter* painter, const QRect& cell, const QString& text, const QPen& pen)
{
    TableTxtPainter::PaintText(painter, cell.adjusted(kCellTextInset, 0, 0, 0), text, pen,
                               Qt::AlignLeft | Qt::AlignVCenter, 14);
}

// ---- VPtzTable

VPtzTable::VPtzTable(QWidget* const& parent, const int& btnColumn, const QStringList& icons,
                     const QStringList& toolTips)
    : QTableView(parent)
    , m_btnColumn(btnColumn)
    , m_icons(icons)
    , m_toolTips(toolTips)
{ }

void VPtzTable::reset()
{
    QAbstractItemView::reset(); // drops the previous rows' buttons
    // The base reset has released the old containers, so the pointers kept here must go before
    // anything walks the list.
    m_rowWidgets.clear();
    QAbstractItemModel* m = model();
    // A view can be reset while it has no model, and then there are no rows to fill.
    if (!m)
        return;
    for (int r = 0; r < m->rowCount(rootIndex()); ++r) {
        auto* container = new QWidget(this);
        container->setStyleSheet(QStringLiteral("background:transparent;border: none;"));
        container->setFocusPolicy(Qt::NoFocus);
        container->setProperty(kRowButtonsProperty, true);
        // The view takes ownership of the container, and the buttons inside go with it.
        setIndexWidget(m->index(r, m_btnColumn, rootIndex()), container);
        const QModelIndex first = m->index(r, 0, rootIndex());
        // Tested before the disabled role. A reserved preset offers only the first button and an
        // unset one only the second, both in slot 2, the last of three. A model that answers
        // neither role, such as the cruise names, gets all its buttons.
        if (first.data(PtzSpecialRole).toBool()) {
            createRowBtn(container, r, 0, 2);
        } else if (first.data(PtzDisabledRole).toBool()) {
            createRowBtn(container, r, 1, 2);
        } else {
            for (int i = 0; i < m_icons.size(); ++i)
                createRowBtn(container, r, i, i);
        }
        m_rowWidgets.append(container);
    }
}

void VPtzTable::createRowBtn(QWidget* container, int row, int btn, int slot)
{
    QPushButton* b = makePtzIconButton(m_icons.value(btn), m_toolTips.value(btn), QSize(kRowButtonSize, kRowButtonSize),
                                       container, true);
    if (!b)
        return;
    b->move(QvLogic::scaled(slot * kRowButtonPitch + kRowButtonLeft), QvLogic::scaled(kRowButtonTop));
    b->setProperty("row", row);
    // The button's number, not its slot: the lone Set of an unset preset sits in slot 2 but still
    // reports 1, which the preset model's switch relies on.
    b->setProperty("col", btn);
    b->setFocusPolicy(Qt::NoFocus);
    b->show(); // the container may already be shown
    connect(b, SIGNAL(clicked()), this, SLOT(clickRowBtn()));
}

void VPtzTable::clickRowBtn()
{
    // sender() is set only while a signal is calling this slot, so a direct call does nothing.
    if (QObject* b = sender())
        Q_EMIT clickTableBtn(b->property("row").toInt(), b->property("col").toInt());
}

void VPtzTable::showRowWidgets()
{
    // Called after the base class has handled the event, so containers hidden meanwhile are shown
    // again.
    for (QWidget* w : std::as_const(m_rowWidgets))
        w->setVisible(true);
}

void VPtzTable::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    showRowWidgets();
}

void VPtzTable::wheelEvent(QWheelEvent* event)
{
    QTableView::wheelEvent(event);
    showRowWidgets();
}

void VPtzTable::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    showRowWidgets();
}

// ---- VPtzDelegate

VPtzDelegate::VPtzDelegate(QWidget* const& parent, const int& editColumn, const int& hiddenColumn)
    : QStyledItemDelegate(parent)
    , m_editColumn(editColumn)
    , m_hiddenColumn(hiddenColumn)
{ }

void VPtzDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Static, so the skin is asked for each colour once, at the first paint, and not for each
    // cell.
    static const QPen normalPen(QColor(qvSkinMgr()->ptzListTextColor()));
    static const QPen disabledPen(QColor(qvSkinMgr()->ptzListDisableTextColor()));
    TableBkPainter::PaintBk(painter, option.rect, false);
    paintPtzCellText(painter, option.rect, index.data(Qt::DisplayRole).toString(),
                     index.data(PtzDisabledRole).toBool() ? disabledPen : normalPen);
}

QWidget* VPtzDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != m_editColumn)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = new QLineEdit(parent);
    // Accepts 1 to 20 characters, so an empty name is not valid input. The editor is the
    // validator's parent because setValidator does not take ownership.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{1,20}$")), edit));
    edit->setStyleSheet(QStringLiteral("background:%1;border:1px solid red;border-radius:0px;color:#DDDDDD")
                            .arg(qvSkinMgr()->themeColor()));
    return edit;
}

void VPtzDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    if (index.column() == m_editColumn) {
        const QRect& r = option.rect;
        // The editor is 20 narrower than its cell and starts 5 in, which leaves 15 free on the
        // right: a cell 170 wide gets an editor 150 wide.
        editor->setGeometry(r.left() + kEditorInset, r.top() + kEditorInset, r.width() - 20, kEditorHeight);
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // The view lays its index widgets out through here too: the row buttons stay.
    if (index.column() == m_hiddenColumn && !editor->property(kRowButtonsProperty).toBool())
        editor->hide();
}

// ---- VPtzCruiseList

VPtzCruiseList::VPtzCruiseList(QWidget* const& parent)
    : QWidget(parent)
{
    SkinMgr* skin = qvSkinMgr();
    // The order of the icons sets the number that clickTableBtn reports: 0 for Call, 1 for Set and
    // 2 for Del.
    auto* table = new VPtzTable(
        this, 1, {QStringLiteral("ptz_start.png"), QStringLiteral("ptz_setting.png"), QStringLiteral("ptz_clear.png")},
        {QStringLiteral("Call"), QStringLiteral("Set"), QStringLiteral("Del")});
    table->setObjectName(QStringLiteral("cruiseTable"));
    connect(table, &VPtzTable::clickTableBtn, this, &VPtzCruiseList::clickTableBtn);

    // Names are edited in column 0. Column 1 holds the buttons, so an editor opened there is
    // hidden.
    auto* delegate = new VPtzDelegate(this, 0, 1);
    // Made without a parent; the destructor deletes it.
    m_model = new VPtzCruiseModel;
    connect(this, &VPtzCruiseList::refreshCruiseList, m_model, &VPtzCruiseModel::refreshCruiseList);
    connect(m_model, &VPtzCruiseModel::renameCruise, this, &VPtzCruiseList::renameCruise);
    connect(table, &QAbstractItemView::entered, this, &VPtzCruiseList::showToolTip);
    // The second width, 74, is 2 + 3 * 24, just enough for three button slots.
    setupPtzTable(table, delegate, m_model, {170, 74});

    QVBoxLayout* layout = createVBoxLayout();
    setLayout(layout);
    layout->addWidget(table);
    auto* bar = new QWidget(this);
    bar->setStyleSheet(QStringLiteral("background:%1;").arg(skin->ptzBtnBackgroundColor()));
    // The stop button below is 32 high and starts at 8, which leaves 8 free beneath it in the
    // bar's 48.
    QvLogic::setMyFixedHeight(bar, 48);
    layout->addWidget(bar);

    auto* stop = new QPushButton(QStringLiteral("Stop cruising"), bar);
    stop->setObjectName(QStringLiteral("stopCruise"));
    stop->setGeometry(QvLogic::scaled(19), QvLogic::scaled(8), QvLogic::scaled(230), QvLogic::scaled(32));
    stop->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:4px; background:%1;color:%2;}")
                            .arg(skin->btnColor(), skin->btnTextColor()));
    stop->setCursor(Qt::PointingHandCursor);
    connect(stop, &QPushButton::clicked, this, &VPtzCruiseList::stopCruise);
}

// Runs before QWidget deletes the child table; a Qt view notices that its model is destroyed and
// lets go of it.
VPtzCruiseList::~VPtzCruiseList() { delete m_model; }

QString VPtzCruiseList::cruiseName(const int& row) const
{
    // A row outside the list gives an invalid index and so an empty string.
    return m_model->index(row, 0).data(Qt::DisplayRole).toString();
}

int VPtzCruiseList::cruiseCount() const { return m_model->rowCount(); }

void VPtzCruiseList::showToolTip(QModelIndex index) { showPtzCellToolTip(index); }
