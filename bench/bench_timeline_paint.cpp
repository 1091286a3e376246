// Paint cost of a TimeLine by zoom index, number of recorded segments and width, against the
// same picture painted the simplest way in the same run: a display list made beforehand (the
// bar runs as rectangles, the tick lines and labels, the centre line) replayed on a plain
// widget with the same two labels. Also: how many paints a drag step and a wheel step cost.
#include "tests/support/SiteBuilder.h"

#include "TimeLine.h"
#include "bench/BenchSupport.h"
#include "logic/QvLogic.h"
#include "logic/RecordMgr.h"
#include "logic/SkinMgr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kZooms = 7;
// Order and values both matter: paintAgainstReference takes the 1 000 case as its base, so it must
// come first, and looks for 10 000 000 by value, while paintsPerStep picks index 2.
constexpr int kSegments[] = {1000, 100000, 1000000, 10000000};
constexpr int kWidths[] = {480, 1920, 3840};
constexpr int kHeight = 80;
constexpr int kRounds = 201;
constexpr uint32_t kSegmentSecs = 259;
constexpr int kDragRounds = 41;
constexpr int kDragSteps = 20;

struct Tick {
    int x;
    int y;
    QDateTime t;
};

// Keeps the ticks the time line walks to, for the reference's display list.
class TickCapture : public TimeLine {
public:
    std::vector<Tick> ticks;
    // Gives displayList access to the time line's own tick rule: the result says whether the tick
    // carries a label, and its length comes back through the pointer.
    static bool shape(int zoom, int hour, int minute, int* length) { return tickShape(zoom, hour, minute, length); }

protected:
    void drawOneTickMark(const int& x, const int& y, const QDateTime& t, QPainter&) override
    {
        // Records the tick instead of drawing it; y is the tick's upper end, from which
        // displayList draws downwards.
        ticks.push_back({x, y, t});
    }
    // Left empty so that the capture pass walks the ticks only; displayList works the bars out
    // from the records itself.
    void drawRecordData(const QRect&, QPainter&) override { }
};

// The picture as a display list: what the simplest painter draws.
struct DisplayList {
    QColor bk;
    std::vector<QLine> shortTicks; // no label
    std::vector<QLine> labelTicks;
    std::vector<std::pair<QPoint, QString>> labels;
    std::vector<std::pair<QRect, QColor>> bars;
    QRect middle;
    QColor middleColor;
    QString date;
    QString time;
};

// Paints a finished DisplayList without looking up any record. The constructor only creates the
// labels; place() must be called to fill in their texts.
class ReferenceView : public QWidget {
public:
    explicit ReferenceView(const DisplayList& list)
        : m_list(list)
    {
        m_date = new QLabel(this);
        m_date->setFixedWidth(100);
        m_date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_date->setMargin(5);
        m_time = new QLabel(this);
        m_time->setFixedWidth(110);
        m_time->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_time->setMargin(5);
    }
    void place()
    {
        m_date->setText(m_list.date);
        m_time->setText(m_list.time);
    }

protected:
    // The labels sit where the time line's do at any width (a drag reference is made before
    // its resize): its labels' paint is measured against theirs.
    void resizeEvent(QResizeEvent*) override
    {
        // At 1920 px the date label covers x 859 to 958 and the time label starts at 961, which
        // leaves columns 959 and 960 to the centre line.
        m_date->setGeometry(width() / 2 - 101, 16, 100, 25);
        m_time->setGeometry(width() / 2 + 1, 16, 110, 25);
    }

    // The order sets what lies on top: the background first, then ticks and labels, then the bars,
    // and the centre line last so that no bar hides it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_list.bk);
        QFont font;
        font.setPointSize(10);
        p.setFont(font);
        p.setPen(QColor(0x66, 0x66, 0x66));
        p.drawLines(m_list.shortTicks.data(), int(m_list.shortTicks.size()));
        p.drawLines(m_list.labelTicks.data(), int(m_list.labelTicks.size()));
        for (const auto& [pos, text] : m_list.labels)
            p.drawText(pos, text);
        for (const auto& [r, c] : m_list.bars)
            p.fillRect(r, c);
        p.fillRect(m_list.middle, m_list.middleColor);
    }

    QLabel* dateLabel() const { return m_date; }
    QLabel* timeLabel() const { return m_time; }

