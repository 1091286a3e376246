// The recorded-day search: channels whose devices answer after a delay. The queries run one
// after another, so the floor is channels x delay; the figures are the time until every
// channel's days are in against that floor, what each setDevSearch costs the GUI thread, and
// how freely the GUI thread keeps turning once the workers run. Then stepping through months
// while slow devices answer: when the shown month is complete, against that month alone.
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/SiteBuilder.h"

#include "CalendarWidget.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <cstdio>

namespace {

constexpr int kDotRole = Qt::UserRole + 5;
constexpr int kDateRole = Qt::UserRole;
const QString kQuery = QStringLiteral("QueryRecordDate");

// Channels on devices of eight channels each; channel i records on day i % 28 + 1.
std::vector<std::shared_ptr<CTreeNodeInfo>> makeSite(FakeDeviceApi& api, int channels,
                                                     std::vector<CTreeNodeInfo*>* searched)
{
    Site::reset();
    std::vector<std::shared_ptr<CTreeNodeInfo>> nodes;
    for (int d = 0; d * 8 < channels; ++d) {
        const QString guid = QStringLiteral("dev-%1").arg(d);
        auto dev = Site::device(guid, guid);
        nodes.push_back(dev);
        for (int c = 1; c <= 8 && d * 8 + c <= channels; ++c) {
            auto ch = Site::channel(dev.get(), guid + QStringLiteral("-%1").arg(c), QStringLiteral("ch"), c);
            searched->push_back(ch.get());
            nodes.push_back(ch);
            api.setRecordDays(guid.toStdString(), c, {(d * 8 + c - 1) % 28 + 1});
        }
    }
    return nodes;
}

int dotsIn(const CalendarWidget& w, int year, int month)
{
    auto* t = w.findChild<QTableWidget*>();
    int n = 0;
    for (int i = 0; i < 42; ++i) {
        QTableWidgetItem* it = t->item(i / 7, i % 7);
        const QDate d = it ? it->data(kDateRole).toDate() : QDate();
        if (it && d.year() == year && d.month() == month && it->data(kDotRole).isValid())
            ++n;
    }
    return n;
}

// Runs the event loop until done() or the watchdog; returns the longest gap between ticks of
// a 1 ms timer meanwhile, in ms.
qint64 runUntil(const std::function<bool()>& done, int watchdogMs)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, maxGap = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.elapsed();
        maxGap = qMax(maxGap, now - last);
        last = now;
        if (done())
            loop.quit();
    });
    QTimer::singleShot(watchdogMs, &loop, &QEventLoop::quit);
    ticker.start();
    if (!done())
        loop.exec();
    return maxGap;
}

void drain(FakeDeviceApi& api)
{
    QTRY_COMPARE_WITH_TIMEOUT(api.inFlight(kQuery), 0, 60000);
    QTest::qWait(100); // the last workers' deferred deletes
}

} // namespace

class BenchCalendarSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void allDaysIn_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("delayMs");
        for (int channels : {64, 256, 1024})
            for (int delay : {2, 20})
                QTest::addRow("%d channels, %d ms", channels, delay) << channels << delay;
    }
    void allDaysIn()
    {
        QFETCH(int, channels);
        QFETCH(int, delayMs);
        FakeDeviceApi api;
        FakeClientSdk sdk(&api);
        api.setDelay(kQuery, delayMs);
        std::vector<CTreeNodeInfo*> searched;
        const auto nodes = makeSite(api, channels, &searched);
        {
            CalendarWidget w(nullptr, 2024, 6);
            int answers = 0;
            connect(&w, &CalendarWidget::sig_calendarRefresh, this, [&] { ++answers; });
            QElapsedTimer clock;
            clock.start();
            for (CTreeNodeInfo* n : searched)
                w.setDevSearch(n, true);
            const qint64 startNs = clock.nsecsElapsed();
            const qint64 gap = runUntil([&] { return answers >= channels; }, 120000);
            const qint64 allInMs = clock.elapsed();
            QCOMPARE(answers, channels);
            QCOMPARE(api.maxConcurrent(kQuery), 1);
            const double floorMs = double(channels) * delayMs;
            std::printf("| %d | %d | %.0f | %lld | %.3fx | %.1f | %lld |\n", channels, delayMs, floorMs,
                        static_cast<long long>(allInMs), double(allInMs) / floorMs, double(startNs) / channels / 1e3,
                        static_cast<long long>(gap));
        }
        drain(api);
    }

    // 32 channels whose devices answer after 100 ms; ten steps to the next month, then the
    // time until the shown month has every channel's dot, against that month searched alone.
    void steppingThroughMonths()
    {
        constexpr int channels = 32;
        constexpr int delayMs = 100;
        FakeDeviceApi api;
        FakeClientSdk sdk(&api);
        api.setDelay(kQuery, delayMs);
        std::vector<CTreeNodeInfo*> searched;
        const auto nodes = makeSite(api, channels, &searched);
        const int expectedDots = std::min(channels, 28);

        qint64 aloneMs = 0;
        {
            CalendarWidget w(nullptr, 2024, 4);
            QElapsedTimer clock;
            clock.start();
            for (CTreeNodeInfo* n : searched)
                w.setDevSearch(n, true);
            runUntil([&] { return dotsIn(w, 2024, 4) >= expectedDots && api.inFlight(kQuery) == 0; }, 60000);
            aloneMs = clock.elapsed();
        }
        drain(api);

        const int queriesBefore = api.count(kQuery);
        qint64 steppedMs = 0;
        {
            CalendarWidget w(nullptr, 2023, 6);
            for (CTreeNodeInfo* n : searched)
                w.setDevSearch(n, true);
            for (int step = 1; step <= 10; ++step) {
                QTest::qWait(delayMs); // a user stepping once per device answer
                QVERIFY(w.setYearMonth(2023, 6 + step));
            }
            QElapsedTimer clock;
            clock.start();
            runUntil([&] { return dotsIn(w, 2024, 4) >= expectedDots; }, 120000);
            steppedMs = clock.elapsed();
            QCOMPARE(dotsIn(w, 2024, 4), expectedDots);
        }
        drain(api);
        std::printf("\nstepping 10 months, %d channels answering after %d ms: shown month complete %lld ms after the "
                    "last step, that month alone %lld ms (%.2fx); device queries made %d of %d started\n",
                    channels, delayMs, static_cast<long long>(steppedMs), static_cast<long long>(aloneMs),
                    double(steppedMs) / double(aloneMs), api.count(kQuery) - queriesBefore, channels * 11);
    }

    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qvcommonui.*.debug=false"));
        std::printf("\n| channels | device answer (ms) | serialised floor (ms) | all days in (ms) | vs floor | GUI "
                    "time per setDevSearch (us) | longest GUI gap (ms) |\n|---|---|---|---|---|---|---|\n");
    }
};

QTEST_MAIN(BenchCalendarSearch)
#include "bench_calendar_search.moc"
