// The three time lines: setters and slots from outside, timers driven by their slots,
// data managers and window records swapped or taken away while painting.
// Times reach the far ends of QDateTime's range, where the tick walks stop, and the far-time
// class drags, zooms and plays within a day of either end at precisions up to INT_MAX.
#include "tests/hostile/HostileDriver.h"
#include "tests/support/SiteBuilder.h"
#include "tests/support/TimeRangeEnds.h"

#include "MemBufferTimeLine.h"
#include "SimpleTimeLine.h"
#include "TimeLine.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QWheelEvent>
#include <limits>
#include <memory>

namespace {

// Within a day of either end of the range.
QDateTime farTime(HostileDriver& d)
{
    // Computed on the first call and kept. The offset is added to the first edge and subtracted
    // from the second, so both results move inward.
    static const qint64 ends[] = {localEdgeMs(true), localEdgeMs(false)};
    const bool past = d.chance(50);
    // Either within 2 ms of the edge or anywhere in the day next to it; the largest offset,
    // 86399999 ms, is one short of 24 hours.
    const qint64 in = d.chance(30) ? d.intIn(0, 2) : d.intIn(0, 86400000 - 1);
    return QDateTime::fromMSecsSinceEpoch(past ? ends[0] + in : ends[1] - in);
}

// Sends the event synchronously, so the widget has handled it on return and the event can live on
// the stack. The fixed height of 40 lies inside the 60 pixels that make gives a line.
void mouseAt(QWidget* w, QEvent::Type type, int x)
{
    const QPoint pos(x, 40);
    // Qt reports no changed button for a move, while the held buttons still include the left one.
    // A release is the reverse: left changed, none held.
    const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(pos), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The far-time class: a middle time near an end, then drags, wheel and play steps.
void farTimeStep(HostileDriver& d, TimeLine* t)
{
    // The time is set before the optional precision; when none is drawn, the precision of an
    // earlier step stays in force.
    t->setMiddleDateTime(farTime(d));
    if (d.chance(50))
        t->setPixelPrecision(d.pick({1, 1000, 86400, 1 << 20, std::numeric_limits<int>::max()}));
    switch (d.intIn(0, 2)) {
    case 0: {
        int x = d.intIn(0, 800);
        mouseAt(t, QEvent::MouseButtonPress, x);
        for (int n = d.intIn(1, 4); n > 0; --n) {
            // The position adds up without a clamp: from 800, one step of 2000 gives 2800, well
            // outside the 800 pixel wide line.
            x += d.pick({-2000, -1, 1, 2000, d.intIn(-2000, 2000)});
            mouseAt(t, QEvent::MouseMove, x);
        }
        // Ends the drag at its last position, so a later step does not start with the button still
        // held.
        mouseAt(t, QEvent::MouseButtonRelease, x);
        break;
    }
    case 1:
        for (int n = d.intIn(1, 8); n > 0; --n) {
            // 120 is one notch of an ordinary wheel in Qt's angle units.
            const QPoint angle(0, d.pick({-120, 120}));
            QWheelEvent e(QPointF(100, 30), QPointF(100, 30), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(t, &e);
        }
        break;
    default:
        t->setPlaySpeed(TimeLine::TimeLineSpeed(d.intIn(0, 9)));
        t->setPlayControlType(d.pick({TimeLine::ControlPlay, TimeLine::ControlBackward}));
        for (int n = d.intIn(1, 5); n > 0; --n)
            QMetaObject::invokeMethod(t, "onTimerPlay");
        break;
    }
    // The middle time stays valid and in the range, whatever the steps were.
    if (!t->middleDateTime().isValid() || !t->timeLineLeftTime().isValid() || !t->timeLineRightTime().isValid())
        qFatal("time line: the middle time left the range of time");
    // Renders into a pixmap, so the painting code runs for this time even though the widget is not
    // shown.
    t->grab();
}

void run(HostileDriver& d)
{
    // Declared before the lines that get pointers into it, so it is destroyed after them.
    VideoWindow window(QStringLiteral("ch-hostile"), QStringLiteral("dev-hostile"), 1);
    const QDateTime day(QDate(2024, 6, 1), QTime(0, 0));
    // Forty records of 10 minutes start 30 minutes apart, leaving 20 minute gaps. The last runs
    // from 19:30 to 19:40, so they stay within one day.
    for (int i = 0; i < 40; ++i)
        window.addRecord(day.addSecs(i * 1800), day.addSecs(i * 1800 + 600),
                         d.pick({ZT_RECORD_MODE_NORMAL, ZT_RECORD_MODE_ALARM}),
                         d.pick({ZT_RECORD_FILE_MOTION_DETECTION, ZT_RECORD_FILE_SCHEDULED_RECORDING}));
    // Equal to the window's channel id; static storage keeps the pointer valid after the call that
    // receives it.
    static const char guid[] = "ch-hostile";

    std::unique_ptr<TimeLine> lines[3];
    // Also used in the loop to replace a line, which drops its settings and timers and brings back
    // the 800 by 60 size.
    const auto make = [&](int k) {
        if (k == 0)
            lines[k] = std::make_unique<TimeLine>();
        else if (k == 1)
            lines[k] = std::make_unique<MemBufferTimeLine>();
        else
            lines[k] = std::make_unique<SimpleTimeLine>();
        lines[k]->resize(800, 60);
    };
    for (int k = 0; k < 3; ++k)
        make(k);

    while (d.next()) {
        const int k = d.intIn(0, 2);
        // Good for this round only, as a later make can destroy the object behind it.
        TimeLine* t = lines[k].get();
        switch (d.intIn(0, 15)) {
        case 0:
            t->setMiddleDateTime(d.chance(70) ? d.saneDateTime() : d.anyDateTime());
            break;
        case 1:
            t->updateTimeRange(d.chance(70) ? d.intIn(-2, 8) : d.anyInt());
            break;
        case 2:
            t->setPixelPrecision(d.chance(70) ? d.pick({-5, 0, 1, 2, 10, 100, 1000}) : d.anyInt());
            break;
        case 3:
            t->setPlaySpeed(TimeLine::TimeLineSpeed(d.chance(70) ? d.intIn(-1, 10) : d.anyInt()));
            t->setPlayControlType(TimeLine::TimeLineControlType(d.chance(70) ? d.intIn(0, 5) : d.anyInt()));
            break;
        case 4:
            for (const char* slot : {"onTimerPlay", "onTimerInertia", "onTimerTouchBorder"})
                QMetaObject::invokeMethod(t, slot);
            break;
        case 5:
            t->setSelectMode(d.chance(50));
            // The two handles are drawn independently, so the right one can lie before the left.
            t->setTimeLineLeftHandleTime(d.chance(80) ? d.saneDateTime() : d.anyDateTime());
            t->setTimeLineRightHandleTime(d.chance(80) ? d.saneDateTime() : d.anyDateTime());
            t->isDateTimeOutOfSelectedArea(d.saneDateTime());
            break;
        case 6:
            t->setTimeLineDataMgr(d.chance(70) ? &window.records : nullptr);
            t->setVidoWndInfo(d.chance(70) ? &window.info : nullptr);
            t->setCurrentWndIndex(d.anyInt());
            break;
        case 7:
            window.setPlayTime(d.saneDateTime());
            // Changes the shared record directly, without telling the lines that may point at it.
            window.info.recordType = d.anyInt();
            // Lines of another class give null here and skip the channel step.
            if (auto* simple = dynamic_cast<SimpleTimeLine*>(t))
                simple->setChannelGUID(d.chance(70) ? guid : nullptr);
            break;
        case 8:
            t->setNotify(nullptr);
            t->setEvent(nullptr, d.anyInt(), d.anyInt());
            t->init(QV::TabType(d.intIn(0, 5)), QV::StateType(d.intIn(0, 2)), nullptr);
            break;
        case 9:
            t->setBkColor(QColor(d.intIn(0, 255), d.intIn(0, 255), d.intIn(0, 255), d.intIn(0, 255)));
            t->setTickMaskColor(d.chance(50) ? QColor() : QColor(Qt::red));
            break;
        case 10:
            if (d.chance(10))
                make(k);
            break;
        case 11:
        case 12:
            // Two of the sixteen values lead here, and 13 to 15 fall to the plain poke.
            farTimeStep(d, t);
            break;
        default:
            d.poke(t);
            break;
        }
    }
}

const HostileRegistration registration("time lines", 1500, run);

} // namespace