private:
    // A reference, not a copy: the list must outlive the view and must not move in memory while
    // the view exists.
    const DisplayList& m_list;
    QLabel* m_date;
    QLabel* m_time;
};

// The simple reference of a drag step: it moves its middle time, sets both label texts and
// asks for one update; its paint replays the display list of the same view.
class DragReference : public ReferenceView {
public:
    DragReference(const DisplayList& list, const QDateTime& middle, qint64 precision)
        : ReferenceView(list)
        , m_middle(middle)
        , m_precision(precision)
    {
        place();
    }

protected:
    // Gives the first move a starting point, so that its distance is counted from the press and
    // not from 0.
    void mousePressEvent(QMouseEvent* e) override { m_lastX = int(e->position().x()); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const int x = int(e->position().x());
        // The precision is in milliseconds per pixel. Dragging right shows earlier times: a move
        // of 3 px at 1 000 ms per pixel takes the middle time back by 3 s.
        m_middle = m_middle.addMSecs(-qint64(x - m_lastX) * m_precision);
        m_lastX = x;
        dateLabel()->setText(m_middle.toString(QStringLiteral("yyyy-MM-dd")));
        timeLabel()->setText(m_middle.toString(QStringLiteral("HH:mm:ss")));
        // This only queues a paint, so the cost shows up once the caller runs the event loop, as
        // the drag lambda in paintsPerStep does after each move.
        update();
    }

private:
    QDateTime m_middle;
    qint64 m_precision;
    int m_lastX = 0;
};

// Gives the bar colour for a record mode. Any mode outside 1 to 4 yields an invalid QColor, which
// displayList takes as "recorded, but nothing to draw".
QColor modeColor(int mode)
{
    switch (mode) {
    case 1:
        return QColor(qvSkinMgr()->customGreen());
    case 2:
        return QColor(0xFF, 0x9D, 0x0A);
    case 3:
        return QColor(255, 0, 0);
    case 4:
        return QColor(0x09, 0xB4, 0xBD);
    default:
        return QColor();
    }
}

