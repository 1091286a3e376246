// The recorded-day search: one worker per channel, serialised device queries, results
// on the GUI thread, removal, month changes, errors, and workers that outlive the table.
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SiteBuilder.h"

#include "CalendarTable.h"
#include "timeline/CalendarDelegage.h"
#include "timeline/HttpGetRecordDaysThread.h"

#include "logic/PlayController.h"
#include "logic/QvLogic.h"

#include <QPointer>
#include <QtTest>
#include <memory>

namespace {
// Names the one device call that the tests count, delay and hold in the fake.
const QString kQuery = QStringLiteral("QueryRecordDate");

// Counts the workers that still exist: each keeps a connection to the table's destroyed().
class ProbeTable : public CalendarTable {
public:
    // The baseline has to be read in the constructor, after CalendarTable's own has run:
    // connections to destroyed() that exist by then are not workers. A connection made later
    // counts as one.
    ProbeTable(int year, int month)
        : CalendarTable(nullptr, year, month)
    {
        m_baseline = receivers(SIGNAL(destroyed(QObject*)));
    }
    // Drops again by itself, because Qt removes a connection when its receiver is deleted.
    // QObject::receivers() is protected, which is why a subclass does the counting.
    int liveWorkers() const { return receivers(SIGNAL(destroyed(QObject*))) - m_baseline; }

private:
    int m_baseline = 0;
};

// Reads the shown dots from the cells: 42 of them in 6 rows of 7, so i = 17 is row 2, column 3. A
// cell without a dot returns an invalid QVariant for that role. The result is a set, so
// comparisons do not depend on cell order.
QSet<QDate> dots(const CalendarTable& t)
{
    QSet<QDate> out;
    for (int i = 0; i < 42; ++i) {
        QTableWidgetItem* it = t.item(i / 7, i % 7);
        if (it && it->data(CalendarRole::RecordDot).isValid())
            out.insert(it->data(CalendarRole::Date).toDate());
    }
    return out;
}

// Dates in June 2024, the month most tests open their table on: june({3, 5}) is the 3rd and 5th.
QSet<QDate> june(std::initializer_list<int> days)
{
    QSet<QDate> out;
    for (int d : days)
        out.insert(QDate(2024, 6, d));
    return out;
}

// Remembers the worker thread of every query that reached the device.
class ThreadRecordingApi : public FakeDeviceApi {
public:
    // Runs on the worker's thread. The lock covers just the append and is released before the base
    // call, which can block while the test holds queries; otherwise liveThreads() on the GUI
    // thread would block with it.
    int QueryRecordDate(const char* devId, RecordDateQuery* query, std::list<int>* days) override
    {
        {
            QMutexLocker lock(&m_threadsMutex);
            m_threads.append(QPointer<QThread>(QThread::currentThread()));
        }
        return FakeDeviceApi::QueryRecordDate(devId, query, days);
    }
    // A QPointer turns null when its thread object is deleted, so this counts workers that still
    // exist, running or finished. A worker stopped before its query was never recorded and is not
    // counted.
    int liveThreads() const
    {
        QMutexLocker lock(&m_threadsMutex);
        int n = 0;
        for (const QPointer<QThread>& t : m_threads)
            n += t ? 1 : 0;
        return n;
    }

private:
    mutable QMutex m_threadsMutex;
    QList<QPointer<QThread>> m_threads;
};
} // namespace

// init() gives each test two devices and three channels with known recorded days. Tests add and
// remove channels on a table, steer the timing with api->hold(), and compare the dots, the fake's
// call list, the log and the play controller. cleanup() waits for the workers before it frees what
// they use.
class TestRecordDaySearch : public QObject {
    Q_OBJECT

private:
    // The SDK fake is built on a raw pointer to this object, so api must be created first and
    // released last.
    std::unique_ptr<ThreadRecordingApi> api;
    std::unique_ptr<FakeClientSdk> sdk;
    std::shared_ptr<CTreeNodeInfo> devA, devB, chA1, chA2, chB1;

    PlayController* controller() { return qvPlayController(nullptr); }

