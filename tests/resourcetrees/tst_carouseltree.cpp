/*
 * Tests the carousel tree pane and its row delegate against a small site that init() rebuilds in
 * the shared carousel model. The delegate is driven directly, with hand-made mouse events and
 * painting into an image, so hits and colours can be checked at exact pixels. Other tests build
 * the whole pane, to see that its filter, the start signal and the current view get through to the
 * tree view inside it. Since the model is shared, a test that removes a node must refill it before
 * the pane paints.
 */
#include "QvCarouselTreeView.h"
#include "logic/CarouseModel.h"
#include "logic/ClientData.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "tests/support/ImageColour.h"
#include "tests/support/ResourceSiteBuilder.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

namespace {
// Lifts editorEvent to public so that a test can pass in an event and read the result without a
// view in between.
struct ProbeDelegate : CarouselTreeItemDelegate {
    using CarouselTreeItemDelegate::CarouselTreeItemDelegate;
    using CarouselTreeItemDelegate::editorEvent;
};

QMouseEvent press(QPoint pos)
{
    return QMouseEvent(QEvent::MouseButtonPress, QPointF(pos), QPointF(pos), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
}

// Walks depth first, so a group's name comes directly before those of its children. Since it goes
// through the model it is given, rows hidden by a filter proxy are missing from the list.
QStringList shownNames(const QAbstractItemModel* m, const QModelIndex& parent = QModelIndex())
{
    QStringList out;
    for (int r = 0; r < m->rowCount(parent); ++r) {
        out << m->index(r, 0, parent).data().toString();
        out << shownNames(m, m->index(r, 0, parent));
    }
    return out;
}
} // namespace

class TestCarouselTree : public QObject {
    Q_OBJECT
private:
    // These owners keep the nodes alive during a test, so the raw pointers compared with signal
    // arguments stay valid. Only m_view is given up early, in aRemovedCurrentViewIsNeverRead.
    std::shared_ptr<CTreeNodeInfo> m_group, m_online, m_offline, m_view, m_allCams, m_allViews, m_other;

private Q_SLOTS:
    void init();

    void filterIsLiteralRecursiveAndExpands_data();
    void filterIsLiteralRecursiveAndExpands();
    void startButtonOnlyOnStartRows_data();
    void startButtonOnlyOnStartRows();
    void toolTips_data();
    void toolTips();
    void rowPictures();
    void startCarouselIsRelayedByThePane();
    void aRemovedCurrentViewIsNeverRead();
};

// Qt Test runs this before each test function and each data row. The site is emptied first and the
// model filled last, so the model sees the finished tree: five top-level rows, with the two
// channels below Lobby.
void TestCarouselTree::init()
{
    using namespace ResourceSite;
    Site::reset();
    m_allCams = carouselEntry("e1", "All Cameras Auto-Switch");
    m_allViews = carouselEntry("e2", "All Views Auto-Switch");
    // Differs from e1 in letter case alone, to show that a start row is told by its exact name.
    m_other = carouselEntry("e3", "all cameras auto-switch");
    m_group = carouselGroup("grp", "Lobby");
    m_online = carouselChannel(m_group.get(), "c1", "Door [1]", true, true);
    m_offline = carouselChannel(m_group.get(), "c2", "Hall", false, true);
    m_view = carouselView("v1", "Patrol");
    qvCarouseModel()->reSetDeviceTreeNode(qvClientData()->GetCarouselTree());
}

void TestCarouselTree::filterIsLiteralRecursiveAndExpands_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty") << "" << QStringList {"All Cameras Auto-Switch",
                                                 "All Views Auto-Switch",
                                                 "all cameras auto-switch",
                                                 "Lobby",
                                                 "Door [1]",
                                                 "Hall",
                                                 "Patrol"};
    // Hall matches in spite of the case. Lobby does not match, but has to stay because its child
    // does; otherwise Hall could not be reached.
    QTest::newRow("channel keeps its group") << "HALL" << QStringList {"Lobby", "Hall"};
    // As a pattern, [1] would be a set holding the digit 1. Taken literally, it needs the brackets
    // that the door's name has.
    QTest::newRow("brackets literal") << "[1]" << QStringList {"Lobby", "Door [1]"};
    QTest::newRow("star literal") << "*" << QStringList {};
}

