/*
 * Tests the tree and the list of views, together with the delegates that draw and edit their rows.
 * Presses and tips are checked on a delegate alone, while menus, deletion and selection go through
 * the whole tree view and its filter proxy. Deleting or updating a view also resets the shared
 * carousel model, and a save announced by the shared list model refills the list. Message boxes
 * are answered through a seam, so a test can confirm or cancel a deletion without a user. Nodes
 * are compared by address, after proxy indexes have been mapped to the source.
 */
#include "CustomLabel.h"
#include "QvMessageBox.h"
#include "QvViewTreeView.h"
#include "controls/QvMessageBoxSeam.h"
#include "logic/CarouseModel.h"
#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "logic/ViewGroupModels.h"
#include "tests/support/ImageColour.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceSiteBuilder.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QToolTip>
#include <QValidator>

namespace {
struct ProbeDelegate : ViewTreeItemDelegate {
    using ViewTreeItemDelegate::editorEvent;
};

// A row 280 wide and 36 high that starts at x 20, so it ends at x 299. The button positions in the
// data tables refer to this rectangle.
QStyleOptionViewItem rowOption(int top)
{
    QStyleOptionViewItem o;
    o.rect = QRect(20, top, 280, 36);
    return o;
}

QMouseEvent mouse(QEvent::Type type, QPoint pos)
{
    return QMouseEvent(type, QPointF(pos), QPointF(pos), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
}

// A proxy index carries the proxy's own internal pointer, so it has to be mapped to the source
// before the pointer can be read as a node. An index that comes straight from the source model is
// used as it is.
CTreeNodeInfo* nodeAt(const QModelIndex& proxyIndex)
{
    const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(proxyIndex.model());
    const QModelIndex source = proxy ? proxy->mapToSource(proxyIndex) : proxyIndex;
    return static_cast<CTreeNodeInfo*>(source.internalPointer());
}

// Lists the names of views only, but goes down through the groups. A view whose group was filtered
// out would thus be missing here.
QStringList visibleViews(const QAbstractItemModel* m, const QModelIndex& parent = QModelIndex())
{
    QStringList out;
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        if (nodeAt(i)->GetTreeNodeType() == TREE_NODE_TYPE_VIEW)
            out << i.data().toString();
        out << visibleViews(m, i);
    }
    return out;
}
} // namespace

class TestViewTree : public QObject {
    Q_OBJECT
private:
    // Lobby: Front, Back, Cam [1]; Yard: Cam 1.
    std::shared_ptr<CTreeNodeInfo> m_lobby, m_yard;
    // A second owner for the views: a node stays alive after its removal from the client's tree,
    // so its address can still be handled during the test.
    QList<std::shared_ptr<CTreeNodeInfo>> m_views;
    // Gives null once the view is out of the client's tree, which is how the tests check for
    // deletion. The pointer does not own the node.
    CTreeNodeInfo* viewNamed(const QString& guid) const { return qvClientData()->GetTreeNode(guid).get(); }

private Q_SLOTS:
    void init();
    // Runs after each test function, also after a failed one, so an answerer that was left set
    // cannot answer a box in the next test.
    void cleanup() { QvMessageBoxSeam::setAnswerer({}); }

    void filterMatchesLiterally_data();
    void filterMatchesLiterally();
    void delegateButtons_data();
    void delegateButtons();
    void toolTips_data();
    void toolTips();
    void menuOffersDeleteOnlyBelowTheTop();
    void menuActions();
    void deleteSelectsTheNeighbourInItsGroup_data();
    void deleteSelectsTheNeighbourInItsGroup();
    void deletingTheCurrentViewClearsIt();
    void badNodesAreLogged();
    void selectWithoutClickMarksTheView();
    void updateOutsideTheFirstGroupSelectsNothing();
    void modelGoesWithTheView();

    void listReportsClicksAndRestores();
    void listRefillsWhenViewsAreSaved();
    void editorsTakeOneToTwentyOneCharacters();
};

