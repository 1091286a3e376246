// The whole PTZ window bound to its controller, against the recording device fake.
#include "tests/ptz/PtzTestUtil.h"
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/ImageInk.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScaleFactor.h"
#include "tests/support/SiteBuilder.h"

#include "ptz/VPtzCtrlMgr.h"
#include "ptz/VPtzCtrlUI.h"
#include "ptz/VPtzTable.h"
#include "ptz/VPtzWidgets.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>
#include <memory>

namespace {

// Fills only the id, the set flag and the name; every other field keeps the default of the type.
// An empty name matters to the tests: preset 2 without one is then expected to read "Preset2" in
// the window.
PtzPresetPoint point(int id, bool set, const std::string& name = std::string())
{
    PtzPresetPoint p;
    p.id = id;
    p.enabled = set ? 1 : 0;
    p.name = name;
    return p;
}

// Gives 0 for the select-video page, 1 for loading, 2 for the PTZ page and -1 when none of them
// shows. isVisibleTo(ui) asks about visibility relative to the window, so the answer also holds
// for a window that was never shown. All three object names must exist up to the shown page, as
// the lookup is dereferenced unchecked.
int shownPage(QWidget* ui)
{
    const char* names[] = {"selectVideo", "ptzLoading", "ptzPage"};
    for (int i = 0; i < 3; ++i)
        if (ui->findChild<QWidget*>(QLatin1String(names[i]))->isVisibleTo(ui))
            return i;
    return -1;
}

// Reads one text per row: column 1 for presetTable, column 0 for any other table. The QByteArray
// makes the comparison go by content; two bare char pointers would be compared by address.
QStringList tableNames(QWidget* ui, const char* table)
{
    auto* t = ui->findChild<QTableView*>(QLatin1String(table));
    QStringList out;
    for (int r = 0; r < t->model()->rowCount(); ++r)
        out << t->model()->index(r, table == QByteArray("presetTable") ? 1 : 0).data().toString();
    return out;
}

} // namespace

// Runs the real window and controller against a fake device that records each call. init() builds
// the fake, one device with one channel and its presets; a test then normally calls makeWindow()
// and loadAndWait(), acts on the widgets and compares the recorded calls. Tests that look at the
// window alone create their own VPtzCtrlUI and need no controller.
class TestPtzWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeDeviceApi> m_api;
    // Built on a raw pointer to m_api, so it has to go first. Declaring it after m_api gives that
    // order on plain destruction too.
    std::unique_ptr<FakeClientSdk> m_sdk;
    std::unique_ptr<VPtzCtrlMgr> m_mgr;
    std::unique_ptr<VPtzCtrlUI> m_ui;
    // The controller is handed a pointer to this object's info, so it stays alive while m_mgr
    // exists; init() replaces it only after cleanup() has dropped the controller.
    std::unique_ptr<VideoWindow> m_window;

    // Binds the two halves before anything is loaded, so that the first answers of the device
    // already find the window connected. Fails no test by itself: without a load() the window
    // simply has no camera.
    void makeWindow()
    {
        m_mgr = std::make_unique<VPtzCtrlMgr>();
        m_ui = std::make_unique<VPtzCtrlUI>();
        VPtzCtrlUI* ui = m_ui.get();
        VPtzCtrlMgr* mgr = m_mgr.get();
        bindPtzCtrlMgrAndUi(ui, mgr);
        m_ui->resize(270, 700);
        m_ui->show();
    }

    // What the side bar does for a PTZ-capable video window; waits for the PTZ page.
    bool loadAndWait(VideoWindow* w)
    {
        // load() only starts the work and returns, and setPage(true) brings up the loading page.
        // The PTZ page follows when the answers arrive while qWaitFor turns the event loop; after
        // 5 s without it the result is false.
        m_mgr->load(&w->info);
        m_ui->setPage(true);
        return QTest::qWaitFor([&] { return shownPage(m_ui.get()) == 2; }, 5000);
    }

    // Picks the recorded PtzControl calls whose isPress is 0. One-shot commands such as one-key
    // focus and lens init also carry 0, so a test that counts stops here must not click those.
    QList<FakeDeviceApi::Call> releases() const
    {
        QList<FakeDeviceApi::Call> out;
        for (const auto& c : m_api->calls(QStringLiteral("PtzControl")))
            if (!c.cmd.isPress)
                out << c;
        return out;
    }

    QPushButton* button(const char* name) const { return m_ui->findChild<QPushButton*>(QLatin1String(name)); }
    // The lens rows reuse the same child names, for example "plus" in both focusRow and zoomRow,
    // so the row has to be found first. A search from the window would return whichever comes
    // first.
    QPushButton* lensButton(const char* row, const char* side) const
    {
        return m_ui->findChild<QWidget*>(QLatin1String(row))->findChild<QPushButton*>(QLatin1String(side));
    }