// The display list of one view, worked out column by column as the time line's rules say.
DisplayList displayList(TimeLine& line, RecordMgr& records, int zoom)
{
    DisplayList list;
    list.bk = line.bkColor();
    // The capture gets the size, zoom and middle time of the line, so it walks the same ticks. One
    // render into a scratch image triggers that walk; the pixels are thrown away and only
    // capture.ticks is used.
    TickCapture capture;
    capture.resize(line.size());
    capture.updateTimeRange(zoom);
    capture.setMiddleDateTime(line.middleDateTime());
    QImage scratch(line.size(), QImage::Format_ARGB32_Premultiplied);
    capture.render(&scratch);
    for (const Tick& t : capture.ticks) {
        int length = 3;
        const bool label = TickCapture::shape(zoom, t.t.time().hour(), t.t.time().minute(), &length);
        (label ? list.labelTicks : list.shortTicks).push_back(QLine(t.x, t.y, t.x, t.y + length));
        // QPainter takes this point as the left end of the text's baseline, so a tick at x 300, y
        // 50 has its label start at x 280 with the baseline at y 70.
        if (label)
            list.labels.push_back({QPoint(t.x - 20, t.y + 20), t.t.toString(QStringLiteral("HH:mm"))});
    }
    // Bars: two walks out from the centre, the first recorded column after a gap skipped,
    // equal neighbours merged into one rectangle of 10 px squares.
    const int cx = line.width() / 2;
    // The bars' vertical centre, 43: a square reaches from y 38 to 47.
    const int y = 30 + 15 - 2;
    const qint64 middleMs = line.middleDateTime().toMSecsSinceEpoch();
    const qint64 precision = line.pixelPrecision();
    // Each direction starts with its own gap and run state, so a run that crosses the centre gives
    // one rectangle per side.
    for (int d : {1, -1}) {
        bool hasPrevious = false;
        int previous = 0;
        int runFirst = 0, runLast = 0;
        QColor runColor;
        // Closes the open run, if there is one. Columns 970 to 975 become a rectangle from x 965,
        // 15 px wide, the union of their six squares. The minimum is needed because the leftward
        // walk meets the larger x first. Clearing the colour makes a second call harmless.
        auto flush = [&] {
            if (runColor.isValid())
                list.bars.push_back(
                    {QRect(std::min(runFirst, runLast) - 5, y - 5, std::abs(runLast - runFirst) + 10, 10), runColor});
            runColor = QColor();
        };
        // The walk goes two columns past the edge, since a square centred just outside still
        // reaches into the view: at 1920 px the last column to the right is 960 + 961 + 1 = 1922.
        for (int i = 0; i <= cx + 1; ++i) {
            // Sampling starts one pixel from the centre, so neither walk looks up the centre
            // column itself.
            const qint64 ms = middleMs + qint64(d) * (i + 1) * precision;
            __enumZtRecordType type = ZT_RECORD_FILE_NONE;
            __enumZtRecordMode mode = ZT_RECORD_MODE_NONE;
            // A negative time would wrap to a huge value in the unsigned cast. Columns without a
            // record leave previous as it is, and that is how the next recorded column notices the
            // gap.
            if (ms < 0 || !records.recordAt(&type, &mode, uint32_t(ms / 1000), true))
                continue;
            const int x = cx + d * (i + 1);
            // With records at 961, 962, 970 and 971, column 970 lies 8 px from its predecessor:
            // the run 961 to 962 is closed and 970 is dropped. Since hasPrevious is now false, 971
            // passes this test and opens a new run.
            if (hasPrevious && qAbs(x - previous) > 1) {
                hasPrevious = false;
                flush();
                continue;
            }
            const QColor c = modeColor(mode);
            // The run grows only while the colour stays the same and the column is the direct
            // neighbour in walking direction; anything else closes it and may open another.
            if (c.isValid() && c == runColor && x == runLast + d) {
                runLast = x;
            } else {
                flush();
                if (c.isValid()) {
                    runColor = c;
                    runFirst = runLast = x;
                }
            }
            // A recorded column without a colour counts here too, so the column after it is not
            // mistaken for the first one after a gap.
            previous = x;
            hasPrevious = true;
        }
        // A run that reaches the end of the walk has met nothing that would close it.
        flush();
    }
    list.middle = QRect(line.width() / 2 - 1, 5, 2, 60);
    list.middleColor = QColor(qvSkinMgr()->middleLineGradientColor());
    list.date = line.middleDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    list.time = line.middleDateTime().toString(QStringLiteral("HH:mm:ss"));
    return list;
}

using BenchSupport::medianMs;

// Counts the paints a widget gets and the area they cover.
class PaintCounter : public QObject {
public:
    int full = 0;
    int partial = 0;
    qint64 partialArea = 0;
    QWidget* target = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The filter sits on the target alone, so paints of its child widgets are not counted. A
        // paint is full when its bounding rectangle equals the widget's whole area.
        if (o == target && e->type() == QEvent::Paint) {
            const QRect r = static_cast<QPaintEvent*>(e)->rect();
            if (r == target->rect()) {
                ++full;
            } else {
                ++partial;
                partialArea += qint64(r.width()) * r.height();
            }
        }
        // Returning false lets the event go on to the widget; true would swallow the paint being
        // counted.
        return false;
    }
};

} // namespace

class BenchTimeLinePaint : public QObject {
    Q_OBJECT

    struct Window {
        int segments;
        // Held by pointer so that info and records keep their addresses when m_windows grows or
        // moves its elements.
        std::unique_ptr<VideoWindow> win;
    };
    std::vector<Window> m_windows;
    QDateTime m_middle;