    // Waits until every worker of the table has finished and been deleted.
    bool settle(ProbeTable& t)
    {
        // Ten seconds bounds the wait, so a stuck worker fails the test instead of hanging it.
        QDeadlineTimer deadline(10000);
        while (t.liveWorkers() > 0 && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // processEvents() does not carry out deferred deletions when called from a loop like
            // this one, so they are sent explicitly. Without this a finished worker released by
            // deleteLater() would keep its connection and the count would not reach 0.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::msleep(1);
        }
        // Returned rather than checked here, so that the caller's QVERIFY ends the test at the
        // caller's line.
        return t.liveWorkers() == 0;
    }

private Q_SLOTS:
    void init()
    {
        // The site and the controller outlive a single test, so both are reset before new nodes
        // are made.
        Site::reset();
        controller()->reset();
        api = std::make_unique<ThreadRecordingApi>();
        sdk = std::make_unique<FakeClientSdk>(api.get());
        devA = Site::device(QStringLiteral("dev-A"), QStringLiteral("Lobby NVR"));
        devB = Site::device(QStringLiteral("dev-B"), QStringLiteral("Yard NVR"));
        chA1 = Site::channel(devA.get(), QStringLiteral("dev-A-1"), QStringLiteral("Door"), 1);
        chA2 = Site::channel(devA.get(), QStringLiteral("dev-A-2"), QStringLiteral("Hall"), 2);
        chB1 = Site::channel(devB.get(), QStringLiteral("dev-B-1"), QStringLiteral("Gate"), 1);
        // Day 5 is recorded on both dev-A channels, so the three channels together show 3, 5, 9
        // and 12. Door and Gate both have channel number 1, on different devices.
        api->setRecordDays("dev-A", 1, {3, 5});
        api->setRecordDays("dev-A", 2, {5, 9});
        api->setRecordDays("dev-B", 1, {12});
    }
    void cleanup()
    {
        // After a failure too: no worker may still be inside the fake when it goes.
        api->hold(kQuery, false);
        // Leaving the device call is not the end of the worker, so the thread objects are waited
        // for separately on the next line.
        QTRY_COMPARE(api->inFlight(kQuery), 0);
        QTRY_COMPARE(api->liveThreads(), 0);
        // The reverse of the order in init(): sdk refers to api and has to go before it.
        sdk.reset();
        api.reset();
        devA.reset(), devB.reset(), chA1.reset(), chA2.reset(), chB1.reset();
        Site::reset();
    }

    void threeChannelsQueryOneAtATime()
    {
        // Each query takes 30 ms, long enough for overlapping ones to show up in maxConcurrent().
        api->setDelay(kQuery, 30);
        ProbeTable t(2024, 6);
        t.setDevSearch(chA1.get(), true);
        t.setDevSearch(chA2.get(), true);
        t.setDevSearch(chB1.get(), true);
        // Workers are connected inside setDevSearch(), so all three count before any event is
        // processed.
        QCOMPARE(t.liveWorkers(), 3);
        QTRY_COMPARE(dots(t), june({3, 5, 9, 12}));
        QVERIFY(settle(t));

        QCOMPARE(api->count(kQuery), 3);
        QCOMPARE(api->maxConcurrent(kQuery), 1);
        uint32_t start = 0, end = 0;
        QVERIFY(HttpGetRecordDaysThread::monthRange(2024, 6, &start, &end));
        QSet<QString> asked;
        // Checked per call: it ran off the GUI thread and asked for exactly the shown month.
        for (const FakeDeviceApi::Call& c : api->calls(kQuery)) {
            QVERIFY(c.thread != QThread::currentThreadId());
            QCOMPARE(c.query.kind, 19u);
            QCOMPARE(c.query.flag, 0u);
            QCOMPARE(c.query.startTime, start);
            QCOMPARE(c.query.endTime, end);
            asked.insert(QString::fromStdString(c.devId) + QLatin1Char('/') + QString::number(c.query.channel));
        }
        // Compared as a set, since the order in which the three workers get their turn is not
        // fixed. The controller's list below is compared in order, which is the order of adding.
        QCOMPARE(asked, (QSet<QString> {"dev-A/1", "dev-A/2", "dev-B/1"}));
        const std::vector<CTreeNodeInfo*> expected {chA1.get(), chA2.get(), chB1.get()};
        QCOMPARE(controller()->playBackChannelInfo(), expected);
    }

