// MemBufferTimeLine: record bars through the pixmap, cached while the play timer runs.
#include "tests/timeline/TimeLineFixture.h"

class TestMemBufferTimeLineSuite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { resetSite(); }

    void barsMatchTheColumnPainting_data() { barCases(); }
    void barsMatchTheColumnPainting()
    {
        QCOMPARE((barsAgainstReference<MemBufferTimeLine, ReferenceMemBufferTimeLine>()), QString());
    }

    void memBufferPaintsBars()
    {
        VideoWindow win;
        win.addRecord(today(11, 50), today(12, 10), ZT_RECORD_MODE_SMART);
        win.setPlayTime(today(12));
        TestMemBufferTimeLine tl;
        watch(tl, win, 0, false);
        QImage img = tl.paint();
        QCOMPARE(img.pixelColor(300, 43), kBk);
        tl.setTimeLineDataMgr(&win.records);
        img = tl.paint();
        QCOMPARE(tl.renders, 2);
        QCOMPARE(img.pixelColor(300, 43), QColor(QStringLiteral("#09B4BD")));
        QCOMPARE(img.pixelColor(300, 36), kBk);
        tl.resize(1000, 25); // no room for the record area
        tl.paint();
    }

    void memBufferCachesWhilePlaying()
    {
        VideoWindow win;
        win.addRecord(today(11, 50), today(12, 10), ZT_RECORD_MODE_ALARM);
        win.setPlayTime(today(12));
        TestMemBufferTimeLine tl;
        watch(tl, win, 0);
        tl.playTimer()->start(60000); // as a client pacing playback would

        // The counter is shared by every instance: wait for the next re-render.
        int paints = 0;
        while (tl.renders == 0 && paints < 26) {
            tl.paint();
            ++paints;
        }
        QCOMPARE(tl.renders, 1);
        win.records.clear();
        for (int i = 0; i < 24; ++i)
            QCOMPARE(tl.paint().pixelColor(300, 43), QColor(255, 0, 0)); // the cached bars
        QCOMPARE(tl.renders, 1);
        QCOMPARE(tl.paint().pixelColor(300, 43), kBk); // the 25th paint renders again
        QCOMPARE(tl.renders, 2);

        TestMemBufferTimeLine other; // shares the counter
        other.show(1000);
        other.playTimer()->start(60000);
        for (int i = 0; i < 24; ++i)
            other.paint();
        QCOMPARE(other.renders + tl.renders, 2);
        tl.playTimer()->stop();
        tl.paint();
        QCOMPARE(tl.renders, 3);
    }
};

QTEST_MAIN(TestMemBufferTimeLineSuite)
#include "tst_membuffertimeline.moc"
