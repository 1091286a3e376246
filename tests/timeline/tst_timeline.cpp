// TimeLine: position model, zoom, drag and release, select handles, play stepping, and
// what it paints (ticks, centre, record bars, select lines).
#include "tests/support/ScaleFactor.h"
#include "tests/timeline/TimeLineFixture.h"

#include <atomic>
#include <ctime>
#include <limits>
#include <memory>
#include <thread>

// Drives time line widgets with synthetic mouse and wheel events and direct slot calls, then
// compares the resulting times, pixel positions, signals, messages to the owner and painted
// pixels. Nearly all the numbers rest on one conversion: milliseconds per pixel is the visible
// span divided by the width, truncated to an integer. A slot ending in _data fills the rows that
// Qt Test feeds one at a time to the slot of the same name. The set-up order matters: width and
// zoom fix the precision, the middle time then fixes what lies at the centre, and select mode
// places its handles relative to that centre.
class TestTimeLineSuite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function and again before each data row, so a row
    // starts from the reset state even when the one before it changed something shared, as
    // centreLineAndLabels() does with a skin colour.
    void init() { resetSite(); }

    // --- model -------------------------------------------------------------------

    void construction()
    {
        TestTimeLine tl;
        // The starting state is the widest zoom at 1000 px: 24 h is 86400000 ms, and 86400000 /
        // 1000 = 86400 ms per pixel, before any resize or zoom call.
        QCOMPARE(tl.pixelPrecision(), 86400);
        QCOMPARE(tl.middleDateTime(), QDate::currentDate().startOfDay());
        QCOMPARE(tl.playControlType(), TimeLine::ControlPlay);
        QVERIFY(!tl.isSelectMode());
        auto* date = tl.findChild<QLabel*>(QStringLiteral("dateLabel"));
        auto* time = tl.findChild<QLabel*>(QStringLiteral("timeLabel"));
        QVERIFY(date && time);
        QCOMPARE(date->width(), 100);
        QCOMPARE(time->width(), 110);
        for (const char* name : {"leftQuickBtn", "rightQuickBtn"}) {
            auto* btn = tl.findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY(btn);
            // The time line has not been shown, so isVisible() would be false for a child whatever
            // its own state; isHidden() asks the button itself.
            QVERIFY(btn->isHidden());
            QCOMPARE(btn->size(), QSize(16, 16));
            QCOMPARE(btn->property("buttonType").toString(), QStringLiteral("typeIconBtn"));
        }
        QCOMPARE(tl.findChild<QPushButton*>(QStringLiteral("leftQuickBtn"))->toolTip(),
                 QStringLiteral("Left to Middle"));
        QCOMPARE(tl.findChild<QPushButton*>(QStringLiteral("rightQuickBtn"))->toolTip(),
                 QStringLiteral("Right to Middle"));
        QVERIFY(!tl.playTimer()->isActive());
    }

    // Precision is span / width with the fraction dropped. 7200000 / 1920 = 3750 divides evenly,
    // while 1800000 / 999 = 1801.8 gives 1801; that last row tells truncation from rounding, which
    // would give 1802.
    void positionModel_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("precision");
        QTest::newRow("1000 px, 24 h") << 1000 << 6 << 86400;
        QTest::newRow("1000 px, 5 min") << 1000 << 0 << 300;
        QTest::newRow("1440 px, 24 h") << 1440 << 6 << 60000;
        QTest::newRow("1920 px, 2 h") << 1920 << 3 << 3750;
        QTest::newRow("999 px, 30 min truncates") << 999 << 1 << 1801;
    }
    void positionModel()
    {
        QFETCH(int, width);
        QFETCH(int, zoom);
        QFETCH(int, precision);
        TestTimeLine tl;
        tl.show(width);
        tl.updateTimeRange(zoom);
        QCOMPARE(tl.pixelPrecision(), precision);

        // The odd seconds and milliseconds are deliberate: the time does not fall on a whole
        // pixel, so a middle time rebuilt from a pixel offset would come back changed.
        const QDateTime t = today(10, 17, 33, 123);
        tl.setMiddleDateTime(t);
        QCOMPARE(tl.middleDateTime(), t);
        // The offset counts whole pixels from the base time and drops the remainder. At 86400 ms
        // per pixel, 10:17:33.123 is 37053123 ms after midnight, which is pixel 428 with 73923 ms
        // left over. The comparison above still expects the exact time, so the middle cannot be
        // derived from xOffset().
        QCOMPARE(tl.xOffset(), tl.baseTime().msecsTo(t) / precision);
        // Both ends are half the zoom's span from the middle, not half the width times the
        // precision. At 999 px the product 999 * 1801 is 1799199 ms, which would fall 801 ms short
        // of the 30 minutes.
        QCOMPARE(tl.timeLineLeftTime(), t.addMSecs(-kSpan[zoom] / 2));
        QCOMPARE(tl.timeLineRightTime(), t.addMSecs(kSpan[zoom] / 2));

        // A new width keeps the middle time and rescales.
        tl.resize(width / 2, 60);
        // The divisor is the halved width as an integer: 999 / 2 is 499, so the 30 min row expects
        // 1800000 / 499 = 3607.
        QCOMPARE(tl.pixelPrecision(), int(kSpan[zoom] / (width / 2)));
        QCOMPARE(tl.middleDateTime(), t);
    }

    void outOfRangeInputIsIgnored()
    {
        TestTimeLine tl;
        tl.show(1000);
        tl.updateTimeRange(2);
        QSignalSpy zoomSpy(&tl, &TimeLine::onTimeRangeChange);
        // Valid zoom indexes run from 0 to 6, so 7 and -1 are the nearest values on either side.
        // Starting from index 2 at 1000 px, the precision has to stay 3600000 / 1000 = 3600 after
        // each bad call.
        for (int bad : {7, -1, 100}) {
            tl.updateTimeRange(bad);
            QCOMPARE(tl.pixelPrecision(), 3600);
        }
        tl.updateTimeRange(4);
        QCOMPARE(tl.pixelPrecision(), 21600);
        QCOMPARE(zoomSpy.count(), 0); // only the wheel reports a new range

        // Below 1 ms per pixel no position is defined: refused.
        LogCapture log;
        for (int bad : {0, -5}) {
            tl.setPixelPrecision(bad);
            QCOMPARE(tl.pixelPrecision(), 21600);
        }
        // The same refusal has to hold when the value arrives through the Qt property system,
        // since a style sheet or a generic setProperty() call does not go through a direct call of
        // the setter.
        tl.setProperty("pixelPrecision", 0);
        QCOMPARE(tl.pixelPrecision(), 21600);
        QVERIFY(log.contains(QStringLiteral("setPixelPrecision() 0 refused.")));

        for (int bad : {0, 5, 99, -1}) {
            // The type is put back to ControlBackward in each round, so a bad value that was
            // accepted shows up in its own round. It also differs from the ControlPlay default, so
            // a fall back to the default would be noticed too.
            tl.setPlayControlType(TimeLine::ControlBackward);
            tl.setPlayControlType(TimeLine::TimeLineControlType(bad));
            QCOMPARE(tl.playControlType(), TimeLine::ControlBackward);
        }

        // A width of 0 leaves the precision alone and paints nothing harmful.
        tl.resize(0, 60);
        QCOMPARE(tl.pixelPrecision(), 21600);
        tl.paint();
    }

    void properties_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        // The value 1234 matches none of the spans divided by a round width, so reading it back
        // shows that the property was stored and not recomputed from the zoom.
        QTest::newRow("pixelPrecision") << QByteArray("pixelPrecision") << QVariant(1234);
        for (const char* n : {"bkColor", "tickMaskColor", "dataGrooveBkColor", "semitransparentLayerColor",
                              "handleTimePanelBkColor", "handleTimePanelForegroundColor"})
            QTest::newRow(n) << QByteArray(n) << QVariant(QColor(QStringLiteral("#A1B2C3")));
        QLinearGradient g(0, 0, 0, 10);
        g.setColorAt(0, Qt::red);
        g.setColorAt(1, Qt::blue);
        QTest::newRow("middleLineGradient") << QByteArray("middleLineGradient") << QVariant::fromValue(g);
    }
    void properties()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        TestTimeLine tl;
        // setProperty() returns false for a name the class does not declare, because Qt then only
        // adds a dynamic property. Checking the result keeps a misspelt or removed property from
        // passing on the strength of that dynamic copy alone.
        QVERIFY(tl.setProperty(name.constData(), value));
        QCOMPARE(tl.property(name.constData()), value);
    }

    void setMiddleDateTimeAndWindowRecord()
    {
        TestTimeLine tl;
        tl.show(1000);
        QSignalSpy spy(&tl, &TimeLine::dateTimeChanged);
        LogCapture log;

        // An invalid time is refused as a whole: the middle stays at the base time, one line is
        // logged and dateTimeChanged is not emitted, so listeners never receive an invalid time
        // from this call.
        tl.setMiddleDateTime(QDateTime());
        QCOMPARE(tl.middleDateTime(), tl.baseTime());
        QVERIFY(log.hasLine(QStringLiteral("setMiddleDateTime() dt: invalid.")));
        QCOMPARE(spy.count(), 0);

        const QDateTime t = today(9, 30);
        tl.setMiddleDateTime(t);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toDateTime(), t);
        // The second argument tells a jump from continuous movement. It is true here, where the
        // client sets the time, and for a wrap between handles in onTimerPlay(); it is false for a
        // drag and for an ordinary play step.
        QCOMPARE(spy.at(0).at(1).toBool(), true);

        VideoWindow win;
        // A play time of 0 means no position, not the epoch. Were it taken literally, attaching an
        // idle window would throw the ruler back to 1970.
        win.info.playTime = 0; // nothing playing: nothing moves
        tl.setVidoWndInfo(&win.info);
        QCOMPARE(tl.middleDateTime(), t);
        win.setPlayTime(today(14, 5, 6));
        tl.setVidoWndInfo(&win.info);
        QCOMPARE(tl.middleDateTime(), today(14, 5, 6));
        // Detaching the window does not keep its last position: the middle returns to the start of
        // today. Tests that detach and still need another time have to set it again, as release()
        // does.
        tl.setVidoWndInfo(nullptr);
        QCOMPARE(tl.middleDateTime(), QDate::currentDate().startOfDay());
    }

    void initStoresTabStateAndOwner()
    {
        TestTimeLine tl;
        Owner owner;
        tl.init(QV::TAB_PLAYBACK, QV::STATE_FULLSCREEN, owner.asOwner());
        QCOMPARE(tl.tab(), QV::TAB_PLAYBACK);
        QCOMPARE(tl.state(), QV::STATE_FULLSCREEN);
        // These three calls take null arguments and have to be harmless while an owner is set. The
        // empty note list also shows that neither init() nor any of them sends the owner a message
        // by itself.
        tl.unInit(nullptr);
        tl.setNotify(nullptr);
        tl.setEvent(nullptr, 0, 0);
        QCOMPARE(owner.notes.size(), 0);
    }

    // --- wheel and drag --------------------------------------------------------------

    void wheelZoom_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<int>("to");
        QTest::newRow("forward zooms in") << 6 << QPoint(0, 120) << 5;
        QTest::newRow("back zooms out") << 0 << QPoint(0, -120) << 1;
        QTest::newRow("forward at 5 min end") << 0 << QPoint(0, 120) << 0;
        QTest::newRow("back at 24 h end") << 6 << QPoint(0, -120) << 6;
        // Only a positive vertical angle zooms in. A purely horizontal turn has a vertical angle
        // of 0 and so takes the zoom-out path, from index 3 to 4.
        QTest::newRow("horizontal zooms out") << 3 << QPoint(120, 0) << 4;
    }
    void wheelZoom()
    {
        QFETCH(int, from);
        QFETCH(QPoint, angle);
        QFETCH(int, to);
        TestTimeLine tl;
        tl.show(1000);
        tl.updateTimeRange(from);
        const QDateTime t = today(11, 11, 11);
        tl.setMiddleDateTime(t);
        QSignalSpy spy(&tl, &TimeLine::onTimeRangeChange);
        wheel(&tl, angle);
        QCOMPARE(tl.pixelPrecision(), int(kSpan[to] / 1000));
        QCOMPARE(tl.middleDateTime(), t);
        // At either end of the range the index does not change, and then no signal is sent.
        // Otherwise there is exactly one, carrying the new index and not the step.
        if (to == from) {
            QCOMPARE(spy.count(), 0);
        } else {
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toInt(), to);
        }
    }

    // The threshold is 4 px measured from the press point, not per move: 3 px is not reported,
    // while two moves of 2 px are, because the second one ends 4 px away. After the report, going
    // back and out again adds nothing until the next press.
    void dragMovedOncePerPress_data()
    {
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<int>("reports");
        QTest::newRow("4 px left") << QList<int> {496} << 1;
        QTest::newRow("4 px right") << QList<int> {504} << 1;
        QTest::newRow("3 px") << QList<int> {503} << 0;
        QTest::newRow("1 px") << QList<int> {501} << 0;
        QTest::newRow("2 + 2 px") << QList<int> {502, 504} << 1;
        QTest::newRow("far and back") << QList<int> {520, 480, 500, 600} << 1;
    }
    void dragMovedOncePerPress()
    {
        QFETCH(QList<int>, moves);
        QFETCH(int, reports);
        TestTimeLine tl;
        tl.show(1000);
        QSignalSpy spy(&tl, &TimeLine::dragMoved);
        // The second round repeats the same gesture on the same widget. It reports again only if a
        // press clears the state left by the previous drag, which is why the expected count grows
        // with press.
        for (int press = 1; press <= 2; ++press) {
            drag(&tl, 500, moves);
            mouse(&tl, QEvent::MouseButtonRelease, QPoint(moves.last(), 40));
            QCOMPARE(spy.count(), reports * press);
        }
    }

    void dragScrollsTheRuler()
    {
        TestTimeLine tl;
        tl.show(1000);
        tl.updateTimeRange(0);
        const QDateTime t = today(12);
        tl.setMiddleDateTime(t);
        QSignalSpy spy(&tl, &TimeLine::dateTimeChanged);
        // The positions are absolute x values. At 300 ms per pixel the move from 500 to 510 takes
        // 3000 ms off the middle, and the move back to 505 returns 1500 ms, leaving the middle
        // 1500 ms before the start.
        drag(&tl, 500, {510, 505});
        // Right shows earlier times; each move scrolls by its own delta.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toDateTime(), t.addMSecs(-10 * 300));
        QCOMPARE(spy.at(0).at(1).toBool(), false);
        QCOMPARE(tl.middleDateTime(), t.addMSecs(-5 * 300));
        // Other buttons do not drag.
        mouse(&tl, QEvent::MouseButtonRelease, QPoint(505, 40));
        // The left button is released first, so the right button is tested with no drag under way.
        // The 100 px move would shift the middle by 30 s if the button were not checked.
        mouse(&tl, QEvent::MouseButtonPress, QPoint(500, 40), Qt::RightButton);
        mouse(&tl, QEvent::MouseMove, QPoint(600, 40), Qt::RightButton);
        QCOMPARE(tl.middleDateTime(), t.addMSecs(-5 * 300));
    }

    void release_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<QTime>("recFrom"); // on the window's channel; invalid: none
        QTest::addColumn<QTime>("recTo");
        QTest::addColumn<bool>("withOwner");
        QTest::addColumn<int>("window"); // 0 none, 1 record, 2 record without RecordMgr
        QTest::addColumn<int>("code"); // 0: nothing sent
        QTest::addColumn<QTime>("seekTo"); // invalid: the dropped time
        // Dropping 10 px right of 12:00:00 at 300 ms/px: 11:59:57.
        QTest::newRow("recording there") << 10 << QTime(11, 59) << QTime(12, 1) << true << 1 << 21 << QTime();
        // A single pixel is enough to seek, although dragMoved needs 4 px. The dropped time here
        // is 300 ms before noon, 11:59:59.700.
        QTest::newRow("1 px drag still seeks") << 1 << QTime(11, 59) << QTime(12, 1) << true << 1 << 21 << QTime();
        QTest::newRow("next recording") << 10 << QTime(12, 30) << QTime(12, 40) << true << 1 << 21 << QTime(12, 30);
        // This differs from the row below it. Here the channel has recordings, but none at or
        // after the dropped time, and the owner hears nothing; with no recordings at all it gets
        // code 18.
        QTest::newRow("nothing later") << 10 << QTime(10, 0) << QTime(11, 0) << true << 1 << 0 << QTime();
        QTest::newRow("nothing to play") << 10 << QTime() << QTime() << true << 1 << 18 << QTime();
        QTest::newRow("no drag distance") << 0 << QTime(11, 59) << QTime(12, 1) << true << 1 << 0 << QTime();
        QTest::newRow("no owner") << 10 << QTime(11, 59) << QTime(12, 1) << false << 1 << 0 << QTime();
        QTest::newRow("no window record") << 10 << QTime(11, 59) << QTime(12, 1) << true << 0 << 0 << QTime();
        QTest::newRow("no RecordMgr") << 10 << QTime(11, 59) << QTime(12, 1) << true << 2 << 0 << QTime();
    }
    void release()
    {
        QFETCH(int, dx);
        QFETCH(QTime, recFrom);
        QFETCH(QTime, recTo);
        QFETCH(bool, withOwner);
        QFETCH(int, window);
        QFETCH(int, code);
        QFETCH(QTime, seekTo);

        VideoWindow win;
        if (recFrom.isValid())
            win.addRecord(QDateTime(QDate::currentDate(), recFrom), QDateTime(QDate::currentDate(), recTo));
        if (window == 2)
            win.info.pRecordMgr = nullptr;
        Owner owner;
        TestTimeLine tl;
        tl.show(1000);
        tl.updateTimeRange(0);
        win.setPlayTime(today(12));
        tl.setVidoWndInfo(&win.info);
        // Detaching sends the middle back to midnight, so noon has to be set again; otherwise the
        // dropped time computed below would not match for the row without a window record.
        if (window == 0)
            tl.setVidoWndInfo(nullptr), tl.setMiddleDateTime(today(12));
        tl.init(QV::TAB_PLAYBACK, QV::STATE_NORMAL, withOwner ? owner.asOwner() : nullptr);

        LogCapture log;
        drag(&tl, 500, {500 + dx});
        // Moving right shows earlier times, hence the minus sign. The product is taken in 64 bits:
        // 10 px * 300 ms is 3000 ms, which gives 11:59:57.
        const QDateTime dropped = today(12).addMSecs(-qint64(dx) * 300);
        QCOMPARE(tl.middleDateTime(), dropped);
        mouse(&tl, QEvent::MouseButtonRelease, QPoint(500 + dx, 40));

        QCOMPARE(owner.notes.size(), code ? 1 : 0);
        // The ruler stays where it was dropped: the release's own re-centring is refused.
        QCOMPARE(tl.middleDateTime(), dropped);
        if (code == QV::NOTIFY_SEEK) {
            const QDateTime expected = seekTo.isValid() ? QDateTime(QDate::currentDate(), seekTo) : dropped;
            QCOMPARE(owner.notes[0].code, 21);
            QCOMPARE(owner.notes[0].t, expected);
            QCOMPARE(owner.notes[0].value, 0);
            // While the drag is not yet over, setMiddleDateTime() refuses even a valid time and
            // logs it with the same "invalid" wording. The line appears with the seek target, so
            // it also shows which time the release tried to centre on, such as 12:30 for the
            // next-recording row.
            QVERIFY(log.hasLine(QStringLiteral("setMiddleDateTime() dt:%1 invalid.").arg(expected.toString())));
            QCOMPARE(log.hasLine(QStringLiteral("Next: ") + expected.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                     seekTo.isValid());
        } else if (code == QV::NOTIFY_NO_RECORD) {
            QCOMPARE(owner.notes[0].code, 18);
            QCOMPARE(owner.notes[0].value, 1);
        }
        // The "Next: " line belongs to the jump to a later recording alone. It must be missing for
        // a seek to the dropped time as well as for rows that send nothing.
        if (code != QV::NOTIFY_SEEK || !seekTo.isValid())
            QVERIFY(!log.contains(QStringLiteral("Next: ")));

        // The drag is over: the client can set the time again.
        tl.setMiddleDateTime(today(13));
        QCOMPARE(tl.middleDateTime(), today(13));
        QVERIFY(!tl.inertiaTimer()->isActive());
    }

    void inertia()
    {
        TestTimeLine tl;
        tl.show(1000);
        QSignalSpy stops(&tl, &TimeLine::dragMovingStop);

        // No time has passed since the press: no speed, the drag just stops.
        drag(&tl, 500, {460});
        tl.startInertia();
        QVERIFY(!tl.inertiaTimer()->isActive());
        QCOMPARE(stops.count(), 1);
        mouse(&tl, QEvent::MouseButtonRelease, QPoint(460, 40));

        drag(&tl, 500, {460});
        // Synthetic events arrive with next to no time between them. Moving the press 60 ms into
        // the past gives the 40 px drag a measurable speed without making the test wait.
        tl.pressedEarlier(60); // the 40 px took 60 ms
        tl.startInertia();
        QVERIFY(tl.inertiaTimer()->isActive());
        QCOMPARE(tl.inertiaTimer()->interval(), 40);
        const int speed = tl.inertiaSpeed();
        // The exact speed depends on how much real time passes on top of the 60 ms, so only its
        // range of 1 to 20 is checked. The later comparisons are made relative to the value read
        // here.
        QVERIFY(speed >= 1 && speed <= 20);
        const qint64 x = tl.xOffset();
        // The slot is called by name, which runs it at once in this thread instead of waiting 40
        // ms for the timer. No events are processed in between, so the timer cannot add a step of
        // its own before the comparisons.
        QMetaObject::invokeMethod(&tl, "onTimerInertia");
        QCOMPARE(tl.inertiaSpeed(), speed - 1);
        // The speed is lowered first and the ruler then moves by the lowered value: a speed of 20
        // becomes 19 and the offset grows by 19. It grows because the drag went left, toward later
        // times.
        QCOMPARE(tl.xOffset(), x + speed - 1);
        tl.stopInertia();
        QCOMPARE(stops.count(), 2);
        tl.stopInertia(); // not running: nothing more to report
        QCOMPARE(stops.count(), 2);
        mouse(&tl, QEvent::MouseButtonRelease, QPoint(460, 40));
    }

    // --- select mode -------------------------------------------------------------------

    void selectMode()
    {
        TestTimeLine tl;
        tl.show(1000);
        const QDateTime t = today(8);
        tl.setMiddleDateTime(t);
        // Without select mode there is no selected area, so no time counts as outside it. The same
        // question is asked again after the mode is switched off.
        QVERIFY(!tl.isDateTimeOutOfSelectedArea(today(23)));

        tl.setSelectMode(true);
        QVERIFY(tl.isSelectMode());
        QVERIFY(tl.leftHandle()->isVisible() && tl.rightHandle()->isVisible());
        // The left handle marks its time with its left edge and the right handle with its right
        // edge. The selection therefore runs from x 500 to 610 + 10 = 620, which is 120 px or 120
        // * 86400 = 10368000 ms, from 08:00:00 to 10:52:48.
        QCOMPARE(tl.leftHandle()->geometry(), QRect(500, 0, 10, 60));
        QCOMPARE(tl.rightHandle()->geometry(), QRect(610, 0, 10, 60)); // right edge 120 px right of centre
        QCOMPARE(tl.timeLineLeftHandleTime(), t);
        QCOMPARE(tl.timeLineRightHandleTime(), t.addMSecs(120 * 86400));
        // Both handle times belong to the selection: only one millisecond before the left or after
        // the right counts as outside.
        QVERIFY(tl.isDateTimeOutOfSelectedArea(t.addMSecs(-1)));
        QVERIFY(tl.isDateTimeOutOfSelectedArea(t.addMSecs(120 * 86400 + 1)));
        QVERIFY(!tl.isDateTimeOutOfSelectedArea(t));
        QVERIFY(!tl.isDateTimeOutOfSelectedArea(t.addMSecs(120 * 86400)));

        tl.setTimeLineLeftHandleTime(t.addMSecs(-50 * 86400));
        QCOMPARE(tl.leftHandle()->x(), 450);
        tl.setTimeLineRightHandleTime(t.addMSecs(10 * 86400));
        // Ten pixels right of the centre is x 510, and that has to be the right edge of the
        // handle, so its x() is 500.
        QCOMPARE(tl.rightHandle()->x() + tl.rightHandle()->width(), 510);

        tl.setSelectMode(false);
        QVERIFY(tl.leftHandle()->isHidden() && tl.rightHandle()->isHidden());
        QVERIFY(!tl.isDateTimeOutOfSelectedArea(today(23)));
    }

    void handleDrag_data()
    {
        // The handles must stay at least 1000 ms apart. One pixel is 300 ms here, so a gap of 1300
        // ms shrinks to exactly 1000 and is allowed, while 1200 would shrink to 900 and the move
        // is refused as a whole, not shortened to fit.
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("gapMs"); // right handle time - left handle time
        QTest::addColumn<int>("dx");
        QTest::addColumn<bool>("applied");
        // 300 ms per pixel.
        QTest::newRow("left: 10 px") << true << 36000 << 10 << true;
        QTest::newRow("left: leaves 1 s") << true << 1300 << 1 << true;
        QTest::newRow("left: would leave 0.9 s") << true << 1200 << 1 << false;
        QTest::newRow("right: -10 px") << false << 36000 << -10 << true;
        QTest::newRow("right: leaves 1 s") << false << 1300 << -1 << true;
        QTest::newRow("right: would leave 0.9 s") << false << 1200 << -1 << false;
    }
    void handleDrag()
    {
        QFETCH(bool, left);
        QFETCH(int, gapMs);
        QFETCH(int, dx);
        QFETCH(bool, applied);
        TestTimeLine tl;
        tl.show(1000);
        tl.updateTimeRange(0);
        const QDateTime t = today(12);
        tl.setMiddleDateTime(t);
        tl.setSelectMode(true);
        // Entering select mode puts the handles 120 px apart, which is 36000 ms at this zoom. The
        // right one is then moved to give the gap of the row, so the rows with 36000 keep the
        // distance they started with.
        tl.setTimeLineRightHandleTime(t.addMSecs(gapMs));
        TimeSelectHandle* h = left ? tl.leftHandle() : tl.rightHandle();
        const QDateTime before = h->dateTime();
        const int x = h->x();
        auto* date = tl.findChild<QLabel*>(QStringLiteral("dateLabel"));

        // Handle events use coordinates local to the handle. Press and move differ by dx, so the
        // handle is asked to travel exactly dx pixels whatever its place on the ruler. The date
        // label is hidden from the press until the release.
        mouse(h, QEvent::MouseButtonPress, QPoint(5, 5));
        QVERIFY(date->isHidden());
        mouse(h, QEvent::MouseMove, QPoint(5 + dx, 5));
        QCOMPARE(h->dateTime(), applied ? before.addMSecs(300 * dx) : before);
        QCOMPARE(h->x(), applied ? x + dx : x);
        QVERIFY(!tl.touchTimer()->isActive());
        mouse(h, QEvent::MouseButtonRelease, QPoint(5 + dx, 5));
        QVERIFY(!date->isHidden());
        // Moving a handle changes the selection only; the ruler itself must not scroll as long as
        // the handle stays clear of the edges.
        QCOMPARE(tl.middleDateTime(), t);
    }

    void touchBorderScrolls_data()
    {
        QTest::addColumn<bool>("left");
        QTest::newRow("left handle at the left edge") << true;
        QTest::newRow("right handle at the right edge") << false;
    }
    void touchBorderScrolls()
    {
        QFETCH(bool, left);
        TestTimeLine tl;
        tl.show(1000);
        tl.updateTimeRange(0);
        tl.setMiddleDateTime(today(12));
        tl.setSelectMode(true);
        TimeSelectHandle* h = left ? tl.leftHandle() : tl.rightHandle();
        const QDateTime handleTime = h->dateTime();
        // Within 2 px of the edge.
        const int to = left ? 5 - (h->x() - 2) : 5 + (1000 - 2 - (h->x() + h->width()));
        // The target is computed so that the handle would end 2 px from the edge. The left handle
        // starts at x 500 and travels -498 px to x 2; the right one has its right edge at 620 and
        // travels 378 px to 998.
        mouse(h, QEvent::MouseButtonPress, QPoint(5, 5));
        mouse(h, QEvent::MouseMove, QPoint(to, 5));
        QVERIFY(tl.touchTimer()->isActive());
        QCOMPARE(tl.touchTimer()->interval(), 25);
        // The move that reaches the edge is not applied to the handle. It starts the timer
        // instead, and the ruler scrolls under the handle.
        QCOMPARE(h->dateTime(), handleTime);

        const qint64 x0 = tl.xOffset();
        QMetaObject::invokeMethod(&tl, "onTimerTouchBorder");
        QCOMPARE(tl.xOffset(), x0 + (left ? -20 : 20));
        // One 20 px step was made by the direct call, so at least two more have to come from the
        // running timer. The remainder check that follows holds however many steps fit in before
        // the condition is seen, because each step is a whole 20 px.
        QTRY_VERIFY(qAbs(tl.xOffset() - x0) >= 60);
        QCOMPARE((tl.xOffset() - x0) % 20, 0);

        mouse(h, QEvent::MouseButtonRelease, QPoint(to, 5));
        // Releasing the handle has to stop the scrolling, or the ruler would run on with no button
        // held. The handle keeps the time it had at the press, however far the ruler has scrolled.
        QVERIFY(!tl.touchTimer()->isActive());
        QCOMPARE(h->dateTime(), handleTime);
    }

    void touchBorderStopsOnASuccessfulMove()
    {
        TestTimeLine tl;
        tl.show(1000);
        tl.updateTimeRange(0);
        tl.setSelectMode(true);
        TimeSelectHandle* h = tl.leftHandle();
        // The first call would take the left handle to x 0 and so starts the edge timer. The
        // second asks for 1 px to the right from well inside the widget; it succeeds and has to
        // end the scrolling without waiting for a release.
        tl.leftHandleMoving(-h->x());
        QVERIFY(tl.touchTimer()->isActive());
        tl.leftHandleMoving(1);
        QVERIFY(!tl.touchTimer()->isActive());
    }

    void quickButtons_data()
    {
        QTest::addColumn<int>("middleOffsetS"); // from the handles' start
        QTest::addColumn<QPoint>("leftBtn"); // (-1, -1): hidden
        QTest::addColumn<QPoint>("rightBtn");
        QTest::newRow("both on screen") << 0 << QPoint(-1, -1) << QPoint(-1, -1);
        // At 300 ms per pixel 400 s is 1333 px, so the handles lie at about x -833 and -713. Each
        // button is 16 px wide with 5 px between and beside them: 5 + 16 + 5 = 26 from the left,
        // or 958 and 979 when counted back from the right edge.
        QTest::newRow("both left of the screen") << 400 << QPoint(5, 5) << QPoint(26, 5);
        QTest::newRow("both right of the screen") << -400 << QPoint(958, 5) << QPoint(979, 5);
        // 160 s is 533 px: the left handle falls at about x -33, off the widget, while the right
        // one, 120 px further on, is visible at 87. Only the button for the handle out of sight
        // appears.
        QTest::newRow("only the left one off") << 160 << QPoint(5, 5) << QPoint(-1, -1);
    }
    void quickButtons()
    {
        QFETCH(int, middleOffsetS);
        QFETCH(QPoint, leftBtn);
        QFETCH(QPoint, rightBtn);
        TestTimeLine tl;
        tl.show(1000);
        tl.updateTimeRange(0);
        const QDateTime t = today(12);
        tl.setMiddleDateTime(t);
        tl.setSelectMode(true); // handles at 12:00:00 and 12:00:36
        // The middle moves after the handles were placed, so the handles keep their times and
        // slide across the screen. This is what brings the quick buttons into view.
        tl.setMiddleDateTime(t.addSecs(middleOffsetS));
        auto* lb = tl.findChild<QPushButton*>(QStringLiteral("leftQuickBtn"));
        auto* rb = tl.findChild<QPushButton*>(QStringLiteral("rightQuickBtn"));
        for (auto [btn, pos] : {std::pair {lb, leftBtn}, std::pair {rb, rightBtn}}) {
            QCOMPARE(btn->isVisible(), pos.x() >= 0);
            if (pos.x() >= 0)
                QCOMPARE(btn->pos(), pos);
        }
        QSignalSpy spy(&tl, &TimeLine::dateTimeChanged);
        // click() works on a hidden button too, so every row runs the same sequence. The right
        // button centres the right handle's time; the left one then returns to t, where both
        // handles are on screen again and both buttons have to vanish.
        rb->click();
        QCOMPARE(tl.middleDateTime(), tl.timeLineRightHandleTime());
        lb->click();
        QCOMPARE(tl.middleDateTime(), t);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().at(1).toBool(), true);
        QVERIFY(lb->isHidden() && rb->isHidden());

        // A 400 s offset showed both buttons in select mode. With the mode off the handles still
        // have times, but these must not bring the buttons back.
        tl.setSelectMode(false);
        tl.setMiddleDateTime(t.addSecs(400));
        QVERIFY(lb->isHidden() && rb->isHidden());
    }

    void onTimerPlay_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("startMs"); // from the left handle's time
        QTest::addColumn<int>("expectMs"); // from the left handle's time; the right one is at 36000
        QTest::addColumn<bool>("reset");
        // Speed 4 moves 40 ms per step. Going backward from 10 ms would reach -30, before the left
        // handle, so the position jumps to the right handle at 36000 and the reset flag is true.
        // Going forward from 35990 would reach 36030 and jumps to 0.
        QTest::newRow("backward wraps to the right handle") << true << 3 << 4 << 10 << 36000 << true;
        QTest::newRow("backward inside") << true << 3 << 4 << 1000 << 960 << false;
        QTest::newRow("forward wraps to the left handle") << true << 1 << 4 << 35990 << 0 << true;
        QTest::newRow("forward type 2 inside") << true << 2 << 9 << 0 << 1280 << false;
        // Outside select mode the same step simply arrives at -30 ms: the handles still hold their
        // times but no longer bound the playback.
        QTest::newRow("no wrap outside select mode") << false << 3 << 4 << 10 << -30 << false;
        static const int steps[] = {2, 5, 10, 20, 40, 80, 160, 320, 640, 1280};
        for (int s = 0; s < 10; ++s)
            QTest::newRow(qPrintable(QStringLiteral("speed %1").arg(s))) << false << 1 << s << 0 << steps[s] << false;
        // A speed outside the table must not be used as an index. It falls back to 40 ms per step,
        // the same as speed 4, above the range as well as below it.
        QTest::newRow("speed 12 steps 40 ms") << false << 1 << 12 << 0 << 40 << false;
        QTest::newRow("speed -1 steps 40 ms") << false << 2 << -1 << 0 << 40 << false;
    }
    void onTimerPlay()
    {
        QFETCH(bool, select);
        QFETCH(int, control);
        QFETCH(int, speed);
        QFETCH(int, startMs);
        QFETCH(int, expectMs);
        QFETCH(bool, reset);
        TestTimeLine tl;
        tl.show(1000);
        tl.updateTimeRange(0);
        const QDateTime left = today(12);
        tl.setMiddleDateTime(left);
        // Select mode is switched on for every row, because that places the handles around the
        // left time; the row's own mode is applied afterwards. The middle moves only after that,
        // so startMs really is an offset from the left handle.
        tl.setSelectMode(true);
        QCOMPARE(tl.timeLineRightHandleTime(), left.addMSecs(36000));
        tl.setSelectMode(select);
        tl.setMiddleDateTime(left.addMSecs(startMs));
        tl.setPlayControlType(TimeLine::TimeLineControlType(control));
        tl.setPlaySpeed(TimeLine::TimeLineSpeed(speed));
        QSignalSpy spy(&tl, &TimeLine::dateTimeChanged);
        QVERIFY(QMetaObject::invokeMethod(&tl, "onTimerPlay"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toDateTime(), left.addMSecs(expectMs));
        QCOMPARE(spy.at(0).at(1).toBool(), reset);
        QCOMPARE(tl.middleDateTime(), left.addMSecs(expectMs));
    }

    void invalidHandleTimesKeepTheMiddle()
    {
        TestTimeLine tl;
        tl.show(1000);
        const QDateTime t = today(12);
        tl.setMiddleDateTime(t);
        tl.setSelectMode(true);
        // Both handles lose their times while select mode stays on. Every path that would jump to
        // a handle, whether a play step or a quick button, must then leave the middle where it is
        // instead of making it invalid.
        tl.setTimeLineLeftHandleTime(QDateTime());
        tl.setTimeLineRightHandleTime(QDateTime());
        for (int control : {1, 3}) {
            tl.setPlayControlType(TimeLine::TimeLineControlType(control));
            QMetaObject::invokeMethod(&tl, "onTimerPlay"); // would wrap to an invalid handle time
            QCOMPARE(tl.middleDateTime(), t);
        }
        for (const char* name : {"leftQuickBtn", "rightQuickBtn"})
            tl.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        QCOMPARE(tl.middleDateTime(), t);
        // Neither call has a result to compare. They have to get through a handle without a valid
        // time, in the pixel arithmetic of a move and in the paint of the selection.
        tl.leftHandleMoving(5);
        tl.paint();
    }

    void onTimerPlayStopped()
    {
        TestTimeLine tl;
        tl.show(1000);
        const QDateTime t = today(12);
        tl.setMiddleDateTime(t);
        tl.setPlayControlType(TimeLine::ControlStop);
        QSignalSpy spy(&tl, &TimeLine::dateTimeChanged);
        // The slot can still be called when playing is stopped, so the control type has to be
        // checked inside it. The time must not move and no signal may tell listeners otherwise.
        QMetaObject::invokeMethod(&tl, "onTimerPlay");
        QCOMPARE(spy.count(), 0);
        QCOMPARE(tl.middleDateTime(), t);
    }

    // --- painting ----------------------------------------------------------------------

    void oneTick_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("label");
        QTest::newRow("0: every minute") << 0 << QTime(12, 3) << 6 << true;
        QTest::newRow("1: 5th minute") << 1 << QTime(12, 5) << 6 << true;
        QTest::newRow("1: other minute") << 1 << QTime(12, 7) << 3 << false;
        QTest::newRow("2: 10th minute") << 2 << QTime(12, 10) << 6 << true;
        QTest::newRow("2: other") << 2 << QTime(12, 8) << 3 << false;
        QTest::newRow("3: quarter") << 3 << QTime(12, 45) << 6 << true;
        QTest::newRow("3: other") << 3 << QTime(12, 35) << 3 << false;
        QTest::newRow("4: even hour") << 4 << QTime(12, 0) << 8 << true;
        QTest::newRow("4: odd hour") << 4 << QTime(13, 0) << 6 << true;
        QTest::newRow("4: hh:07:30") << 4 << QTime(12, 7, 30) << 3 << false;
        QTest::newRow("4: hh:15") << 4 << QTime(12, 15) << 3 << false;
        QTest::newRow("4: hh:22:30") << 4 << QTime(12, 22, 30) << 3 << false;
        QTest::newRow("5: hour by 4") << 5 << QTime(8, 0) << 8 << true;
        QTest::newRow("5: other hour") << 5 << QTime(14, 0) << 6 << true;
        QTest::newRow("5: quarter") << 5 << QTime(12, 15) << 3 << false;
        QTest::newRow("6: hour by 4") << 6 << QTime(16, 0) << 8 << true;
        QTest::newRow("6: even hour") << 6 << QTime(14, 0) << 6 << true;
        QTest::newRow("6: odd hour") << 6 << QTime(13, 0) << 3 << false;
        QTest::newRow("6: half hour") << 6 << QTime(12, 30) << 3 << false;
    }
    void oneTick()
    {
        QFETCH(int, zoom);
        QFETCH(QTime, time);
        QFETCH(int, length);
        QFETCH(bool, label);
        TestTimeLine tl;
        tl.show(1000);
        tl.updateTimeRange(zoom);
        QImage img(200, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            // The painter lives in its own block, so drawing has ended before the image is read
            // below.
            QPainter p(&img);
            tl.paintTick(100, 5, QDateTime(QDate::currentDate(), time), p);
        }
        const QColor grey(QStringLiteral("#666666"));
        int drawn = 0;
        while (img.pixelColor(100, 5 + drawn) == grey)
            ++drawn;
        int text = 0;
        // The rectangle covers the label below the tick. It starts at row 15, clear of the longest
        // tick, which runs from row 5 to 5 + 8 = 13, so tick pixels are never counted as text.
        for (int y = 15; y < 27; ++y)
            for (int x = 75; x < 130; ++x)
                text += img.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        QCOMPARE(drawn, length + 1); // the line runs from y to y + length
        // The exact glyphs depend on the font, so the test only asks whether more than 10 pixels
        // in the rectangle differ from white.
        QCOMPARE(text > 10, label);
    }

    void tickWalk_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("width");
        QTest::addColumn<QTime>("middle");
        for (int z = 0; z < 7; ++z) {
            QTest::newRow(qPrintable(QStringLiteral("%1 on a tick").arg(z))) << z << 1000 << QTime(12, 0);
            QTest::newRow(qPrintable(QStringLiteral("%1 between ticks").arg(z))) << z << 1000 << QTime(12, 0, 17, 250);
        }
        QTest::newRow("6 at 1440 px") << 6 << 1440 << QTime(12, 0);
        // One millisecond before 10:00 with a centre at 333 / 2 = 166 and a precision of 5405 ms
        // per pixel: the middle is as close to a tick as it can be without being on it, and no
        // division comes out even.
        QTest::newRow("1 at 333 px") << 1 << 333 << QTime(9, 59, 59, 999);
    }
    void tickWalk()
    {
        QFETCH(int, zoom);
        QFETCH(int, width);
        QFETCH(QTime, middle);
        TestTimeLine tl;
        tl.show(width);
        tl.updateTimeRange(zoom);
        const QDateTime m(QDate::currentDate(), middle);
        tl.setMiddleDateTime(m);
        tl.paint();
        const qint64 prec = tl.pixelPrecision();
        const int cx = width / 2;

        auto ticks = tl.ticks;
        // The ticks are recorded in the order they are painted, one walk to each side of the
        // centre. Sorting by time lets neighbours be compared across the point where the two walks
        // meet.
        std::sort(ticks.begin(), ticks.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
        QVERIFY(ticks.size() >= 2);
        int atMiddle = 0;
        for (int i = 0; i < ticks.size(); ++i) {
            const auto& tk = ticks[i];
            QCOMPARE(withinGrid(zoom, tk.t) % kTick[zoom], 0);
            // Ticks slightly off the widget are accepted: x may run from -9 to width + 9, because
            // part of a label can still reach into view when its tick does not.
            QVERIFY(tk.x >= -9 && tk.x < width + 10);
            // Positions add up truncated steps: never more than a pixel per step off.
            const qint64 ideal = cx + m.msecsTo(tk.t) / prec;
            QVERIFY2(qAbs(tk.x - ideal) <= ticks.size(), qPrintable(QStringLiteral("%1 vs %2").arg(tk.x).arg(ideal)));
            if (i > 0) {
                QCOMPARE(ticks[i - 1].t.msecsTo(tk.t), kTick[zoom]); // none missing, none twice
                QVERIFY(tk.x > ticks[i - 1].x);
            }
            if (tk.t == m) {
                ++atMiddle;
                QCOMPARE(tk.x, cx);
            }
        }
        // Two walks start at the middle, so a tick exactly there could be painted twice or left
        // out by both. It has to appear once when the middle is on the grid and not at all
        // otherwise.
        QCOMPARE(atMiddle, withinGrid(zoom, m) % kTick[zoom] == 0 ? 1 : 0);
        // The walk covers the widget: the next tick out on either side lies off it.
        const int step = int(kTick[zoom] / prec);
        // Adding one more step to the outermost ticks has to leave the widget. Without this, a
        // walk that ended too early would still pass the spacing checks above.
        QVERIFY(ticks.first().x - step < 0);
        QVERIFY(ticks.last().x + step >= width);
    }

    // The ticks stay on the local grid across both changes of offset of a European and a
    // southern zone: the same ticks as a walk in local time that asks the zone at every step.
    void ticksAcrossOffsetChanges_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("change");
        const struct {
            const char* zone;
            QDateTime utc;
        } changes[] = {
            {"Europe/Berlin", QDateTime(QDate(2024, 3, 31), QTime(1, 0), Qt::UTC)},
            {"Europe/Berlin", QDateTime(QDate(2024, 10, 27), QTime(1, 0), Qt::UTC)},
            {"Australia/Sydney", QDateTime(QDate(2024, 4, 6), QTime(16, 0), Qt::UTC)},
            {"Australia/Sydney", QDateTime(QDate(2024, 10, 5), QTime(16, 0), Qt::UTC)},
        };
        for (const auto& c : changes)
            QTest::addRow("%s %s", c.zone, qPrintable(c.utc.toString(Qt::ISODate))) << QByteArray(c.zone) << c.utc;
    }
    void ticksAcrossOffsetChanges()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, change);
        // The zone is a setting of the whole process, read from the environment. It is saved here
        // and put back at the end, so that later tests run in the zone they started with.
        const QByteArray savedZone = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        // The middle is 7 min 13.5 s after the change of offset, so it lies on no tick and the
        // change falls just left of the centre. One of the two walks therefore has to cross it.
        const QDateTime middle = change.addMSecs(7 * 60000 + 13500).toLocalTime();
        // This guards the test itself. If the system does not know the zone, both offsets are
        // equal, no change is crossed and the comparisons below would prove nothing.
        QCOMPARE(middle.addSecs(-3 * 3600).offsetFromUtc() == middle.addSecs(3 * 3600).offsetFromUtc(), false);
        // A line painted two days off first, then moved by the setter or by a subclass's
        // own assignment, must not keep that paint's offset.
        enum { Fresh, Moved, Assigned };
        for (int zoom = 0; zoom < TimeLine::ZoomCount; ++zoom) {
            for (int how : {Fresh, Moved, Assigned}) {
                TestTimeLine tl;
                tl.show(1440);
                tl.updateTimeRange(zoom);
                if (how != Fresh) {
                    tl.setMiddleDateTime(middle.addDays(2));
                    tl.paint();
                }
                if (how == Assigned)
                    tl.assignMiddle(middle);
                else
                    tl.setMiddleDateTime(middle);
                tl.paint();
                QList<TestTimeLine::Tick> expected;
                for (int toLeft = 0; toLeft <= 1; ++toLeft) {
                    int x = 720;
                    // The walk to the left starts 1 ms later, so that a tick exactly at the middle
                    // belongs to it. The walk to the right begins after the middle, and the tick
                    // is counted once.
                    QDateTime t = toLeft ? middle.addMSecs(1) : middle;
                    int dx = 0;
                    qint64 offset = 0;
                    // nextTick() gives the pixel and time steps to the next tick and returns false
                    // once the walk is done. Adding the offset to a local time makes Qt look up
                    // the zone again at each step, which is the slow but plain reference for the
                    // painted ticks.
                    while (tl.nextTick(dx, offset, x, t, toLeft)) {
                        x += dx;
                        t = t.addMSecs(offset);
                        expected.append({x, t});
                    }
                }
                QCOMPARE(tl.ticks.size(), expected.size());
                for (int i = 0; i < expected.size(); ++i) {
                    QCOMPARE(tl.ticks[i].x, expected[i].x);
                    // Comparing two QDateTime values compares instants, so it would not notice a
                    // tick that carries the offset from the other side of the change. The
                    // wall-clock comparison below catches that.
                    QCOMPARE(tl.ticks[i].t, expected[i].t);
                    // The label's wall-clock time is local time, on the grid.
                    QCOMPARE(tl.ticks[i].t.time(), expected[i].t.toLocalTime().time());
                    QCOMPARE(withinGrid(zoom, tl.ticks[i].t) % kTick[zoom], 0);
                }
            }
        }
        // qgetenv() gives a null array when the variable was not set and an empty one when it was
        // set to nothing. Only the first case may remove the variable.
        if (savedZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", savedZone);
        tzset();
    }

    // Near either end of QDateTime's range the walks stop where time ends.
    void farPastAndFuture_data()
    {
        QTest::addColumn<bool>("past");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("precision"); // 0: the zoom's own
        for (bool past : {true, false}) {
            for (int zoom = 0; zoom < TimeLine::ZoomCount; ++zoom)
                QTest::addRow("%s, zoom %d", past ? "past" : "future", zoom) << past << zoom << 0;
            // The largest int is 2147483647 ms, nearly 25 days per pixel. The 500 px on either
            // side of the centre then span about 34 years, so the view reaches far beyond the end
            // of the range.
            QTest::addRow("%s, widest precision", past ? "past" : "future")
                << past << 6 << std::numeric_limits<int>::max();
        }
    }
    void farPastAndFuture()
    {
        QFETCH(bool, past);
        QFETCH(int, zoom);
        QFETCH(int, precision);
        const QDateTime end = QDateTime::fromMSecsSinceEpoch(localEdgeMs(past));
        QVERIFY(end.isValid());
        VideoWindow win;
        win.addRecord(today(11), today(13));
        // Three distances from the end: on it, a minute inside and a day inside. The walk toward
        // the end thus stops at once, after a few ticks or later on, depending on the zoom.
        for (qint64 from : {qint64(0), qint64(60000), qint64(86400000)}) {
            TestTimeLine tl;
            tl.show(1000);
            tl.updateTimeRange(zoom);
            if (precision)
                tl.setPixelPrecision(precision);
            tl.setVidoWndInfo(&win.info);
            tl.setTimeLineDataMgr(&win.records);
            tl.setMiddleDateTime(end.addMSecs(past ? from : -from));
            tl.paint();
            // A bound on the count, not an exact number: a walk that went on past the last valid
            // time would add ticks without end. The recordings around today are far from this
            // view, so no bar point may be drawn either.
            QVERIFY(tl.ticks.size() < 2000);
            for (const auto& tick : tl.ticks)
                QVERIFY(tick.t.isValid());
            QVERIFY(tl.points.isEmpty());
        }
    }

    // The labels show the middle time as toString() writes it, in every year a time can hold.
    void labelTextsAsToString_data()
    {
        QTest::addColumn<QDateTime>("middle");
        QTest::newRow("today") << today(7, 8, 9, 45);
        QTest::newRow("year 1000") << QDateTime(QDate(1000, 1, 2), QTime(23, 59, 59, 999));
        QTest::newRow("year 999") << QDateTime(QDate(999, 12, 31), QTime(0, 0, 0, 1));
        QTest::newRow("year 9999") << QDateTime(QDate(9999, 12, 31), QTime(12, 30));
        QTest::newRow("year 10000") << QDateTime(QDate(10000, 1, 1), QTime(0, 0));
        QTest::newRow("before year 1") << QDateTime(QDate(-44, 3, 15), QTime(11, 0));
        QTest::newRow("far future") << QDateTime::fromMSecsSinceEpoch(localEdgeMs(false));
        QTest::newRow("far past") << QDateTime::fromMSecsSinceEpoch(localEdgeMs(true));
    }
    void labelTextsAsToString()
    {
        QFETCH(QDateTime, middle);
        // Kinds 0 and 2 are TimeLine and SimpleTimeLine, whose time labels differ: the second also
        // shows milliseconds, which the rows with 999 and 1 ms put to the test.
        for (int kind : {0, 2}) {
            const std::unique_ptr<TimeLine> line = makeTimeLine(kind);
            line->resize(1000, 60);
            line->setMiddleDateTime(middle);
            // Grabbing renders the widget without showing it. The label texts are read only after
            // this paint.
            line->grab();
            QCOMPARE(line->findChild<QLabel*>(QStringLiteral("dateLabel"))->text(),
                     middle.toString(QStringLiteral("yyyy-MM-dd")));
            QCOMPARE(line->findChild<QLabel*>(QStringLiteral("timeLabel"))->text(),
                     middle.toString(kind == 2 ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss")));
        }
    }

    // A drag, wheel or play step repaints the shown time line once, labels included.
    void oneRepaintPerStep_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < 3; ++kind)
            QTest::addRow("kind %d", kind) << kind;
    }
    void oneRepaintPerStep()
    {
        QFETCH(int, kind);
        const std::unique_ptr<TimeLine> line = makeTimeLine(kind);
        VideoWindow win;
        win.addRecord(today(11), today(13));
        line->resize(1000, 60);
        line->show();
        // A widget that is not exposed gets no paint events, so counting has to wait until the
        // window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(line.get()));
        line->updateTimeRange(3);
        line->setVidoWndInfo(&win.info);
        line->setTimeLineDataMgr(&win.records);
        line->setMiddleDateTime(today(12, 0, 0, 250));
        struct Paints : QObject {
            QList<QRect> rects;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    rects << static_cast<QPaintEvent*>(e)->rect();
                // Returning false passes the event on, so the time line still paints; the filter
                // only takes note of the rectangle.
                return false;
            }
        } paints;
        auto settle = [] {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        };
        // Repaints left over from showing the window and setting it up are worked off before the
        // filter goes in, or they would be counted as part of the first step.
        settle();
        line->installEventFilter(&paints);
        auto onePaint = [&](const char* step) {
            settle();
            QVERIFY2(paints.rects.size() == 1,
                     qPrintable(QStringLiteral("%1: %2 paints").arg(step).arg(paints.rects.size())));
            // One paint is not enough by itself: its rectangle has to be the whole widget. A child
            // label updated on its own would show up as a second paint or a smaller rectangle.
            QCOMPARE(paints.rects.first(), line->rect());
            paints.rects.clear();
        };
        mouse(line.get(), QEvent::MouseButtonPress, QPoint(500, 40));
        // The first two moves are 3 px each, the next two are long jumps. The repaint count has to
        // be the same on both sides of the 4 px threshold at which dragMoved is reported.
        for (int x : {497, 494, 600, 300}) {
            mouse(line.get(), QEvent::MouseMove, QPoint(x, 40));
            onePaint("drag");
        }
        mouse(line.get(), QEvent::MouseButtonRelease, QPoint(300, 40));
        settle();
        // What the release repaints is not part of the rule tested here, so it is worked off and
        // thrown away before the wheel steps are counted.
        paints.rects.clear();
        for (int dy : {120, -120}) {
            wheel(line.get(), QPoint(0, dy));
            onePaint("wheel");
        }
        for (int step = 0; step < 3; ++step) {
            QMetaObject::invokeMethod(line.get(), "onTimerPlay");
            onePaint("play");
        }
        // paints is declared after line and so is destroyed first; the filter is taken off while
        // both still exist.
        line->removeEventFilter(&paints);
    }

    // At scale factor 1 and 2 the labels and quick buttons lie inside the time line and apart.
    void childrenApartWhenScaled_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("handlesAt"); // -1 both off to the left, 1 both off to the right
        for (int kind = 0; kind < 3; ++kind)
            for (double factor : {1.0, 2.0})
                for (int side : {-1, 1})
                    QTest::addRow("kind %d, factor %g, handles %s", kind, factor, side < 0 ? "left" : "right")
                        << kind << factor << side;
    }
    void childrenApartWhenScaled()
    {
        QFETCH(int, kind);
        QFETCH(double, factor);
        QFETCH(int, handlesAt);
        // The factor has to be in force before the time line is built, since the labels and
        // buttons get their scaled sizes from it. The scope object puts the previous factor back
        // when the test ends.
        const ScaleFactorScope restore(factor);
        const std::unique_ptr<TimeLine> line = makeTimeLine(kind);
        line->resize(1000, 60);
        line->show();
        line->updateTimeRange(0);
        line->setMiddleDateTime(today(12));
        line->setSelectMode(true);
        // One hour is far outside the 5 min view, so both handles are off on the same side and
        // both quick buttons have to be shown next to each other.
        const QDateTime far = today(12).addSecs(handlesAt * 3600);
        line->setTimeLineRightHandleTime(far.addSecs(60));
        line->setTimeLineLeftHandleTime(far);
        line->setMiddleDateTime(today(12)); // places the quick buttons
        QList<QWidget*> shown;
        for (const char* name : {"dateLabel", "timeLabel", "leftQuickBtn", "rightQuickBtn"}) {
            auto* w = line->findChild<QWidget*>(QLatin1String(name));
            QVERIFY(w);
            QVERIFY2(w->isVisible(), name);
            QVERIFY2(line->rect().contains(w->geometry()), name);
            shown << w;
        }
        QCOMPARE(shown[0]->width(), QvLogic::scaled(100));
        QCOMPARE(shown[2]->width(), QvLogic::scaled(16));
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                         qPrintable(shown[i]->objectName() + QStringLiteral(" on ") + shown[j]->objectName()));
        // The two labels meet at the centre line, which lies between them.
        QCOMPARE(shown[0]->geometry().right() + 1, line->width() / 2 - 1);
        QCOMPARE(shown[1]->x(), line->width() / 2 + 1);
    }

    // A middle time within a day of either end of the range: drags, wheel and play steps keep it
    // valid and hold it at the end; nothing moves it back the other way.
    void heldAtTheEndsOfTime_data()
    {
        QTest::addColumn<int>("kind"); // 0 TimeLine, 1 MemBufferTimeLine, 2 SimpleTimeLine
        QTest::addColumn<bool>("past");
        QTest::addColumn<int>("precision"); // 0: the 24 h zoom's own
        QTest::addColumn<qint64>("from"); // ms from the end
        for (int kind = 0; kind < 3; ++kind)
            for (bool past : {true, false})
                for (int precision : {0, 1, std::numeric_limits<int>::max()})
                    for (qint64 from : {qint64(0), qint64(86400000 - 1)})
                        QTest::addRow("kind %d, %s, precision %d, %lld ms in", kind, past ? "past" : "future",
                                      precision, from)
                            << kind << past << precision << from;
    }
    void heldAtTheEndsOfTime()
    {
        QFETCH(int, kind);
        QFETCH(bool, past);
        QFETCH(int, precision);
        QFETCH(qint64, from);
        // The edge is the earliest or latest time the tests use as the end of the range. All later
        // positions are measured as a distance from it, so one set of checks serves both the past
        // and the future rows.
        const qint64 edge = localEdgeMs(past);
        const std::unique_ptr<TimeLine> line = makeTimeLine(kind);
        VideoWindow win;
        win.addRecord(today(11), today(13));
        line->resize(1000, 60);
        line->show();
        if (precision)
            line->setPixelPrecision(precision);
        line->setVidoWndInfo(&win.info);
        line->setTimeLineDataMgr(&win.records);
        // SimpleTimeLine is also told which channel to use; the other two kinds have no such call
        // and do without it.
        if (auto* simple = dynamic_cast<SimpleTimeLine*>(line.get()))
            simple->setChannelGUID(win.info.ChannelPtr->channelId);
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(past ? edge + from : edge - from);
        QVERIFY(start.isValid());
        line->setMiddleDateTime(start);
        QCOMPARE(line->middleDateTime(), start);
        const qint64 p = line->pixelPrecision();
        // Distance from the end, never negative: the middle stays inside the range.
        auto distance = [&]() -> qint64 {
            const QDateTime& m = line->middleDateTime();
            // An invalid middle is reported as -1, so the single check for a distance of at least
            // 0 catches both a time past the end and an invalid one.
            if (!m.isValid())
                return -1;
            const qint64 ms = m.toMSecsSinceEpoch();
            return past ? ms - edge : edge - ms;
        };
        auto spanValid = [&] { return line->timeLineLeftTime().isValid() && line->timeLineRightTime().isValid(); };
        // Moving the mouse right shows earlier times.
        const int towards = past ? 1 : -1;
        int x = 500;
        mouse(line.get(), QEvent::MouseButtonPress, QPoint(x, 40));
        qint64 before = distance();
        // Two moves of 1 px check the step next to the end, and two of 2000 px try to go far
        // beyond it. Each move may only bring the middle nearer to the end or leave it there.
        for (int dx : {1, 1, 2000, 2000}) {
            x += towards * dx;
            mouse(line.get(), QEvent::MouseMove, QPoint(x, 40));
            const qint64 now = distance();
            QVERIFY2(now >= 0, qPrintable(QStringLiteral("left the range after a %1 px drag").arg(dx)));
            QVERIFY(now <= before);
            // Each move is at least one pixel, so if no more than one pixel's worth of time was
            // left, the move has to land exactly on the end and neither stop short nor pass it.
            if (before <= p)
                QCOMPARE(now, qint64(0)); // held at the end
            QVERIFY(spanValid());
            line->grab();
            before = now;
        }
        // The long moves alone cover 4000 px. At 86400 ms per pixel that is 345600000 ms, more
        // than the day the row starts from, so the end is reached. At 1 ms per pixel it is only 4
        // s, and such a row does not get there.
        if (4000 * p >= from)
            QCOMPARE(distance(), qint64(0));
        // And back: the middle leaves the end by whole pixels again.
        x -= towards * 2000;
        mouse(line.get(), QEvent::MouseMove, QPoint(x, 40));
        QVERIFY(distance() > 0);
        mouse(line.get(), QEvent::MouseButtonRelease, QPoint(x, 40));

        line->setMiddleDateTime(start);
        for (int step = 0; step < 8; ++step) {
            // Four steps in and four back out, from index 6 to 2 and up again. Zooming has to keep
            // the middle exactly, while the ends of the view, which may lie beyond the range,
            // still have to be valid times.
            wheel(line.get(), QPoint(0, step < 4 ? 120 : -120));
            QCOMPARE(line->middleDateTime(), start);
            QVERIFY(spanValid());
        }
        // Play steps toward the end stop there.
        line->setPlaySpeed(TimeLine::Speed_32X);
        line->setPlayControlType(past ? TimeLine::ControlBackward : TimeLine::ControlForward);
        for (int step = 0; step < 3; ++step) {
            QMetaObject::invokeMethod(line.get(), "onTimerPlay");
            QVERIFY(distance() >= 0);
        }
        // A row that starts on the end must not be moved off it by a play step. The other rows are
        // only required to stay inside the range.
        if (from == 0)
            QCOMPARE(distance(), qint64(0));
        line->setSelectMode(true);
        // Select mode puts the right handle 120 px after the middle. At the end of the future that
        // point lies past the last valid time, so its time has to be held back to a valid one.
        QVERIFY(line->timeLineRightHandleTime().isValid());
        line->grab();
    }

    // Another thread refills the window's recordings while the time line paints them.
    void refillWhilePainting()
    {
        VideoWindow win;
        win.addRecord(today(11), today(13));
        win.setPlayTime(today(12));
        struct Idle : TimeLineDataMgrBase {
        } idle; // the paint does not hold the record manager's lock
        TimeLine tl;
        tl.resize(1000, 60);
        tl.setVidoWndInfo(&win.info);
        tl.setTimeLineDataMgr(&idle);
        std::atomic<bool> stop {false};
        std::thread refill([&] {
            for (int i = 0; !stop; ++i) {
                QList<ZtRecordElementParam> list;
                for (int k = 0; k < 50; ++k) {
                    ZtRecordElementParam e;
                    // Each recording lasts 40 s and they start 60 s apart, so there are 20 s gaps.
                    // The shift by i % 30 seconds makes one refill differ from the next, and the
                    // paint keeps meeting changed data.
                    e.startTime = uint32_t(today(11).toSecsSinceEpoch() + k * 60 + i % 30);
                    e.stopTime = e.startTime + 40;
                    e.recordMode = ZT_RECORD_MODE_NORMAL;
                    list.append(e);
                }
                win.records.setRecords(win.channelId(), std::move(list));
                // Every third round also empties the records, so a paint can find the channel gone
                // between one refill and the next.
                if (i % 3 == 0)
                    win.records.clear();
            }
        });
        for (int i = 0; i < 200; ++i)
            tl.grab();
        stop = true;
        // The thread uses win and stop by reference, so it has to be joined before either goes out
        // of scope. After that nobody holds the records, and a read depth of 0 shows that each
        // read begun has been ended.
        refill.join();
        QCOMPARE(win.records.readDepth(), 0);
    }

    void tickLengthsOnTheRuler()
    {
        // 24 h at 1440 px (60000 ms/px), middle 12:00: 16:00 lies 240 px right of the centre.
        TestTimeLine tl;
        tl.show(1440);
        tl.setMiddleDateTime(today(12));
        const QImage img = tl.paint();
        auto length = [&](int x) {
            int n = 0;
            while (n < 12 && img.pixelColor(x, n) == QColor(QStringLiteral("#666666")))
                ++n;
            // A tick of length n colours n + 1 pixels from the top row down, so 1 is taken off. A
            // column without a tick counts 0 pixels and gives -1, which keeps it apart from a tick
            // of length 0. The limit of 12 is above the longest tick of 8.
            return n - 1;
        };
        QCOMPARE(length(720 + 240), 8); // 16:00
        QCOMPARE(length(720 + 120), 6); // 14:00
        QCOMPARE(length(720 + 60), 3); // 13:00
        QCOMPARE(length(720 + 30), 3); // 12:30
        QCOMPARE(length(720 + 15), -1); // no tick
        int centre = 0;
        for (const auto& tk : tl.ticks)
            centre += tk.t == today(12) ? 1 : 0;
        QCOMPARE(centre, 1);
    }

    void centreLineAndLabels()
    {
        TestTimeLine tl;
        // The height of 80 leaves rows below the centre line, so its lower end at row 64 can be
        // seen inside the image.
        tl.show(1000, 80);
        const QDateTime t = today(7, 8, 9);
        tl.setMiddleDateTime(t);
        // The colour is set after the time line was built, so it shows only if the paint takes it
        // from the skin. Pure green differs from the other colours on the ruler and can be
        // compared exactly.
        qvSkinMgr()->setColor(QStringLiteral("middleLineGradientColor"), QStringLiteral("#00FF00"));
        const QImage img = tl.paint();
        QCOMPARE(img.pixelColor(499, 50), QColor(0, 255, 0));
        QCOMPARE(img.pixelColor(500, 64), QColor(0, 255, 0));
        QVERIFY(img.pixelColor(501, 50) != QColor(0, 255, 0));
        QVERIFY(img.pixelColor(499, 65) != QColor(0, 255, 0));
        QVERIFY(img.pixelColor(499, 4) != QColor(0, 255, 0));
        QCOMPARE(tl.findChild<QLabel*>(QStringLiteral("dateLabel"))->text(), t.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(tl.findChild<QLabel*>(QStringLiteral("timeLabel"))->text(), QStringLiteral("07:08:09"));
        QCOMPARE(tl.findChild<QLabel*>(QStringLiteral("dateLabel"))->geometry(), QRect(399, 16, 100, 25));
        QCOMPARE(tl.findChild<QLabel*>(QStringLiteral("timeLabel"))->geometry(), QRect(501, 16, 110, 25));
    }

    void labelsSetThePointingCursor()
    {
        TestTimeLine tl;
        tl.show(1000);
        for (const char* name : {"dateLabel", "timeLabel"}) {
            QLabel* label = tl.findChild<QLabel*>(QString::fromLatin1(name));
            QEvent enter(QEvent::Enter);
            // The event goes to the label, but the cursor checked is that of the time line itself:
            // entering a label sets it and leaving puts the arrow back.
            QCoreApplication::sendEvent(label, &enter);
            QCOMPARE(tl.cursor().shape(), Qt::PointingHandCursor);
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(label, &leave);
            QCOMPARE(tl.cursor().shape(), Qt::ArrowCursor);
        }
    }

    void recordBarColours_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("1 normal: skin green") << 1 << kGreen;
        QTest::newRow("2 motion") << 2 << QColor(QStringLiteral("#FF9D0A"));
        QTest::newRow("3 alarm") << 3 << QColor(255, 0, 0);
        QTest::newRow("4 smart") << 4 << QColor(QStringLiteral("#09B4BD"));
        // Modes 0 and 5 lie just outside the four that have a colour. They leave the background as
        // it is, even though a recording covers the whole view.
        QTest::newRow("0 none") << 0 << kBk;
        QTest::newRow("5 unknown") << 5 << kBk;
    }
    void recordBarColours()
    {
        QFETCH(int, mode);
        QFETCH(QColor, colour);
        VideoWindow win;
        win.addRecord(today(11, 50), today(12, 10), __enumZtRecordMode(mode));
        win.setPlayTime(today(12));
        TestTimeLine tl;
        watch(tl, win, 0);
        const QImage img = tl.paint();
        // The recording runs from 11:50 to 12:10 and the 5 min view from 11:57:30 to 12:02:30, so
        // every column is covered. One column on each side of the centre is checked because the
        // two halves are walked separately.
        for (int x : {300, 700}) {
            QCOMPARE(img.pixelColor(x, 43), colour);
            QCOMPARE(img.pixelColor(x, 38), colour); // 10 px square points: rows 38..47
            QCOMPARE(img.pixelColor(x, 47), colour);
            QCOMPARE(img.pixelColor(x, 36), kBk);
            QCOMPARE(img.pixelColor(x, 49), kBk);
        }
        QCOMPARE(win.records.readDepth(), 0);
    }

    void noBarsWithoutDataManager()
    {
        VideoWindow win;
        win.addRecord(today(11, 50), today(12, 10));
        win.setPlayTime(today(12));
        TestTimeLine tl;
        // The window record alone supplies recordings but no data manager, and then no bars are
        // drawn. Setting the manager later on the same widget has to be enough to make them
        // appear.
        watch(tl, win, 0, false);
        QImage img = tl.paint();
        QCOMPARE(img.pixelColor(300, 43), kBk);
        QVERIFY(tl.points.isEmpty());
        tl.setTimeLineDataMgr(&win.records);
        img = tl.paint();
        QCOMPARE(img.pixelColor(300, 43), kGreen);
    }

    void recordBarGapRule()
    {
        // 30 min at 1000 px: 1800 ms per column, so every column asks for a different second.
        VideoWindow win;
        win.addRecord(today(11, 59, 30), today(12, 0, 0)); // left of the centre
        win.addRecord(today(12, 0, 0), today(12, 0, 30)); // columns 1..16
        win.addRecord(today(12, 1, 0), today(12, 1, 30)); // 34..49: 34 follows a gap
        win.addRecord(today(12, 2, 0), today(12, 2, 1)); // 67 alone after a gap
        win.addRecord(today(12, 3, 0), today(12, 3, 30)); // 100..116
        win.addRecord(today(12, 4, 0), today(12, 4, 10)); // 134..138: 134 follows a gap
        win.addRecord(today(12, 4, 11), today(12, 4, 30)); // 140..149 after one empty column
        win.setPlayTime(today(12));
        TestTimeLine tl;
        watch(tl, win, 1);
        tl.paint();

        // Column c stands for c * 1.8 s from noon. The first recorded column after a gap stays
        // blank: 34 (61.2 s) is dropped and the bar begins at 35. Column 67 is dropped in the same
        // way, and because it was not drawn, the gap behind it does not count again, so 100 is
        // drawn. A single empty column, 139, is already a gap and blanks 140.
        QSet<int> expected;
        for (int c = 1; c <= 16; ++c)
            expected << 500 + c << 500 - c;
        for (int c = 35; c <= 49; ++c)
            expected << 500 + c;
        for (int c = 100; c <= 116; ++c)
            expected << 500 + c;
        for (int c = 135; c <= 138; ++c)
            expected << 500 + c;
        for (int c = 141; c <= 149; ++c)
            expected << 500 + c;
        QSet<int> drawn;
        for (const auto& p : tl.points) {
            QCOMPARE(p.y, 45);
            drawn << p.x;
        }
        // The set swallows duplicates, so equal sizes mean that no column was painted twice.
        QCOMPARE(drawn.size(), tl.points.size()); // each column once
        QCOMPARE(drawn, expected); // the centre column is never asked
    }

    void noBarsForBadWindowRecords_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("no channel record") << 0;
        QTest::newRow("no RecordMgr") << 1;
        QTest::newRow("empty record map") << 2;
        QTest::newRow("nothing in the visible span") << 3;
        QTest::newRow("channel id without NUL") << 4;
    }
    void noBarsForBadWindowRecords()
    {
        QFETCH(int, kind);
        VideoWindow win;
        // The recordings are added under the normal channel id before the cases below spoil the
        // window record, so these rows fail to find data that does exist. Row 3 has recordings
        // from 01:00 to 02:00, far from a view around noon.
        if (kind != 2)
            win.addRecord(kind == 3 ? today(1) : today(11), kind == 3 ? today(2) : today(13));
        win.setPlayTime(today(12));
        if (kind == 0)
            win.info.ChannelPtr = nullptr;
        if (kind == 1)
            win.info.pRecordMgr = nullptr;
        // The id fills its whole array and has no terminating NUL. Reading it as a plain C string
        // would run past the end, so the length of the array has to bound the read.
        if (kind == 4)
            std::fill(std::begin(win.channel.channelId), std::end(win.channel.channelId), 'x');
        // A separate manager takes the read brackets, so its depth shows whether a paint that
        // gives up early still ends the read it began.
        RecordMgr dataMgr;
        TestTimeLine tl;
        watch(tl, win, 0, false);
        tl.setTimeLineDataMgr(&dataMgr);
        const QImage img = tl.paint();
        QVERIFY(tl.points.isEmpty());
        QCOMPARE(img.pixelColor(300, 43), kBk);
        QCOMPARE(dataMgr.readDepth(), 0);
    }

    void narrowWidgetsStillPaint_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("zoom");
        QTest::newRow("1 px, 24 h") << 1 << 6;
        QTest::newRow("10 px, 30 min") << 10 << 1;
        // 29 px is the widest case where a minute is lost: 1800000 / 29 = 62068 ms per pixel, so a
        // one-minute step truncates to 0 px. At 30 px it would be exactly 1.
        QTest::newRow("29 px, 30 min") << 29 << 1;
        QTest::newRow("2 px, 5 min") << 2 << 0;
    }
    void narrowWidgetsStillPaint()
    {
        // Ticks closer than a pixel must not stall the tick walk.
        QFETCH(int, width);
        QFETCH(int, zoom);
        TestTimeLine tl;
        tl.show(width, 20);
        tl.updateTimeRange(zoom);
        tl.setMiddleDateTime(today(12, 0, 0, 500));
        tl.paint();
        // A walk that moves by 0 px would never leave the widget. The small bound shows both that
        // it ends and that ticks are not piled up on the same column.
        QVERIFY(tl.ticks.size() <= 4);
    }

    void selectLines()
    {
        TestTimeLine tl;
        tl.show(1000);
        tl.setMiddleDateTime(today(12));
        QImage img = tl.paint();
        QCOMPARE(img.pixelColor(560, 59), kBk);
        tl.setSelectMode(true); // handles span 500..620
        img = tl.paint();
        // The line fills the bottom row between the inner edges of the handles: they take up
        // 500..509 and 610..619, so 511 and 609 are checked close to its ends. Row 58 above it and
        // column 700 beyond the handles have to stay background.
        for (int x : {511, 560, 609})
            QCOMPARE(img.pixelColor(x, 59), QColor(Qt::white));
        QCOMPARE(img.pixelColor(560, 58), kBk);
        QCOMPARE(img.pixelColor(700, 59), kBk);
        // The handles themselves: white with a grey grip.
        QCOMPARE(img.pixelColor(505, 40), QColor(Qt::white));
        QCOMPARE(img.pixelColor(504, 30), QColor(QStringLiteral("#999999")));
    }

    // Runs of equal columns give the very pixels of one square per column: the gap rule,
    // one-column and sub-pixel segments, every mode, both ends, and partial repaints.
    void barsMatchTheColumnPainting_data() { barCases(); }
    // The helper returns a text that is empty when the two paintings agree, so a failure prints
    // the difference. The extra parentheses keep the comma between the template arguments from
    // splitting the macro's arguments.
    void barsMatchTheColumnPainting() { QCOMPARE((barsAgainstReference<TimeLine, ReferenceTimeLine>()), QString()); }

    void readsAreBracketed()
    {
        struct CountingMgr : TimeLineDataMgrBase {
            int begins = 0, ends = 0;
            void beginRead() override { ++begins; }
            void endRead() override { ++ends; }
        } mgr;
        VideoWindow win;
        win.addRecord(today(11), today(13));
        win.setPlayTime(today(12));
        TestTimeLine tl;
        tl.show(1000);
        tl.setVidoWndInfo(&win.info);
        tl.setTimeLineDataMgr(&mgr);
        tl.paint();
        // One paint opens and closes exactly one read. The counters are never reset, so the checks
        // further down include this pair.
        QCOMPARE(mgr.begins, 1);
        QCOMPARE(mgr.ends, 1);
        TestMemBufferTimeLine mem;
        mem.show(1000);
        mem.setVidoWndInfo(&win.info);
        mem.setTimeLineDataMgr(&mgr);
        mem.paint();
        // The buffered time line adds two pairs to the first one, giving 3. Begins and ends have
        // to match in number, or a manager that locks in beginRead() would stay locked after the
        // paint.
        QCOMPARE(mgr.begins, 3); // the pixmap and the widget
        QCOMPARE(mgr.ends, 3);
    }
};

// The macro supplies main() with the application object that widgets need. The .moc file is
// included after it because the class with Q_OBJECT is declared in a source file, where its
// generated code has to be compiled in the same unit.
QTEST_MAIN(TestTimeLineSuite)
#include "tst_timeline.moc"
