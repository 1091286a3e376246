// The PTZ tables with row buttons, the cruise list and the cruise route editor.
#include "tests/ptz/PtzTestUtil.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SiteBuilder.h"

#include "ptz/VPtzCruiseEdit.h"
#include "ptz/VPtzCruiseMgr.h"
#include "ptz/VPtzModels.h"
#include "ptz/VPtzTable.h"
#include "ptz/VPtzWidgets.h"

#include "logic/QvLogic.h"
#include "tests/support/ScaleFactor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTableView>
#include <QValidator>
#include <QtTest>
#include <memory>

namespace {
// The name is built from the number, so number 7 gives "P7" and a test can tell rows apart by
// either.
PresetData preset(int number, bool set, bool special = false, int devType = 201)
{
    return ptzPreset(number, QStringLiteral("P%1").arg(number), set, special, devType);
}

// A view holds one widget per cell, so the buttons of a row share a container that is the cell's
// index widget. A cell without one gives an empty list, which lets callers poll before the view
// has built its cells. The view must already have a model.
QList<QPushButton*> rowButtons(QTableView* t, int row, int col)
{
    QWidget* c = t->indexWidget(t->model()->index(row, col));
    return c ? c->findChildren<QPushButton*>() : QList<QPushButton*>();
}

// Numbers run from 1 without gaps, so row r holds preset r + 1. The index checks in the tests rely
// on this.
QList<PresetData> presets(int count, int devType = 201)
{
    QList<PresetData> l;
    for (int i = 1; i <= count; ++i)
        l << preset(i, true, false, devType);
    return l;
}
} // namespace

// Each test builds its own widgets or models; only the speed slider is shared. Rows and preset
// indexes count from 0, while preset and cruise numbers count from 1, so many expected values
// differ by one from the row that was clicked.
class TestPtzCruise : public QObject {
    Q_OBJECT

    TestSpeedSlider m_speed;
    // A reference to the pointer inside m_speed, not a copy, so it follows the pointer if that
    // changes. It must stay declared after m_speed, because members are initialised in declaration
    // order.
    VPtzSlider*& m_slider = m_speed.slider;

    // A cruise tab with its editor open on a route of count points.
    struct Tab {
        // The manager has no parent, so show() makes it a window of its own. The editor and its
        // table are looked up below it and are borrowed pointers: they live as long as mgr and
        // must not be deleted here.
        explicit Tab(VPtzSlider*& slider)
            : mgr(nullptr, slider)
        {
            mgr.resize(270, 400);
            mgr.show();
            edit = mgr.findChild<VPtzCruiseEdit*>();
            table = edit->findChild<QTableView*>(QStringLiteral("pointTable"));
        }
        // Goes through the same steps as a user: presets arrive, button 1 of row 0 opens the
        // editor, then the content for cruise 1 comes in. Point i gets preset i + 1 and dwell 10 +
        // i, so open(3) gives presets 1, 2, 3 with dwell 10, 11, 12. Calling it again replaces the
        // route, which several tests use to start over.
        void open(int count)
        {
            Q_EMIT mgr.refreshPresetList(presets(60));
            mgr.clickTableBtn(0, 1);
            QList<int> ids, dwell;
            for (int i = 0; i < count; ++i) {
                ids << i + 1;
                dwell << 10 + i;
            }
            Q_EMIT mgr.refreshCruiseContent(1, ids, dwell);
        }
        // The argument is the button's object name, not its caption, and must match exactly for
        // findChild() to find it.
        void click(const char* name)
        {
            QTest::mouseClick(edit->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
        }
        // Gives -1 when the table has no current row, so that state can't be mistaken for row 0.
        int current() const { return table->currentIndex().isValid() ? table->currentIndex().row() : -1; }
        // The role holds a zero-based preset index; adding 1 turns it back into the preset number,
        // so the expected lists read like the numbers passed in by open().
        QList<int> ids() const
        {
            QList<int> out;
            for (int r = 0; r < table->model()->rowCount(); ++r)
                out << table->model()->index(r, 0).data(PtzPresetIndexRole).toInt() + 1;
            return out;
        }
        VPtzCruiseMgr mgr;
        VPtzCruiseEdit* edit = nullptr;
        QTableView* table = nullptr;
    };

private Q_SLOTS:
    // Runs once before the tests. QSignalSpy can only record signal arguments whose types the
    // meta-type system knows, so registration has to come first.
    void initTestCase() { registerPtzMetaTypes(); }
    // Qt calls this before each test function and each data row, so state such as the speed of 8
    // set in okAndCancel() doesn't leak into the next one.
    void init()
    {
        Site::reset();
        m_speed.reset();
    }

