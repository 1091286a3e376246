// The PTZ controller and its loader, asserted on what reaches the device interface.
#include "tests/ptz/PtzTestUtil.h"
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SiteBuilder.h"

#include "ptz/HttpLoginThread.h"
#include "ptz/VPtzCtrlMgr.h"

#include "logic/QvLogic.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

// Builds a preset as the fake device reports it. Flags become 1 or 0, and fields not named here,
// such as speed and dwell, keep the defaults of PtzPresetPoint, so a test that needs a dwell sets
// it afterwards.
PtzPresetPoint point(int id, bool set, const std::string& name = std::string(), bool special = false)
{
    PtzPresetPoint p;
    p.id = id;
    p.enabled = set ? 1 : 0;
    p.name = name;
    p.special = special ? 1 : 0;
    return p;
}

// Names every controller signal in the order it arrives.
class SignalLog : public QObject {
public:
    // Must be constructed before load() is called, or early signals are missed. Scalar signals are
    // logged with their value, and the preset and cruise lists with their size, while the payload
    // goes into a member that the next signal of that kind overwrites.
    explicit SignalLog(VPtzCtrlMgr* c)
    {
        connect(c, &VPtzCtrlMgr::refreshHumanTrack, this, [this](bool on) { add("refreshHumanTrack", on); });
        connect(c, &VPtzCtrlMgr::refreshPresetList, this, [this](const QList<PresetData>& l) {
            presets = l;
            add("refreshPresetList", int(l.size()));
        });
        connect(c, &VPtzCtrlMgr::refreshCruiseList, this, [this](const QStringList& l) {
            cruises = l;
            add("refreshCruiseList", int(l.size()));
        });
        connect(c, &VPtzCtrlMgr::refreshCompleted, this, [this] { names << "refreshCompleted"; });
        connect(c, &VPtzCtrlMgr::refreshCruiseContent, this, [this](int n, const QList<int>& ids, const QList<int>& d) {
            cruiseIndex = n;
            cruiseIds = ids;
            cruiseDwell = d;
            names << "refreshCruiseContent";
        });
        connect(c, &VPtzCtrlMgr::refreshPtzWidget, this, [this] { names << "refreshPtzWidget"; });
        connect(c, &VPtzCtrlMgr::refreshPtzUI, this, [this] { names << "refreshPtzUI"; });
        connect(c, &VPtzCtrlMgr::setHumanTrackEnble, this, [this](bool on) { add("setHumanTrackEnble", on); });
        connect(c, &VPtzCtrlMgr::setLenInitEnble, this, [this](bool on) { add("setLenInitEnble", on); });
        connect(c, &VPtzCtrlMgr::setOnekeyFocusEnble, this, [this](bool on) { add("setOnekeyFocusEnble", on); });
        connect(c, &VPtzCtrlMgr::setOpertureEnble, this, [this](bool on) { add("setOpertureEnble", on); });
        connect(c, &VPtzCtrlMgr::setSpeedInfo, this, [this](int lo, int hi, int v) {
            names << QStringLiteral("setSpeedInfo(%1,%2,%3)").arg(lo).arg(hi).arg(v);
        });
    }
    // The bool handlers pass through here as int, so true is logged as "refreshHumanTrack(1)" and
    // false as "refreshHumanTrack(0)". The expected lists in the tests depend on that spelling.
    void add(const char* name, int v) { names << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(v); }
    QStringList presetNames() const
    {
        QStringList out;
        for (const PresetData& p : presets)
            out << p.name;
        return out;
    }

    QStringList names;
    QList<PresetData> presets;
    QStringList cruises;
    // Stays -1 until the first refreshCruiseContent, which tells "no signal yet" apart from a
    // signal with empty lists.
    int cruiseIndex = -1;
    QList<int> cruiseIds;
    QList<int> cruiseDwell;
};

// Remembers the thread object of the loader that asked for presets.
class ThreadCatchingApi : public FakeDeviceApi {
public:
    // Notes the calling thread before handing on to the base class, which may block there while
    // the call is held. The lock is dropped first, so lastThread() can be read from the test while
    // the loader is still waiting.
    int GetPtzPresetInfo(const char* devId, int channel, PtzCapability* caps, int* tracking,
                         std::list<PtzPresetPoint>* presets) override
    {
        {
            QMutexLocker lock(&m_threadMutex);
            m_thread = QThread::currentThread();
        }
        return FakeDeviceApi::GetPtzPresetInfo(devId, channel, caps, tracking, presets);
    }
    // Returns a plain pointer that says nothing about whether the thread still exists. Take it
    // into a QPointer while the loader is known to be alive, as loaderOutlivesController does.
    QThread* lastThread() const
    {
        QMutexLocker lock(&m_threadMutex);
        return m_thread;
    }

private:
    mutable QMutex m_threadMutex;
    QThread* m_thread = nullptr;
};

} // namespace

