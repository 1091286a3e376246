// The stand-in's live device list and export task list, as item models.
#include "logic/ClientData.h"
#include "logic/ExportModel.h"
#include "logic/QvLogic.h"
#include "logic/VideoModel.h"
#include "tests/support/SiteBuilder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

// Builds small device trees and export task lists, then checks how the two item models present and
// change them. The tree cases create nodes through Site, hand the preview tree to a VideoModel and
// compare rows, texts and internal pointers with those nodes. The site is shared state, so it is
// reset before each test. The export case fills its model with addTask and then drives it by row
// number. Two cases keep a QAbstractItemModelTester attached, so a row change announced wrongly
// fails them too.
class TestLiveModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Site::reset(); }

    void videoModelListsTheTreeInOrder()
    {
        auto group = Site::group(QStringLiteral("G-1"), QStringLiteral("Lobby"));
        auto dev = Site::device(QStringLiteral("D-1"), QStringLiteral("NVR"), 102, group.get());
        auto ch1 = Site::channel(dev.get(), QStringLiteral("D-1-1"), QStringLiteral("Door"), 1);
        auto ch2 = Site::channel(dev.get(), QStringLiteral("D-1-2"), QStringLiteral("Hall"), 2);
        // Set before the model is filled; this one offline channel turns the device's count into
        // 1/2.
        ch2->m_nOnline = 0;
        Site::liveSite(2, 3);

        VideoModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
        // The first four rows are the group, the device and its two channels; the site adds two
        // devices with three channels each, 2 * (1 + 3), so 12 rows.
        QCOMPARE(model.rowCount(), 4 + 2 * 4);
        QCOMPARE(model.index(0, 0).internalPointer(), group.get());
        QCOMPARE(model.index(2, 0).internalPointer(), ch1.get());
        // Devices and groups carry their online counts; the edit text is the bare name.
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("NVR(1/2)"));
        QCOMPARE(model.index(1, 0).data(Qt::EditRole).toString(), QStringLiteral("NVR"));
        QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("Hall"));

        QCOMPARE(model.findByGUID(QStringLiteral("D-1-2"), false).row(), 3);
        QCOMPARE(model.findByGUID(QStringLiteral("DEV-2-3"), false).internalPointer(),
                 qvClientData()->GetTreeNode(QStringLiteral("DEV-2-3")).get());
        QVERIFY(!model.findByGUID(QStringLiteral("nope"), false).isValid());

        model.reSetDeviceTreeNode(nullptr);
        QCOMPARE(model.rowCount(), 0);
    }

    void videoModelRenames()
    {
        auto dev = Site::device(QStringLiteral("D-1"), QStringLiteral("NVR"));
        VideoModel model;
        model.reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("Gate NVR")));
        QCOMPARE(dev->GetNodeName(), QStringLiteral("Gate NVR"));
        QCOMPARE(dev->GetNodeParam().strName, QStringLiteral("Gate NVR"));
        QCOMPARE(changed.count(), 1);
        // An empty name is refused and the node keeps its name.
        QVERIFY(!model.setData(model.index(0, 0), QString()));
        // setData defaults to the edit role, so the calls above rename; any other role must be
        // refused even with a usable name.
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), Qt::DisplayRole));
        QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x")));
        QCOMPARE(dev->GetNodeName(), QStringLiteral("Gate NVR"));
    }

    void exportModelRunsTheCommands()
    {
        ExportModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < 3; ++i) {
            ExportTaskRecord t;
            t.name = QStringLiteral("task %1").arg(i);
            model.addTask(t);
        }
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(1).internalPointer(), model.task(1));
        QCOMPARE(model.index(1).data().toString(), QStringLiteral("task 1"));

        model.startDownload(1);
        QCOMPARE(model.task(1)->state, int(ExportTaskRecord::Running));
        model.pauseDownload(1);
        QCOMPARE(model.task(1)->state, int(ExportTaskRecord::Paused));
        // Removing row 0 moves the paused task from row 1 to row 0, so a row number held across a
        // delete names another task.
        model.deleteTask(0);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.task(0)->name, QStringLiteral("task 1"));

        // Rows out of range change nothing.
        model.startDownload(7);
        // With two rows left, -1 and 2 are the nearest numbers outside the valid range.
        model.pauseDownload(-1);
        model.deleteTask(2);
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(!model.task(2));
    }
};

QTEST_MAIN(TestLiveModels)
#include "tst_livemodels.moc"