    // Set rows offer Call, Set and Del; unset rows only Set; reserved rows only Call; both in the third slot.
    void presetRowButtons()
    {
        VPtzTable table(nullptr, 2, {"ptz_call.png", "ptz_setting.png", "ptz_clear.png"}, {"Call", "Set", "Del"});
        VPtzDelegate delegate(&table, 1, 2);
        VPtzPresetModel model(m_slider);
        setupPtzTable(&table, &delegate, &model, {43, 130, 74});
        // One row of each kind: row 0 is set, row 1 is unset, row 2 is reserved. The later row
        // arguments and the expected click rows depend on this order.
        model.refreshPresetList({preset(1, true), preset(2, false), preset(40, false, true)});
        table.resize(260, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // The view lays out its index widgets on its delayed-layout timer.
        const auto lastButton = [&table] {
            QPushButton* b = rowButtons(&table, 0, 2).value(2, nullptr);
            return b ? b->geometry() : QRect();
        };
        // Polls until the third button has its final place; until the cell exists the lambda
        // returns a null rectangle. The later geometry checks compare at once and need this wait.
        QTRY_COMPARE(lastButton(), QRect(50, 7, 22, 22));
        QSignalSpy clicks(&table, &VPtzTable::clickTableBtn);

        const auto set = rowButtons(&table, 0, 2);
        QCOMPARE(set.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Slots are 24 wide with a 2 pixel margin, so the 22 pixel buttons start at x = 2, 26
            // and 50. The last ends at 72, inside the 74 pixel column.
            QCOMPARE(set[i]->geometry(), QRect(i * 24 + 2, 7, 22, 22));
            QVERIFY(set[i]->isVisible());
            QVERIFY(set[i]->parentWidget()->isVisible());
            QCOMPARE(set[i]->toolTip(), QStringList({"Call", "Set", "Del"})[i]);
        }
        const auto unset = rowButtons(&table, 1, 2);
        QCOMPARE(unset.size(), 1);
        QCOMPARE(unset[0]->geometry(), QRect(50, 7, 22, 22));
        QCOMPARE(unset[0]->toolTip(), QStringLiteral("Set"));
        const auto special = rowButtons(&table, 2, 2);
        QCOMPARE(special.size(), 1);
        QCOMPARE(special[0]->geometry().x(), 50);
        QCOMPARE(special[0]->toolTip(), QStringLiteral("Call"));
        QTest::mouseClick(special[0], Qt::LeftButton);
        QTest::mouseClick(unset[0], Qt::LeftButton);
        QTest::mouseClick(set[2], Qt::LeftButton);
        QCOMPARE(clicks.count(), 3);
        // The second value names the action and not the slot: Call is 0, Set is 1, Del is 2. The
        // single buttons of rows 2 and 1 both sit in the third slot, yet report 0 and 1.
        QCOMPARE(clicks.at(0), (QVariantList {2, 0}));
        QCOMPARE(clicks.at(1), (QVariantList {1, 1}));
        QCOMPARE(clicks.at(2), (QVariantList {0, 2}));

        // A new list replaces the buttons; an empty list leaves none.
        model.refreshPresetList({});
        QVERIFY(table.findChildren<QPushButton*>().isEmpty() || rowButtons(&table, 0, 2).isEmpty());
        table.clickRowBtn(); // no sender: nothing
        QCOMPARE(clicks.count(), 3);
    }

    // At factor 2 the row buttons and the editor's bar buttons sit where their doubled sizes fit.
    void buttonsAtFactorTwo()
    {
        // Declared first and therefore destroyed last, so the scope outlasts the table and the tab
        // built under it.
        const ScaleFactorScope restore(2.0);
        VPtzTable table(nullptr, 2, {"ptz_call.png", "ptz_setting.png", "ptz_clear.png"}, {"Call", "Set", "Del"});
        VPtzDelegate delegate(&table, 1, 2);
        VPtzPresetModel model(m_slider);
        setupPtzTable(&table, &delegate, &model, {43, 130, 74});
        model.refreshPresetList({preset(1, true)});
        table.resize(520, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QTRY_COMPARE(rowButtons(&table, 0, 2).size(), 3);
        const auto set = rowButtons(&table, 0, 2);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(set[i]->geometry(), QRect(i * 48 + 4, 14, 44, 44));

        Tab tab(m_slider);
        QCOMPARE(tab.edit->findChild<QPushButton*>(QStringLiteral("Add"))->geometry(), QRect(404, 20, 48, 48));
        QCOMPARE(tab.edit->findChild<QPushButton*>(QStringLiteral("ok"))->geometry(), QRect(278, 16, 220, 64));
    }

    // The cruise list has its buttons in column 1, where the preset table has them in column 2,
    // but reports clicks in the same way, as row and button index.
    void cruiseListRows()
    {
        VPtzCruiseList list(nullptr);
        list.resize(260, 400);
        list.show();
        QSignalSpy clicks(&list, &VPtzCruiseList::clickTableBtn);
        QSignalSpy stop(&list, &VPtzCruiseList::stopCruise);
        QStringList names;
        buildCruiseNameList(names, 102);
        Q_EMIT list.refreshCruiseList(names);
        auto* table = list.findChild<VPtzTable*>();
        QCOMPARE(table->model()->rowCount(), 4);
        QCOMPARE(list.cruiseName(3), QStringLiteral("Cruise route 4"));
        // A row past the end gives an empty name, so callers can ask without checking the range
        // first.
        QCOMPARE(list.cruiseName(9), QString());
        const auto buttons = rowButtons(table, 2, 1);
        QCOMPARE(buttons.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(buttons[i]->geometry().x(), i * 24 + 2);
            QTest::mouseClick(buttons[i], Qt::LeftButton);
            // Compared right after each click, so last() is the signal from this very button and a
            // swapped index shows up at the right i.
            QCOMPARE(clicks.last(), (QVariantList {2, i}));
        }
        auto* stopBtn = list.findChild<QPushButton*>(QStringLiteral("stopCruise"));
        QCOMPARE(stopBtn->text(), QStringLiteral("Stop cruising"));
        QCOMPARE(stopBtn->geometry(), QRect(19, 8, 230, 32));
        QTest::mouseClick(stopBtn, Qt::LeftButton);
        QCOMPARE(stop.count(), 1);

        // Capture starts just before the call, so the line found can't come from the earlier
        // steps. An invalid index is reported in the log.
        LogCapture log;
        list.showToolTip(QModelIndex());
        QVERIFY(log.hasLine(QStringLiteral("Invalid index")));
    }

    // The delegate is built with 1 as the name column and 2 as the button column, and the two are
    // treated differently: the first gets a validated line edit, the second must not show an
    // editor.
    void nameEditor()
    {
        VPtzTable table(nullptr, 2, {"a.png"}, {"A"});
        VPtzDelegate delegate(&table, 1, 2);
        QWidget host;
        QStyleOptionViewItem option;
        option.rect = QRect(43, 40, 130, 40);
        VPtzPresetModel model(m_slider);
        model.refreshPresetList({preset(1, true)});
        // The editor has two owners, the smart pointer and its parent host. This works because the
        // pointer is declared after host and so deletes the editor first, which also removes it
        // from the parent's children.
        std::unique_ptr<QWidget> editor(delegate.createEditor(&host, option, model.index(0, 1)));
        auto* edit = qobject_cast<QLineEdit*>(editor.get());
        QVERIFY(edit);
        QCOMPARE(edit->parentWidget(), &host);
        QVERIFY(edit->styleSheet().contains(QStringLiteral("border:1px solid red")));
        const QValidator* v = edit->validator();
        QVERIFY(v && v->parent() == edit);
        QString text;
        int pos = 0;
        // validate() takes its text by non-const reference, hence the assignment to a variable
        // inside the call. Empty text is Intermediate: the user may clear the field while typing,
        // but it doesn't count as acceptable input. The limit is 20 characters; the 21st is
        // Invalid.
        QCOMPARE(v->validate(text = QString(), pos), QValidator::Intermediate);
        QCOMPARE(v->validate(text = QStringLiteral("a"), pos), QValidator::Acceptable);
        QCOMPARE(v->validate(text = QString(20, QLatin1Char('x')), pos), QValidator::Acceptable);
        QCOMPARE(v->validate(text = QString(21, QLatin1Char('x')), pos), QValidator::Invalid);
        delegate.updateEditorGeometry(edit, option, model.index(0, 1));
        // The editor is inset by 5 at the left and top, and is 20 narrower and 12 lower than the
        // cell: 130 x 40 at (43, 40) becomes 110 x 28 at (48, 45).
        QCOMPARE(edit->geometry(), QRect(48, 45, 110, 28));

        // An editor in the button column is hidden at once.
        std::unique_ptr<QWidget> other(delegate.createEditor(&host, option, model.index(0, 2)));
        QVERIFY(!qobject_cast<QLineEdit*>(other.get()) || !qobject_cast<QLineEdit*>(other.get())->validator());
        host.show();
        // A new widget starts out hidden, so without this show() the isHidden() check below would
        // pass even if the delegate did nothing.
        other->show();
        delegate.updateEditorGeometry(other.get(), option, model.index(0, 2));
        QVERIFY(other->isHidden());
    }

    // Button 0 starts a cruise, 1 opens the editor and 2 clears after a question. Page 0 of the
    // stack is the list and page 1 the editor. Signals carry the cruise number, row + 1, so row 2
    // loads cruise 3.
    void cruiseTabButtons()
    {
        Tab tab(m_slider);
        QSignalSpy start(&tab.mgr, &VPtzCruiseMgr::startCruise);
        QSignalSpy load(&tab.mgr, &VPtzCruiseMgr::loadCruiseContent);
        QSignalSpy clear(&tab.mgr, &VPtzCruiseMgr::clearCruise);
        QStringList names;
        buildCruiseNameList(names, 201);
        Q_EMIT tab.mgr.refreshCruiseList(names);
        auto* stack = qobject_cast<QStackedLayout*>(tab.mgr.layout());
        QCOMPARE(stack->currentIndex(), 0);

        tab.mgr.clickTableBtn(0, 0);
        QCOMPARE(start.at(0).at(0).toInt(), 1);
        LogCapture log;
        tab.mgr.clickTableBtn(2, 1);
        QVERIFY(log.hasLine(QStringLiteral("Cruise route 3")));
        QCOMPARE(stack->currentIndex(), 1);
        QCOMPARE(load.at(0).at(0).toInt(), 3);
        QCOMPARE(tab.edit->findChild<QLabel*>(QStringLiteral("cruiseTitle"))->text(), QStringLiteral("Cruise route 3"));
        tab.mgr.editCompleted();
        QCOMPARE(stack->currentIndex(), 0);

        BoxAnswer box;
        // The answer has to be set up before the click, because the question is asked and answered
        // while clickTableBtn() runs.
        answerNextBox(QvMessageBox::No, &box);
        tab.mgr.clickTableBtn(0, 2);
        QCOMPARE(box.shown, 1);
        QCOMPARE(box.text, QStringLiteral("Confirm to delete?"));
        QCOMPARE(box.title, QStringLiteral("Note"));
        QCOMPARE(clear.count(), 0);
        answerNextBox(QvMessageBox::Yes, &box);
        tab.mgr.clickTableBtn(0, 2);
        QCOMPARE(clear.count(), 1);
        QCOMPARE(clear.at(0).at(0).toInt(), 1);
        tab.mgr.clickTableBtn(0, 3);
        // Start, load and clear have each fired once so far, so a total of 3 shows that the
        // unknown button index 3 triggered none of them.
        QCOMPARE(start.count() + load.count() + clear.count(), 3);

        // A new cruise list closes the editor.
        tab.mgr.clickTableBtn(0, 1);
        QCOMPARE(stack->currentIndex(), 1);
    }

    void twentyPointLimit_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("19") << 19 << true;
        QTest::newRow("20") << 20 << false;
    }
    void twentyPointLimit()
    {
        QFETCH(int, points);
        QFETCH(bool, accepted);
        Tab tab(m_slider);
        tab.open(points);
        BoxAnswer box;
        if (!accepted)
            answerNextBox(QvMessageBox::Ok, &box);
        tab.click("Add");
        // Both rows end at 20 points, for different reasons: 19 grows by one, while 20 is left as
        // it was. The number of boxes shown tells the two apart.
        QCOMPARE(tab.table->model()->rowCount(), accepted ? 20 : 20);
        QCOMPARE(box.shown, accepted ? 0 : 1);
        if (!accepted) {
            QCOMPARE(box.text, QStringLiteral("A single cruise line can set up to 20 preset points."));
            QCOMPARE(box.title, QStringLiteral("Information"));
        }
    }

    void addPoints()
    {
        Tab tab(m_slider);
        tab.open(12);
        tab.table->clearSelection();
        // Clearing the selection doesn't clear the current index in Qt, so it is reset separately.
        // Otherwise the new point could be inserted after a current row instead of appended.
        tab.table->setCurrentIndex(QModelIndex());
        tab.table->scrollToTop();
        tab.click("Add"); // no current row: appended, selected, scrolled to the bottom
        QCOMPARE(tab.table->model()->rowCount(), 13);
        QCOMPARE(tab.current(), 12);
        // A new point starts with preset 1 and a dwell of 5, whatever its neighbours hold.
        QCOMPARE(tab.ids().last(), 1);
        QCOMPARE(tab.table->model()->index(12, 1).data().toString(), QStringLiteral("5"));
        QCOMPARE(tab.table->verticalScrollBar()->value(), tab.table->verticalScrollBar()->maximum());
        // Guards the check above: if the rows fitted without scrolling, value and maximum would
        // both be 0 and match without proving a scroll.
        QVERIFY(tab.table->verticalScrollBar()->maximum() > 0);

        tab.open(6);
        tab.edit->selectPoint(2);
        tab.table->scrollToTop();
        tab.click("Add");
        // With a current row the point goes in right below it: row 2 is current, so the new preset
        // 1 lands in row 3 and becomes current. The table stays at the top, since only appending
        // scrolls down.
        QCOMPARE(tab.ids(), (QList<int> {1, 2, 3, 1, 4, 5, 6}));
        QCOMPARE(tab.current(), 3);
        QCOMPARE(tab.table->verticalScrollBar()->value(), 0);
    }

    // The steps build on each other: 1 2 3 becomes 2 1 3 and then 2 3 1, and after the delete 2 3.
    // Changing one step shifts the expected lists after it.
    void moveAndDelete()
    {
        Tab tab(m_slider);
        tab.open(3);
        tab.edit->selectPoint(0);
        tab.click("Up"); // first row: nothing
        QCOMPARE(tab.ids(), (QList<int> {1, 2, 3}));
        tab.click("Down");
        QCOMPARE(tab.ids(), (QList<int> {2, 1, 3}));
        QCOMPARE(tab.current(), 1);
        // Current index and selection are separate in Qt, so a moved row must carry both.
        // indexWidget() also returns an open editor, which makes it fit for the next check.
        QVERIFY(tab.table->selectionModel()->isRowSelected(1, QModelIndex()));
        QVERIFY(!tab.table->indexWidget(tab.table->model()->index(1, 0))); // no choice box left open
        tab.edit->selectPoint(2);
        tab.click("Down"); // last row: nothing
        QCOMPARE(tab.ids(), (QList<int> {2, 1, 3}));
        tab.click("Up");
        QCOMPARE(tab.ids(), (QList<int> {2, 3, 1}));
        QCOMPARE(tab.current(), 1);
        // Preset 3 came from open(3) with dwell 10 + 2 = 12 and now sits in row 1, so the move
        // swaps whole points and not just the presets.
        QCOMPARE(tab.table->model()->index(1, 1).data().toString(), QStringLiteral("12")); // dwell moved along

        tab.edit->selectPoint(2);
        tab.click("Delete"); // the last: the new last is selected
        QCOMPARE(tab.ids(), (QList<int> {2, 3}));
        QCOMPARE(tab.current(), 1);
        tab.open(1);
        tab.edit->selectPoint(0);
        tab.click("Delete");
        QCOMPARE(tab.table->model()->rowCount(), 0);
        QVERIFY(!tab.table->selectionModel()->hasSelection());
        // On an empty route the three buttons have no row to work on. Nothing is compared
        // afterwards; getting through the clicks without a crash is the check.
        tab.click("Delete");
        tab.click("Up");
        tab.click("Down");
    }

    void okAndCancel()
    {
        Tab tab(m_slider);
        QSignalSpy save(&tab.mgr, &VPtzCruiseMgr::saveCruise);
        QStringList order;
        connect(tab.edit, &VPtzCruiseEdit::editCompleted, this, [&] { order << "completed"; });
        connect(tab.edit, &VPtzCruiseEdit::saveCruise, this, [&] { order << "save"; });
        tab.open(2);
        m_slider->setValue(8);
        QTest::mouseClick(tab.edit->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
        QCOMPARE(order, QStringList {"completed"});
        QCOMPARE(save.count(), 0);
        tab.open(2);
        QTest::mouseClick(tab.edit->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        // The list adds up over both rounds: the first entry is from Cancel, the other two from
        // Ok. Ok announces completion before the save, and a handler that relies on the opposite
        // order would break.
        QCOMPARE(order, (QStringList {"completed", "completed", "save"}));
        QCOMPARE(save.count(), 1);
        QCOMPARE(save.at(0).at(0).toInt(), 1);
        // The fourth argument is the cruise speed, taken from the slider the tab was given. The 8
        // was set before the cancelled round and is still in force here.
        QCOMPARE(save.at(0).at(3).toInt(), 8);
        QCOMPARE(qobject_cast<QStackedLayout*>(tab.mgr.layout())->currentIndex(), 0);
    }

    void reservedPresetChoice_data()
    {
        QTest::addColumn<int>("devType");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("201") << 201 << true;
        QTest::newRow("108") << 108 << true;
        QTest::newRow("102") << 102 << false;
    }
    // The device type decides whether the reserved presets can be chosen. The route starts on
    // preset 33, a reserved one for types 201 and 108, so the test also covers showing a value
    // that the list hides.
    void reservedPresetChoice()
    {
        QFETCH(int, devType);
        QFETCH(bool, hidden);
        VPtzCruiseEditModel model(m_slider);
        model.refreshPresetList(presets(255, devType));
        model.refreshCruiseContent(1, {33}, {10});
        VPtzCruiseEditDelegate delegate;
        QWidget host;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 40, 120, 40);
        std::unique_ptr<QWidget> editor(delegate.createEditor(&host, option, model.index(0, 0)));
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        QVERIFY(combo);
        // Reserved entries are hidden in the popup and not removed. The combo index therefore
        // stays equal to the preset index, and index 4 is still preset 5.
        QCOMPARE(combo->count(), 255);
        auto* view = qobject_cast<QListView*>(combo->view());
        int hiddenRows = 0;
        for (int r = 0; r < combo->count(); ++r)
            hiddenRows += view->isRowHidden(r) ? 1 : 0;
        QCOMPARE(hiddenRows, hidden ? 28 : 0);
        QCOMPARE(view->isRowHidden(32), hidden); // preset 33
        QVERIFY(!view->isRowHidden(108)); // preset 109
        QVERIFY(!view->isRowHidden(109)); // preset 110
        QCOMPARE(view->isRowHidden(222), hidden); // preset 223

        delegate.setEditorData(combo, model.index(0, 0));
        QCOMPARE(combo->currentIndex(), 32);
        combo->setCurrentIndex(4);
        delegate.setModelData(combo, &model, model.index(0, 0));
        QCOMPARE(model.index(0, 0).data(PtzPresetIndexRole).toInt(), 4);
        delegate.updateEditorGeometry(combo, option, model.index(0, 0));
        QCOMPARE(combo->geometry(), QRect(5, 45, 100, 28));

        std::unique_ptr<QWidget> dwell(delegate.createEditor(&host, option, model.index(0, 1)));
        auto* edit = qobject_cast<QLineEdit*>(dwell.get());
        // Unlike the name editor, the dwell field has no validator, so 9999 can be typed. The
        // value is limited only when it is written back, and ends up as 3600.
        QVERIFY(edit && !edit->validator());
        delegate.setEditorData(edit, model.index(0, 1));
        edit->setText(QStringLiteral("9999"));
        delegate.setModelData(edit, &model, model.index(0, 1));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("3600"));
    }

    // The reserved rows are out of reach of the arrow keys and the wheel too, and never saved.
    void reservedPresetKeysAndWheel()
    {
        VPtzCruiseEditModel model(m_slider);
        model.refreshPresetList(presets(255, 201));
        model.refreshCruiseContent(1, {32}, {10});
        VPtzCruiseEditDelegate delegate;
        QWidget host;
        QStyleOptionViewItem option;
        std::unique_ptr<QWidget> editor(delegate.createEditor(&host, option, model.index(0, 0)));
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        QVERIFY(combo);
        host.show();
        delegate.setEditorData(combo, model.index(0, 0));
        QCOMPARE(combo->currentIndex(), 31); // preset 32
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 36); // preset 37: 33 to 36 are skipped
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->currentIndex(), 31);

