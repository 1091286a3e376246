// The export task list's delegate: progress, state texts and icons by state, presses on the
// icons, tool tips and the folder it opens.
#include "ExportListItemDelegate.h"

#include "controls/OpenFolder.h"
#include "logic/ExportModel.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "tests/support/SiteBuilder.h"
#include "tests/trees/TreesTestUtil.h"

#include <QHelpEvent>
#include <QIdentityProxyModel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest>

namespace {
// The three icon slots end at x 414 (345 + 2 * 25 + 20 - 1), so a row of 470 holds them all with
// some background to spare.
constexpr int RowWidth = 470;
constexpr int RowHeight = 40;
const QColor Green(0x2B, 0xC3, 0x6B); // customGreen

// The path is always the fixed folder plus the name, which is why the press tests can expect
// "/exports/day" whatever name is passed.
ExportTaskRecord task(uint32_t start, uint32_t end, uint32_t current, int state,
                      const QString& name = QStringLiteral("front door.mp4"))
{
    ExportTaskRecord t;
    t.name = name;
    t.filePath = QStringLiteral("/exports/day/") + name;
    t.start = start;
    t.end = end;
    t.current = current;
    t.state = state;
    return t;
}

// With top at 0, row coordinates equal image coordinates, so the pixel checks and press positions
// below need no offset.
QStyleOptionViewItem rowOption(int top = 0)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, top, RowWidth, RowHeight);
    return option;
}

QImage paintRow(ExportListItemDelegate& d, const QModelIndex& index)
{
    QImage img(RowWidth, RowHeight, QImage::Format_RGB32);
    // Black goes under the row first, so a pixel the delegate leaves unpainted differs from the
    // dialog background in the later checks, as long as that background is not black itself.
    img.fill(Qt::black);
    QPainter p(&img);
    d.paint(&p, rowOption(), index);
    return img;
}

// Counts exact matches of the bar colour along one pixel line, y 26, over x 0 to 299. A full bar
// gives 300 and half a bar 150. Blended edge pixels do not count.
int barWidth(const QImage& img)
{
    int n = 0;
    for (int x = 0; x < 300; ++x)
        if (QColor(img.pixel(x, 26)) == Green)
            ++n;
    return n;
}

// Slots are 20 wide with a gap of 5: slot 0 covers x 345 to 364, slot 1 370 to 389 and slot 2 395
// to 414.
QRect iconSlot(int slot) { return QRect(345 + 25 * slot, 15, 20, 20); }