    // Expected values are UTC seconds, with the month's last second included. March has 31 days:
    // 1709251200 + 31 * 86400 - 1 = 1711929599. February 2024 has 29 days and ends at 1709251199,
    // one second before March starts.
    void monthRange_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<uint>("start");
        QTest::addColumn<uint>("end");
        QTest::newRow("March 2024") << 2024 << 3 << 1709251200u << 1711929599u;
        QTest::newRow("leap February") << 2024 << 2 << 1706745600u << 1709251199u;
        QTest::newRow("December") << 2023 << 12 << 1701388800u << 1704067199u;
    }
    void monthRange()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(uint, start);
        QFETCH(uint, end);
        ProbeTable t(year, month);
        t.setDevSearch(chA1.get(), true);
        QVERIFY(api->waitForCalls(kQuery, 1));
        QVERIFY(settle(t));
        // value(0) yields a default-made call if the list were empty, so the comparisons fail
        // instead of reading past the end.
        const FakeDeviceApi::Call c = api->calls(kQuery).value(0);
        QCOMPARE(c.query.startTime, start);
        QCOMPARE(c.query.endTime, end);
    }

    void removedBeforeItsQuery()
    {
        // With Door held inside the device, Gate's worker has to wait for its turn, and its
        // removal reaches it before it asks.
        api->hold(kQuery);
        ProbeTable t(2024, 6);
        t.setDevSearch(chA1.get(), true);
        QVERIFY(api->waitForCalls(kQuery, 1)); // Door holds the device
        // Capturing starts once Door's query is under way, and Gate is added after that.
        LogCapture log;
        t.setDevSearch(chB1.get(), true);
        t.setDevSearch(chB1.get(), false);
        api->hold(kQuery, false);
        QTRY_COMPARE(dots(t), june({3, 5}));
        QVERIFY(settle(t));
        QCOMPARE(api->count(kQuery), 1);
        QCOMPARE(log.count(QStringLiteral("Thread was interrupted before start.")), 1);
        // A worker stopped this early delivers no result, so the result handler has nothing to
        // skip.
        QVERIFY(!log.contains(QStringLiteral("skip setRecordDays")));
        QCOMPARE(controller()->playBackChannelInfo(), std::vector<CTreeNodeInfo*> {chA1.get()});
    }

    void removedDuringItsQuery()
    {
        api->hold(kQuery);
        ProbeTable t(2024, 6);
        t.setDevSearch(chA1.get(), true);
        QVERIFY(api->waitForCalls(kQuery, 1));
        LogCapture log;
        // Here the query is already in the device and cannot be taken back. The answer still
        // arrives, and it is dropped on arrival, which the log line with the channel's name shows.
        t.setDevSearch(chA1.get(), false);
        api->hold(kQuery, false);
        QTRY_VERIFY(log.hasLine(QStringLiteral("skip setRecordDays because node was removed. Door")));
        QVERIFY(settle(t));
        QVERIFY(dots(t).isEmpty());
        QVERIFY(controller()->playBackChannelInfo().empty());
    }

    void monthChangeRestartsTheSearch()
    {
        ProbeTable t(2024, 6);
        t.setDevSearch(chA1.get(), true);
        t.setDevSearch(chB1.get(), true);
        QTRY_COMPARE(dots(t), june({3, 5, 12}));
        QVERIFY(settle(t));
        // Clearing the call list makes the later count cover the July queries alone.
        api->clearCalls();
        api->hold(kQuery);
        QVERIFY(t.setYearMonth(2024, 7));
        QVERIFY(dots(t).isEmpty()); // cleared at once
        // Two new workers, one for each searched channel; the June ones had ended in settle().
        QCOMPARE(t.liveWorkers(), 2);
        api->hold(kQuery, false);
        // The fake gives the same day numbers for any month, so 3, 5 and 12 now fall in July.
        QTRY_COMPARE(dots(t), (QSet<QDate> {QDate(2024, 7, 3), QDate(2024, 7, 5), QDate(2024, 7, 12)}));
        QVERIFY(settle(t));
        uint32_t start = 0;
        // monthRange() accepts a null pointer for a bound the caller does not need.
        QVERIFY(HttpGetRecordDaysThread::monthRange(2024, 7, &start, nullptr));
        QCOMPARE(api->count(kQuery), 2);
        for (const FakeDeviceApi::Call& c : api->calls(kQuery))
            QCOMPARE(c.query.startTime, start);
    }

    void deviceErrorLeavesOtherChannels()
    {
        // Gate's device answers with an error. Its query still counts, and the channel added after
        // it is searched as usual, which gives three calls and the days 3, 5 and 9.
        api->setRecordDateResult("dev-B", -7);
        LogCapture log;
        ProbeTable t(2024, 6);
        t.setDevSearch(chA1.get(), true);
        t.setDevSearch(chB1.get(), true);
        t.setDevSearch(chA2.get(), true);
        QTRY_COMPARE(dots(t), june({3, 5, 9}));
        QVERIFY(settle(t));
        QVERIFY(log.hasLine(QStringLiteral("Error QueryRecordDate channelNum 1")));
        QCOMPARE(api->count(kQuery), 3);
    }

    void badDayNumbersAndMissingSdk()
    {
        // Of these numbers just 10 is a day of June; 0, 40 and -3 make no valid date and must
        // leave no dot.
        api->setRecordDays("dev-A", 1, {0, 10, 40, -3});
        ProbeTable t(2024, 6);
        t.setDevSearch(chA1.get(), true);
        QTRY_COMPARE(dots(t), june({10}));
        QVERIFY(settle(t));

        LogCapture log;
        IPnClientSdk* saved = QvLogic::m_ClientSdk;
        // The pointer stays null until settle() has seen the worker end. Restored sooner, the
        // worker could find the SDK again and succeed.
        QvLogic::m_ClientSdk = nullptr;
        t.setDevSearch(chA2.get(), true);
        QVERIFY(settle(t));
        QvLogic::m_ClientSdk = saved;
        QVERIFY(log.hasLine(QStringLiteral("Error QueryRecordDate channelNum 2")));
        // A failed search leaves the dots of the earlier one in place.
        QCOMPARE(dots(t), june({10}));
    }

    void onSearchDevReportsAndClears()
    {
        ProbeTable t(2024, 6);
        t.setDevSearch(chA1.get(), true);
        t.setDevSearch(chB1.get(), true);
        QTRY_COMPARE(dots(t), june({3, 5, 12}));
        QVERIFY(settle(t));
        QSignalSpy added(&t, &CalendarTable::sig_selectionAdded);
        // Reports once, with the searched channels in the order of adding and the current date,
        // then empties the search and its dots.
        t.onSearchDev();
        QCOMPARE(added.count(), 1);
        const std::vector<CTreeNodeInfo*> nodes {chA1.get(), chB1.get()};
        QCOMPARE(added.at(0).at(0).value<std::vector<CTreeNodeInfo*>>(), nodes);
        QCOMPARE(added.at(0).at(1).toDate(), t.currentDate());
        QVERIFY(dots(t).isEmpty());
        // Nothing is searched any more: the same channel is taken again.
        LogCapture log;
        t.setDevSearch(chA1.get(), true);
        QVERIFY(!log.contains(QStringLiteral("nodeInfo is already exists")));
        QTRY_COMPARE(dots(t), june({3, 5}));
        QVERIFY(settle(t));
    }

    void pickReportsSearchedChannels()
    {
        ProbeTable t(2024, 6);
        t.setDevSearch(chB1.get(), true);
        QSignalSpy added(&t, &CalendarTable::sig_selectionAdded);
        // The pick names the searched channels whether or not their query has answered; nothing
        // waits for it here.
        QVERIFY(t.selectDate(QDate(2024, 6, 12)));
        QCOMPARE(added.at(0).at(0).value<std::vector<CTreeNodeInfo*>>(), std::vector<CTreeNodeInfo*> {chB1.get()});
        QVERIFY(settle(t));
    }

    void nonChannelNodesOnlyUpdateThePlayController_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("device") << 0;
        QTest::newRow("device group") << 1;
        QTest::newRow("null") << 2;
    }
    void nonChannelNodesOnlyUpdateThePlayController()
    {
        QFETCH(int, kind);
        auto group = Site::group(QStringLiteral("grp"), QStringLiteral("Site"));
        // Kind 0 is a device, 1 a group, anything else a null node. None of them starts a worker
        // or a query.
        CTreeNodeInfo* node = kind == 0 ? devA.get() : kind == 1 ? group.get() : nullptr;
        ProbeTable t(2024, 6);
        const int before = controller()->channelInfoUpdates();
        t.setDevSearch(node, true);
        t.setDevSearch(node, false);
        QCOMPARE(t.liveWorkers(), 0);
        // One update for adding and one for removing, hence + 2.
        QCOMPARE(controller()->channelInfoUpdates(), before + 2);
        QVERIFY(controller()->playBackChannelInfo().empty());
        QCOMPARE(api->count(kQuery), 0);
    }

    void channelAddedTwiceIsRefused()
    {
        ProbeTable t(2024, 6);
        t.setDevSearch(chA1.get(), true);
        // Read after the first add, so an unchanged value means the refused second add did not
        // touch the controller.
        const int before = controller()->channelInfoUpdates();
        LogCapture log;
        t.setDevSearch(chA1.get(), true);
        QVERIFY(log.hasLine(QStringLiteral("nodeInfo is already exists: Door")));
        QCOMPARE(controller()->channelInfoUpdates(), before);
        QVERIFY(settle(t));
        QCOMPARE(api->count(kQuery), 1);
    }

    void channelWithoutNumberEndsWithoutResult()
    {
        // With channel number -1 the worker ends without asking the device, and sig_refresh is not
        // emitted.
        auto odd = Site::channel(devA.get(), QStringLiteral("dev-A-x"), QStringLiteral("Spare"), -1);
        ProbeTable t(2024, 6);
        QSignalSpy refresh(&t, &CalendarTable::sig_refresh);
        t.setDevSearch(odd.get(), true);
        QVERIFY(settle(t));
        QCOMPARE(api->count(kQuery), 0);
        QCOMPARE(refresh.count(), 0);
    }

    void removeDevDropsItsChannels()
    {
        ProbeTable t(2024, 6);
        t.setDevSearch(chA1.get(), true);
        t.setDevSearch(chA2.get(), true);
        t.setDevSearch(chB1.get(), true);
        QTRY_COMPARE(dots(t), june({3, 5, 9, 12}));
        QVERIFY(settle(t));
        const int before = controller()->channelInfoUpdates();
        // An empty device id matches nothing, so the dots stay.
        t.removeDev(QString());
        QCOMPARE(dots(t), june({3, 5, 9, 12}));
        t.removeDev(QStringLiteral("dev-A"));
        // Day 5 goes because both channels that had it belong to dev-A. The controller's update
        // count is unchanged: removeDev() does not report to it.
        QCOMPARE(dots(t), june({12}));
        QCOMPARE(controller()->channelInfoUpdates(), before);
        // A late answer for a removed channel is dropped.
        QVERIFY(t.setYearMonth(2024, 7));
        QTRY_COMPARE(dots(t), (QSet<QDate> {QDate(2024, 7, 12)}));
        QVERIFY(settle(t));
    }

    // Workers outlive a destroyed table: they are asked to stop, are deleted when they
    // finish, and never reach the freed table.
    void destroyWhileQueriesRun()
    {
        LogCapture log;
        const int rounds = 25;
        for (int round = 0; round < rounds; ++round) {
            api->hold(kQuery);
            // A plain table, since a destroyed ProbeTable could not be asked for its count; the
            // fake's liveThreads() serves instead.
            auto t = std::make_unique<CalendarTable>(nullptr, 2024, 6);
            t->setDevSearch(chA1.get(), true);
            t->setDevSearch(chA2.get(), true);
            t->setDevSearch(chB1.get(), true);
            // One of the three workers gets into the device each round and the other two wait, so
            // the total is round + 1.
            QVERIFY(api->waitForCalls(kQuery, round + 1));
            if (round % 2)
                t.release()->deleteLater(); // through the event loop as well as directly
            else
                t.reset();
            // Carries out the deleteLater() of the odd rounds now, while the query is still held,
            // so both ways destroy the table at the same point.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            api->hold(kQuery, false);
            // The held query must have left the device before the next round holds it again.
            QTRY_COMPARE(api->inFlight(kQuery), 0);
            // Three workers leave two interruption messages per round, counted over both texts: 2
            // after the first round, 50 after the last.
            QTRY_COMPARE(log.count(QStringLiteral("Thread was interrupted before start."))
                             + log.count(QStringLiteral("Thread interrupted during execution.")),
                         2 * (round + 1));
        }
        QTRY_COMPARE(api->liveThreads(), 0);
        // One query for each round: the waiting workers never reached the device.
        QCOMPARE(api->count(kQuery), rounds);
        QVERIFY(!log.contains(QStringLiteral("skip setRecordDays")));
    }

    // The client deletes a node once it has left the search: neither the worker nor the
    // result handler reads it afterwards.
    void nodeDeletedWhileItsQueryIsHeld_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::newRow("removed from the search") << false;
        QTest::newRow("search cleared") << true;
    }
    void nodeDeletedWhileItsQueryIsHeld()
    {
        QFETCH(bool, clear);
        // Shares channel number 1 on dev-A with Door, so the fake does have days 3 and 5 for it.
        // Empty dots at the end therefore mean the answer was dropped, not that there was none.
        auto gone = Site::channel(devA.get(), QStringLiteral("dev-A-9"), QStringLiteral("Attic"), 1);
        api->hold(kQuery);
        LogCapture log;
        ProbeTable t(2024, 6);
        t.setDevSearch(gone.get(), true);
        QVERIFY(api->waitForCalls(kQuery, 1));
        if (clear)
            t.onClearData();
        else
            t.setDevSearch(gone.get(), false);
        gone.reset(); // the last owner: the node is freed
        api->hold(kQuery, false);
        QVERIFY(settle(t));
        // The message still carries the name Attic although the node is freed by now, so the name
        // has to come from a copy.
        QVERIFY(log.hasLine(QStringLiteral("skip setRecordDays because node was removed. Attic")));
        QVERIFY(dots(t).isEmpty());
    }

    // Stepping through months stops the former months' workers: those still waiting skip
    // their query and an answer in flight is dropped, so only the shown month's dots come.
    void monthStepsStopFormerWorkers()
    {
        // Door now has day 20 and Hall day 21, in whatever month is asked for.
        api->setRecordDays("dev-A", 1, {20});
        api->setRecordDays("dev-A", 2, {21});
        api->hold(kQuery);
        LogCapture log;
        ProbeTable t(2024, 6);
        t.setDevSearch(chA1.get(), true);
        t.setDevSearch(chA2.get(), true);
        QVERIFY(api->waitForCalls(kQuery, 1)); // one June query in flight, one waiting
        QVERIFY(t.setYearMonth(2024, 7));
        QVERIFY(t.setYearMonth(2024, 8));
        api->hold(kQuery, false);
        QVERIFY(settle(t));
        QCOMPARE(api->count(kQuery), 3); // the held June query and August's two
        // Three workers are stopped while waiting: June's second and both of July's. June's first
        // was already in the device.
        QCOMPARE(log.count(QStringLiteral("Thread was interrupted before start.")), 3);
        QCOMPARE(dots(t), (QSet<QDate> {QDate(2024, 8, 20), QDate(2024, 8, 21)}));
        // mid(1) leaves out the first call, which is the held June query.
        for (const FakeDeviceApi::Call& c : api->calls(kQuery).mid(1))
            QCOMPARE(c.query.startTime,
                     uint32_t(QDateTime(QDate(2024, 8, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()));
    }
};

// The .moc file is included below because a Q_OBJECT class defined in a source file needs its
// generated code there.
QTEST_MAIN(TestRecordDaySearch)
#include "tst_recorddaysearch.moc"