void TestCarouselTree::filterIsLiteralRecursiveAndExpands()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QvCarouselTreeView pane;
    auto* view = pane.findChild<QTreeView*>();
    QVERIFY(view);
    pane.setFilter(filter);
    QCOMPARE(shownNames(view->model()), shown);
    // With no match, value(0) gives an invalid index and the expansion check is skipped, as for
    // the star filter, which leaves no rows. In the other cases Lobby is shown and must already be
    // open.
    const QModelIndex lobby = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, "Lobby").value(0);
    if (lobby.isValid())
        QVERIFY(view->isExpanded(lobby));
}

void TestCarouselTree::startButtonOnlyOnStartRows_data()
{
    QTest::addColumn<QString>("guid");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("starts");
    // The slots are probed from the right: slot 0 at x 191, slot 1 at 166 and slot 2 at 141, which
    // is 25 pixels apart. Slot 1 takes presses from 166 to 181, so 185 falls in the gap before
    // slot 0.
    QTest::newRow("all cameras, slot 1") << "e1" << 166 << true;
    QTest::newRow("all views, slot 1 right edge") << "e2" << 181 << true;
    QTest::newRow("device group, slot 1") << "grp" << 170 << true;
    QTest::newRow("all cameras, slot 0") << "e1" << 191 << false;
    QTest::newRow("all cameras, slot 2") << "e1" << 141 << false;
    QTest::newRow("between slots") << "e1" << 185 << false;
    QTest::newRow("name in other case") << "e3" << 170 << false;
    QTest::newRow("view") << "v1" << 170 << false;
    QTest::newRow("channel") << "c1" << 170 << false;
}

void TestCarouselTree::startButtonOnlyOnStartRows()
{
    QFETCH(QString, guid);
    QFETCH(int, x);
    QFETCH(bool, starts);
    CarouseModel* model = qvCarouseModel();
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model);
    // The delegate is handed a proxy index, as in the pane. The signal must still carry the source
    // model's node, which is why the expected pointer below is read from the source index.
    const QModelIndex index = proxy.mapFromSource(model->findByGUID(guid));
    QVERIFY(index.isValid());
    ProbeDelegate delegate;
    QSignalSpy start(&delegate, &CarouselTreeItemDelegate::startCarousel);
    QStyleOptionViewItem option;
    option.rect = QRect(20, 40, 200, 40);
    // The row begins at y 40 and is 40 high, so a 16-pixel slot centred in it begins at 40 + 12 =
    // 52. The press at 51 further down must therefore miss.
    auto e = press(QPoint(x, 52));
    // A false result leaves the press to the view, so a row can still be selected by a press on
    // its start button.
    QVERIFY(!delegate.editorEvent(&e, &proxy, option, index));
    QCOMPARE(start.count(), starts ? 1 : 0);
    if (starts)
        QCOMPARE(start.first().first().value<CTreeNodeInfo*>(), model->findByGUID(guid).internalPointer());
    auto e2 = press(QPoint(x, 51)); // above the slot
    delegate.editorEvent(&e2, &proxy, option, index);
    // The spy still holds the first press, so an unchanged count proves that the second one added
    // nothing.
    QCOMPARE(start.count(), starts ? 1 : 0);
    auto bad = press(QPoint(170, 52));
    QVERIFY(!delegate.editorEvent(&bad, &proxy, option, QModelIndex()));
}

void TestCarouselTree::toolTips_data()
{
    QTest::addColumn<QString>("guid");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("tip"); // empty: none shown
    QTest::newRow("start button") << "e1" << 170 << "Start Carousel";
    QTest::newRow("start row name") << "e1" << 60 << "All Cameras Auto-Switch";
    QTest::newRow("start row slot 0") << "grp" << 195 << "";
    QTest::newRow("start row slot 2") << "e2" << 145 << "";
    // This row has no start button, so slot 1 counts as part of the name and shows the name's tip.
    // On a real start row the unused slots 0 and 2 show none.
    QTest::newRow("other case, slot 1") << "e3" << 170 << "all cameras auto-switch";
    QTest::newRow("channel, slot 1") << "c1" << 170 << "Door [1]";
}

void TestCarouselTree::toolTips()
{
    QFETCH(QString, guid);
    QFETCH(int, x);
    QFETCH(QString, tip);
    QWidget host;
    host.resize(240, 100);
    host.show();
    ProbeDelegate delegate(&host);
    QStyleOptionViewItem option;
    option.rect = QRect(20, 0, 220, 40);
    QToolTip::hideText();
    // A tip can stay up for a moment after hideText(), so the test waits. Otherwise the tip of an
    // earlier data row could be read as this row's result.
    QTRY_VERIFY(!QToolTip::isVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 14), QPointF(x, 14), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QVERIFY(!delegate.editorEvent(&move, qvCarouseModel(), option, qvCarouseModel()->findByGUID(guid)));
    // A hidden tip is turned into a null string, which compares equal to the empty text in the
    // data table.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
    QToolTip::hideText();
}