// Each test function, and each data row, runs with its own fake device and SDK from init(). Tests
// load a record into a controller, then compare the calls recorded by m_api and the signals
// recorded by a SignalLog.
class TestPtzCtrlMgr : public QObject {
    Q_OBJECT

    std::unique_ptr<ThreadCatchingApi> m_api;
    // Built on the raw pointer of m_api, so it has to go first. Declaring it after m_api gives
    // that order on destruction, and cleanup() keeps to the same order by hand.
    std::unique_ptr<FakeClientSdk> m_sdk;

    // A dome of the given type with its channel "ch-1" (channel 3) on device "dev-1".
    void addCamera(int devType, const QString& dev = QStringLiteral("dev-1"),
                   const QString& ch = QStringLiteral("ch-1"), int no = 3)
    {
        auto d = Site::device(dev, QStringLiteral("Dome"), devType);
        Site::channel(d.get(), ch, QStringLiteral("Gate"), no);
    }

    // Runs the event loop, so signals queued from a loader thread can be delivered, and returns
    // false after five seconds. The count covers everything in log.names, so clearing the log
    // starts it again at zero. As refreshCompleted ends the sequence, the rest has arrived by
    // then.
    static bool waitDone(SignalLog& log, int completed = 1)
    {
        return QTest::qWaitFor([&] { return log.names.count(QStringLiteral("refreshCompleted")) >= completed; }, 5000);
    }

    // Lets every loader end and be deleted.
    void drainLoaders() { QTRY_VERIFY_WITH_TIMEOUT(m_api->workerThreadsGone(), 10000); }

private Q_SLOTS:
    void init()
    {
        Site::reset();
        m_api = std::make_unique<ThreadCatchingApi>();
        m_sdk = std::make_unique<FakeClientSdk>(m_api.get());
    }
    void cleanup()
    {
        // Has to come before draining: a test that failed early may leave a loader blocked in this
        // call, and it would then never end within the ten seconds allowed.
        m_api->hold(QStringLiteral("GetPtzPresetInfo"), false);
        // Loaders call into the fake device from their own threads, so they are waited for before
        // the objects behind those calls are destroyed.
        drainLoaders();
        m_sdk.reset();
        m_api.reset();
    }

