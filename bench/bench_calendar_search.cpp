// The recorded-day search: channels whose devices answer after a delay. The queries run one
// after another, so the floor is the same fake device called the same number of times, with the
// same records, serially on one thread (its sleeps overshoot there as they do in the search).
// Rounds interleave the search and its floor for every case; the figures are medians. Besides the
// ratio: what each setDevSearch costs the GUI thread, the longest gap between ticks of a 1 ms GUI
// timer while the search runs and while the floor runs (the machine's own share), and the time
// from one query's answer to the next query's start (the hand-over of the query lock). Then
// stepping through months while slow devices answer: when the shown month is complete, against
// that month alone.
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/SiteBuilder.h"

#include "CalendarWidget.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <thread>
#include <tuple>

namespace {

constexpr int kDotRole = Qt::UserRole + 5;
constexpr int kDateRole = Qt::UserRole;
const QString kQuery = QStringLiteral("QueryRecordDate");
constexpr int kDefaultRounds = 5;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The fake device, with the time each record-date query begins and ends.
class TimedDeviceApi : public FakeDeviceApi {
public:
    void startLog(int calls)
    {
        m_begin.assign(size_t(calls), 0);
        m_end.assign(size_t(calls), 0);
        m_next.store(0);
    }
    int QueryRecordDate(const char* devId, RecordDateQuery* query, std::list<int>* days) override
    {
        const qint64 begin = nowNs();
        const int result = FakeDeviceApi::QueryRecordDate(devId, query, days);
        const qint64 end = nowNs();
        const size_t i = size_t(m_next.fetch_add(1));
        if (i < m_begin.size()) {
            m_begin[i] = begin;
            m_end[i] = end;
        }
        return result;
    }
    // Median time inside the fake per query, in us.
    double medianQueryUs() const
    {
        const size_t n = std::min(size_t(m_next.load()), m_begin.size());
        std::vector<qint64> d;
        for (size_t i = 0; i < n; ++i)
            d.push_back(m_end[i] - m_begin[i]);
        std::sort(d.begin(), d.end());
        return d.empty() ? 0 : double(d[d.size() / 2]) / 1e3;
    }
    std::pair<qint64, qint64> firstAndLast() const
    {
        const size_t n = std::min(size_t(m_next.load()), m_begin.size());
        if (!n)
            return {0, 0};
        return {*std::min_element(m_begin.begin(), m_begin.begin() + long(n)),
                *std::max_element(m_end.begin(), m_end.begin() + long(n))};
    }
    // Median, 90th percentile and sum of the times from one answer to the next query, in us.
    std::tuple<double, double, double> handOverUs() const
    {
        const size_t n = std::min(size_t(m_next.load()), m_begin.size());
        std::vector<std::pair<qint64, qint64>> spans;
        for (size_t i = 0; i < n; ++i)
            spans.emplace_back(m_begin[i], m_end[i]);
        std::sort(spans.begin(), spans.end());
        std::vector<double> gaps;
        for (size_t i = 1; i < spans.size(); ++i)
            gaps.push_back(double(spans[i].first - spans[i - 1].second) / 1e3);
        if (gaps.empty())
            return {0, 0, 0};
        std::sort(gaps.begin(), gaps.end());
        return {gaps[gaps.size() / 2], gaps[gaps.size() * 9 / 10], std::accumulate(gaps.begin(), gaps.end(), 0.0)};
    }

private:
    std::vector<qint64> m_begin;
    std::vector<qint64> m_end;
    std::atomic<int> m_next {0};
};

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
    ticker.setTimerType(Qt::PreciseTimer);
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

struct Case {
    int channels;
    int delayMs;
};

struct Run {
    double searchMs = 0;
    double floorMs = 0;
    double perSetDevSearchUs = 0;
    double searchGapMs = 0;
    double floorGapMs = 0;
    double handOverUs = 0;
    double handOverP90Us = 0;
    double handOverSumMs = 0;
    double firstQueryMs = 0; // from the first setDevSearch to the first query
    double tailMs = 0; // from the last answer until every day is in
    double searchQueryUs = 0; // median time inside the fake
    double floorQueryUs = 0;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

template<typename F>
std::vector<double> column(const std::vector<Run>& runs, F f)
{
    std::vector<double> v;
    for (const Run& r : runs)
        v.push_back(f(r));
    return v;
}

} // namespace

class BenchCalendarSearch : public QObject {
    Q_OBJECT

    // The search of every channel; true when every answer came in.
    bool search(const Case& c, Run* run)
    {
        TimedDeviceApi api;
        FakeClientSdk sdk(&api);
        api.setDelay(kQuery, c.delayMs);
        std::vector<CTreeNodeInfo*> searched;
        const auto nodes = makeSite(api, c.channels, &searched);
        api.startLog(c.channels);
        bool ok;
        {
            CalendarWidget w(nullptr, 2024, 6);
            int answers = 0;
            connect(&w, &CalendarWidget::sig_calendarRefresh, this, [&] { ++answers; });
            const qint64 start = nowNs();
            for (CTreeNodeInfo* n : searched)
                w.setDevSearch(n, true);
            const qint64 started = nowNs();
            run->searchGapMs = double(runUntil([&] { return answers >= c.channels; }, 120000));
            const qint64 end = nowNs();
            run->searchMs = double(end - start) / 1e6;
            const auto fl = api.firstAndLast();
            run->firstQueryMs = double(fl.first - start) / 1e6;
            run->tailMs = double(end - fl.second) / 1e6;
            run->perSetDevSearchUs = double(started - start) / c.channels / 1e3;
            ok = answers == c.channels && api.maxConcurrent(kQuery) == 1;
        }
        run->searchQueryUs = api.medianQueryUs();
        const auto handOver = api.handOverUs();
        run->handOverUs = std::get<0>(handOver);
        run->handOverP90Us = std::get<1>(handOver);
        run->handOverSumMs = std::get<2>(handOver) / 1e3;
        drain(api);
        return ok;
    }