void TestCarouselTree::rowPictures()
{
    QWidget host;
    host.resize(240, 40);
    ProbeDelegate delegate(&host);
    CarouseModel* model = qvCarouseModel();
    // Paints one row on white. The row starts at x 20 in a 240-pixel image, which leaves a strip
    // on its left where a background wider than the row can be seen.
    auto paintRow = [&](const QString& guid, QStyle::State state) {
        QImage img(240, 40, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QStyleOptionViewItem option;
        option.rect = QRect(20, 0, 220, 40);
        option.state = state;
        delegate.paint(&p, option, model->findByGUID(guid));
        return img;
    };
    // The picture is expected 5 pixels in from the row's left edge (20 + 5 = 25) and centred in
    // its height ((40 - 20) / 2 = 10).
    const QRect icon(25, 10, 20, 20);
    const QColor outline("#C9CED6"), living("#2BC36B"), viewPicture("#9AA0A6");
    // The offline channel shows the outline picture although it is playing.
    QVERIFY(holdsColour(paintRow("c2", QStyle::State_None), icon, outline));
    QVERIFY(!holdsColour(paintRow("c2", QStyle::State_None), icon, living));
    QVERIFY(holdsColour(paintRow("c1", QStyle::State_None), icon, living));
    QVERIFY(!holdsColour(paintRow("v1", QStyle::State_None), icon, living));
    QVERIFY(holdsColour(paintRow("v1", QStyle::State_None), icon, viewPicture));
    // The same row is painted before and after this call, so the change of picture comes from the
    // current view alone and not from the row's state.
    delegate.setCurrentView(m_view.get());
    QVERIFY(holdsColour(paintRow("v1", QStyle::State_None), icon, living));

    // Hover spans the pane's whole width; the start button shows in slot 1 on start rows only.
    const QColor hover(qvSkinMgr()->treeItemHoverBkColor());
    const QRect slot1(166, 12, 16, 16);
    const QImage group = paintRow("grp", QStyle::State_MouseOver);
    // Pixel x 0 lies outside the row, which begins at 20, so finding the hover colour there proves
    // that the fill is not held to the option's rectangle.
    QCOMPARE(group.pixelColor(0, 2), hover);
    QVERIFY(holdsColour(group, slot1, living));
    QVERIFY(!holdsColour(paintRow("grp", QStyle::State_None), slot1, living));
    QVERIFY(!holdsColour(paintRow("e3", QStyle::State_MouseOver), slot1, living));
    QVERIFY(holdsColour(paintRow("e1", QStyle::State_MouseOver), slot1, living));
}

void TestCarouselTree::startCarouselIsRelayedByThePane()
{
    QvCarouselTreeView pane;
    pane.resize(240, 300);
    auto* view = pane.findChild<QTreeView*>();
    QSignalSpy start(&pane, &QvCarouselTreeView::startCarousel);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    const QModelIndex first = view->model()->index(0, 0);
    const QRect r = view->visualRect(first);
    // The press goes to the viewport, where an item view takes its mouse input. The pane is 240
    // wide, so x 170 is in slot 1, and 14 pixels below the row's top is inside the slot's height.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(170, r.top() + 14));
    QCOMPARE(start.count(), 1);
    QCOMPARE(start.first().first().value<CTreeNodeInfo*>(), m_allCams.get());
    Q_EMIT pane.onSetCurrentCarouselView(m_view.get()); // reaches the delegate without a crash
}

// Makes a view current, removes it from the data, drops the test's own reference and refills the
// model, in that order. The delegate may then still hold the old address while it paints, so it
// may compare that pointer but not follow it.
void TestCarouselTree::aRemovedCurrentViewIsNeverRead()
{
    QvCarouselTreeView pane;
    pane.resize(240, 400);
    auto* view = pane.findChild<QTreeView*>();
    Q_EMIT pane.onSetCurrentCarouselView(m_view.get());
    CTreeNodeInfo* gone = m_view.get();
    qvClientData()->removeNode(gone);
    m_view.reset(); // the node is freed once the model lets go of it
    qvCarouseModel()->reSetDeviceTreeNode(qvClientData()->GetCarouselTree());
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    view->viewport()->repaint(); // ASan: the stale pointer is only compared
    // Five top-level rows less the removed view: the three carousel entries and Lobby.
    QCOMPARE(view->model()->rowCount(), 4);
}

QTEST_MAIN(TestCarouselTree)
#include "tst_carouseltree.moc"