    void fill()
    {
        // Back-to-back 259 s segments centred on the middle time, for every count: each view
        // holds the very same segments and runs, and only the length of the list differs (10 000
        // 000 of them reach from 1985 to 2067). The mode follows the time, a new one every segment.
        m_middle = QDateTime(QDate::currentDate(), QTime(12, 0));
        for (int segments : kSegments) {
            auto win = std::make_unique<VideoWindow>();
            win->setPlayTime(m_middle);
            const uint32_t period = kSegmentSecs;
            // Start of the 1 000-segment list, used as the zero point of the mode cycle for every
            // length, so that a given time has the same mode in all of them.
            const uint32_t first = uint32_t(m_middle.toSecsSinceEpoch()) - 500u * kSegmentSecs;
            // Half the segments lie before the middle. For 10 000 000 that is 1 295 000 000 s each
            // way; the late end passes 2038 and so needs the unsigned type.
            uint32_t t = uint32_t(m_middle.toSecsSinceEpoch()) - uint32_t(segments) / 2 * period;
            QList<ZtRecordElementParam> list;
            list.reserve(segments);
            for (int i = 0; i < segments; ++i, t += period) {
                ZtRecordElementParam e;
                e.startTime = t;
                e.stopTime = t + period;
                e.recordType = ZT_RECORD_FILE_SCHEDULED_RECORDING;
                // Longer lists begin before first, so the difference is taken in signed 64 bits
                // and its remainder can be negative. One segment before first gives -1, then (-1 +
                // 4) % 4 = 3 and mode 4; at first itself the mode is 1.
                e.recordMode = __enumZtRecordMode(1 + ((qint64(t) - first) / kSegmentSecs % 4 + 4) % 4);
                list.append(e);
            }
            win->records.setRecords(win->channelId(), std::move(list));
            m_windows.push_back({segments, std::move(win)});
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Done before any widget exists, so that debug output of these categories does not end up
        // in the timings.
        QLoggingCategory::setFilterRules(QStringLiteral("qvcommonui.*.debug=false"));
        fill();
    }

    void paintAgainstReference()
    {
        QString table
            = QStringLiteral("\n| width | zoom | segments | TimeLine (ms) | reference (ms) | ratio | vs 1 000 "
                             "segments | same pixels |\n|---|---|---|---|---|---|---|---|\n");
        double worstRatio = 0, worstFlat = 0;
        for (int width : kWidths) {
            QImage a(width, kHeight, QImage::Format_ARGB32_Premultiplied);
            QImage b(width, kHeight, QImage::Format_ARGB32_Premultiplied);
            for (int zoom = 0; zoom < kZooms; ++zoom) {
                // All segment counts of one view in turn, round after round, so a busy moment
                // on the machine weighs on them alike.
                struct Case {
                    std::unique_ptr<TimeLine> line;
                    // Declared before ref, which refers to it: members are destroyed in reverse
                    // order, so the view goes first.
                    DisplayList list;
                    std::unique_ptr<ReferenceView> ref;
                    bool same = false;
                    std::vector<qint64> lineNs, refNs;
                };
                // Sized once and never grown, because each ReferenceView keeps a reference to the
                // list inside its Case.
                std::vector<Case> cases(m_windows.size());
                for (size_t i = 0; i < m_windows.size(); ++i) {
                    Case& c = cases[i];
                    c.line = std::make_unique<TimeLine>();
                    c.line->setBkColor(QColor(QStringLiteral("#F5F6F8")));
                    c.line->setTickMaskColor(QColor(QStringLiteral("#666666")));
                    c.line->resize(width, kHeight);
                    c.line->show();
                    c.line->updateTimeRange(zoom);
                    c.line->setVidoWndInfo(&m_windows[i].win->info);
                    c.line->setTimeLineDataMgr(&m_windows[i].win->records);
                    // Needs the line fully set up, since it reads the size, middle time and
                    // precision back from it.
                    c.list = displayList(*c.line, m_windows[i].win->records, zoom);
                    c.ref = std::make_unique<ReferenceView>(c.list);
                    c.ref->resize(width, kHeight);
                    c.ref->show();
                    c.ref->place();
                    c.line->render(&a); // warm up: fonts, glyph cache
                    c.ref->render(&b);
                    // Compares the pixels of both pictures. A difference does not fail the test;
                    // it appears as "NO" in the table, a sign that the two sides did not paint the
                    // same thing.
                    c.same = a == b;
                }
                for (int r = 0; r < kRounds; ++r) {
                    for (Case& c : cases) {
                        QElapsedTimer clock;
                        clock.start();
                        // render() paints straight into the image before it returns, so no event
                        // loop or window system time is included.
                        c.line->render(&a);
                        c.lineNs.push_back(clock.nsecsElapsed());
                        clock.restart();
                        c.ref->render(&b);
                        c.refNs.push_back(clock.nsecsElapsed());
                    }
                }
                double base = 0;
                for (size_t i = 0; i < cases.size(); ++i) {
                    const double lineMs = medianMs(cases[i].lineNs);
                    const double refMs = medianMs(cases[i].refNs);
                    const int segments = m_windows[i].segments;
                    // Set in the first pass of this loop; every later row divides by it.
                    if (segments == 1000)
                        base = lineMs;
                    worstRatio = std::max(worstRatio, lineMs / refMs);
                    // Only the longest list counts here; the other lengths contribute 0 and leave
                    // the maximum alone.
                    worstFlat = std::max(worstFlat, segments == 10000000 ? lineMs / base : 0.0);
                    table += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6x | %7x | %8 |\n")
                                 .arg(width)
                                 .arg(zoom)
                                 .arg(QLocale(QLocale::English)
                                          .toString(segments)
                                          .replace(QLatin1Char(','), QLatin1Char(' ')))
                                 .arg(lineMs, 0, 'f', 3)
                                 .arg(refMs, 0, 'f', 3)
                                 .arg(lineMs / refMs, 0, 'f', 2)
                                 .arg(lineMs / base, 0, 'f', 2)
                                 .arg(cases[i].same ? QStringLiteral("yes") : QStringLiteral("NO"));
                }
            }
        }
        std::printf("%s\nworst ratio against the reference %.2fx; worst 10 000 000 against 1 000 segments %.2fx\n",
                    qPrintable(table), worstRatio, worstFlat);
    }

    // Drag, wheel and play steps on a shown 1920 px time line with 1 000 000 segments: the paints
    // each causes, a drag step's cost against the simple reference's drag step and against one
    // full repaint, and a paint of the labels' area against a full one.
    void paintsPerStep()
    {
        Window& w = m_windows[2]; // 1 000 000 segments
        std::printf("\n| zoom | drag step / reference's drag step | drag step / full repaint | paints per drag "
                    "step | per wheel step | per play step | labels' paint / full paint | labels' area | labels' "
                    "paint / reference's |\n|---|---|---|---|---|---|---|---|---|\n");
        for (int zoom : {0, 3, 6}) {
            TimeLine line;
            line.setBkColor(QColor(QStringLiteral("#F5F6F8")));
            line.setTickMaskColor(QColor(QStringLiteral("#666666")));
            line.resize(1920, kHeight);
            line.show();
            // An unexposed window gets no paint events, so the counts below would stay at zero.
            QVERIFY(QTest::qWaitForWindowExposed(&line));
            line.updateTimeRange(zoom);
            line.setVidoWndInfo(&w.win->info);
            line.setTimeLineDataMgr(&w.win->records);
            // Must stay declared before ref, which paints from it until the end of the loop body.
            const DisplayList list = displayList(line, w.win->records, zoom);
            DragReference ref(list, line.middleDateTime(), line.pixelPrecision());
            ref.resize(1920, kHeight);
            ref.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ref));
            // Works off the paints still pending from the setup before the counter is attached.
            QCoreApplication::processEvents();
            PaintCounter counter;
            counter.target = &line;
            line.installEventFilter(&counter);

            auto press = [](QWidget* target, int x) {
                QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, 40), QPointF(x, 40), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
                QCoreApplication::sendEvent(target, &e);
            };
            auto release = [](QWidget* target, int x) {
                QMouseEvent e(QEvent::MouseButtonRelease, QPointF(x, 40), QPointF(x, 40), Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier);
                QCoreApplication::sendEvent(target, &e);
            };
            // kDragSteps moves of 3 px, each followed by every paint it causes; ns per step.
            auto drag = [&](QWidget* target, int round) {
                // Even rounds drag from 1200 to 1140 and odd ones from 700 to 760, so each pair of
                // rounds cancels out its 60 px.
                const int from = round % 2 ? 700 : 1200; // back and forth, so the view stays put
                const int dir = round % 2 ? 1 : -1;
                press(target, from);
                QElapsedTimer clock;
                clock.start();
                for (int i = 1; i <= kDragSteps; ++i) {
                    const QPointF pos(from + dir * 3 * i, 40);
                    // In a move event the button that caused it is none, and the held left button
                    // is passed in the button state instead.
                    QMouseEvent move(QEvent::MouseMove, pos, pos, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(target, &move);
                    QCoreApplication::processEvents();
                    // The second pass picks up events that were posted while the first one ran.
                    QCoreApplication::processEvents();
                }
                const qint64 ns = clock.nsecsElapsed() / kDragSteps;
                // Comes after the clock is read, and the events it causes are worked off here so
                // that they do not leak into the next timing.
                release(target, from + dir * 3 * kDragSteps);
                QCoreApplication::processEvents();
                return ns;
            };
            const int cx = line.width() / 2;
            // The area around both labels, 211 x 25 = 5 275 px, which is 3.4 % of the 1920 x 80 px
            // time line.
            const QRect labels(cx - 101, 16, 211, 25);
            std::vector<qint64> lineDrag, refDrag, fullNs, labelNs, refLabelNs;
            int dragPaints = 0, dragSteps = 0;
            for (int r = 0; r < kDragRounds; ++r) {
                // Reset every round, because the direct repaints further down pass through the
                // counter as well.
                counter.full = counter.partial = 0;
                lineDrag.push_back(drag(&line, r));
                dragPaints += counter.full + counter.partial;
                dragSteps += kDragSteps;
                refDrag.push_back(drag(&ref, r));
                QElapsedTimer clock;
                clock.start();
                // repaint() paints before it returns, unlike update(), so the clock can be read
                // right after it.
                line.repaint();
                fullNs.push_back(clock.nsecsElapsed());
                clock.restart();
                line.repaint(labels);
                labelNs.push_back(clock.nsecsElapsed());
                clock.restart();
                ref.repaint(labels);
                refLabelNs.push_back(clock.nsecsElapsed());
            }
            const double dragMs = medianMs(lineDrag);
            const double refMs = medianMs(refDrag);
            const double fullMs = medianMs(fullNs);
            const double labelMs = medianMs(labelNs);
            const double refLabelMs = medianMs(refLabelNs);

            // Drops the counts left by the last round's repaints.
            counter.full = counter.partial = 0;
            for (int i = 0; i < 6; ++i) {
                // One wheel notch is 120 units; the six steps alternate, three in each direction.
                QWheelEvent e(QPointF(100, 30), QPointF(100, 30), QPoint(), QPoint(0, i % 2 ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(&line, &e);
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
            }
            const double wheelPaints = (counter.full + counter.partial) / 6.0;
            counter.full = counter.partial = 0;
            for (int i = 0; i < 6; ++i) {
                // Calls the play step by name without waiting for a timer. The name is looked up
                // at run time: if it no longer matched, the call would fail with only a warning
                // and the column would show no paints caused by it.
                QMetaObject::invokeMethod(&line, "onTimerPlay");
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
            }
            const double playPaints = (counter.full + counter.partial) / 6.0;
            line.removeEventFilter(&counter);
            std::printf("| %d | %.2fx (%.3f / %.3f ms) | %.2fx (full %.3f ms) | %.2f | %.2f | %.2f | %.2fx | %.1f %% | "
                        "%.2fx |\n",
                        zoom, dragMs / refMs, dragMs, refMs, dragMs / fullMs, fullMs, double(dragPaints) / dragSteps,
                        wheelPaints, playPaints, labelMs / fullMs,
                        100.0 * labels.width() * labels.height() / (line.width() * line.height()),
                        labelMs / refLabelMs);
        }
    }

    // Both benchmarks have ended by now and their time lines were local, so nothing points into
    // these record lists any more.
    void cleanupTestCase() { m_windows.clear(); }
};

QTEST_MAIN(BenchTimeLinePaint)
#include "bench_timeline_paint.moc"
