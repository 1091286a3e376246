/*
 * Tests the tree and list models behind the resource panes without any view. Each test builds a
 * small site, fills its own model objects from the client data and then checks rows, roles and
 * lookups. Two links to shared state matter: deleting a view changes the client data itself and is
 * reported by the shared view list model, while check marks belong to the model they were set on.
 * The playback and file models derive parents and states from nodes and segments, so several
 * checks go from child to parent.
 */
#include "logic/CarouseModel.h"
#include "logic/ClientData.h"
#include "logic/PlayBackFileModel.h"
#include "logic/PlayBackVideoModel.h"
#include "logic/QvLogic.h"
#include "logic/ViewGroupModels.h"
#include "tests/support/ResourceSiteBuilder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

class TestResourceModels : public QObject {
    Q_OBJECT
private:
    static constexpr int CheckRole = Qt::UserRole;
    // Turns pairs of start and stop times into segments. The strings carry no zone and so are read
    // as local time, which lets the day expected by a test hold in whatever zone it runs.
    static QList<ZtRecordElementParam> segments(const QList<QPair<QString, QString>>& spans);

private Q_SLOTS:
    void init() { Site::reset(); }

    // Every model keeps Qt's model contract through its refills, edits and removals.
    void modelsPassTheTester();
    void viewListIsFlatAndFiltersLiterally();
    void viewDeletionRemovesTheNodeAndReportsSave();
    void checkMarksFollowChildrenAndSurviveRefill();
    void checkRoleRefusesBadInput();
    void recordFilesGroupByDayWithSegmentPointers();
};

QList<ZtRecordElementParam> TestResourceModels::segments(const QList<QPair<QString, QString>>& spans)
{
    QList<ZtRecordElementParam> out;
    for (const auto& s : spans) {
        ZtRecordElementParam e;
        e.startTime = uint32_t(QDateTime::fromString(s.first, Qt::ISODate).toSecsSinceEpoch());
        e.stopTime = uint32_t(QDateTime::fromString(s.second, Qt::ISODate).toSecsSinceEpoch());
        out.append(e);
    }
    return out;
}

// Attaches the testers while the models are still empty, so that the first fill is checked as well
// as later refills, edits and removals. The testers are declared after the models and therefore go
// first when the test ends.
void TestResourceModels::modelsPassTheTester()
{
    using namespace ResourceSite;
    ClientData* data = qvClientData();
    auto g1 = viewGroup("g1", "Lobby");
    view(g1.get(), "v1", "Front");
    auto v2 = view(g1.get(), "v2", "Back");
    viewGroup("g2", "Empty");
    buildCarousel(3, 4);
    auto dev = playbackDevice("d1", "NVR");
    playbackChannel(dev.get(), "c1", "Cam 1");
    playbackChannel(dev.get(), "c2", "Cam 2", false);

    ViewGroupViewModel views;
    ViewGroupListModel list;
    CarouseModel carousel;
    PlayBackVideoModel playback;
    LocalPlayBackVideoModel local;
    PlayBackFileModel files;
    const auto mode = QAbstractItemModelTester::FailureReportingMode::QtTest;
    QAbstractItemModelTester t1(&views, mode), t2(&list, mode), t3(&carousel, mode), t4(&playback, mode),
        t5(&local, mode), t6(&files, mode);

    views.reSetViewGroupTreeNode(data->GetViewGroupTree());
    // The flag picks the list's form: false gives the views alone as a flat list, true puts them
    // below their groups. Both forms are run, with a filter set and cleared in between.
    list.reSetViewGroupTreeNode(data->GetViewGroupTree(), false);
    list.setFilter("fro");
    list.setFilter(QString());
    list.reSetViewGroupTreeNode(data->GetViewGroupTree(), true);
    carousel.reSetDeviceTreeNode(data->GetCarouselTree());
    playback.reSetDeviceTreeNode(data->GetRemotePlaybackTree());
    local.reSetDeviceTreeNode(data->GetRemotePlaybackTree());
    files.reSetDeviceTreeNode(
        segments({{"2026-03-01T10:00:00", "2026-03-01T10:30:00"}, {"2026-03-02T08:00:00", "2026-03-02T09:00:00"}}));

    QVERIFY(views.setData(views.findByGUID("v1"), "Entrance"));
    QVERIFY(views.del(views.findByGUID(v2->GetNodeGuid())));
    QVERIFY(playback.setData(playback.index(0, 0), 2, CheckRole));
    // Runs after a mark has been set, so the refresh has a checked device to report.
    playback.refreshCheckedState();
    local.setAllUnchecked();
    // A null root and an empty segment list are valid ways to clear a model, and both must leave
    // it with no rows.
    views.reSetViewGroupTreeNode(nullptr);
    files.reSetDeviceTreeNode({});
    QCOMPARE(views.rowCount(), 0);
    QCOMPARE(files.rowCount(), 0);
}

