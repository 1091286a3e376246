// 64 searched channels whose devices answer after 20 ms each: the time until every
// channel's days are in (the queries run one after another, so about 64 x 20 ms) and
// how freely the GUI thread kept turning meanwhile.
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/SiteBuilder.h"

#include "CalendarWidget.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>
#include <cstdio>

class BenchCalendarSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sixtyFourChannels()
    {
        const int channels = 64;
        const int delayMs = 20;
        FakeDeviceApi api;
        FakeClientSdk sdk(&api);
        api.setDelay(QStringLiteral("QueryRecordDate"), delayMs);
        Site::reset();
        std::vector<std::shared_ptr<CTreeNodeInfo>> nodes;
        for (int d = 0; d < 8; ++d) {
            const QString guid = QStringLiteral("dev-%1").arg(d);
            auto dev = Site::device(guid, guid);
            nodes.push_back(dev);
            for (int c = 1; c <= channels / 8; ++c) {
                nodes.push_back(Site::channel(dev.get(), guid + QStringLiteral("-%1").arg(c), QStringLiteral("ch"), c));
                api.setRecordDays(guid.toStdString(), c, {(d * 8 + c) % 28 + 1, 15});
            }
        }

        qint64 startMs = 0, allInMs = 0, maxGapMs = 0;
        int ticks = 0;
        QBENCHMARK_ONCE {
            CalendarWidget w(nullptr, 2024, 6);
            int results = 0;
            QEventLoop loop;
            connect(&w, &CalendarWidget::sig_calendarRefresh, &loop, [&] {
                if (++results == channels)
                    loop.quit();
            });
            QElapsedTimer clock;
            qint64 lastTick = 0;
            QTimer ticker;
            ticker.setInterval(1);
            connect(&ticker, &QTimer::timeout, &loop, [&] {
                ++ticks;
                const qint64 now = clock.elapsed();
                maxGapMs = qMax(maxGapMs, now - lastTick);
                lastTick = now;
            });
            QTimer::singleShot(20000, &loop, &QEventLoop::quit); // watchdog

            clock.start();
            for (const auto& n : nodes)
                w.setDevSearch(n.get(), true);
            startMs = clock.elapsed();
            lastTick = startMs;
            ticker.start();
            loop.exec();
            allInMs = clock.elapsed();
            ticker.stop();
            QCOMPARE(results, channels);
        }
        QCOMPARE(api.maxConcurrent(QStringLiteral("QueryRecordDate")), 1);
        std::printf("channels %d, device answer %d ms, serialised minimum %d ms\n", channels, delayMs,
                    channels * delayMs);
        std::printf("all days in after %lld ms (starting the workers took %lld ms of GUI time)\n",
                    static_cast<long long>(allInMs), static_cast<long long>(startMs));
        std::printf("GUI thread meanwhile: %d ticks of a 1 ms timer, longest gap %lld ms\n", ticks,
                    static_cast<long long>(maxGapMs));
        // Let the workers' deferred deletes run before the fake goes.
        QTest::qWait(100);
    }
};

QTEST_MAIN(BenchCalendarSearch)
#include "bench_calendar_search.moc"
