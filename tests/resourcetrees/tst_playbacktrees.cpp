/*
 * Tests the playback channel tree's delegate, with its check box, colours and current channel
 * mark, and the tree of recorded files. Rows are painted into an image and probed by pixel, and
 * presses are sent straight to editorEvent. Check states go through the shared playback model, so
 * init() clears them before each test. The file tree tests hand the pane a video window's info and
 * check what it reads from that window's record manager, and that the read is closed again.
 */
#include "QvPlayBackFileTreeView.h"
#include "logic/ClientData.h"
#include "logic/PlayBackVideoModel.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "tests/support/ImageColour.h"
#include "tests/support/ImageInk.h"
#include "tests/support/ResourceSiteBuilder.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace {
// Both the delegate and the model use this role for the check state: 0 is unchecked, 1 partly
// checked and 2 checked.
constexpr int CheckRole = Qt::UserRole;

struct ProbeDelegate : PlayBackTreeItemDelegate {
    using PlayBackTreeItemDelegate::editorEvent;
    using PlayBackTreeItemDelegate::PlayBackTreeItemDelegate;
};

// Counts the reads of the segments and whether they came under the lock.
class CountingRecordMgr : public RecordMgr {
public:
    // Counts first and then forwards, so the base class still does its own bookkeeping and
    // readDepth() stays meaningful.
    void beginRead() override
    {
        ++reads;
        RecordMgr::beginRead();
    }
    void endRead() override
    {
        ++ends;
        RecordMgr::endRead();
    }
    // The two counters only go up. Equal values mean that each read that was begun has also been
    // ended.
    int reads = 0;
    int ends = 0;
};

// The row starts at x 20, so pixel (1, 1) is outside it and shows only a background that spans the
// whole width. File rows pass a height of 44 in place of the usual 36.
QImage paintRow(const QStyledItemDelegate& d, const QModelIndex& index, QStyle::State state, int height = 36)
{
    QImage img(240, height, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem option;
    option.rect = QRect(20, 0, 220, height);
    option.state = state;
    d.paint(&p, option, index);
    return img;
}
} // namespace

class TestPlaybackTrees : public QObject {
    Q_OBJECT
private:
    std::shared_ptr<CTreeNodeInfo> m_dev, m_online, m_offline;

private Q_SLOTS:
    void init();

    void checkBoxPressArea_data();
    void checkBoxPressArea();
    void pressesCycleTheCheckState();
    void pressOffColumnZeroIsTakenUnchanged();
    void rowColoursAndBackground();
    void nothingPaintedWithoutANode();
    void fileRowsShowTwoTimes();
    void fileTreeFillsFromTheWindow();
};

void TestPlaybackTrees::init()
{
    Site::reset();
    m_dev = ResourceSite::playbackDevice("d1", "NVR");
    m_online = ResourceSite::playbackChannel(m_dev.get(), "c1", "Door");
    m_offline = ResourceSite::playbackChannel(m_dev.get(), "c2", "Hall", false);
    // Marks outlive a refill, so clearing them has to be a step of its own; otherwise the checks
    // made by one test would show up in the next.
    qvPlayBackVideoModel()->setAllUnchecked();
    qvPlayBackVideoModel()->reSetDeviceTreeNode(qvClientData()->GetRemotePlaybackTree());
}

void TestPlaybackTrees::checkBoxPressArea_data()
{
    QTest::addColumn<QPoint>("offset"); // from the row's top-left
    QTest::addColumn<bool>("hits");
    // The box takes offsets 5 to 24 across and 8 to 27 down, which is 20 by 20 pixels centred in a
    // 36-pixel row. The cases sit on its corners and one pixel outside its edges.
    QTest::newRow("just left of the box") << QPoint(4, 10) << false;
    QTest::newRow("top-left corner") << QPoint(5, 8) << true;
    QTest::newRow("bottom-right corner") << QPoint(24, 27) << true;
    QTest::newRow("icon") << QPoint(25, 10) << false;
    QTest::newRow("above") << QPoint(10, 7) << false;
    QTest::newRow("below") << QPoint(10, 28) << false;
}

void TestPlaybackTrees::checkBoxPressArea()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, hits);
    PlayBackVideoModel* model = qvPlayBackVideoModel();
    const QModelIndex door = model->index(0, 0, model->index(0, 0));
    ProbeDelegate d;
    QStyleOptionViewItem option;
    // The row lies away from the origin so that a hit test which forgot the row's position would
    // fail. The top-left corner case, for instance, is a press at (35, 80).
    option.rect = QRect(30, 72, 200, 36);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(option.rect.topLeft() + offset), QPointF(), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    // A hit is both reported as handled and stored: an unchecked channel goes from 0 to 2. A miss
    // returns false and leaves the state at 0.
    QCOMPARE(d.editorEvent(&e, model, option, door), hits);
    QCOMPARE(door.data(CheckRole).toInt(), hits ? 2 : 0);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(option.rect.topLeft() + offset), QPointF(), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    // The release returns false even inside the box, so one click changes the state once and not
    // twice.
    QVERIFY(!d.editorEvent(&release, model, option, door));
}