void TestViewTree::init()
{
    using namespace ResourceSite;
    Site::reset();
    m_views.clear();
    m_lobby = viewGroup("g1", "Lobby");
    m_yard = viewGroup("g2", "Yard");
    m_views << view(m_lobby.get(), "v1", "Front") << view(m_lobby.get(), "v2", "Back")
            << view(m_lobby.get(), "v3", "Cam [1]") << view(m_yard.get(), "v4", "Cam 1");
}

void TestViewTree::filterMatchesLiterally_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty shows all") << "" << QStringList {"Front", "Back", "Cam [1]", "Cam 1"};
    // Groups are not listed, but Back can only be reached if its group stays visible.
    QTest::newRow("any case, group kept") << "bAcK" << QStringList {"Back"};
    QTest::newRow("brackets are literal") << "[1]" << QStringList {"Cam [1]"};
    QTest::newRow("star is literal") << "*" << QStringList {};
    // As a wildcard the question mark would match the character after Cam in two names. As plain
    // text it occurs in none.
    QTest::newRow("question mark is literal") << "Cam?" << QStringList {};
    QTest::newRow("plain text") << "cam" << QStringList {"Cam [1]", "Cam 1"};
}

void TestViewTree::filterMatchesLiterally()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QvViewTreeView tree;
    tree.setFilter(filter);
    QCOMPARE(visibleViews(tree.model()), shown);
}

void TestViewTree::delegateButtons_data()
{
    QTest::addColumn<int>("row"); // 0 the group, 1 its first view
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("addViews");
    QTest::addColumn<int>("menus");
    // Slot 1 holds the button of both kinds of row: on a group it adds a view, on a view it opens
    // the menu. Its last pixel is 264, so 265 misses. Slot 0, at 225 to 239, is empty.
    QTest::newRow("group add button") << 0 << 250 << 1 << 0;
    QTest::newRow("group slot 0") << 0 << 225 << 0 << 0;
    QTest::newRow("group name") << 0 << 60 << 0 << 0;
    QTest::newRow("view menu button") << 1 << 264 << 0 << 1;
    QTest::newRow("view slot 0") << 1 << 239 << 0 << 0;
    QTest::newRow("right of the button") << 1 << 265 << 0 << 0;
}

void TestViewTree::delegateButtons()
{
    QFETCH(int, row);
    QFETCH(int, x);
    QFETCH(int, addViews);
    QFETCH(int, menus);
    ViewGroupViewModel model;
    model.reSetViewGroupTreeNode(qvClientData()->GetViewGroupTree());
    const QModelIndex index = row == 0 ? model.index(0, 0) : model.index(0, 0, model.index(0, 0));
    ProbeDelegate delegate;
    QSignalSpy add(&delegate, &ViewTreeItemDelegate::addView);
    QSignalSpy menu(&delegate, &ViewTreeItemDelegate::popViewMenu);
    const int top = 72;
    auto press = mouse(QEvent::MouseButtonPress, QPoint(x, top + 8));
    // A press on a button returns false, so the view still handles it and can select the row.
    QVERIFY(!delegate.editorEvent(&press, &model, rowOption(top), index));
    QCOMPARE(add.count(), addViews);
    QCOMPARE(menu.count(), menus);
    if (menus)
        QCOMPARE(menu.first().first().toPoint(), QPoint(x, top + 8));
    // A press above the slots' band hits nothing.
    auto high = mouse(QEvent::MouseButtonPress, QPoint(x, top + 7));
    delegate.editorEvent(&high, &model, rowOption(top), index);
    // The counts from the first press are still in the spies, so an unchanged sum means that no
    // signal was added.
    QCOMPARE(add.count() + menu.count(), addViews + menus);
    auto dbl = mouse(QEvent::MouseButtonDblClick, QPoint(x, top + 8));
    // Unlike a single press, the double click is reported as handled.
    QVERIFY(delegate.editorEvent(&dbl, &model, rowOption(top), index));
}

void TestViewTree::toolTips_data()
{
    QTest::addColumn<int>("row"); // 0 the group, 1 its first view
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("tip"); // empty: none shown
    QTest::newRow("group add button") << 0 << 250 << "Add";
    // A group's name gives no tip, while a view's name does.
    QTest::newRow("group name") << 0 << 60 << "";
    QTest::newRow("view name") << 1 << 60 << "Front";
    QTest::newRow("view menu button") << 1 << 250 << "More";
    QTest::newRow("view slot 0") << 1 << 230 << "";
}