void TestResourceModels::viewListIsFlatAndFiltersLiterally()
{
    using namespace ResourceSite;
    auto g1 = viewGroup("g1", "Lobby");
    view(g1.get(), "v1", "Cam [1]");
    view(g1.get(), "v2", "Cam 1");
    auto g2 = viewGroup("g2", "Yard");
    view(g2.get(), "v3", "Gate");

    ViewGroupListModel list;
    list.reSetViewGroupTreeNode(qvClientData()->GetViewGroupTree(), false);
    // Three views from two groups are numbered straight through, so Gate, alone in the second
    // group, is row 2.
    QCOMPARE(list.rowCount(), 3);
    QCOMPARE(list.rowCount(list.index(0, 0)), 0);
    QCOMPARE(list.index(2, 0).data().toString(), QString("Gate"));

    // Read as a pattern, [1] would match the digit in both camera names and give two rows. Read
    // literally, it matches only the name with brackets.
    list.setFilter("[1]");
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.index(0, 0).data().toString(), QString("Cam [1]"));
    list.setFilter("CAM");
    QCOMPARE(list.rowCount(), 2);
    list.setFilter("*");
    QCOMPARE(list.rowCount(), 0);

    list.setFilter(QString());
    QCOMPARE(list.findByGUID("v3", QModelIndex()).row(), 2);
    QVERIFY(!list.findByGUID("nope", QModelIndex()).isValid());
    // An empty identifier finds nothing, just like an unknown one.
    QVERIFY(!list.findByGUID(QString(), QModelIndex()).isValid());

    // In the grouped form the same view is found below its group, so its parent is row 1, the
    // second group.
    list.reSetViewGroupTreeNode(qvClientData()->GetViewGroupTree(), true);
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.findByGUID("v3", QModelIndex()).parent().row(), 1);
}

void TestResourceModels::viewDeletionRemovesTheNodeAndReportsSave()
{
    using namespace ResourceSite;
    auto g1 = viewGroup("g1", "Lobby");
    view(g1.get(), "v1", "Front");
    view(g1.get(), "v2", "Back");
    ViewGroupViewModel views;
    views.reSetViewGroupTreeNode(qvClientData()->GetViewGroupTree());
    // The spy sits on the shared list model and not on the model that does the deletion, since
    // that is where a saved change is announced.
    QSignalSpy saved(qvViewGroupListModel(), &ViewGroupListModel::dataSaved);

    // Neither refused call may announce a save, which the single signal counted after the real
    // deletion confirms.
    QVERIFY(!views.del(views.index(0, 0))); // a group is not a view
    QVERIFY(!views.del(QModelIndex()));
    QVERIFY(views.del(views.findByGUID("v1")));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(g1->GetChildrenCount(), 1);
    QVERIFY(!qvClientData()->GetTreeNode("v1"));
    QCOMPARE(views.rowCount(views.index(0, 0)), 1);

    // Looked up only after the deletion, because v2 has moved up from row 1 to row 0.
    const QModelIndex back = views.findByGUID("v2");
    QVERIFY(views.setViewLayoutType(ZT_VIEW_LAYOUT_9, ZT_VIEW_LAYOUT_PROPERTY_STANDARD, back));
    QCOMPARE(ViewGroupViewModel::viewLayoutType("v2"), int(ZT_VIEW_LAYOUT_9));
    QVERIFY(!views.setViewLayoutType(ZT_VIEW_LAYOUT_4, ZT_VIEW_LAYOUT_PROPERTY_STANDARD, QModelIndex()));
}