private Q_SLOTS:
    // Done once before any test, because Qt needs custom argument types registered before they can
    // cross threads in queued signals.
    void initTestCase() { registerPtzMetaTypes(); }
    void init()
    {
        // Site is reached through static calls, so its devices would otherwise carry over from one
        // test to the next.
        Site::reset();
        m_api = std::make_unique<FakeDeviceApi>();
        m_sdk = std::make_unique<FakeClientSdk>(m_api.get());
        auto dev = Site::device(QStringLiteral("dev-1"), QStringLiteral("Dome"), 201);
        Site::channel(dev.get(), QStringLiteral("ch-1"), QStringLiteral("Gate"), 3);
        // One preset that is set and named, one that is unset and unnamed, and id 33, which the
        // window shows under a fixed text. Together they cover the three ways a name is chosen.
        m_api->setPresetInfo("dev-1", 3, PtzCapability {0, 1, 1, 1, 1}, 0,
                             {point(1, true, "Door"), point(2, false), point(33, false)});
        // Differs from the 5 that an unloaded slider shows, so a 7 in the window or in a command
        // must have come from the device.
        m_api->setSpeed(7);
        m_window = std::make_unique<VideoWindow>(QStringLiteral("ch-1"), QStringLiteral("dev-1"), 3);
    }
    // The order matters. The window goes while the controller still exists, then the controller,
    // and the fakes last, because a loader thread may still be inside a delayed call to them.
    void cleanup()
    {
        m_ui.reset();
        m_mgr.reset();
        // Some tests delay the device by up to 2 s, so the wait for the threads is generous at 10
        // s.
        QTRY_VERIFY_WITH_TIMEOUT(m_api->workerThreadsGone(), 10000);
        m_sdk.reset();
        m_api.reset();
    }

    // Drives the pages by hand, with no controller: setPage(true) gets only as far as loading, and
    // it takes refreshCompleted() to reach the PTZ page. setPage(false) returns to the select page
    // from there.
    void freshWindowPages()
    {
        VPtzCtrlUI ui;
        QCOMPARE(ui.objectName(), QStringLiteral("VPtzCtrlUI"));
        QCOMPARE(shownPage(&ui), 0);
        QVERIFY(ui.findChild<QWidget*>(QStringLiteral("ptzTabArea"))->isHidden());
        QCOMPARE(ui.findChild<QLabel*>(QStringLiteral("selectVideo"))->text(), QStringLiteral("Please select a video"));
        ui.setPage(true);
        QCOMPARE(shownPage(&ui), 1);
        ui.refreshCompleted();
        QCOMPARE(shownPage(&ui), 2);
        ui.setPage(false);
        QCOMPARE(shownPage(&ui), 0);
        // The function buttons before any load.
        QVERIFY(ui.findChild<QPushButton*>(QStringLiteral("humanTrack"))->isEnabled());
        QVERIFY(!ui.findChild<QPushButton*>(QStringLiteral("humanTrack"))->isChecked());
        QVERIFY(!ui.findChild<QPushButton*>(QStringLiteral("oneKeyFocus"))->isEnabled());
        QVERIFY(!ui.findChild<QPushButton*>(QStringLiteral("lensInit"))->isEnabled());
        QVERIFY(!ui.findChild<QWidget*>(QStringLiteral("irisRow"))->isEnabled());
        QCOMPARE(ui.findChild<VPtzSlider*>()->value(), 5);
    }

    void loadFillsWindow()
    {
        makeWindow();
        QVERIFY(loadAndWait(m_window.get()));
        // A set preset shows its own name and an unnamed one "Preset" plus its id. The text for id
        // 33 ends in a space, which is part of the expected string.
        QCOMPARE(tableNames(m_ui.get(), "presetTable"),
                 (QStringList {"Door", "Preset2", "Rotate 180 degrees horizontally "}));
        QCOMPARE(tableNames(m_ui.get(), "cruiseTable").size(), 8);
        auto* slider = m_ui->findChild<QSlider*>(QStringLiteral("speedSlider"));
        QCOMPARE(slider->value(), 7);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 10);
        // The new speed travels back to the device once.
        const auto speeds = m_api->calls(QStringLiteral("SetPtzSpeed"));
        QCOMPARE(speeds.size(), 1);
        QCOMPARE(speeds[0].value, 7);
        QVERIFY(button("oneKeyFocus")->isEnabled());
        QVERIFY(button("lensInit")->isEnabled());
        QVERIFY(m_ui->findChild<QWidget*>(QStringLiteral("irisRow"))->isEnabled());
    }

    void noCapabilities()
    {
        // Replaces the answer prepared by init(); it must happen before the load, which is when
        // the window's data is fetched.
        m_api->setPresetInfo("dev-1", 3, PtzCapability {}, 0, {});
        makeWindow();
        QVERIFY(loadAndWait(m_window.get()));
        QVERIFY(!button("humanTrack")->isEnabled());
        QVERIFY(!button("oneKeyFocus")->isEnabled());
        QVERIFY(!button("lensInit")->isEnabled());
        QVERIFY(!m_ui->findChild<QWidget*>(QStringLiteral("irisRow"))->isEnabled());
        QVERIFY(tableNames(m_ui.get(), "presetTable").isEmpty());
    }

    void padAndLensReachDevice()
    {
        makeWindow();
        QVERIFY(loadAndWait(m_window.get()));
        // Moves the slider away from the loaded 7, so the 4 expected below can only come from the
        // slider. The calls made up to here are cleared afterwards.
        m_ui->findChild<VPtzSlider*>()->setValue(4);
        m_api->clearCalls();
        // A click is a press and a release. The pad and the focus button therefore send two
        // commands each, the last two buttons one each: 2 + 2 + 1 + 1 = 6.
        QTest::mouseClick(button("direction8"), Qt::LeftButton);
        QTest::mouseClick(lensButton("focusRow", "plus"), Qt::LeftButton);
        QTest::mouseClick(button("oneKeyFocus"), Qt::LeftButton);
        QTest::mouseClick(button("lensInit"), Qt::LeftButton);
        const auto calls = m_api->calls(QStringLiteral("PtzControl"));
        QCOMPARE(calls.size(), 6);
        // The first row reads: command 0, direction 8, not add, pressed, speed 4; the second is
        // the same with press 0. The one-shot commands 5 and 6 carry zeros everywhere else, the
        // speed included.
        const int expected[6][5] = {{0, 8, 0, 1, 4}, {0, 8, 0, 0, 4}, {2, 0, 1, 1, 4}, {2, 0, 1, 0, 4},
                                    {5, 0, 0, 0, 0}, {6, 0, 0, 0, 0}}; // command, direction, add, press, speed
        for (int i = 0; i < 6; ++i) {
            const PtzControlCmd& c = calls[i].cmd;
            QCOMPARE((QList<int> {c.command, c.direction, c.isAdd, c.isPress, c.speed}),
                     (QList<int> {expected[i][0], expected[i][1], expected[i][2], expected[i][3], expected[i][4]}));
            QCOMPARE(c.channel, 3);
            QCOMPARE(calls[i].devId, std::string("dev-1"));
        }
    }

    void trackingToggle()
    {
        makeWindow();
        QVERIFY(loadAndWait(m_window.get()));
        m_api->clearCalls();
        QPushButton* track = button("humanTrack");
        QTest::mouseClick(track, Qt::LeftButton);
        QVERIFY(track->isChecked());
        auto calls = m_api->calls(QStringLiteral("PtzControl"));
        QCOMPARE(calls.size(), 1);
        // For command 4 isPress does not mean a held button but the new state: 1 switches tracking
        // on, 0 switches it off.
        QCOMPARE(calls[0].cmd.command, 4);
        QCOMPARE(calls[0].cmd.isPress, 1);
        QCOMPARE(calls[0].cmd.speed, 7);
        // The controller reports tracking as off, and the button must follow. The next click then
        // sends 1 again; had the button stayed checked, it would have sent 0.
        Q_EMIT m_mgr->refreshHumanTrack(false);
        QVERIFY(!track->isChecked());
        QTest::mouseClick(track, Qt::LeftButton);
        QCOMPARE(m_api->calls(QStringLiteral("PtzControl")).last().cmd.isPress, 1);
        QTest::mouseClick(track, Qt::LeftButton);
        QCOMPARE(m_api->calls(QStringLiteral("PtzControl")).last().cmd.isPress, 0);
        QVERIFY(!track->isChecked());
    }

    // Set shows the loading page before the controller's refresh, and the PTZ page after it.
    void presetSetPassesThroughLoading()
    {
        makeWindow();
        QVERIFY(loadAndWait(m_window.get()));
        // Changes what the device will answer next. "Yard" can then reach the table only if the
        // presets are read again after Set, not from anything the window knew before.
        m_api->setPresetInfo("dev-1", 3, PtzCapability {0, 1, 1, 1, 1}, 0,
                             {point(1, true, "Door"), point(2, true, "Yard"), point(33, false)});
        QList<int> pagesAtRefresh;
        // Notes which page is up at the moment the signal fires. It is connected after the first
        // load, so that load's refresh is not in the list.
        connect(m_mgr.get(), &VPtzCtrlMgr::refreshPresetList, this, [&] { pagesAtRefresh << shownPage(m_ui.get()); });
        auto* table = m_ui->findChild<QTableView*>(QStringLiteral("presetTable"));
        // Row 1 is preset 2, and column 2 holds the widget with the row's buttons.
        QWidget* row = table->indexWidget(table->model()->index(1, 2));
        const auto buttons = row->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1); // unset: Set only
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        // Checked straight after the click with no wait, so the command, the new reading and both
        // page changes have to finish within the click.
        QCOMPARE(pagesAtRefresh, QList<int> {1});
        QCOMPARE(shownPage(m_ui.get()), 2);
        QCOMPARE(tableNames(m_ui.get(), "presetTable"),
                 (QStringList {"Door", "Yard", "Rotate 180 degrees horizontally "}));
        const auto set = m_api->calls(QStringLiteral("SetPtzPreset"));
        QCOMPARE(set.size(), 1);
        QCOMPARE(set[0].point.id, 2);
        QCOMPARE(set[0].point.speed, 7);

        // Del answered Yes goes the same way; No sends nothing.
        BoxAnswer box;
        // The answer is arranged before the click because the question comes up during the click
        // itself.
        answerNextBox(QvMessageBox::No, &box);
        // Button 2 is Del. The row widget is looked up again from the table each time instead of
        // being kept across a refresh.
        QTest::mouseClick(table->indexWidget(table->model()->index(0, 2))->findChildren<QPushButton*>().at(2),
                          Qt::LeftButton);
        QCOMPARE(m_api->count(QStringLiteral("ClearPtzPreset")), 0);
        answerNextBox(QvMessageBox::Yes, &box);
        QTest::mouseClick(table->indexWidget(table->model()->index(0, 2))->findChildren<QPushButton*>().at(2),
                          Qt::LeftButton);
        QCOMPARE(m_api->count(QStringLiteral("ClearPtzPreset")), 1);
        // One entry from Set and one from Del answered Yes; the No added none.
        QCOMPARE(pagesAtRefresh, (QList<int> {1, 1}));
        QCOMPARE(shownPage(m_ui.get()), 2);
    }

    void cruiseThroughWindow()
    {
        makeWindow();
        QVERIFY(loadAndWait(m_window.get()));
        PtzCruiseRoute route;
        // Routes count from 1 and table rows from 0, so route 2 is edited through row 1 below.
        route.index = 2;
        PtzPresetPoint p = point(2, true);
        p.dwell = 30;
        route.points = {p};
        m_api->setCruise(2, route);
        auto* cruises = m_ui->findChild<QTableView*>(QStringLiteral("cruiseTable"));
        QTest::mouseClick(cruises->indexWidget(cruises->model()->index(1, 1))->findChildren<QPushButton*>().at(1),
                          Qt::LeftButton);
        // The list's value(0) gives a default-made call when nothing was recorded, so a missing
        // call fails the comparison instead of reading past the end. The second value is the
        // recorded argument.
        QCOMPARE(m_api->calls(QStringLiteral("GetPtzCruise")).value(0).value, 2);
        auto* points = m_ui->findChild<QTableView*>(QStringLiteral("pointTable"));
        QCOMPARE(points->model()->rowCount(), 1);
        QCOMPARE(points->model()->index(0, 0).data().toString(), QStringLiteral("Preset2"));
        QTest::mouseClick(m_ui->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        const auto saved = m_api->calls(QStringLiteral("SetPtzCruise"));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved[0].route.index, 2);
        QCOMPARE(saved[0].route.points.front().dwell, 30);
        // The test gives the point no speed. The dwell of 30 comes back as it was, while the speed
        // expected is the 7 reported by the device.
        QCOMPARE(saved[0].route.points.front().speed, 7);
        QTest::mouseClick(m_ui->findChild<QPushButton*>(QStringLiteral("stopCruise")), Qt::LeftButton);
        QCOMPARE(m_api->calls(QStringLiteral("StopPtzCruise")).value(0).value, 1);
    }

    void foldAndHide()
    {
        makeWindow();
        QSignalSpy expand(m_ui.get(), &VPtzCtrlUI::expandWnd);
        QWidget* tabs = m_ui->findChild<QWidget*>(QStringLiteral("ptzTabArea"));
        QPushButton* fold = button("ptzFold");
        // Both pictures are brought to the same pixel format, since images in different formats do
        // not compare equal even when they look the same.
        const auto picture = [](const char* f) {
            return qvSkinMgr()
                ->getPixmap(QStringLiteral("CommonUI"), QLatin1String(f))
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        };
        const auto icon
            = [fold] { return fold->icon().pixmap(fold->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32); };
        QCOMPARE(icon(), picture("ptz_unfold.png"));
        m_ui->refreshCompleted();
        QTest::mouseClick(fold, Qt::LeftButton);
        QVERIFY(tabs->isVisible());
        QCOMPARE(icon(), picture("ptz_fold.png"));
        // Hiding an unfolded window also folds it: the tab area closes, the icon turns back and
        // expandWnd(false) goes out.
        m_ui->hide();
        QVERIFY(tabs->isHidden());
        QCOMPARE(icon(), picture("ptz_unfold.png"));
        QCOMPARE(expand.count(), 2);
        QCOMPARE(expand.at(0).at(0).toBool(), true);
        QCOMPARE(expand.at(1).at(0).toBool(), false);
        m_ui->show();
        m_ui->hide(); // folded: nothing more
        // Still the two signals from before, true for unfolding and false for the hide.
        QCOMPARE(expand.count(), 2);

        m_ui->show();
        QSignalSpy closed(m_ui.get(), &VPtzCtrlUI::setCloseWndPtz);
        QTest::mouseClick(button("ptzClose"), Qt::LeftButton);
        QVERIFY(m_ui->isHidden());
        QCOMPARE(closed.count(), 1);
    }

    void tabTitles()
    {
        TextTranslator tr;
        tr.add("VPtzPage", "Preset", QStringLiteral("Voreinstellung"));
        tr.add("VPtzPage", "Cruise route", QStringLiteral("TRANSLATED"));
        tr.add("VPtzCtrlUI", "Please select a video", QStringLiteral("TRANSLATED"));
        // Installed only while the window is built, so the titles checked below are those taken in
        // the constructor.
        QCoreApplication::installTranslator(&tr);
        VPtzCtrlUI ui;
        QCoreApplication::removeTranslator(&tr);
        auto* tabs = ui.findChild<QTabWidget*>(QStringLiteral("ptzTabs"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Voreinstellung"));
        QCOMPARE(tabs->tabToolTip(0), QStringLiteral("Voreinstellung"));
        // The translator does offer a text for this title and for the select page, yet both are
        // expected in English. Only the first tab title is translated.
        QCOMPARE(tabs->tabText(1), QStringLiteral("Cruise route"));
        QCOMPARE(tabs->tabToolTip(1), QStringLiteral("Cruise route"));
        QCOMPARE(ui.findChild<QLabel*>(QStringLiteral("selectVideo"))->text(), QStringLiteral("Please select a video"));

        LogCapture log;
        ui.findChild<VPtzPage*>()->showToolTip(QModelIndex());
        QVERIFY(log.hasLine(QStringLiteral("Invalid index")));
    }

    // The unfolded window as wide as the design at the factor: the "Preset" and "Cruise route"
    // headers are 130 x 32 design pixels side by side, inside the tab area's margins, and each
    // title is drawn inside its own header, centred in it.
    void tabHeadersScale_data() { addScaleFactorRows(); }
    void tabHeadersScale()
    {
        QFETCH(double, factor);
        // Sets the factor before the window is built and puts the old one back on leaving, also
        // when a check fails and returns early.
        const ScaleFactorScope restore(factor);
        // Scales position and size. At a factor of 1.5 the second header, (130, 0) with 130 x 32,
        // becomes (195, 0) with 195 x 48.
        const auto atFactor = [factor](const QRect& r) { return QRect(r.topLeft() * factor, r.size() * factor); };
        VPtzCtrlUI ui;
        // Two headers of 130 and two margins of 8 need 276 design pixels, which fit into 290.
        ui.resize(QvLogic::scaled(290), QvLogic::scaled(700));
        ui.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ui));
        ui.refreshCompleted();
        QTest::mouseClick(ui.findChild<QPushButton*>(QStringLiteral("ptzFold")), Qt::LeftButton);
        auto* area = ui.findChild<QWidget*>(QStringLiteral("ptzTabArea"));
        auto* tabs = ui.findChild<QTabWidget*>(QStringLiteral("ptzTabs"));
        // The tab bar has its final width only once the layout has run, so the geometry is not
        // read before that.
        QTRY_VERIFY(area->isVisible() && tabs->tabBar()->width() > 0);
        const QStringList faults = LayoutFaults::of(area);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        const int margin = QvLogic::scaled(8);
        QCOMPARE(tabs->geometry(), QRect(margin, 0, area->width() - 2 * margin, area->height() - QvLogic::scaled(16)));

        QTabBar* bar = tabs->tabBar();
        const QImage headers = bar->grab().toImage();
        for (int i = 0; i < 2; ++i) {
            const QRect header = bar->tabRect(i);
            QCOMPARE(header, atFactor(QRect(130 * i, 0, 130, 32)));
            // Inside the rounded corners everything that is not the header's own colour is its title.
            const int corner = QvLogic::scaled(4) + 1;
            const QRect inner = header.adjusted(corner, corner, -corner, -corner);
            const QImage title = headers.copy(inner);
            // The pixel at the left edge, half way down, gives the header's own colour. The bounds
            // found are relative to the cut-out and are moved back to the bar's coordinates to
            // compare with the header.
            const QRect ink = inkBounds(title, title.pixel(0, title.height() / 2)).translated(inner.topLeft());
            QVERIFY2(!ink.isEmpty() && inner.contains(ink), qPrintable(bar->tabText(i)));
            // Two pixels of play for glyph shapes and rounding.
            QVERIFY(qAbs(ink.center().x() - header.center().x()) <= 2);
            QVERIFY(qAbs(ink.center().y() - header.center().y()) <= 2);
        }
    }

    // The speed slider's filled part shows against the window it lies on, and against the part
    // still open.
    void speedFillShows()
    {
        VPtzCtrlUI ui;
        ui.resize(290, 700);
        ui.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ui));
        ui.refreshCompleted();
        auto* slider = ui.findChild<QSlider*>(QStringLiteral("speedSlider"));
        // 6 on a scale of 0 to 10 puts the handle a little past the middle, so the sample at one
        // eighth of the width lies in the filled part and the one at seven eighths in the open
        // part.
        slider->setValue(6);
        // Grabs the whole window, not the slider alone, so that the real background is in the
        // picture; the slider's place is mapped to window coordinates for that reason.
        const QImage window = ui.grab().toImage();
        const QRect groove(slider->mapTo(&ui, QPoint()), slider->size());
        const QColor filled = window.pixelColor(groove.left() + groove.width() / 8, groove.center().y());
        const QColor open = window.pixelColor(groove.right() - groove.width() / 8, groove.center().y());
        const QColor behind = window.pixelColor(groove.left() + groove.width() / 8, groove.top());
        // The largest difference in any one channel: (10, 20, 30) against (10, 90, 50) gives 70,
        // which passes the limit of 64.
        const auto apart = [](const QColor& a, const QColor& b) {
            return qMax(qMax(qAbs(a.red() - b.red()), qAbs(a.green() - b.green())), qAbs(a.blue() - b.blue()));
        };
        QCOMPARE(filled, QColor(qvSkinMgr()->volumeAddLabel()));
        QVERIFY2(apart(filled, behind) >= 64, qPrintable(filled.name() + QStringLiteral(" on ") + behind.name()));
        QVERIFY2(apart(filled, open) >= 64, qPrintable(filled.name() + QStringLiteral(" beside ") + open.name()));
    }

    // Held buttons that the user can no longer release: one stop each, to the camera that moved.
    void heldButtonsReleased_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("zoom"); // the held button: zoom+ or the pad's up arrow
        // Eight ways to lose the release times two buttons makes 16 rows. "controller" has no
        // branch of its own in the test and is handled by the final else.
        for (const char* how : {"hide", "loading", "select", "destroy", "load", "controller", "off", "popup"}) {
            QTest::addRow("%s, pad", how) << QString::fromLatin1(how) << false;
            QTest::addRow("%s, zoom", how) << QString::fromLatin1(how) << true;
        }
    }
    void heldButtonsReleased()
    {
        QFETCH(QString, how);
        QFETCH(bool, zoom);
        auto other = Site::device(QStringLiteral("dev-2"), QStringLiteral("Other"), 102);
        Site::channel(other.get(), QStringLiteral("ch-2"), QStringLiteral("Yard"), 1);
        VideoWindow second(QStringLiteral("ch-2"), QStringLiteral("dev-2"), 1);
        makeWindow();
        QVERIFY(loadAndWait(m_window.get()));
        m_api->clearCalls();
        QPushButton* held = zoom ? lensButton("zoomRow", "plus") : button("direction8");
        // Pressed and not released, so the camera counts as moving when one of the cases below
        // strikes.
        QTest::mousePress(held, Qt::LeftButton);
        QCOMPARE(m_api->count(QStringLiteral("PtzControl")), 1);

        if (how == "hide") {
            m_ui->hide();
        } else if (how == "loading") {
            m_ui->startLoading();
        } else if (how == "select") {
            m_ui->setPage(false);
        } else if (how == "destroy") {
            m_ui.reset();
        } else if (how == "load") {
            // The controller now points at the second camera, but the stop still has to go to
            // dev-1, which is checked below.
            m_mgr->load(&second.info);
            m_ui->setPage(true);
        } else if (how == "off") { // the release lands off the button, no move before it
            QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(-30, -30));
            QCoreApplication::processEvents();
        } else if (how == "popup") { // a popup takes the focus, and with it the release
            QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
            QApplication::sendEvent(held, &out);
        } else {
            m_mgr.reset();
        }
        const auto stops = releases();
        QCOMPARE(stops.size(), 1);
        PtzControlCmd press = m_api->calls(QStringLiteral("PtzControl")).at(0).cmd;
        QCOMPARE(press.command, zoom ? 1 : 0);
        // The stop must equal the press in everything but isPress. memcmp covers the whole struct,
        // padding included, so a field added with a gap before it could make equal commands
        // compare unequal.
        press.isPress = 0;
        QCOMPARE(stops[0].devId, std::string("dev-1"));
        QCOMPARE(std::memcmp(&stops[0].cmd, &press, sizeof press), 0);
        // The pointer comes up later: nothing more goes out.
        if (m_ui) {
            m_ui->show();
            QTest::mouseRelease(held, Qt::LeftButton);
            m_ui->findChild<VPtzPage*>()->releaseHeldButtons();
        }
        QCoreApplication::processEvents(); // the held-button check runs from a zero timer
        QCOMPARE(releases().size(), 1);
    }

    // A slow first camera answers after the second: the window keeps the second's presets.
    void staleLoaderNeverReachesWindow()
    {
        auto other = Site::device(QStringLiteral("dev-2"), QStringLiteral("Other"), 102);
        Site::channel(other.get(), QStringLiteral("ch-2"), QStringLiteral("Yard"), 1);
        m_api->setPresetInfo("dev-2", 1, PtzCapability {}, 0, {point(5, true, "Second camera")});
        m_api->setDelay(QStringLiteral("GetPtzPresetInfo"), "dev-1", 500);
        VideoWindow second(QStringLiteral("ch-2"), QStringLiteral("dev-2"), 1);
        makeWindow();
        m_mgr->load(&m_window->info);
        m_ui->setPage(true);
        // Makes sure the slow loader is already waiting in the device call before the second
        // camera is chosen; otherwise there might be no late answer to test.
        QVERIFY(m_api->waitForCalls(QStringLiteral("GetPtzPresetInfo"), 1));
        QVERIFY(loadAndWait(&second));
        QCOMPARE(tableNames(m_ui.get(), "presetTable"), QStringList {"Second camera"});
        QTRY_COMPARE(m_api->inFlight(QStringLiteral("GetPtzPresetInfo")), 0);
        // One speed reading per loader: the first one went on after its late answer, so its
        // results really were produced and not merely cut off.
        QTRY_COMPARE(m_api->count(QStringLiteral("GetPtzSpeed")), 2);
        QTRY_VERIFY(m_api->workerThreadsGone()); // the slow loader delivered all it had
        QCOMPARE(tableNames(m_ui.get(), "presetTable"), QStringList {"Second camera"});
        // The first camera fills eight cruise rows, so the four here show that this table was not
        // overwritten either.
        QCOMPARE(tableNames(m_ui.get(), "cruiseTable").size(), 4);
    }

    // The device answers after 2 s; meanwhile the GUI thread keeps turning and the loading page shows.
    void slowDeviceKeepsWindowResponsive()
    {
        m_api->setDelay(QStringLiteral("GetPtzPresetInfo"), 2000);
        makeWindow();
        int turnsWhileBusy = 0;
        bool loadingWhileBusy = true;
        QTimer timer;
        // Counts only the timer turns that fall within the device call. A GUI thread blocked by
        // that call would give none.
        connect(&timer, &QTimer::timeout, this, [&] {
            if (m_api->inFlight(QStringLiteral("GetPtzPresetInfo")) > 0) {
                ++turnsWhileBusy;
                loadingWhileBusy = loadingWhileBusy && shownPage(m_ui.get()) == 1;
            }
        });
        timer.start(10);
        m_mgr->load(&m_window->info);
        m_ui->setPage(true);
        // load() returned before the device answered.
        QCOMPARE(m_api->calls(QStringLiteral("GetPtzPresetInfo")).value(0).finishedMs, 0);
        QCOMPARE(shownPage(m_ui.get()), 1);
        QTRY_COMPARE_WITH_TIMEOUT(shownPage(m_ui.get()), 2, 10000);
        QVERIFY(loadingWhileBusy);
        // 2000 ms at 10 ms each allows about 200 turns; asking for more than 20 leaves room for a
        // slow machine.
        QVERIFY2(turnsWhileBusy > 20, qPrintable(QString::number(turnsWhileBusy)));
        QVERIFY(m_api->calls(QStringLiteral("GetPtzPresetInfo")).value(0).thread != QThread::currentThreadId());
    }

    void badChannels()
    {
        makeWindow();
        // Neither id was registered through Site, so the controller can find no channel for it.
        VideoWindow unknown(QStringLiteral("ch-none"), QStringLiteral("dev-x"), 2);
        m_mgr->load(&unknown.info);
        m_ui->setPage(true);
        // Time for a loader started by mistake to show up in the calls.
        QTest::qWait(100);
        QCOMPARE(shownPage(m_ui.get()), 1); // no loader, no answer: the loading page stays
        QCOMPARE(m_api->count(QStringLiteral("GetPtzPresetInfo")), 0);
        QV::_VIDEO_WND_INFO empty;
        // Loading an empty description clears the current channel, and a pad click then sends
        // nothing.
        m_mgr->load(&empty);
        m_ui->setPage(false);
        QVERIFY(!m_mgr->channelPtr());
        QTest::mouseClick(button("direction2"), Qt::LeftButton);
        QCOMPARE(m_api->count(QStringLiteral("PtzControl")), 0);
    }
};

// Supplies main() and the application object. The moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPtzWindow)
#include "tst_ptzwindow.moc"
