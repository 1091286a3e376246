// The stand-in's recording lookups: binary search must agree with a plain scan.
#include "tests/support/SiteBuilder.h"

#include "logic/RecordMgr.h"

#include <QRandomGenerator>
#include <QtTest>
#include <atomic>
#include <thread>

// Loads RecordMgr with made-up recordings and asks it the questions the timeline asks. The
// expected answers come from a plain loop or from small tables, and the last tests cover the read
// bracket that holds off a refill.
class TestRecordMgr : public QObject {
    Q_OBJECT

private:
    // Builds a recording that covers a up to but not including b. The type is the same for all, so
    // tests that tell recordings apart do it by the mode.
    static ZtRecordElementParam seg(uint32_t a, uint32_t b, int mode = 1)
    {
        ZtRecordElementParam e;
        e.startTime = a;
        e.stopTime = b;
        e.recordMode = __enumZtRecordMode(mode);
        e.recordType = ZT_RECORD_FILE_SCHEDULED_RECORDING;
        return e;
    }

private Q_SLOTS:
    void lookupsMatchLinearScan()
    {
        RecordMgr mgr;
        QList<ZtRecordElementParam> segs;
        // Fixed seeds, here and in the shuffle, give the same recordings on each run, so a failure
        // can be repeated.
        QRandomGenerator rng(7);
        uint32_t t = 1000;
        for (int i = 0; i < 500; ++i) {
            // Lengths run from 1 to 50 s and gaps from 0 to 29 s, so recordings never overlap but
            // may touch. With start 1000, length 10 and gap 0, the next starts at 1010, the second
            // the first one no longer covers. The scan below therefore finds at most one hit.
            const uint32_t len = 1 + rng.bounded(50);
            segs.append(seg(t, t + len, 1 + int(rng.bounded(4))));
            t += len + rng.bounded(30);
        }
        QList<ZtRecordElementParam> shuffled = segs;
        // The manager gets the recordings out of order and has to arrange them itself, since a
        // binary search over unsorted ones would miss hits.
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
        mgr.setRecords(QStringLiteral("a"), shuffled);

        // Goes second by second from 100 s before the first recording to beyond the last, so each
        // start, stop and gap is asked about.
        for (uint32_t s = 900; s < t + 100; ++s) {
            const ZtRecordElementParam* hit = nullptr;
            for (const auto& e : segs)
                if (e.startTime <= s && s < e.stopTime)
                    hit = &e;
            __enumZtRecordType type = ZT_RECORD_FILE_NONE;
            __enumZtRecordMode mode = ZT_RECORD_MODE_NONE;
            QCOMPARE(mgr.recordAt(&type, &mode, s, true), hit != nullptr);
            QCOMPARE(mgr.channelRecordAt(&type, &mode, s, "a"), hit != nullptr);
            if (hit)
                QCOMPARE(int(mode), int(hit->recordMode));
            QCOMPARE(mgr.checkRecordPlayTime(s), hit ? 1 : 0);
        }
        // The window includes its end, while a recording excludes its stop. A window of 995 to
        // 1000 meets a recording that starts at 1000, but one of 1010 to 1015 misses a recording
        // that stops at 1010.
        for (uint32_t a = 900; a < t + 100; a += 17) {
            const uint32_t b = a + 5;
            bool any = false;
            for (const auto& e : segs)
                any = any || (e.startTime <= b && e.stopTime > a);
            QCOMPARE(mgr.hasRecordIn(QDateTime::fromSecsSinceEpoch(a), QDateTime::fromSecsSinceEpoch(b), "a"), any);
            QCOMPARE(mgr.hasAnyRecordIn(QDateTime::fromSecsSinceEpoch(a), QDateTime::fromSecsSinceEpoch(b)), any);
        }
    }

    void playTimeAndNextRecording_data()
    {
        QTest::addColumn<uint32_t>("secs");
        QTest::addColumn<int>("play");
        QTest::addColumn<qint64>("next"); // -1: none
        QTest::newRow("before all") << 50u << 0 << qint64(100);
        // The next recording is the next start after the given time, not the one being played: 150
        // lies in 100 to 200, so the answer is 300.
        QTest::newRow("inside first") << 150u << 1 << qint64(300);
        QTest::newRow("stop is exclusive") << 200u << 0 << qint64(300);
        QTest::newRow("between") << 250u << 0 << qint64(300);
        QTest::newRow("after last") << 500u << 0 << qint64(-1);
    }
    void playTimeAndNextRecording()
    {
        QFETCH(uint32_t, secs);
        QFETCH(int, play);
        QFETCH(qint64, next);
        RecordMgr mgr;
        mgr.setRecords(QStringLiteral("ch"), {seg(300, 400), seg(100, 200)});
        QCOMPARE(mgr.checkRecordPlayTime(secs), play);
        const QDateTime t = mgr.findRecordTypeTime(QDateTime::fromSecsSinceEpoch(secs), TimeLineDataMgrBase::FIND_NEXT);
        // An invalid time is turned into -1 to match the rows that expect no next recording.
        QCOMPARE(t.isValid() ? t.toSecsSinceEpoch() : -1, next);
    }