void TestViewTree::toolTips()
{
    QFETCH(int, row);
    QFETCH(int, x);
    QFETCH(QString, tip);
    QWidget host;
    host.resize(300, 200);
    host.show();
    ViewGroupViewModel model;
    model.reSetViewGroupTreeNode(qvClientData()->GetViewGroupTree());
    const QModelIndex index = row == 0 ? model.index(0, 0) : model.index(0, 0, model.index(0, 0));
    auto* delegate = new ProbeDelegate;
    // The delegate is built without a parent, so it gets its widget here. The host then owns it
    // and deletes it.
    delegate->setParent(&host);
    QToolTip::hideText();
    // A tip may linger after hideText(), and one left from the previous data row would spoil the
    // comparison below.
    QTRY_VERIFY(!QToolTip::isVisible());
    auto move = mouse(QEvent::MouseMove, QPoint(x, 10));
    QVERIFY(!delegate->editorEvent(&move, &model, rowOption(0), index));
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
    QToolTip::hideText();
}

// The menu judges by the height of the requested point alone: y 79 hides Delete and y 80 shows it.
// 80 is also the first y that a button reports in a row whose top is at 72, as in delegateButtons.
void TestViewTree::menuOffersDeleteOnlyBelowTheTop()
{
    QvViewTreeView tree;
    auto* menu = tree.findChild<CustomMenu*>("viewMenu");
    QVERIFY(menu);
    QAction* del = menu->actions().value(2);
    QCOMPARE(del->text(), QString("Delete"));
    LogCapture log;
    tree.onViewMenuRequested(QPoint(10, 79));
    QVERIFY(!del->isVisible());
    menu->hide();
    tree.onViewMenuRequested(QPoint(10, 80));
    QVERIFY(del->isVisible());
    menu->hide();
    // One log entry for each request, whether or not Delete was offered.
    QCOMPARE(log.count("Pop up Menu"), 2);
}

void TestViewTree::menuActions()
{
    QvViewTreeView tree;
    tree.expandAll();
    auto* menu = tree.findChild<CustomMenu*>("viewMenu");
    const QList<QAction*> actions = menu->actions();
    QSignalSpy editor(&tree, &QvViewTreeView::viewEditor);
    const QModelIndex back = tree.model()->index(1, 0, tree.model()->index(0, 0));
    // The menu's actions work on the tree's current row, so Back has to be made current before
    // they are triggered.
    tree.setCurrentIndex(back);

    tree.onViewTreeMenuTriggered(actions.at(1));
    QCOMPARE(editor.count(), 1);
    QCOMPARE(editor.last().at(0).value<CTreeNodeInfo*>(), viewNamed("v2"));
    // The flag tells editing from adding: an existing view comes with false, and a new one as a
    // null node with true.
    QCOMPARE(editor.last().at(1).toBool(), false);
    tree.onAddView();
    QCOMPARE(editor.last().at(0).value<CTreeNodeInfo*>(), nullptr);
    QCOMPARE(editor.last().at(1).toBool(), true);

    struct {
        int shown = 0;
    } seen;
    QvMessageBoxSeam::setAnswerer([&seen](QvMessageBox* box) {
        QvMessageBoxSeam::setAnswerer({});
        ++seen.shown;
        box->reject();
    });
    tree.onViewTreeMenuTriggered(actions.at(2));
    // The question was put once and turned down, so the view must still be there.
    QCOMPARE(seen.shown, 1);
    QVERIFY(viewNamed("v2"));

    QvMessageBoxSeam::setAnswerer([](QvMessageBox* box) {
        QvMessageBoxSeam::setAnswerer({});
        box->accept();
    });
    tree.onViewTreeMenuTriggered(actions.at(2));
    QVERIFY(!viewNamed("v2"));
    // Lobby began with three views, and the confirmed deletion leaves two.
    QCOMPARE(m_lobby->GetChildrenCount(), 2);

    // The deletion has moved the current row to a neighbour, so it is cleared by hand to reach the
    // case without one. The count then stays at 1, as no box may appear.
    tree.setCurrentIndex(QModelIndex());
    QvMessageBoxSeam::setAnswerer([&seen](QvMessageBox*) { ++seen.shown; });
    tree.onViewTreeMenuTriggered(actions.at(2)); // no current row: no question
    QCOMPARE(seen.shown, 1);
}