        const QPointF at(combo->rect().center());
        // An angle delta of -120 is one notch towards the user. From index 31 it must take the
        // same jump to 36 as the Down key.
        QWheelEvent down(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &down);
        QCOMPARE(combo->currentIndex(), 36);

        // Whatever puts a reserved row current, the model keeps its preset.
        combo->setCurrentIndex(32);
        delegate.setModelData(combo, &model, model.index(0, 0));
        QCOMPARE(model.index(0, 0).data(PtzPresetIndexRole).toInt(), 31);
    }

    // A list refreshed while "Confirm to delete?" is open: the Yes clears nothing.
    void clearAcrossRefresh()
    {
        Tab tab(m_slider);
        QSignalSpy clear(&tab.mgr, &VPtzCruiseMgr::clearCruise);
        QStringList names;
        buildCruiseNameList(names, 201);
        Q_EMIT tab.mgr.refreshCruiseList(names);
        // The answerer removes itself first, so it serves just this one box. It then swaps the
        // list while the question is still open and only after that accepts, which makes the Yes
        // refer to a row of the old list.
        QvMessageBoxSeam::setAnswerer([&](QvMessageBox* box) {
            QvMessageBoxSeam::setAnswerer({});
            Q_EMIT tab.mgr.refreshCruiseList(QStringList {QStringLiteral("Other camera 1")});
            box->accept();
        });
        tab.mgr.clickTableBtn(3, 2);
        QCOMPARE(clear.count(), 0);
        BoxAnswer box;
        answerNextBox(QvMessageBox::Yes, &box);
        // The same action on the new list goes through, so the refused clear above hasn't left the
        // manager blocked.
        tab.mgr.clickTableBtn(0, 2);
        QCOMPARE(clear.count(), 1);
        answerNextBox(QvMessageBox::Yes, &box);
        tab.mgr.clickTableBtn(5, 2); // no such row
        QCOMPARE(clear.count(), 1);
    }

    void headerText()
    {
        Tab tab(m_slider);
        tab.open(1);
        auto* header = tab.table->horizontalHeader();
        QVERIFY(dynamic_cast<VPtzCruiseEditHeader*>(header));
        QVERIFY(header->isVisible());
        QCOMPARE(header->height(), 40);
        QCOMPARE(tab.table->columnWidth(0), 120);
        QCOMPARE(tab.table->editTriggers(), QAbstractItemView::AllEditTriggers);
        // The header paints its own background and grey text over it.
        const QImage img = header->grab().toImage();
        bool grey = false;
        for (int x = 12; x < 60 && !grey; ++x)
            for (int y = 10; y < 30 && !grey; ++y) {
                const QColor c = img.pixelColor(x, y);
                // Each channel may differ by less than 40 from 0x9B (155), so 116 to 194 passes;
                // this leaves room for smoothed glyph edges. One matching pixel is enough, and
                // both loops stop there.
                grey = qAbs(c.red() - 0x9B) < 40 && qAbs(c.green() - 0x9B) < 40 && qAbs(c.blue() - 0x9B) < 40;
            }
        QVERIFY(grey);
    }
};

QTEST_MAIN(TestPtzCruise)
#include "tst_ptzcruise.moc"