    void emptyChannelHasNothingToPlay()
    {
        RecordMgr mgr;
        // 2 means the channel has no recordings at all, as opposed to 0, a time between or outside
        // existing ones.
        QCOMPARE(mgr.checkRecordPlayTime(10), 2);
        mgr.setCurrentChannel(QStringLiteral("other"));
        mgr.setRecords(QStringLiteral("ch"), {seg(1, 5)});
        QCOMPARE(mgr.checkRecordPlayTime(2), 2); // the window's channel has none
        QVERIFY(!mgr.findRecordTypeTime(QDateTime::fromSecsSinceEpoch(0), TimeLineDataMgrBase::FIND_NEXT).isValid());
        // Null output pointers and a null channel id are accepted and answered with "no
        // recording".
        QVERIFY(!mgr.channelRecordAt(nullptr, nullptr, 2, nullptr));
        QVERIFY(!mgr.hasRecordIn(QDateTime::fromSecsSinceEpoch(0), QDateTime::fromSecsSinceEpoch(9), nullptr));
    }

    void readBracketsNest()
    {
        RecordMgr mgr;
        mgr.beginRead();
        mgr.beginRead();
        QCOMPARE(mgr.readDepth(), 2);
        mgr.endRead();
        mgr.endRead();
        mgr.endRead(); // unbalanced end is ignored
        QCOMPARE(mgr.readDepth(), 0);
    }

    // Another thread's endRead must neither close this thread's bracket nor unlock the
    // lock it holds; a refill on another thread waits for the bracket to close.
    void readBracketBelongsToItsThread()
    {
        RecordMgr mgr;
        mgr.setRecords(QStringLiteral("ch"), {seg(1, 5)});
        mgr.beginRead();
        std::atomic<bool> refilled {false};
        // A plain int is enough: the main thread reads it only after join(), which orders the two
        // accesses.
        int otherDepth = -1;
        std::thread other([&] {
            mgr.endRead();
            otherDepth = mgr.readDepth();
            // Blocks here until the main thread closes its bracket, so the flag set after it tells
            // when the refill is really done.
            mgr.setRecords(QStringLiteral("ch"), {seg(10, 20)});
            refilled = true;
        });
        // A copy taken inside the bracket. It must still show the start 1 after the refill has put
        // 10 into the manager.
        const auto snapshot = mgr.recordMap();
        QTest::qSleep(50); // the other thread gets its chance to refill too early
        QVERIFY(!refilled);
        QCOMPARE(mgr.readDepth(), 1);
        // The bracket must close before join(): the other thread waits for it, and joining first
        // would leave both waiting forever.
        mgr.endRead();
        other.join();
        QVERIFY(refilled);
        QCOMPARE(otherDepth, 0);
        QCOMPARE(snapshot.value(QStringLiteral("ch")).at(0).startTime, 1u);
        QCOMPARE(mgr.recordMap().value(QStringLiteral("ch")).at(0).startTime, 10u);
    }

    void videoWindowBuilder()
    {
        VideoWindow w(QStringLiteral("cam"), QStringLiteral("dev"), 3);
        // Built in local time and converted to epoch seconds both ways, so the result doesn't
        // depend on the machine's time zone. The check below asks 5 s into a recording of 60 s.
        const QDateTime t0 = QDateTime(QDate(2024, 6, 1), QTime(10, 0));
        w.addRecord(t0, t0.addSecs(60), ZT_RECORD_MODE_ALARM);
        QCOMPARE(QString::fromUtf8(w.info.ChannelPtr->channelId), QStringLiteral("cam"));
        QCOMPARE(w.info.pRecordMgr->checkRecordPlayTime(uint32_t(t0.toSecsSinceEpoch() + 5)), 1);
    }
};

// Runs without a GUI application, so a test added here can't create widgets.
QTEST_GUILESS_MAIN(TestRecordMgr)
#include "tst_recordmgr.moc"
