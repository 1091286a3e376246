// SimpleTimeLine: the groove and one channel's bars from the data manager, its centre line.
#include "tests/timeline/TimeLineFixture.h"

class TestSimpleTimeLineSuite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before every data row, so a customGreen set by one row doesn't reach the
    // next.
    void init() { resetSite(); }

    // The strip's 5 px bars against one square per column, with the window's bars of another
    // channel drawn over them.
    void barsMatchTheColumnPainting_data() { barCases(); }
    void barsMatchTheColumnPainting()
    {
        // The strip's channel over the whole view; the window's own bars over a part of it.
        const QString diff = barsAgainstReference<SimpleTimeLine, ReferenceSimpleTimeLine>(
            [](VideoWindow& win, SimpleTimeLine& library, ReferenceSimpleTimeLine& reference) {
                // The lambda captures nothing, so it fetches the current row's values again for
                // itself.
                QFETCH(int, zoom);
                QFETCH(int, width);
                const QDateTime middle = today(12, 0, 0, 250);
                win.records.setRecords(QStringLiteral("strip"),
                                       barPattern(middle, kSpan[zoom] / width, width, quint32(zoom * 3 + width)));
                // Centred a third of the span after the middle and reaching a third either way: at
                // zoom 0 that is roughly 12:00:00 to 12:03:20, while the view ends at 12:02:30.
                // The left half therefore shows the strip's bars alone, the right half both sets.
                win.records.setRecords(
                    win.channelId(), barPattern(middle.addMSecs(kSpan[zoom] / 3), kSpan[zoom] / width, width / 3, 11));
                library.setChannelGUID("strip");
                reference.setGuid("strip");
            });
        QCOMPARE(diff, QString());
    }

    void simpleGrooveAndChannel_data()
    {
        QTest::addColumn<QByteArray>("guid");
        QTest::addColumn<bool>("withMgr");
        // Zoom 0 spreads 300 s over 1000 px, 0.3 s a pixel, with 12:00 at x = 500. Column 300 is
        // 200 px, or 60 s, before it; column 800 is 90 s after it.
        QTest::addColumn<QColor>("at300"); // 11:59 (channel A)
        QTest::addColumn<QColor>("at800"); // 12:01:30 (channel B)
        const QColor groove(QStringLiteral("#445566"));
        QTest::newRow("channel A") << QByteArray("A") << true << QColor(QStringLiteral("#09B4BD")) << groove;
        QTest::newRow("channel B") << QByteArray("B") << true << groove << QColor(QStringLiteral("#FF9D0A"));
        // An empty GUID makes the test skip setChannelGUID(), so this row covers a strip whose
        // channel was never set.
        QTest::newRow("no channel: groove only") << QByteArray() << true << groove << groove;
        QTest::newRow("unknown channel") << QByteArray("C") << true << groove << groove;
        QTest::newRow("no data manager: no groove") << QByteArray("A") << false << kBk << kBk;
    }
    void simpleGrooveAndChannel()
    {
        QFETCH(QByteArray, guid);
        QFETCH(bool, withMgr);
        QFETCH(QColor, at300);
        QFETCH(QColor, at800);
        const QColor groove(QStringLiteral("#445566"));
        RecordMgr all;
        auto seg = [](const QDateTime& a, const QDateTime& b, __enumZtRecordMode mode) {
            ZtRecordElementParam e;
            e.startTime = uint32_t(a.toSecsSinceEpoch());
            e.stopTime = uint32_t(b.toSecsSinceEpoch());
            e.recordMode = mode;
            e.recordType = ZT_RECORD_FILE_SCHEDULED_RECORDING;
            return e;
        };
        // At 0.3 s a pixel, A ends 30 s after the middle, at x = 600, and B runs from x = 700 to
        // 900. Each probed column thus lies well inside one channel's segment and outside the
        // other's.
        all.addRecord(QStringLiteral("A"), seg(today(11, 50), today(12, 0, 30), ZT_RECORD_MODE_SMART));
        all.addRecord(QStringLiteral("B"), seg(today(12, 1), today(12, 2), ZT_RECORD_MODE_MOTION));

        TestSimpleTimeLine tl;
        QVERIFY(tl.minimumHeight() == 25);
        tl.show(1000);
        tl.updateTimeRange(0);
        tl.setMiddleDateTime(today(12));
        if (!guid.isEmpty())
            tl.setChannelGUID(guid.constData());
        if (withMgr)
            tl.setTimeLineDataMgr(&all);
        const QImage img = tl.paint();
        // The 5 px bars: rows 30..34 over the 10 px groove (rows 30..38).
        QCOMPARE(img.pixelColor(300, 31), at300);
        QCOMPARE(img.pixelColor(800, 31), at800);
        // Row 37 is below the bars but still in the groove, so it shows the groove colour whatever
        // the channel; without a data manager the background stays.
        QCOMPARE(img.pixelColor(300, 37), withMgr ? groove : kBk);
        QCOMPARE(img.pixelColor(300, 41), kBk);
        // Each beginRead() during the paint must be matched by an endRead(), or the manager would
        // be left in a read.
        QCOMPARE(all.readDepth(), 0);
        // Every column from -1 to 1002 is asked once, the centre by the left walk,
        // whatever it answers (mode 0 draws nothing).
        QCOMPARE(tl.points.size(), withMgr && !guid.isEmpty() ? 1004 : 0);
        if (!tl.points.isEmpty()) {
            QSet<int> xs;
            for (const auto& p : tl.points)
                xs << p.x;
            // With a half width of 500 each walk takes 502 steps: 501 to 1002 on the right, 500
            // down to -1 on the left. As many distinct columns as points means none was asked
            // twice.
            QCOMPARE(xs.size(), 1004);
            QVERIFY(xs.contains(-1) && xs.contains(1002));
            const auto centre
                = std::find_if(tl.points.cbegin(), tl.points.cend(), [](const auto& p) { return p.x == 500; });
            // A's segment covers 12:00:00 and answers mode 4; B starts a minute later, so it
            // answers 0, as does an unknown channel.
            QCOMPARE(centre->mode, guid == "A" ? 4 : 0); // 12:00:00 itself
        }
    }

    // A middle time at either end of the range: the strip asks for the visible span as it is,
    // its ends inside the range and in order, and paints the groove.
    void spanAtTheEndsOfTime_data()
    {
        QTest::addColumn<bool>("past");
        QTest::addColumn<int>("zoom");
        for (bool past : {true, false})
            for (int zoom : {0, 6})
                QTest::addRow("%s, zoom %d", past ? "past" : "future", zoom) << past << zoom;
    }
    void spanAtTheEndsOfTime()
    {
        QFETCH(bool, past);
        QFETCH(int, zoom);
        // Notes the span of each query and then answers as the base does, so the paint runs its
        // normal course.
        struct Spans : RecordMgr {
            bool hasAnyRecordIn(const QDateTime& from, const QDateTime& to) override
            {
                asked.append({from, to});
                return RecordMgr::hasAnyRecordIn(from, to);
            }
            QList<std::pair<QDateTime, QDateTime>> asked;
        } mgr;
        // The last segment a record second holds.
        ZtRecordElementParam e;
        e.startTime = std::numeric_limits<uint32_t>::max() - 60;
        e.stopTime = std::numeric_limits<uint32_t>::max();
        e.recordMode = ZT_RECORD_MODE_NORMAL;
        e.recordType = ZT_RECORD_FILE_SCHEDULED_RECORDING;
        mgr.addRecord(QStringLiteral("A"), e);
        TestSimpleTimeLine tl;
        tl.show(1000);
        tl.updateTimeRange(zoom);
        tl.setChannelGUID("A");
        tl.setTimeLineDataMgr(&mgr);
        const qint64 edge = localEdgeMs(past);
        // All three distances are shorter than half the span, so one end of the view always has to
        // be held at the edge. At zoom 0 the last is 149999 ms against a half span of 150000,
        // which passes the edge by 1 ms.
        for (qint64 from : {qint64(0), qint64(1), kSpan[zoom] / 2 - 1}) {
            // Emptied before the middle moves, because the checks below compare every noted span
            // with the current middle time.
            mgr.asked.clear();
            tl.setMiddleDateTime(QDateTime::fromMSecsSinceEpoch(past ? edge + from : edge - from));
            const QImage img = tl.paint();
            QVERIFY(!mgr.asked.isEmpty());
            for (const auto& [a, b] : mgr.asked) {
                QVERIFY(a.isValid() && b.isValid());
                QVERIFY(a <= tl.middleDateTime() && tl.middleDateTime() <= b);
                const qint64 m = tl.middleDateTime().toMSecsSinceEpoch();
                // The span's ends, held inside the range.
                auto held = [&](qint64 d) {
                    qint64 r = 0;
                    // When the sum itself overflows there is no value to clamp, so the sign of d
                    // tells which edge was passed.
                    if (qAddOverflow(m, d, &r))
                        return localEdgeMs(d < 0);
                    return qBound(localEdgeMs(true), r, localEdgeMs(false));
                };
                QCOMPARE(a.toMSecsSinceEpoch(), held(-kSpan[zoom] / 2));
                QCOMPARE(b.toMSecsSinceEpoch(), held(kSpan[zoom] / 2));
            }
            // The groove has to appear even where the visible span holds no record.
            QCOMPARE(img.pixelColor(300, 37), QColor(QStringLiteral("#445566")));
        }
    }

    void simpleCentreAndLabels()
    {
        TestSimpleTimeLine tl;
        tl.show(1000);
        QLinearGradient g(0, 0, 0, 30);
        // Both stops have the same blue, so the line's pixels can be compared exactly, wherever
        // they fall in the gradient.
        g.setColorAt(0, QColor(0, 0, 255));
        g.setColorAt(1, QColor(0, 0, 255));
        tl.setMiddleLineGradient(g);
        tl.setMiddleDateTime(today(7, 8, 9, 45));
        const QImage img = tl.paint();
        QCOMPARE(img.pixelColor(500, 15), QColor(0, 0, 255));
        // The blue line must not reach down to row 40.
        QVERIFY(img.pixelColor(500, 40) != QColor(0, 0, 255));
        // 45 ms has to be padded to three digits.
        QCOMPARE(tl.findChild<QLabel*>(QStringLiteral("timeLabel"))->text(), QStringLiteral("07:08:09.045"));
        tl.resize(1000, 25); // the strip's minimum: no record area
        // Nothing is compared afterwards; the paint just has to return at this height.
        tl.paint();
    }
};

QTEST_MAIN(TestSimpleTimeLineSuite)
#include "tst_simpletimeline.moc"