void TestPlaybackTrees::pressesCycleTheCheckState()
{
    PlayBackVideoModel* model = qvPlayBackVideoModel();
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model);
    // Pressing through a proxy shows that the delegate writes by way of the model it is handed and
    // does not depend on source indexes.
    const QModelIndex dev = proxy.index(0, 0);
    ProbeDelegate d;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 36);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(10, 12), QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Checking one of the two channels puts the device in the partly checked state, from which the
    // cycle starts.
    QVERIFY(model->setData(model->index(0, 0, model->index(0, 0)), 2, CheckRole));
    QCOMPARE(dev.data(CheckRole).toInt(), 1); // partly checked
    QVERIFY(d.editorEvent(&e, &proxy, option, dev));
    QCOMPARE(dev.data(CheckRole).toInt(), 2);
    // The count is of channels only; the device's own check is not added to it.
    QCOMPARE(model->checkedNodes().size(), 2);
    QVERIFY(d.editorEvent(&e, &proxy, option, dev));
    QCOMPARE(dev.data(CheckRole).toInt(), 0);
    QVERIFY(model->checkedNodes().isEmpty());
}

void TestPlaybackTrees::pressOffColumnZeroIsTakenUnchanged()
{
    QStandardItemModel model(1, 2);
    // State 1 is a useful start value: if the press were applied it would become 2, so finding 1
    // afterwards proves that nothing was written.
    model.setData(model.index(0, 1), 1, CheckRole);
    ProbeDelegate d;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 36);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(10, 12), QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The press is reported as handled although nothing changes, and the same goes for an invalid
    // index.
    QVERIFY(d.editorEvent(&e, &model, option, model.index(0, 1)));
    QCOMPARE(model.index(0, 1).data(CheckRole).toInt(), 1);
    QVERIFY(d.editorEvent(&e, &model, option, QModelIndex()));
}

void TestPlaybackTrees::rowColoursAndBackground()
{
    QWidget host;
    host.resize(240, 36);
    ProbeDelegate d(&host);
    PlayBackVideoModel* model = qvPlayBackVideoModel();
    const QModelIndex dev = model->index(0, 0);
    const QModelIndex door = model->index(0, 0, dev);
    const QModelIndex hall = model->index(1, 0, dev);
    // Both colours are read before the skin is changed below. The first delegate already exists by
    // then and keeps the old colours, while the second one picks up the new text colour.
    const QColor hover(qvSkinMgr()->treeItemHoverBkColor());
    const QColor third(qvSkinMgr()->thirdLevelTextColor());
    qvSkinMgr()->setColor("secondLevelTextColor", "#101010");
    QWidget host2;
    host2.resize(240, 36);
    ProbeDelegate fresh(&host2); // takes the colours at construction

    // Gathers the distinct colours from 45 pixels into the row, to the right of the check box and
    // the icon, so that their pictures cannot be taken for text.
    auto textInk = [](const QImage& img) {
        QSet<QRgb> colours;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 20 + 45; x < img.width(); ++x)
                colours.insert(img.pixel(x, y));
        return colours;
    };
    // Offline channel: third-level text even when selected.
    QVERIFY(textInk(paintRow(fresh, hall, QStyle::State_Selected)).contains(third.rgb()));
    QVERIFY(!textInk(paintRow(fresh, door, QStyle::State_Selected)).contains(third.rgb()));
    QVERIFY(textInk(paintRow(fresh, door, QStyle::State_None)).contains(QColor("#101010").rgb()));

    // Selected alone gives no background; the current channel does.
    QCOMPARE(paintRow(d, door, QStyle::State_Selected).pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(paintRow(d, door, QStyle::State_MouseOver).pixelColor(1, 1), hover);
    d.setCurrentChannel(m_online.get());
    QCOMPARE(paintRow(d, door, QStyle::State_None).pixelColor(1, 1), hover);
    QCOMPARE(paintRow(d, hall, QStyle::State_None).pixelColor(1, 1), QColor(Qt::white));
    // The device takes the place of the online channel as the current node, yet its row must stay
    // white.
    d.setCurrentChannel(m_dev.get()); // only a channel is marked as current
    QCOMPARE(paintRow(d, dev, QStyle::State_None).pixelColor(1, 1), QColor(Qt::white));

    // The check box follows role 256: checked shows the red check picture.
    model->setData(door, 2, CheckRole);
    const QRect box(25, 8, 20, 20);
    QVERIFY(holdsColour(paintRow(d, door, QStyle::State_None), box, QColor("#F75D5D")));
    // Door is checked and Hall is not, so their device is partly checked and shows a third
    // picture.
    QVERIFY(holdsColour(paintRow(d, dev, QStyle::State_None), box, QColor("#F7A8A8")));
    QVERIFY(holdsColour(paintRow(d, hall, QStyle::State_None), box, QColor("#C9CED6")));
    QVERIFY(!holdsColour(paintRow(d, hall, QStyle::State_None), box, QColor("#F75D5D")));
}