    // The same fake called as often, with the same records, one call after another on one
    // thread; the GUI thread ticks meanwhile.
    void floor(const Case& c, Run* run)
    {
        TimedDeviceApi api;
        api.setDelay(kQuery, c.delayMs);
        std::vector<CTreeNodeInfo*> searched;
        const auto nodes = makeSite(api, c.channels, &searched);
        api.startLog(c.channels);
        std::vector<std::pair<std::string, RecordDateQuery>> queries;
        for (CTreeNodeInfo* n : searched) {
            const __tagPnNodeParam p = n->GetNodeParam();
            RecordDateQuery q;
            q.channel = uint32_t(p.nChannel);
            q.flag = 0;
            q.kind = 19;
            q.startTime = 1717200000;
            q.endTime = 1719791999;
            queries.emplace_back(p.strDevGuid.toStdString(), q);
        }
        std::atomic<bool> done {false};
        const qint64 start = nowNs();
        std::thread caller([&] {
            for (auto& q : queries) {
                std::list<int> days;
                api.QueryRecordDate(q.first.c_str(), &q.second, &days);
            }
            done.store(true);
        });
        run->floorGapMs = double(runUntil([&] { return done.load(); }, 120000));
        caller.join();
        run->floorQueryUs = api.medianQueryUs();
        run->floorMs = double(nowNs() - start) / 1e6;
    }

private Q_SLOTS:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("qvcommonui.*.debug=false")); }

    void allDaysIn()
    {
        const int rounds = qEnvironmentVariableIsSet("QV_BENCH_ROUNDS")
            ? qEnvironmentVariableIntValue("QV_BENCH_ROUNDS")
            : kDefaultRounds;
        std::vector<Case> cases;
        // QV_BENCH_CHANNELS=<n> measures only that many channels.
        const int only = qEnvironmentVariableIntValue("QV_BENCH_CHANNELS");
        for (int channels : {64, 256, 1024})
            for (int delay : {2, 20})
                if (!only || only == channels)
                    cases.push_back({channels, delay});
        std::vector<std::vector<Run>> runs(cases.size());
        for (int round = 0; round < rounds; ++round) {
            for (size_t i = 0; i < cases.size(); ++i) {
                Run r;
                // Which of the pair goes first alternates, so neither always meets the other's
                // leftovers.
                if (round % 2)
                    floor(cases[i], &r);
                QVERIFY(search(cases[i], &r));
                if (!(round % 2))
                    floor(cases[i], &r);
                runs[i].push_back(r);
            }
        }
        std::printf(
            "\n%d rounds, medians\n| channels | device answer (ms) | floor: one thread (ms) | all days in (ms) | vs "
            "floor | vs floor, per round | GUI time per setDevSearch (us) | longest GUI gap: search (worst) | "
            "longest GUI gap: floor (worst) | answer to next query (us, p90; all, ms) | to the first query (ms) | from "
            "the "
            "last answer (ms) | one query: search, floor (us) |\n"
            "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n",
            rounds);
        for (size_t i = 0; i < cases.size(); ++i) {
            const std::vector<Run>& rs = runs[i];
            const double s = median(column(rs, [](const Run& r) { return r.searchMs; }));
            const double f = median(column(rs, [](const Run& r) { return r.floorMs; }));
            const std::vector<double> ratios = column(rs, [](const Run& r) { return r.searchMs / r.floorMs; });
            const std::vector<double> sGaps = column(rs, [](const Run& r) { return r.searchGapMs; });
            const std::vector<double> fGaps = column(rs, [](const Run& r) { return r.floorGapMs; });
            std::printf("| %d | %d | %.1f | %.1f | %.3fx | %.3f-%.3fx | %.1f | %.0f ms (%.0f) | %.0f ms (%.0f) | %.0f "
                        "(%.0f; %.1f) | %.2f | %.2f | %.0f, %.0f |\n",
                        cases[i].channels, cases[i].delayMs, f, s, s / f,
                        *std::min_element(ratios.begin(), ratios.end()),
                        *std::max_element(ratios.begin(), ratios.end()),
                        median(column(rs, [](const Run& r) { return r.perSetDevSearchUs; })), median(sGaps),
                        *std::max_element(sGaps.begin(), sGaps.end()), median(fGaps),
                        *std::max_element(fGaps.begin(), fGaps.end()),
                        median(column(rs, [](const Run& r) { return r.handOverUs; })),
                        median(column(rs, [](const Run& r) { return r.handOverP90Us; })),
                        median(column(rs, [](const Run& r) { return r.handOverSumMs; })),
                        median(column(rs, [](const Run& r) { return r.firstQueryMs; })),
                        median(column(rs, [](const Run& r) { return r.tailMs; })),
                        median(column(rs, [](const Run& r) { return r.searchQueryUs; })),
                        median(column(rs, [](const Run& r) { return r.floorQueryUs; })));
        }
        std::fflush(stdout);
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
};

// The interleaved rounds run longer than QTest's default five minutes per function.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    QApplication app(argc, argv);
    BenchCalendarSearch bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_calendar_search.moc"