// The row before the deleted one is selected, or the new first row if there is none before.
// Deleting v3 at row 2 gives row 1, v2; deleting v1 at row 0 gives row 0 again, where v2 has moved
// up. A group left empty selects nothing.
void TestViewTree::deleteSelectsTheNeighbourInItsGroup_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("selected"); // empty: nothing
    QTest::newRow("second view selects the first") << "v2"
                                                   << "v1";
    QTest::newRow("last view selects the one before") << "v3"
                                                      << "v2";
    QTest::newRow("first view selects the new first") << "v1"
                                                      << "v2";
    QTest::newRow("only view of the second group") << "v4"
                                                   << "";
}

void TestViewTree::deleteSelectsTheNeighbourInItsGroup()
{
    QFETCH(QString, deleted);
    QFETCH(QString, selected);
    QvViewTreeView tree;
    QSignalSpy clicked(&tree, &QAbstractItemView::clicked);
    QSignalSpy carouselReset(qvCarouseModel(), &QAbstractItemModel::modelReset);
    tree.onDeleteView(viewNamed(deleted));
    QVERIFY(!viewNamed(deleted));
    // The carousel lists views as well, so one deletion resets its model once.
    QCOMPARE(carouselReset.count(), 1);
    if (selected.isEmpty()) {
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(tree.CurrentViewNode(), nullptr);
        return;
    }
    // The neighbour is chosen by code, yet clicked is emitted once, so whoever listens for clicks
    // follows the new selection as well.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(nodeAt(clicked.first().first().toModelIndex()), viewNamed(selected));
    QCOMPARE(tree.CurrentViewNode(), viewNamed(selected));
    QCOMPARE(nodeAt(tree.currentIndex()), viewNamed(selected));
    // The filled tree must be open again after the deletion, or the newly selected row would be
    // out of sight.
    QVERIFY(tree.isExpanded(tree.model()->index(0, 0)));
}

void TestViewTree::deletingTheCurrentViewClearsIt()
{
    QvViewTreeView tree;
    auto* delegate = qobject_cast<ViewTreeItemDelegate*>(tree.itemDelegate());
    QVERIFY(delegate);
    // v4 is the only view in its group, so no neighbour can take over as current and the cleared
    // state stays visible.
    tree.onSelectViewNode(viewNamed("v4"), false);
    QCOMPARE(tree.CurrentViewNode(), viewNamed("v4"));
    QCOMPARE(delegate->currentView(), viewNamed("v4"));
    tree.onDeleteView(viewNamed("v4"));
    QCOMPARE(tree.CurrentViewNode(), nullptr);
    // Tree and delegate each give out a current view pointer, so both have to drop the deleted
    // node.
    QCOMPARE(delegate->currentView(), nullptr);
}

void TestViewTree::badNodesAreLogged()
{
    QvViewTreeView tree;
    LogCapture log;
    QSignalSpy clicked(&tree, &QAbstractItemView::clicked);
    tree.onDeleteView(nullptr);
    tree.onDeleteView(m_lobby.get());
    tree.onSelectViewNode(nullptr);
    tree.onSelectViewNode(m_yard.get(), false);
    // Two deletions and two selections, with a null node and a group for each, make four entries.
    // None of them may click or remove anything.
    QCOMPARE(log.count("viewNode error"), 4);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(m_lobby->GetChildrenCount(), 3);
    QVERIFY(tree.isExpanded(tree.model()->index(1, 0)));
    // A view that is not in the client's tree is neither removed nor selected.
    CTreeNodeInfo stray(TREE_NODE_TYPE_VIEW, "v1", "Stray");
    tree.onDeleteView(&stray);
    QVERIFY(viewNamed("v1"));
    tree.onSetViewLayoutType(ZT_VIEW_LAYOUT_4, ZT_VIEW_LAYOUT_PROPERTY_STANDARD); // no current row
    // A view without a layout of its own reports -1. With no current row, the call before must not
    // have given it one.
    QCOMPARE(ViewGroupViewModel::viewLayoutType("v1"), -1);
}