void TestResourceModels::checkMarksFollowChildrenAndSurviveRefill()
{
    using namespace ResourceSite;
    auto group = playbackGroup("grp", "Site");
    auto dev = playbackDevice("d1", "NVR", group.get());
    auto c1 = playbackChannel(dev.get(), "c1", "Cam 1");
    playbackChannel(dev.get(), "c2", "Cam 2");
    PlayBackVideoModel model;
    model.reSetDeviceTreeNode(qvClientData()->GetRemotePlaybackTree());
    const QModelIndex groupIdx = model.index(0, 0);
    const QModelIndex devIdx = model.index(0, 0, groupIdx);
    // Watches for repaints: a change on a channel must be signalled for its ancestors too, since
    // their state is derived from it.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // One of two channels makes the device partly checked, and a partly checked device makes its
    // group partly checked as well. Checking the second channel lifts both to 2.
    QVERIFY(model.setData(model.index(0, 0, devIdx), 2, CheckRole));
    QCOMPARE(model.index(0, 0, devIdx).data(CheckRole).toInt(), 2);
    QCOMPARE(devIdx.data(CheckRole).toInt(), 1);
    QCOMPARE(groupIdx.data(CheckRole).toInt(), 1);
    bool groupRepainted = false;
    for (const auto& args : changed)
        groupRepainted = groupRepainted || args.at(0).toModelIndex() == groupIdx;
    QVERIFY(groupRepainted);

    QVERIFY(model.setData(model.index(1, 0, devIdx), 2, CheckRole));
    QCOMPARE(groupIdx.data(CheckRole).toInt(), 2);
    // Group and device are checked too, but only the two channels at the bottom of the tree count
    // as checked nodes.
    QCOMPARE(model.checkedNodes().size(), 2);

    // Marks are the channels': a refill keeps them.
    model.reSetDeviceTreeNode(qvClientData()->GetRemotePlaybackTree());
    // The refill makes the earlier indexes unusable, so the group's index is fetched again.
    QCOMPARE(model.index(0, 0).data(CheckRole).toInt(), 2);

    // Writing to the group passes the state down to the channels, which is why one call empties
    // the list of checked nodes.
    QVERIFY(model.setData(model.index(0, 0), 0, CheckRole));
    QVERIFY(model.checkedNodes().isEmpty());
    QVERIFY(model.setData(model.index(0, 0), 2, CheckRole));
    model.setAllUnchecked();
    QCOMPARE(model.index(0, 0).data(CheckRole).toInt(), 0);
    QVERIFY(model.checkedNodes().isEmpty());

    // The local model keeps its own marks.
    LocalPlayBackVideoModel local;
    local.reSetDeviceTreeNode(qvClientData()->GetRemotePlaybackTree());
    QVERIFY(model.setData(model.index(0, 0), 2, CheckRole));
    QCOMPARE(local.index(0, 0).data(CheckRole).toInt(), 0);
    // The checked nodes come in tree order, so the first channel leads.
    QCOMPARE(model.checkedNodes().first(), c1.get());
}

void TestResourceModels::checkRoleRefusesBadInput()
{
    auto dev = ResourceSite::playbackDevice("d1", "NVR");
    PlayBackVideoModel model;
    model.reSetDeviceTreeNode(qvClientData()->GetRemotePlaybackTree());
    QVERIFY(!model.setData(QModelIndex(), 2, CheckRole));
    // Partly checked is a state worked out from the children and cannot be written. Numbers
    // outside the range and text that is no number are refused in the same way, and the state
    // stays 0.
    QVERIFY(!model.setData(model.index(0, 0), 1, CheckRole));
    QVERIFY(!model.setData(model.index(0, 0), 7, CheckRole));
    QVERIFY(!model.setData(model.index(0, 0), "x", CheckRole));
    QCOMPARE(model.index(0, 0).data(CheckRole).toInt(), 0);
    // A device without channels is its own leaf.
    QVERIFY(model.setData(model.index(0, 0), 2, CheckRole));
    QCOMPARE(model.checkedNodes().first(), dev.get());
    model.reSetDeviceTreeNode(nullptr);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.index(0, 0).isValid());
}

void TestResourceModels::recordFilesGroupByDayWithSegmentPointers()
{
    PlayBackFileModel files;
    // The segments are passed out of order and as a temporary list. The model must therefore sort
    // the days itself and keep its own hold on the data that the pointers below lead to.
    files.reSetDeviceTreeNode(segments({{"2026-03-02T08:00:00", "2026-03-02T09:00:00"},
                                        {"2026-03-01T10:00:00", "2026-03-01T10:30:00"},
                                        {"2026-03-01T12:00:00", "2026-03-01T12:05:00"}}));
    QCOMPARE(files.rowCount(), 2);
    const QModelIndex day1 = files.index(0, 0);
    QCOMPARE(day1.data().toString(), QString("2026-03-01"));
    // A null pointer is what sets a day row apart from a segment row, whose index carries the
    // segment's address.
    QCOMPARE(day1.internalPointer(), nullptr);
    QCOMPARE(files.rowCount(day1), 2);
    // Row 1 of the first day is the recording that starts at 12:00, after the one at 10:00.
    const QModelIndex seg = files.index(1, 0, day1);
    const ZtRecordElementParam* e = files.segmentOf(seg);
    QVERIFY(e);
    QCOMPARE(static_cast<void*>(seg.internalPointer()), static_cast<const void*>(e));
    QCOMPARE(QDateTime::fromSecsSinceEpoch(e->startTime), QDateTime::fromString("2026-03-01T12:00:00", Qt::ISODate));
    QCOMPARE(files.parent(seg), day1);
    // The segment of 2 March came first in the input, yet its parent must be day row 1, so the
    // parent follows the sorted days and not the input order.
    QCOMPARE(files.parent(files.index(0, 0, files.index(1, 0))).row(), 1);
    QVERIFY(!files.index(2, 0, day1).isValid());
    // Segments are leaves, so an index below one is invalid even for row 0.
    QVERIFY(!files.index(0, 0, seg).isValid());
}

QTEST_MAIN(TestResourceModels)
#include "tst_resourcemodels.moc"