void TestPlaybackTrees::nothingPaintedWithoutANode()
{
    QWidget host;
    host.resize(240, 36);
    ProbeDelegate d(&host);
    QStyleOptionViewItem option;
    option.rect = QRect(20, 0, 220, 36);
    // Without a node the height is 0 while the width still comes from the option, so such a row
    // takes up no space.
    QCOMPARE(d.sizeHint(option, QModelIndex()), QSize(220, 0));
    const QImage img = paintRow(d, QModelIndex(), QStyle::State_MouseOver | QStyle::State_Children);
    QVERIFY(inkBounds(img, QColor(Qt::white).rgb()).isEmpty());
    QVERIFY(d.sizeHint(option, qvPlayBackVideoModel()->index(0, 0)).height() > 0);
}

void TestPlaybackTrees::fileRowsShowTwoTimes()
{
    // Declared before the pane and so destroyed after it, since the pane is handed the address of
    // its info.
    VideoWindow w;
    const QDateTime from(QDate(2026, 3, 1), QTime(10, 0));
    // The recording runs from 10:00 for 1800 seconds to 10:30, within one day, which gives a
    // single day row with a single segment below it.
    w.addRecord(from, from.addSecs(1800));
    QvPlayBackFileTreeView pane;
    pane.setVidoWndInfo(&w.info);
    auto* view = pane.findChild<QTreeView*>();
    const QModelIndex day = view->model()->index(0, 0);
    const QModelIndex seg = view->model()->index(0, 0, day);
    QVERIFY(seg.isValid());
    auto* delegate = qobject_cast<PlayBackFileItemDelegate*>(view->itemDelegate());
    QVERIFY(delegate);
    QWidget host;
    host.resize(240, 44);
    PlayBackFileItemDelegate d(&host);
    const QImage img = paintRow(d, seg, QStyle::State_None, 44);
    const QRect ink = inkBounds(img, QColor(Qt::white).rgb());
    QVERIFY(ink.left() >= 25); // the record picture at left + 5
    QVERIFY(ink.height() > 20); // two lines of text
    // On a day row, selection alone brings the background, unlike on the channel rows of the other
    // tree.
    QCOMPARE(paintRow(d, day, QStyle::State_Selected).pixelColor(1, 1), QColor(qvSkinMgr()->treeItemHoverBkColor()));
}

void TestPlaybackTrees::fileTreeFillsFromTheWindow()
{
    VideoWindow w("ch-9", "dev-9");
    CountingRecordMgr records;
    w.info.pRecordMgr = &records;
    const QDateTime from(QDate(2026, 3, 1), QTime(10, 0));
    ZtRecordElementParam a;
    a.startTime = uint32_t(from.toSecsSinceEpoch());
    a.stopTime = a.startTime + 600;
    // A copy moved on by 86400 seconds falls on the next day, so the two recordings give two day
    // rows.
    ZtRecordElementParam b = a;
    b.startTime += 86400;
    b.stopTime += 86400;
    records.setRecords("ch-9", {a, b});

    QvPlayBackFileTreeView pane;
    auto* view = pane.findChild<QTreeView*>();
    pane.setVidoWndInfo(&w.info);
    QCOMPARE(view->model()->rowCount(), 2);
    // One fill takes the lock once and gives it back, so the depth is 0 again when the call
    // returns.
    QCOMPARE(records.reads, 1);
    QCOMPARE(records.ends, 1);
    QCOMPARE(records.readDepth(), 0);
    QVERIFY(!view->isExpanded(view->model()->index(0, 0))); // not at once
    // The days open only after control is back in the event loop, which QTRY_VERIFY keeps running
    // while it waits. Both days are expected to open together, so the second is checked without
    // another wait.
    QTRY_VERIFY(view->isExpanded(view->model()->index(0, 0)));
    QVERIFY(view->isExpanded(view->model()->index(1, 0)));

    // A channel without recordings: an empty tree, and the map gains no entry.
    VideoWindow other("ch-none", "dev-9");
    other.info.pRecordMgr = &records;
    pane.setVidoWndInfo(&other.info);
    QCOMPARE(view->model()->rowCount(), 0);
    // Looking up a missing key with the map's operator[] would insert an empty entry, so the
    // lookup must be one that does not insert.
    QVERIFY(!records.recordMap().contains("ch-none"));

    // Filled again first, so the zero after the null window shows that old rows are cleared and
    // not just that none were added.
    pane.setVidoWndInfo(&w.info);
    QCOMPARE(view->model()->rowCount(), 2);
    pane.setVidoWndInfo(nullptr);
    QCOMPARE(view->model()->rowCount(), 0);
    // A window without a channel is treated like no window at all: the tree stays empty.
    w.info.ChannelPtr = nullptr;
    pane.setVidoWndInfo(&w.info);
    QCOMPARE(view->model()->rowCount(), 0);
}

QTEST_MAIN(TestPlaybackTrees)
#include "tst_playbacktrees.moc"