void TestViewTree::selectWithoutClickMarksTheView()
{
    QvViewTreeView tree;
    tree.resize(300, 300);
    QSignalSpy clicked(&tree, &QAbstractItemView::clicked);
    QSignalSpy shown(&tree, &QvViewTreeView::onSetCurrentCarouselView);
    tree.onSelectViewNode(viewNamed("v2"), false);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().value<CTreeNodeInfo*>(), viewNamed("v2"));

    // Takes away the selection but not the current index. The background found below then comes
    // from the mark for the current view, and the layout call at the end still has a row to work
    // on.
    tree.clearSelection();
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QImage img = tree.viewport()->grab().toImage();
    const QRect back = tree.visualRect(tree.model()->index(1, 0, tree.model()->index(0, 0)));
    const QRect front = tree.visualRect(tree.model()->index(0, 0, tree.model()->index(0, 0)));
    const QColor hover(qvSkinMgr()->treeItemHoverBkColor());
    // visualRect() leaves out the indentation, so pixel x 1 shows that the fill starts at the edge
    // of the viewport.
    QCOMPARE(img.pixelColor(1, back.center().y()), hover); // full width, indentation included
    QVERIFY(img.pixelColor(1, front.center().y()) != hover);
    // The picture sits 5 pixels into the row and is 20 pixels square, centred on the row's height.
    const auto picture = [](const QRect& row) { return QRect(row.left() + 5, row.center().y() - 10, 20, 20); };
    QVERIFY(holdsColour(img, picture(back), QColor("#2BC36B"))); // playing picture
    QVERIFY(!holdsColour(img, picture(front), QColor("#2BC36B")));
    QVERIFY(holdsColour(img, picture(front), QColor("#9AA0A6")));

    tree.onSetViewLayoutType(ZT_VIEW_LAYOUT_9, ZT_VIEW_LAYOUT_PROPERTY_STANDARD);
    QCOMPARE(ViewGroupViewModel::viewLayoutType("v2"), int(ZT_VIEW_LAYOUT_9));
}

// An updated view becomes current only if it belongs to the first group. v4 is in Yard, so the
// tree opens and the carousel is refilled, but no view is announced; v3 in Lobby is.
void TestViewTree::updateOutsideTheFirstGroupSelectsNothing()
{
    QvViewTreeView tree;
    QSignalSpy shown(&tree, &QvViewTreeView::onSetCurrentCarouselView);
    QSignalSpy carouselReset(qvCarouseModel(), &QAbstractItemModel::modelReset);
    tree.onUpdateView(viewNamed("v4"));
    QCOMPARE(shown.count(), 0);
    QCOMPARE(carouselReset.count(), 1);
    QVERIFY(tree.isExpanded(tree.model()->index(1, 0)));
    tree.onUpdateView(viewNamed("v3"));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(tree.CurrentViewNode(), viewNamed("v3"));
}

void TestViewTree::modelGoesWithTheView()
{
    auto* tree = new QvViewTreeView;
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
    QVERIFY(proxy);
    // The source model has no parent, so Qt's object tree does not free it and the view has to.
    // The guarded pointer turns null when the model is destroyed, which makes that visible.
    QPointer<QAbstractItemModel> model = proxy->sourceModel();
    QVERIFY(model && !model->parent());
    delete tree;
    QVERIFY(model.isNull());
}