// The state text as the delegate would draw it, to compare pixels with.
QImage stateText(const QString& text, const QColor& colour)
{
    QImage img(RowWidth, RowHeight, QImage::Format_RGB32);
    // The text must lie on the same background as in the row, because smoothed glyph edges blend
    // with what is below them and the images are compared exactly.
    img.fill(QColor(qvSkinMgr()->dlgBackgroundColor()));
    QPainter p(&img);
    QFont font(qvSkinMgr()->fontFamily());
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(305, 15, RowWidth, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    // The crop ends at x 342, before the first icon at 345, so icons cannot disturb the
    // comparison. The same rectangle has to be cut from the painted row.
    return img.copy(305, 15, 38, 20);
}

QMouseEvent press(const QPoint& pos)
{
    return QMouseEvent(QEvent::MouseButtonPress, QPointF(pos), QPointF(pos), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
}
} // namespace

// QtTest runs a slot once for each row of its "_data" twin, with init() and cleanup() around every
// run. Presses go straight to editorEvent(), without a view, and are judged by what they leave in
// the model or pass to the opener.
class TestExportDelegate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Site::reset(); }
    // The openers set by the tests capture a local list by reference. Removing them here, which
    // also happens after a failed check, keeps a later press from writing to a list that is gone.
    void cleanup() { QvOpenFolder::setOpener({}); }

    void looks_data()
    {
        // The column type must match both the streamed values and the QFETCH type, hence the "u"
        // suffix on the numbers below.
        QTest::addColumn<uint>("start");
        QTest::addColumn<uint>("end");
        QTest::addColumn<uint>("current");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("bar");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QStringList>("icons");
        const QStringList running {"table_pause.png", "table_delete.png", "table_openfile.png"};
        // (150 - 100) / (200 - 100) is 50%, and half of the 300 pixel bar is 150.
        QTest::newRow("half way") << 100u << 200u << 150u << 0 << 150 << "50%"
                                  << "secondLevelTextColor" << running;
        // The values are unsigned, so 50 - 100 would wrap to a huge number; the expected result is
        // 0%.
        QTest::newRow("behind its start") << 100u << 200u << 50u << 0 << 0 << "0%"
                                          << "secondLevelTextColor" << running;
        // end - start is 0 here, so this row covers the case where a plain percentage would divide
        // by zero.
        QTest::newRow("empty range") << 100u << 100u << 100u << 1 << 0 << "0%"
                                     << "secondLevelTextColor" << running;
        // A position beyond the end counts as 0%, not as a full bar.
        QTest::newRow("past its end") << 100u << 200u << 300u << 1 << 0 << "0%"
                                      << "secondLevelTextColor" << running;
        // Without a start or pause icon the others move up: delete takes slot 0, open takes slot 1
        // and slot 2 stays empty.
        QTest::newRow("done") << 0u << 10u << 10u << 3 << 300 << "100%"
                              << "secondLevelTextColor" << QStringList({"table_delete.png", "table_openfile.png", ""});
        // Half the range is exported, yet a failed task shows no bar, and its text has a colour of
        // its own.
        QTest::newRow("failed") << 0u << 10u << 5u << 4 << 0 << "False"
                                << "tipsColor" << QStringList({"table_start.png", "table_delete.png", ""});
        // Unlike a failed task, a paused one keeps its bar at 5 / 10 * 300 = 150; only the
        // percentage gives way to a word.
        QTest::newRow("paused") << 0u << 10u << 5u << 5 << 150 << "Pause"
                                << "secondLevelTextColor"
                                << QStringList({"table_start.png", "table_delete.png", "table_openfile.png"});
    }
    void looks()
    {
        QFETCH(uint, start);
        QFETCH(uint, end);
        QFETCH(uint, current);
        QFETCH(int, state);
        QFETCH(int, bar);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QFETCH(QStringList, icons);
        ExportModel model;
        model.addTask(task(start, end, current, state));
        ExportListItemDelegate d;
        const QImage img = paintRow(d, model.index(0));
        // One pixel of tolerance allows for rounding at the end of the bar.
        QVERIFY2(qAbs(barWidth(img) - bar) <= 1, qPrintable(QString::number(barWidth(img))));
        QCOMPARE(img.copy(305, 15, 38, 20), stateText(text, QColor(qvSkinMgr()->color(colour))));
        const QColor background(qvSkinMgr()->dlgBackgroundColor());
        for (int i = 0; i < 3; ++i) {
            if (icons.at(i).isEmpty())
                QVERIFY(allOf(img, iconSlot(i), background));
            else
                QVERIFY2(drawnAt(img, iconSlot(i), qvSkinMgr()->getPixmap(QStringLiteral("MainFrameUI"), icons.at(i)),
                                 background),
                         qPrintable(icons.at(i)));
        }
    }

    void rowWithoutTaskGetsItsBackgroundOnly()
    {
        QStandardItemModel other(1, 1);
        ExportListItemDelegate d;
        const QImage img = paintRow(d, other.index(0, 0));
        QVERIFY(allOf(img, QRect(0, 0, RowWidth, RowHeight), QColor(qvSkinMgr()->dlgBackgroundColor())));
        // The expected height is 40 + 25 = 65 with a width of 0, and an invalid index must not
        // matter.
        QCOMPARE(d.sizeHint(rowOption(), QModelIndex()), QSize(0, RowHeight + 25));
    }

    void presses_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QString>("outcome");
        // The press area does not coincide with the drawn icon: y 13 lies above the icon's top at
        // 15 and still counts, while y 33 in the next row is inside the icon and does not.
        QTest::newRow("done: delete") << 3 << QPoint(350, 13) << "deleted";
        QTest::newRow("done: below the press square") << 3 << QPoint(350, 33) << "state 3";
        QTest::newRow("done: open") << 3 << QPoint(375, 20) << "opened /exports/day";
        QTest::newRow("done: slot 2 not shown") << 3 << QPoint(400, 20) << "state 3";
        QTest::newRow("failed: start") << 4 << QPoint(350, 20) << "state 1";
        QTest::newRow("failed: delete") << 4 << QPoint(375, 20) << "deleted";
        QTest::newRow("failed: slot 2 not shown") << 4 << QPoint(400, 20) << "state 4";
        QTest::newRow("paused: start") << 5 << QPoint(350, 20) << "state 1";
        QTest::newRow("running: pause") << 1 << QPoint(350, 20) << "state 5";
        QTest::newRow("running: delete") << 1 << QPoint(375, 20) << "deleted";
        QTest::newRow("running: open") << 1 << QPoint(400, 20) << "opened /exports/day";
        QTest::newRow("outside the icons") << 1 << QPoint(100, 20) << "state 1";
    }
    void presses()
    {
        QFETCH(int, state);
        QFETCH(QPoint, pos);
        QFETCH(QString, outcome);
        ExportModel model;
        model.addTask(task(0, 10, 5, state));
        // Behind a proxy, as a client may sort or filter its list.
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QStringList opened;
        QvOpenFolder::setOpener([&opened](const QString& folder) { opened << folder; });
        ExportListItemDelegate d;
        QMouseEvent e = press(pos);
        // The return value is false even when the press did something, so the outcome has to be
        // read from the opener and the model.
        QVERIFY(!d.editorEvent(&e, &proxy, rowOption(), proxy.index(0, 0)));
        QString seen;
        // The order matters: a deleted task leaves the model empty, so task(0) may be read only
        // after the row count is checked. Joining the folders would also expose a second opening.
        if (!opened.isEmpty())
            seen = QStringLiteral("opened ") + opened.join(QLatin1Char(','));
        else if (model.rowCount() == 0)
            seen = QStringLiteral("deleted");
        else
            seen = QStringLiteral("state %1").arg(model.task(0)->state);
        QCOMPARE(seen, outcome);
    }

    void pressReachesTheRightRowThroughAProxy()
    {
        ExportModel model;
        model.addTask(task(0, 10, 5, 1, QStringLiteral("b.mp4")));
        model.addTask(task(0, 10, 5, 1, QStringLiteral("a.mp4")));
        QSortFilterProxyModel sorted;
        sorted.setSourceModel(&model);
        // Sorting puts "a.mp4" first, so proxy row 0 and model row 0 are different tasks. A
        // delegate that used the proxy row directly would pause "b.mp4".
        sorted.sort(0);
        ExportListItemDelegate d;
        QMouseEvent e = press(QPoint(350, 20));
        d.editorEvent(&e, &sorted, rowOption(), sorted.index(0, 0)); // "a.mp4", model row 1
        QCOMPARE(model.task(1)->state, int(ExportTaskRecord::Paused));
        QCOMPARE(model.task(0)->state, int(ExportTaskRecord::Running));
        // A model that is not the task list is left alone.
        QStandardItemModel other(1, 1);
        // The proxy can be unwrapped here, but what lies below holds no tasks, so the source
        // model's type has to be checked as well.
        QIdentityProxyModel identity;
        identity.setSourceModel(&other);
        QVERIFY(!d.editorEvent(&e, &identity, rowOption(), identity.index(0, 0)));
    }

    void openFolderOfAnyPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("slashes") << "/exports/day/a.mp4"
                                 << "/exports/day";
        QTest::newRow("backslashes") << "C:\\exports\\day\\a.mp4"
                                     << "C:/exports/day";
        QTest::newRow("mixed") << "/exports\\day/a.mp4"
                               << "/exports/day";
    }
    void openFolderOfAnyPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        ExportModel model;
        // State 3 puts the open icon in slot 1, which the press at x 375 hits.
        ExportTaskRecord t = task(0, 10, 10, 3);
        t.filePath = path;
        model.addTask(t);
        QStringList opened;
        QvOpenFolder::setOpener([&opened](const QString& f) { opened << f; });
        ExportListItemDelegate d;
        QMouseEvent e = press(QPoint(375, 20));
        d.editorEvent(&e, &model, rowOption(), model.index(0));
        QCOMPARE(opened.size(), 1);
        // Only the end is compared, so a prefix before the folder is accepted, but a file name or
        // trailing slash left on it is not.
        QVERIFY2(opened.at(0).endsWith(folder), qPrintable(opened.at(0)));
    }

    void toolTips()
    {
        ExportModel model;
        model.addTask(task(0, 10, 5, 1, QStringLiteral("short.mp4")));
        // The run of 40 letters makes the name too wide for its place in the row, which is what
        // calls for a tool tip.
        const QString longName = QStringLiteral("a very long export file name from the entrance camera ")
            + QString(40, 'x') + QStringLiteral(".mp4");
        model.addTask(task(0, 10, 5, 1, longName));
        QListView view;
        view.setModel(&model);
        ExportListItemDelegate d;
        view.show();
        // Clears any tip still showing, so the visibility check below speaks for this call alone.
        QToolTip::hideText();
        QHelpEvent tip(QEvent::ToolTip, QPoint(20, 10), view.viewport()->mapToGlobal(QPoint(20, 10)));
        // Fits: the delegate leaves the tool tip to the base handling (the model gives none here).
        QVERIFY(!d.helpEvent(&tip, &view, rowOption(), model.index(0)));
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(d.helpEvent(&tip, &view, rowOption(), model.index(1)));
        QCOMPARE(QToolTip::text(), longName);
        QToolTip::hideText();
        // Hiding a tool tip can take effect after a short delay, so this polls; otherwise the old
        // tip could fail the check after the next event.
        QTRY_VERIFY(!QToolTip::isVisible());
        // Outside the 300 x 80 area: base handling.
        QHelpEvent outside(QEvent::ToolTip, QPoint(350, 10), view.viewport()->mapToGlobal(QPoint(350, 10)));
        // Same long name as before, so only the position, x 350, can make the difference.
        QVERIFY(!d.helpEvent(&outside, &view, rowOption(), model.index(1)));
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(!d.helpEvent(&tip, &view, rowOption(), QModelIndex()));
    }
};

// Provides the application object that the widgets, fonts and pixmaps here need. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestExportDelegate)
#include "tst_exportdelegate.moc"
