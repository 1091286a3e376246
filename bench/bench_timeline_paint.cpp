// Paint cost of a 1920 px time line by zoom index and number of recorded segments.
// A paint asks one record query per pixel column, so it must not grow with the segments.
#include "tests/support/SiteBuilder.h"

#include "TimeLine.h"
#include "logic/RecordMgr.h"

#include <QElapsedTimer>
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

class BenchTimeLinePaint : public QObject {
    Q_OBJECT

    struct Case {
        int zoom;
        int segments;
        std::unique_ptr<TimeLine> line;
    };

    static constexpr int kZooms[] = {0, 3, 6};
    static constexpr int kSegments[] = {1000, 100000, 1000000};

    std::vector<std::unique_ptr<VideoWindow>> m_windows;
    std::vector<Case> m_cases;
    QImage m_image;

    Case* find(int zoom, int segments)
    {
        for (Case& c : m_cases)
            if (c.zoom == zoom && c.segments == segments)
                return &c;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Back-to-back segments centred on the middle time, 4 s or longer (whole seconds),
        // spread over three days where the count allows. The mode follows the time (a new
        // one every 259 s, the segment length of the 1 000 case), so every case paints the
        // same picture and only the number of segments differs.
        const QDateTime middle(QDate::currentDate(), QTime(12, 0));
        for (int segments : kSegments) {
            auto win = std::make_unique<VideoWindow>();
            win->setPlayTime(middle);
            const uint32_t period = std::max<uint32_t>(4, 259200u / uint32_t(segments));
            const uint32_t first = uint32_t(middle.toSecsSinceEpoch()) - 500u * 259u;
            uint32_t t = uint32_t(middle.toSecsSinceEpoch()) - uint32_t(segments) / 2 * period;
            QList<ZtRecordElementParam> list;
            list.reserve(segments);
            for (int i = 0; i < segments; ++i, t += period) {
                ZtRecordElementParam e;
                e.startTime = t;
                e.stopTime = t + period;
                e.recordType = ZT_RECORD_FILE_SCHEDULED_RECORDING;
                e.recordMode = __enumZtRecordMode(1 + ((qint64(t) - first) / 259 % 4 + 4) % 4);
                list.append(e);
            }
            win->records.setRecords(win->channelId(), std::move(list));
            for (int zoom : kZooms) {
                auto line = std::make_unique<TimeLine>();
                line->setBkColor(QColor(QStringLiteral("#F5F6F8")));
                line->setTickMaskColor(QColor(QStringLiteral("#666666")));
                line->resize(1920, 80);
                line->show();
                line->updateTimeRange(zoom);
                line->setVidoWndInfo(&win->info);
                line->setTimeLineDataMgr(&win->records);
                m_cases.push_back({zoom, segments, std::move(line)});
            }
            m_windows.push_back(std::move(win));
        }
        m_image = QImage(1920, 80, QImage::Format_ARGB32_Premultiplied);
        for (Case& c : m_cases)
            c.line->render(&m_image); // warm up: fonts, glyph cache
    }

    void paint_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("segments");
        for (int zoom : kZooms)
            for (int segments : kSegments)
                QTest::newRow(qPrintable(QStringLiteral("zoom %1, %2 segments").arg(zoom).arg(segments)))
                    << zoom << segments;
    }

    void paint()
    {
        QFETCH(int, zoom);
        QFETCH(int, segments);
        Case* c = find(zoom, segments);
        QVERIFY(c);
        static const qint64 spans[] = {300000, 1800000, 3600000, 7200000, 21600000, 43200000, 86400000};
        QCOMPARE(c->line->pixelPrecision(), int(spans[zoom] / 1920));
        QBENCHMARK {
            c->line->render(&m_image);
        }
    }

    // Medians from rounds that paint every case in turn, so a busy moment on the
    // machine weighs on all cases alike.
    void cleanupTestCase()
    {
        constexpr int rounds = 101;
        std::vector<std::vector<qint64>> ns(m_cases.size());
        for (int r = 0; r < rounds; ++r) {
            for (size_t i = 0; i < m_cases.size(); ++i) {
                QElapsedTimer clock;
                clock.start();
                m_cases[i].line->render(&m_image);
                ns[i].push_back(clock.nsecsElapsed());
            }
        }
        std::vector<double> median(m_cases.size());
        for (size_t i = 0; i < m_cases.size(); ++i) {
            std::sort(ns[i].begin(), ns[i].end());
            median[i] = double(ns[i][ns[i].size() / 2]) / 1e6;
        }
        QString table = QStringLiteral("\n| zoom index | segments | median per paint (ms) | vs 1 000 segments |\n"
                                       "|---|---|---|---|\n");
        for (int zoom : kZooms) {
            double base = 0;
            for (size_t i = 0; i < m_cases.size(); ++i) {
                if (m_cases[i].zoom != zoom)
                    continue;
                if (m_cases[i].segments == 1000)
                    base = median[i];
                table += QStringLiteral("| %1 | %2 | %3 | %4x |\n")
                             .arg(zoom)
                             .arg(QLocale(QLocale::English)
                                      .toString(m_cases[i].segments)
                                      .replace(QLatin1Char(','), QLatin1Char(' ')))
                             .arg(median[i], 0, 'f', 3)
                             .arg(base > 0 ? median[i] / base : 0.0, 0, 'f', 2);
            }
        }
        qInfo("%s", qPrintable(table));
        m_cases.clear();
        m_windows.clear();
    }
};

QTEST_MAIN(BenchTimeLinePaint)
#include "bench_timeline_paint.moc"