void TestViewTree::listReportsClicksAndRestores()
{
    {
        // Starts from a site without views: a remembered identifier that matches nothing must
        // leave the list without a current row. The block ends before init() fills the site, so
        // this list is gone by then.
        Site::reset();
        QvViewListView empty;
        QVERIFY(!empty.currentIndex().isValid());
        qvParamsMgr()->setLastViewNodeGUID("v1");
        empty.restore();
        QVERIFY(!empty.currentIndex().isValid());
    }
    init();
    // Declared before the list, so the receiver of its notifications outlives it.
    NotifyRecorder owner;
    QvViewListView list;
    list.init(QV::TAB_LIVE, QV::STATE_NORMAL, static_cast<QWidget*>(&owner));
    QCOMPARE(list.model()->rowCount(), 4);
    // A filled list starts on its first row without having been asked to restore one.
    QCOMPARE(list.currentIndex().row(), 0);

    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QRect r = list.visualRect(list.model()->index(1, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(owner.count(QV::NOTIFY_VIEW_CHOSEN), 1);
    QCOMPARE(owner.notes.last().param, static_cast<void*>(viewNamed("v2")));

    owner.notes.clear();
    // v4 is the last of the four views in the flat list, so restoring it moves to row 3 and
    // notifies the owner once, as a click would.
    qvParamsMgr()->setLastViewNodeGUID("v4");
    list.restore();
    QCOMPARE(owner.notes.size(), 1);
    QCOMPARE(owner.notes.first().param, static_cast<void*>(viewNamed("v4")));
    QCOMPARE(list.currentIndex().row(), 3);

    owner.notes.clear();
    // An identifier that is no longer known changes nothing: no notification goes out and the
    // current row stays at 3.
    qvParamsMgr()->setLastViewNodeGUID("gone");
    list.restore();
    QVERIFY(owner.notes.isEmpty());
    QCOMPARE(list.currentIndex().row(), 3);

    list.setFilter("cam");
    QCOMPARE(list.model()->rowCount(), 2);
}

void TestViewTree::listRefillsWhenViewsAreSaved()
{
    QvViewListView list;
    QvViewTreeView tree;
    // The tree and the list are not connected by the test. The list loses its row through the
    // shared list model, which announces the save.
    tree.onDeleteView(viewNamed("v3"));
    QCOMPARE(list.model()->rowCount(), 3);
    ResourceSite::view(m_yard.get(), "v5", "Dock");
    // The new view is put straight into the data, so the test sends the announcement itself. Three
    // rows then become four.
    Q_EMIT qvViewGroupListModel()->dataSaved();
    QCOMPARE(list.model()->rowCount(), 4);
}

void TestViewTree::editorsTakeOneToTwentyOneCharacters()
{
    ViewTreeItemDelegate tree;
    ListItemDelegate list;
    ViewGroupViewModel model;
    model.reSetViewGroupTreeNode(qvClientData()->GetViewGroupTree());
    const QModelIndex front = model.index(0, 0, model.index(0, 0));
    QWidget parent;
    for (QStyledItemDelegate* d :
         {static_cast<QStyledItemDelegate*>(&tree), static_cast<QStyledItemDelegate*>(&list)}) {
        auto* edit = qobject_cast<QLineEdit*>(d->createEditor(&parent, QStyleOptionViewItem(), front));
        QVERIFY(edit && edit->validator());
        d->setEditorData(edit, front);
        QCOMPARE(edit->text(), QString("Front"));
        QCOMPARE(edit->contextMenuPolicy(), Qt::NoContextMenu);
        int pos = 0;
        // Named variables are needed because validate() takes the text and the position by
        // reference and may change them.
        QString ok(21, 'a'), tooLong(22, 'a'), none;
        QCOMPARE(edit->validator()->validate(ok, pos), QValidator::Acceptable);
        // Only Acceptable counts as valid. Too long and empty are tested as not acceptable, since
        // a validator may call such text intermediate as well as invalid.
        QVERIFY(edit->validator()->validate(tooLong, pos) != QValidator::Acceptable);
        QVERIFY(edit->validator()->validate(none, pos) != QValidator::Acceptable);
        edit->setText("Entrance");
        d->setModelData(edit, &model, front);
        QCOMPARE(front.data().toString(), QString("Entrance"));
        // Puts the old name back, so the second delegate starts from the same text as the first.
        model.setData(front, "Front");
    }
}

QTEST_MAIN(TestViewTree)
#include "tst_viewtree.moc"