    void buttonCommands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("isAdd");
        // Covers the numbers 1 to 9 without 5. The other rows pass direction 0, which must also
        // reach the device as 0.
        for (int dir : {8, 2, 4, 6, 7, 9, 1, 3})
            QTest::addRow("direction %d", dir) << 0 << dir << false;
        QTest::newRow("zoom-") << 1 << 0 << false;
        QTest::newRow("zoom+") << 1 << 0 << true;
        QTest::newRow("near focus") << 2 << 0 << false;
        QTest::newRow("far focus") << 2 << 0 << true;
        QTest::newRow("iris close") << 3 << 0 << false;
        QTest::newRow("iris open") << 3 << 0 << true;
    }
    // Every button has to give exactly two device calls, one for the press and one for the
    // release, with the same command, direction, add flag and speed.
    void buttonCommands()
    {
        QFETCH(int, command);
        QFETCH(int, direction);
        QFETCH(bool, isAdd);
        VideoWindow w(QStringLiteral("ch-x"), QStringLiteral("dev-9"), 3);
        VPtzCtrlMgr c;
        c.load(&w.info); // no node: no loader, but the channel is kept
        QCOMPARE(c.channelPtr(), &w.channel);
        // The press must come first: a release with no press before it is not sent, as
        // heldPressReleasedOnNewLoad shows.
        for (bool press : {true, false}) {
            switch (command) {
            case 0:
                c.directBtnOperated(direction, press, 5);
                break;
            case 1:
                c.zoomBtnOperated(isAdd, press, 5);
                break;
            case 2:
                c.focusBtnOperated(isAdd, press, 5);
                break;
            default:
                c.irisBtnOperated(isAdd, press, 5);
                break;
            }
        }
        const auto calls = m_api->calls(QStringLiteral("PtzControl"));
        QCOMPARE(calls.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const PtzControlCmd& cmd = calls[i].cmd;
            QCOMPARE(calls[i].devId, std::string("dev-9"));
            QCOMPARE(cmd.channel, 3);
            QCOMPARE(cmd.command, command);
            QCOMPARE(cmd.direction, direction);
            QCOMPARE(cmd.isAdd, isAdd ? 1 : 0);
            QCOMPARE(cmd.isPress, i == 0 ? 1 : 0);
            QCOMPARE(cmd.speed, 5);
        }
        // With isPress levelled, the two commands are compared byte for byte. That catches a
        // difference in any field the loop above doesn't name.
        PtzControlCmd press = calls[0].cmd;
        press.isPress = 0;
        QCOMPARE(std::memcmp(&press, &calls[1].cmd, sizeof press), 0);
    }

    // These functions send one command each, with no release to follow. For human tracking the
    // press field carries on or off, so setHumanTrack(true, 3) arrives as command 4, press 1,
    // speed 3.
    void functionCommands()
    {
        VideoWindow w(QStringLiteral("ch-x"), QStringLiteral("dev-9"), 2);
        VPtzCtrlMgr c;
        c.load(&w.info);
        c.setHumanTrack(true, 3);
        c.setHumanTrack(false, 4);
        c.oneClickFocus();
        c.lensInit();
        const auto calls = m_api->calls(QStringLiteral("PtzControl"));
        QCOMPARE(calls.size(), 4);
        const int expected[4][4]
            = {{4, 1, 3, 0}, {4, 0, 4, 0}, {5, 0, 0, 0}, {6, 0, 0, 0}}; // command, press, speed, add
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(calls[i].cmd.channel, 2);
            QCOMPARE(calls[i].cmd.command, expected[i][0]);
            QCOMPARE(calls[i].cmd.isPress, expected[i][1]);
            QCOMPARE(calls[i].cmd.speed, expected[i][2]);
            QCOMPARE(calls[i].cmd.isAdd, expected[i][3]);
            QCOMPARE(calls[i].cmd.direction, 0);
        }
    }

    // Runs the operations on a controller that was never loaded, then again after loading a record
    // left at its defaults. The final check looks at the complete call record, so a query would
    // fail it as much as a movement command.
    void noChannelSendsNothing()
    {
        VPtzCtrlMgr c;
        QVERIFY(!c.channelPtr());
        c.directBtnOperated(8, true, 5);
        c.oneClickFocus();
        c.callPreset(PresetData(), 5);
        c.setPresetPos(PresetData(), 5);
        c.RefreshPreset();
        c.startCruise(1);
        c.stopCruise();
        c.saveCruise(1, {1}, {5}, 5);
        c.loadCruiseContent(1);
        c.setSpeedValue(3);
        QV::_VIDEO_WND_INFO empty;
        c.load(&empty);
        c.zoomBtnOperated(true, true, 5);
        QVERIFY(m_api->calls().isEmpty());
    }

    // The device type decides two things at once: types 201 and 108 get the reserved preset names
    // and eight cruise routes, while 102, 107 and 0 get plain names and four routes.
    void loaderNamesAndOrder_data()
    {
        QTest::addColumn<int>("devType");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("cruises");
        // Follows the order of the points below. Ids 33 and 98 take reserved names, 5 is set but
        // unnamed and becomes "Preset5", 7 is set and keeps "Gate", and 8 is not set, so its
        // stored "Gate" gives way to "Preset8". The trailing space in the first name is part of
        // the text.
        const QStringList reserved
            = {QStringLiteral("Rotate 180 degrees horizontally "), QStringLiteral("Preset cruise group 1"),
               QStringLiteral("Preset5"), QStringLiteral("Gate"), QStringLiteral("Preset8")};
        const QStringList plain = {QStringLiteral("Preset33"), QStringLiteral("Preset98"), QStringLiteral("Preset5"),
                                   QStringLiteral("Gate"), QStringLiteral("Preset8")};
        QTest::newRow("201") << 201 << reserved << 8;
        QTest::newRow("108") << 108 << reserved << 8;
        QTest::newRow("102") << 102 << plain << 4;
        QTest::newRow("107") << 107 << plain << 4;
        QTest::newRow("0") << 0 << plain << 4;
    }
    void loaderNamesAndOrder()
    {
        QFETCH(int, devType);
        QFETCH(QStringList, names);
        QFETCH(int, cruises);
        addCamera(devType);
        PtzCapability caps {0, 1, 0, 1, 0}; // iris and lens init only
        // The tracking state is 1 although the capabilities leave human tracking out. The two are
        // reported separately, hence setHumanTrackEnble(0) next to refreshHumanTrack(1) in the
        // expected signals.
        m_api->setPresetInfo(
            "dev-1", 3, caps, 1,
            {point(33, false), point(98, false), point(5, true), point(7, true, "Gate"), point(8, false, "Gate")});
        m_api->setSpeed(7);
        VideoWindow w(QStringLiteral("ch-1"), QStringLiteral("dev-1"), 3);
        VPtzCtrlMgr c;
        SignalLog log(&c);
        c.load(&w.info);
        QVERIFY(waitDone(log));
        // Compares the whole sequence, order included: capabilities first, then tracking state,
        // lists and speed, with refreshCompleted last. A new or moved signal in the loader path
        // has to be reflected here.
        QCOMPARE(log.names,
                 (QStringList {"setHumanTrackEnble(0)", "setOnekeyFocusEnble(0)", "setLenInitEnble(1)",
                               "setOpertureEnble(1)", "refreshHumanTrack(1)", "refreshPresetList(5)",
                               QStringLiteral("refreshCruiseList(%1)").arg(cruises), "setSpeedInfo(0,10,7)",
                               "refreshPtzUI", "refreshCompleted"}));
        QCOMPARE(log.presetNames(), names);
        QCOMPARE(log.cruises.first(), QStringLiteral("Cruise route 1"));
        QCOMPARE(log.cruises.last(), QStringLiteral("Cruise route %1").arg(cruises));
        for (const PresetData& p : log.presets)
            QCOMPARE(p.devType, devType);
        // The list keeps the device's order, so index 2 is the third point given, the one with id
        // 5.
        QCOMPARE(log.presets[2].number, 5);
        QVERIFY(log.presets[2].isSet);
        QVERIFY(!log.presets[0].isSet);

        // The query went to the node's device id, off the GUI thread, with the capability flag set.
        const auto q = m_api->calls(QStringLiteral("GetPtzPresetInfo"));
        QCOMPARE(q.size(), 1);
        QCOMPARE(q[0].devId, std::string("dev-1"));
        QCOMPARE(q[0].channel, 3);
        QVERIFY(q[0].thread != QThread::currentThreadId());
        // Both queries must run on one loader thread. If no speed query was made, value(0) yields
        // a default entry whose thread doesn't match.
        QCOMPARE(m_api->calls(QStringLiteral("GetPtzSpeed")).value(0).thread, q[0].thread);
    }

    // Calls the naming helpers directly, without a controller or device. Numbers 37 and 224 have
    // no reserved name and keep "x", while 99 is renamed although it is set: a reserved name wins
    // over the preset's own.
    void reservedNamesOnlyWhereApplied()
    {
        QList<PresetData> rows;
        for (int n : {33, 37, 99, 109, 222, 223, 224}) {
            PresetData d;
            d.number = n;
            d.name = QStringLiteral("x");
            d.isSet = n == 99;
            rows << d;
        }
        applyReservedPresetNames(rows);
        QStringList got;
        for (const PresetData& d : rows)
            got << d.name;
        QCOMPARE(got,
                 (QStringList {"Rotate 180 degrees horizontally ", "x", "Start 360 degree scan",
                               "Turn on multiple display", "Initialize shot", "One key focus", "x"}));
        // Starts with an old entry to show that the builder replaces the list and doesn't append
        // to it.
        QStringList list {QStringLiteral("old")};
        buildCruiseNameList(list, 107);
        QCOMPARE(list, (QStringList {"Cruise route 1", "Cruise route 2", "Cruise route 3", "Cruise route 4"}));
    }

    // A device that fills nothing and answers speed 0, and no SDK at all.
    void emptyDevice_data()
    {
        QTest::addColumn<bool>("noSdk");
        QTest::newRow("device fills nothing") << false;
        QTest::newRow("no SDK") << true;
    }
    // Loading must still run through to refreshCompleted when there is nothing to show, and both
    // rows expect the same zero values and empty lists.
    void emptyDevice()
    {
        QFETCH(bool, noSdk);
        addCamera(201);
        m_api->setSpeed(0);
        // Swapped before load(), because the loader reads it from another thread, and put back
        // only after the inner block has ended. The controller's destructor therefore runs under
        // the same condition as the rest of the row.
        IPnClientSdk* previous = QvLogic::m_ClientSdk;
        if (noSdk)
            QvLogic::m_ClientSdk = nullptr;
        VideoWindow w(QStringLiteral("ch-1"), QStringLiteral("dev-1"), 3);
        {
            VPtzCtrlMgr c;
            SignalLog log(&c);
            c.load(&w.info);
            QVERIFY(waitDone(log));
            QVERIFY(log.names.contains(QStringLiteral("setSpeedInfo(0,10,0)")));
            QVERIFY(log.names.contains(QStringLiteral("refreshPresetList(0)")));
            QVERIFY(log.names.contains(QStringLiteral("setHumanTrackEnble(0)")));
            // Never released here, so the controller is destroyed with a button held, in the row
            // without an SDK as well.
            c.directBtnOperated(8, true, 1);
            c.RefreshPreset();
            c.loadCruiseContent(1);
            QVERIFY(log.cruiseIds.isEmpty());
        }
        QvLogic::m_ClientSdk = previous;
    }

    // Loading a channel that isn't in the site tree still switches the controller to it, but
    // queries nothing and emits nothing.
    void unknownChannelStartsNoLoader()
    {
        addCamera(201);
        VideoWindow known(QStringLiteral("ch-1"), QStringLiteral("dev-1"), 3);
        VideoWindow unknown(QStringLiteral("ch-none"), QStringLiteral("dev-2"), 1);
        VPtzCtrlMgr c;
        SignalLog log(&c);
        c.load(&known.info);
        QVERIFY(waitDone(log));
        log.names.clear();
        // Drops the calls of the first load, so the zero expected below speaks only of the second
        // one.
        m_api->clearCalls();
        c.load(&unknown.info);
        // A loader started by mistake would need time to show itself, so the event loop runs for a
        // moment before the log is checked for silence.
        QTest::qWait(100);
        QVERIFY(log.names.isEmpty());
        QCOMPARE(m_api->count(QStringLiteral("GetPtzPresetInfo")), 0);
        QCOMPARE(c.channelPtr(), &unknown.channel);
        // The device type of the earlier load stays: a refresh still applies the reserved names.
        m_api->setPresetInfo("dev-2", 1, PtzCapability {}, 0, {point(33, false)});
        // Needs no wait: a refresh queries the device on the calling thread and has emitted its
        // signals by the time it returns.
        c.RefreshPreset();
        QCOMPARE(log.presets.value(0).devType, 201);
        QCOMPARE(log.presetNames(), QStringList {"Rotate 180 degrees horizontally "});
    }

    void loaderWithoutNodeIsSilent()
    {
        // The node goes away between load and the loader's lookup.
        addCamera(201);
        // Should the loader reach the device after all, it would block here and the wait below
        // would time out.
        m_api->hold(QStringLiteral("GetPtzPresetInfo"));
        VideoWindow w(QStringLiteral("ch-1"), QStringLiteral("dev-1"), 3);
        // The loader is used without a controller, which lets the test remove the node after
        // construction but before the thread starts.
        HttpLoginThread t(&w.info);
        QSignalSpy presets(&t, &HttpLoginThread::refreshPresetList);
        qvClientData()->clear();
        t.start();
        // Also needed for lifetime: the thread object is on the stack, and a QThread must not be
        // destroyed while it is still running.
        QVERIFY(t.wait(5000));
        // QSignalSpy records directly in the emitting thread, so the count is complete once the
        // thread has ended, without running the event loop.
        QCOMPARE(presets.count(), 0);
        QCOMPARE(m_api->count(QStringLiteral("GetPtzPresetInfo")), 0);
        HttpLoginThread none(nullptr); // a null record copies nothing
        none.start();
        QVERIFY(none.wait(5000));
    }

    // Ids that fill their 64-byte fields have no NUL: they are read within the field.
    void fullLengthIds()
    {
        const std::string chId(64, 'c');
        const std::string devId(64, 'd');
        addCamera(102, QString::fromStdString(devId), QString::fromStdString(chId), 3);
        auto w = std::make_unique<VideoWindow>(QStringLiteral("x"), QStringLiteral("x"), 3);
        // Overwrites the short ids with exactly 64 characters and no terminator. Reading either
        // one as an ordinary C string would run past the end of its field.
        memcpy(w->channel.channelId, chId.data(), 64);
        memcpy(w->channel.deviceId, devId.data(), 64);
        memset(w->channel.channelText, 'x', sizeof w->channel.channelText);
        VPtzCtrlMgr c;
        SignalLog log(&c);
        c.load(&w->info);
        QVERIFY(waitDone(log)); // the loader found the node under the 64-character id
        QCOMPARE(m_api->calls(QStringLiteral("GetPtzPresetInfo")).value(0).devId, devId);
        // The controller reads the device id for its own commands too, apart from the loader, so a
        // press, a release and a cruise start are checked along with the queries.
        c.zoomBtnOperated(true, true, 5);
        c.zoomBtnOperated(true, false, 5);
        c.startCruise(2);
        for (const auto& call : m_api->calls())
            QCOMPARE(call.devId, devId);
    }

    // Changes the device's answer after the load, so the new names can only come from a fresh
    // query.
    void refreshPresetNames()
    {
        addCamera(201);
        VideoWindow w(QStringLiteral("ch-1"), QStringLiteral("dev-1"), 3);
        VPtzCtrlMgr c;
        SignalLog log(&c);
        c.load(&w.info);
        QVERIFY(waitDone(log));
        // Point 5 is set and unnamed and takes the translated word, 6 is not set and keeps the
        // untranslated "Preset6", and 34 loses its own name "Mine" to the reserved one for this
        // device type.
        m_api->setPresetInfo("dev-1", 3, PtzCapability {0, 0, 1, 0, 1}, 0,
                             {point(5, true), point(6, false), point(34, true, "Mine")});
        TextTranslator tr;
        tr.add("VPtzCtrlMgr", "Preset", QStringLiteral("Voreinstellung"));
        QVERIFY(QCoreApplication::installTranslator(&tr));
        log.names.clear();
        c.RefreshPreset();
        // Removed before the comparisons, since a failing check returns at once and would leave
        // the translator installed for later tests.
        QCoreApplication::removeTranslator(&tr);
        QCOMPARE(log.presetNames(), (QStringList {"Voreinstellung5", "Preset6", "Ball machine reset"}));
        // A refresh emits less than a load: no cruise list, no speed and no refreshPtzUI. The
        // capability signals are repeated with the new values.
        QCOMPARE(
            log.names,
            (QStringList {"setHumanTrackEnble(1)", "setOnekeyFocusEnble(1)", "setLenInitEnble(0)",
                          "setOpertureEnble(0)", "refreshHumanTrack(0)", "refreshPresetList(3)", "refreshCompleted"}));
        const auto q = m_api->calls(QStringLiteral("GetPtzPresetInfo"));
        QCOMPARE(q.last().thread, QThread::currentThreadId());
        // Without a translation the set preset reads Preset5 as well.
        c.RefreshPreset();
        QCOMPARE(log.presetNames().first(), QStringLiteral("Preset5"));
    }

    // The channel has no node, so load() starts no loader and the recorded calls come from the
    // preset operations alone.
    void presetCalls()
    {
        VideoWindow w(QStringLiteral("ch-x"), QStringLiteral("dev-9"), 4);
        VPtzCtrlMgr c;
        SignalLog log(&c);
        c.load(&w.info);
        PresetData d;
        d.number = 12;
        d.name = QStringLiteral("Tor Süd");
        d.isSet = true;
        c.callPreset(d, 6);
        // Calling a preset changes nothing on the device's list, so it causes no refresh. Setting
        // and clearing one do, each followed by a new query and refreshCompleted.
        QVERIFY(log.names.isEmpty());
        c.setPresetPos(d, 7);
        QCOMPARE(log.names.last(), QStringLiteral("refreshCompleted"));
        log.names.clear();
        d.isSet = false;
        d.isSpecial = true;
        c.clearPreset(d, 8);
        QCOMPARE(log.names.last(), QStringLiteral("refreshCompleted"));
        // Neither rename appears in the list of operations below: they send nothing to the device.
        c.renamePreset(1, QStringLiteral("x"));
        c.renameCruise(1, QStringLiteral("x"));

        const auto calls = m_api->calls();
        QStringList ops;
        for (const auto& call : calls)
            ops << call.op;
        QCOMPARE(
            ops,
            (QStringList {"CallPtzPreset", "SetPtzPreset", "GetPtzPresetInfo", "ClearPtzPreset", "GetPtzPresetInfo"}));
        // Lined up with the recorded calls. Index 2 is the query made after setting the preset,
        // which carries no point, so its 0 is a filler and the loop skips it.
        const int speeds[] = {6, 7, 0, 8};
        for (int i : {0, 1, 3}) {
            QCOMPARE(calls[i].devId, std::string("dev-9"));
            QCOMPARE(calls[i].channel, 4);
            QCOMPARE(calls[i].point.id, 12);
            // The umlaut checks that the name crosses to std::string and back as UTF-8.
            QCOMPARE(QString::fromStdString(calls[i].point.name), QStringLiteral("Tor Süd"));
            QCOMPARE(calls[i].point.speed, speeds[i]);
            QCOMPARE(calls[i].point.dwell, 0);
        }
        QCOMPARE(calls[1].point.enabled, 1);
        QCOMPARE(calls[3].point.enabled, 0);
        QCOMPARE(calls[3].point.special, 1);
    }

    // Ids and dwell times are paired by position, and route numbers are passed on unchanged, even
    // -1 and 99.
    void cruiseCalls()
    {
        VideoWindow w(QStringLiteral("ch-x"), QStringLiteral("dev-9"), 4);
        VPtzCtrlMgr c;
        SignalLog log(&c);
        c.load(&w.info);
        // Id 0 is skipped together with the dwell at its position. The route sent is therefore 3
        // for 5 and 4 for 60, and the 10 is dropped instead of moving on to point 4.
        c.saveCruise(2, {3, 0, 4}, {5, 10, 60}, 7);
        // Saving with no ids at all sends the route as disabled. This differs from the next call,
        // where an id was given but skipped, and the route stays enabled.
        c.saveCruise(1, {}, {}, 5);
        c.saveCruise(3, {0}, {9}, 5); // only skipped points: enabled, but empty
        c.saveCruise(4, {2, 6}, {30}, 5); // a short dwell list counts as 0
        c.startCruise(3);
        c.stopCruise();
        c.clearCruise(99);
        c.startCruise(-1);

        const auto saves = m_api->calls(QStringLiteral("SetPtzCruise"));
        QCOMPARE(saves.size(), 4);
        const PtzCruiseRoute& r = saves[0].route;
        QCOMPARE(r.index, 2);
        QCOMPARE(r.enabled, 1);
        QCOMPARE(int(r.points.size()), 2);
        const PtzPresetPoint& a = r.points.front();
        const PtzPresetPoint& b = r.points.back();
        QCOMPARE((QList<int> {a.id, a.speed, a.enabled, a.dwell, a.special}), (QList<int> {3, 7, 1, 5, 0}));
        QCOMPARE((QList<int> {b.id, b.speed, b.enabled, b.dwell, b.special}), (QList<int> {4, 7, 1, 60, 0}));
        QVERIFY(a.name.empty());
        QCOMPARE(saves[1].route.index, 1);
        QCOMPARE(saves[1].route.enabled, 0);
        QVERIFY(saves[1].route.points.empty());
        QCOMPARE(saves[2].route.enabled, 1);
        QVERIFY(saves[2].route.points.empty());
        QCOMPARE(saves[3].route.points.back().dwell, 0);

        // stopCruise() takes no route number, and the call carries 1 even though route 3 was the
        // last one started.
        QCOMPARE(m_api->calls(QStringLiteral("StopPtzCruise")).value(0).value, 1);
        QCOMPARE(m_api->calls(QStringLiteral("StartPtzCruise")).value(0).value, 3);
        QCOMPARE(m_api->calls(QStringLiteral("StartPtzCruise")).value(1).value, -1);
        QCOMPARE(m_api->calls(QStringLiteral("ClearPtzCruise")).value(0).value, 99);
        for (const auto& call : m_api->calls()) {
            QCOMPARE(call.devId, std::string("dev-9"));
            QCOMPARE(call.channel, 4);
        }

        PtzCruiseRoute route;
        route.index = 5;
        PtzPresetPoint p1 = point(2, true);
        p1.dwell = 15;
        PtzPresetPoint p2 = point(1, true);
        p2.dwell = 3600;
        // Given as 2 before 1 to show that the points are reported in route order and not sorted
        // by id.
        route.points = {p1, p2};
        m_api->setCruise(5, route);
        c.loadCruiseContent(5);
        QCOMPARE(log.cruiseIndex, 5);
        QCOMPARE(log.cruiseIds, (QList<int> {2, 1}));
        QCOMPARE(log.cruiseDwell, (QList<int> {15, 3600}));
        c.loadCruiseContent(6); // the device fills nothing
        // An empty answer is still announced under the requested number, and the lists from route
        // 5 must be gone.
        QCOMPARE(log.cruiseIndex, 6);
        QVERIFY(log.cruiseIds.isEmpty());
        QVERIFY(log.cruiseDwell.isEmpty());

        c.setSpeedValue(9);
        QCOMPARE(m_api->calls(QStringLiteral("SetPtzSpeed")).value(0).value, 9);
    }

    // A held button can no longer be released by the user once another channel is
    // loaded: the stop goes to the camera that got the start, exactly once.
    void heldPressReleasedOnNewLoad()
    {
        VideoWindow a(QStringLiteral("ch-a"), QStringLiteral("dev-a"), 1);
        VideoWindow b(QStringLiteral("ch-b"), QStringLiteral("dev-b"), 2);
        VPtzCtrlMgr c;
        c.load(&a.info);
        c.directBtnOperated(9, true, 6);
        c.zoomBtnOperated(true, true, 6);
        c.load(&b.info);
        auto calls = m_api->calls(QStringLiteral("PtzControl"));
        // Two presses plus the two releases that loading b brought about. Calls 2 and 3 are those
        // releases, and must name the first camera and its channel.
        QCOMPARE(calls.size(), 4);
        for (int i = 2; i < 4; ++i) {
            QCOMPARE(calls[i].devId, std::string("dev-a"));
            QCOMPARE(calls[i].cmd.channel, 1);
            QCOMPARE(calls[i].cmd.isPress, 0);
        }
        // The order of the two releases is left open. As the commands are 0 and 1, their sum tells
        // that each was released once.
        QCOMPARE(calls[2].cmd.command + calls[3].cmd.command, 1); // direction and zoom
        // The buttons' own late releases are not sent again, to either camera.
        c.directBtnOperated(9, false, 6);
        c.zoomBtnOperated(true, false, 6);
        // Still four: load() has already cleared the held state, so a late release finds nothing
        // to end.
        QCOMPARE(m_api->count(QStringLiteral("PtzControl")), 4);
        // A new press on the new channel works as before.
        c.directBtnOperated(9, true, 6);
        c.directBtnOperated(9, false, 6);
        calls = m_api->calls(QStringLiteral("PtzControl"));
        QCOMPARE(calls.size(), 6);
        QCOMPARE(calls[5].devId, std::string("dev-b"));
        QCOMPARE(calls[5].cmd.isPress, 0);
        // Nothing held: a further load sends nothing.
        c.load(&a.info);
        QCOMPARE(m_api->count(QStringLiteral("PtzControl")), 6);
    }

    void heldPressReleasedOnDestruction()
    {
        VideoWindow a(QStringLiteral("ch-a"), QStringLiteral("dev-a"), 1);
        // Created outside the block so that it's still listening when the controller's destructor
        // writes its line.
        LogCapture logs;
        {
            VPtzCtrlMgr c;
            c.load(&a.info);
            // Left held, while the iris press is released normally. The destructor must therefore
            // add one call only, the release of command 2, at the speed of its press.
            c.focusBtnOperated(false, true, 2);
            c.irisBtnOperated(true, true, 2);
            c.irisBtnOperated(true, false, 2);
        }
        QVERIFY(logs.hasLine(QStringLiteral("~VPtzCtrlMgr")));
        const auto calls = m_api->calls(QStringLiteral("PtzControl"));
        QCOMPARE(calls.size(), 4);
        QCOMPARE(calls[3].cmd.command, 2);
        QCOMPARE(calls[3].cmd.isPress, 0);
        QCOMPARE(calls[3].cmd.speed, 2);
        QCOMPARE(calls[3].devId, std::string("dev-a"));
    }

    // Loads of two cameras; the first answers last. Only the second's results arrive.
    void staleLoaderIsDropped()
    {
        addCamera(201, QStringLiteral("dev-a"), QStringLiteral("ch-a"), 1);
        addCamera(102, QStringLiteral("dev-b"), QStringLiteral("ch-b"), 2);
        m_api->setPresetInfo("dev-a", 1, PtzCapability {}, 0, {point(1, true, "Slow A")});
        m_api->setPresetInfo("dev-b", 2, PtzCapability {}, 0, {point(1, true, "Fast B"), point(2, false)});
        // Slows the first camera alone, so its answer comes well after the second one's.
        m_api->setDelay(QStringLiteral("GetPtzPresetInfo"), "dev-a", 400);
        VideoWindow a(QStringLiteral("ch-a"), QStringLiteral("dev-a"), 1);
        VideoWindow b(QStringLiteral("ch-b"), QStringLiteral("dev-b"), 2);
        VPtzCtrlMgr c;
        SignalLog log(&c);
        c.load(&a.info);
        // Makes sure the first loader is already inside the device call. Otherwise the second load
        // might come before the first had asked for anything.
        QVERIFY(m_api->waitForCalls(QStringLiteral("GetPtzPresetInfo"), 1));
        c.load(&b.info);
        QVERIFY(waitDone(log));
        QCOMPARE(log.presetNames(), (QStringList {"Fast B", "Preset2"}));
        // Let the slow one finish and deliver: nothing of it gets through.
        QTRY_VERIFY(m_api->workerThreadsGone());
        // A second refreshCompleted would mean that the slow loader's signals had reached the log
        // after all.
        QCOMPARE(log.names.count(QStringLiteral("refreshCompleted")), 1);
        QCOMPARE(log.names.count(QStringLiteral("refreshPresetList(2)")), 1);
        QCOMPARE(log.names.count(QStringLiteral("refreshPresetList(1)")), 0);
        QCOMPARE(log.presetNames(), (QStringList {"Fast B", "Preset2"}));
        // Four routes belong to type 102. The first camera is a 201 and would have brought eight.
        QCOMPARE(log.cruises.size(), 4);
    }

    // The controller goes while its loader waits on the device: the loader ends
    // without touching it and is deleted.
    void loaderOutlivesController()
    {
        addCamera(201);
        m_api->hold(QStringLiteral("GetPtzPresetInfo"));
        VideoWindow w(QStringLiteral("ch-1"), QStringLiteral("dev-1"), 3);
        // Allocated by hand so that it can be deleted at a chosen moment, while the loader is held
        // in the device call.
        auto* c = new VPtzCtrlMgr;
        c->load(&w.info);
        QVERIFY(m_api->waitForCalls(QStringLiteral("GetPtzPresetInfo"), 1));
        // Taken while the call is held, so the thread object is certain to exist. The QPointer
        // turns null when the object is deleted, which is what the test waits for.
        QPointer<QThread> loader = m_api->lastThread();
        QVERIFY(loader);
        QVERIFY(loader != QThread::currentThread());
        delete c;
        m_api->release(QStringLiteral("GetPtzPresetInfo"));
        QTRY_VERIFY(loader.isNull());
        // The speed query follows the held preset query, so one call shows that the loader carried
        // on to its next step after the controller had gone.
        QCOMPARE(m_api->count(QStringLiteral("GetPtzSpeed")), 1);
    }
};

// Supplies the application object, which the event loop waits and the translator installation rely
// on.
QTEST_MAIN(TestPtzCtrlMgr)
#include "tst_ptzctrlmgr.moc"
