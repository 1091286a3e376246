// What the time line suites share: probes that expose the protected state and record the
// virtual painting steps, the client's owner, and mouse and wheel input.
#pragma once
#include "tests/support/LogCapture.h"
#include "tests/support/SiteBuilder.h"
#include "tests/support/TimeRangeEnds.h"

#include "MemBufferTimeLine.h"
#include "SimpleTimeLine.h"
#include "TimeLine.h"
#include "timeline/TimeSelectHandle.h"

#include "logic/QvLogic.h"
#include "logic/RecordMgr.h"
#include "logic/SkinMgr.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

inline constexpr qint64 kSpan[] = {300000, 1800000, 3600000, 7200000, 21600000, 43200000, 86400000};
inline constexpr qint64 kTick[] = {60000, 60000, 120000, 300000, 450000, 900000, 1800000};

inline QDateTime today(int h, int m = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate::currentDate(), QTime(h, m, s, ms));
}

inline const QColor kBk(QStringLiteral("#202020"));
inline const QColor kGreen(QStringLiteral("#123456"));

// One of the three time lines: 0 TimeLine, 1 MemBufferTimeLine, 2 SimpleTimeLine.
inline std::unique_ptr<TimeLine> makeTimeLine(int kind)
{
    if (kind == 1)
        return std::make_unique<MemBufferTimeLine>();
    if (kind == 2)
        return std::make_unique<SimpleTimeLine>();
    return std::make_unique<TimeLine>();
}

// Before each test: a fresh stand-in with the test's own green.
inline void resetSite()
{
    Site::reset();
    qvSkinMgr()->setColor(QStringLiteral("customGreen"), kGreen.name());
}

// Exposes the protected state and records the virtual painting steps.
template<typename Base>
class Probe : public Base {
public:
    struct Tick {
        int x;
        QDateTime t;
    };
    struct Point {
        int x;
        int y;
        int mode;
    };

    Probe()
        : Base(nullptr)
    {
        this->setBkColor(kBk);
        this->setTickMaskColor(QColor(QStringLiteral("#666666")));
        this->setDataGrooveBkColor(QColor(QStringLiteral("#445566")));
    }

    void show(int w, int h = 60)
    {
        this->resize(w, h);
        Base::show();
    }
    QImage paint()
    {
        ticks.clear();
        points.clear();
        return this->grab().toImage();
    }

    void drawOneTickMark(const int& x, const int& y, const QDateTime& t, QPainter& p) override
    {
        ticks.append({x, t});
        Base::drawOneTickMark(x, y, t, p);
    }
    void drawRecordDataPoint(int x, int y, __enumZtRecordType type, __enumZtRecordMode mode, QPen& pen,
                             QPainter& p) override
    {
        points.append({x, y, int(mode)});
        Base::drawRecordDataPoint(x, y, type, mode, pen, p);
    }
    void paintTick(int x, int y, const QDateTime& t, QPainter& p) { Base::drawOneTickMark(x, y, t, p); }

    qint64 xOffset() const { return this->m_xOffset; }
    QDateTime baseTime() const { return this->m_baseTime; }
    TimeSelectHandle* leftHandle() const { return this->m_leftHandle; }
    TimeSelectHandle* rightHandle() const { return this->m_rightHandle; }
    QTimer* touchTimer() const { return this->m_touchBorderTimer; }
    QTimer* inertiaTimer() const { return this->m_inertiaTimer; }
    QTimer* playTimer() const { return this->m_playTimer; }
    int inertiaSpeed() const { return this->m_inertiaSpeed; }
    void startInertia() { Base::startInertia(); }
    void leftHandleMoving(int dx) { this->onLeftSelectHandleDragMoving(dx, 0); }
    void stopInertia() { Base::stopInertia(); }
    bool nextTick(int& dx, qint64& offset, int x, const QDateTime& t, int toLeft)
    {
        return this->nextTickMarkPos(dx, offset, x, t, toLeft);
    }
    // As a client's subclass may: the middle time set behind the setters' back.
    void assignMiddle(const QDateTime& t) { this->m_middleTime = t; }
    // Moves the last press back in time, as if the drag had taken that long.
    void pressedEarlier(int ms) { this->m_pressClock -= ms; }

    QList<Tick> ticks;
    QList<Point> points;
};

using TestTimeLine = Probe<TimeLine>;
using TestSimpleTimeLine = Probe<SimpleTimeLine>;

class TestMemBufferTimeLine : public Probe<MemBufferTimeLine> {
public:
    void drawMemRecrodDataPixmap(const QRect& rect) override
    {
        ++renders;
        MemBufferTimeLine::drawMemRecrodDataPixmap(rect);
    }
    int renders = 0;
};

// The client's playback view: a QWidget first, the UI element second.
class Owner : public QWidget, public IClientUiElement {
public:
    struct Note {
        int code;
        QDateTime t;
        int value;
    };
    void setNotify(const QV::_NOTIFY_PARAM* p) override
    {
        Note n {p->code, QDateTime(), -1};
        if (p->code == QV::NOTIFY_SEEK) {
            const auto* seek = static_cast<const QV::_SEEK_PARAM*>(p->param);
            n.t = seek->dateTime;
            n.value = seek->reserved;
        } else if (p->code == QV::NOTIFY_NO_RECORD) {
            n.value = *static_cast<const int32_t*>(p->param);
        }
        notes.append(n);
    }
    void* asOwner() { return static_cast<QWidget*>(this); }
    QList<Note> notes;
};

// A 1000 px time line at a zoom index showing a video window, with its RecordMgr as
// the data manager unless told otherwise.
template<typename T>
void watch(T& tl, VideoWindow& win, int zoom, bool withDataMgr = true)
{
    tl.show(1000);
    tl.updateTimeRange(zoom);
    tl.setVidoWndInfo(&win.info);
    if (withDataMgr)
        tl.setTimeLineDataMgr(&win.records);
}

inline void mouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

inline void drag(QWidget* w, int fromX, const QList<int>& toX)
{
    mouse(w, QEvent::MouseButtonPress, QPoint(fromX, 40));
    for (int x : toX)
        mouse(w, QEvent::MouseMove, QPoint(x, 40));
}

inline void wheel(QWidget* w, const QPoint& angle)
{
    QWheelEvent e(QPointF(100, 30), QPointF(w->mapToGlobal(QPoint(100, 30))), QPoint(), angle, Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

// Time of day inside the minute (zoom 0, 1) or the hour, as the tick grid counts it.
inline qint64 withinGrid(int zoom, const QDateTime& t)
{
    const QTime tod = t.time();
    return zoom <= 1 ? qint64(tod.second()) * 1000 + tod.msec()
                     : (qint64(tod.minute()) * 60 + tod.second()) * 1000 + tod.msec();
}

// --- the per-column painting of the record bars, kept here as the reference ----------------

// The bar colour of a mode, as the table of modes gives it.
inline bool referenceColor(int mode, QColor* c)
{
    switch (mode) {
    case 1:
        *c = QColor(qvSkinMgr()->customGreen());
        return true;
    case 2:
        *c = QColor(QStringLiteral("#FF9D0A"));
        return true;
    case 3:
        *c = QColor(255, 0, 0);
        return true;
    case 4:
        *c = QColor(QStringLiteral("#09B4BD"));
        return true;
    default:
        return false;
    }
}

// A time line of class Base whose record bars are painted one square per column, the
// literal way, instead of by the library's runs.
template<typename Base>
class ColumnReference : public Base {
public:
    ColumnReference()
        : Base(nullptr)
    { }

protected:
    static void point(int x, int y, int mode, QPen& pen, QPainter& painter)
    {
        QColor c;
        if (!referenceColor(mode, &c))
            return;
        pen.setColor(c);
        painter.setPen(pen);
        painter.drawPoint(x, y - 2);
    }

    // The window's bars: two walks out from the centre, the first column after a gap skipped.
    void windowBars(const QRect& rect, QPainter& painter)
    {
        painter.save();
        QPen pen(QBrush(QColor(255, 0, 0)), 10, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        const int y = rect.top() + 15;
        if (!this->m_dataMgr) {
            painter.restore();
            return;
        }
        this->m_dataMgr->beginRead();
        RecordMgr* mgr = this->m_vidoWndInfo ? this->m_vidoWndInfo->pRecordMgr : nullptr;
        if (mgr && !mgr->recordMap().isEmpty()
            && mgr->hasRecordIn(this->timeLineLeftTime(), this->timeLineRightTime(),
                                this->m_vidoWndInfo->ChannelPtr->channelId)) {
            const int cx = rect.width() / 2;
            for (int d : {1, -1}) {
                bool hasPrevious = false;
                int previous = 0;
                for (int i = 0; i <= cx + 1; ++i) {
                    const QDateTime t = this->m_middleTime.addMSecs(qint64(d) * (i + 1) * this->m_pixelPrecision);
                    const qint64 s = t.toSecsSinceEpoch();
                    __enumZtRecordType type = ZT_RECORD_FILE_NONE;
                    __enumZtRecordMode mode = ZT_RECORD_MODE_NONE;
                    if (s < 0 || !mgr->recordAt(&type, &mode, uint32_t(s), true))
                        continue;
                    const int x = cx + d * (i + 1);
                    if (hasPrevious && qAbs(x - previous) > 1.5) {
                        hasPrevious = false;
                        continue;
                    }
                    painter.setPen(pen);
                    point(x, y, mode, pen, painter);
                    previous = x;
                    hasPrevious = true;
                }
            }
        }
        painter.restore();
        this->m_dataMgr->endRead();
    }

    // The strip's bars: the groove, then every column of one channel, right and left in turn.
    void stripBars(const QRect& rect, QPainter& painter, const char* guid)
    {
        if (!this->m_dataMgr)
            return;
        this->m_dataMgr->beginRead();
        painter.save();
        painter.setPen(QPen(QBrush(this->m_dataGrooveBkColor), 10, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        QPen bar(QBrush(QColor(255, 0, 0)), 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        const int y = rect.top() + 4;
        painter.drawLine(0, y, rect.width(), y);
        if (guid && this->m_dataMgr->hasAnyRecordIn(this->timeLineLeftTime(), this->timeLineRightTime())) {
            const qint64 s0 = this->m_middleTime.toSecsSinceEpoch();
            const int cx = rect.width() / 2;
            for (int i = 0; i <= cx + 1; ++i) {
                const qint64 right = s0 + (qint64(i + 1) * this->m_pixelPrecision) / 1000;
                const qint64 left = s0 - (qint64(i) * this->m_pixelPrecision) / 1000;
                for (auto [x, s] : {std::pair<int, qint64>(cx + i + 1, right), std::pair<int, qint64>(cx - i, left)}) {
                    __enumZtRecordType type = ZT_RECORD_FILE_NONE;
                    __enumZtRecordMode mode = ZT_RECORD_MODE_NONE;
                    if (s >= 0)
                        this->m_dataMgr->channelRecordAt(&type, &mode, uint32_t(s), guid);
                    point(x, y, mode, bar, painter);
                }
            }
        }
        painter.restore();
        this->m_dataMgr->endRead();
    }
};

class ReferenceTimeLine : public ColumnReference<TimeLine> {
protected:
    void drawRecordData(const QRect& rect, QPainter& painter) override { windowBars(rect, painter); }
};

// The pixmap of the record area, then the window's bars on the widget (the play timer is idle).
class ReferenceMemBufferTimeLine : public ColumnReference<MemBufferTimeLine> {
protected:
    void drawRecordData(const QRect& rect, QPainter& painter) override
    {
        if (resetRecordPixmap(rect)) {
            QPainter p(&m_recordPixmap);
            windowBars(QRect(0, 0, rect.width(), rect.height()), p);
        }
        painter.drawPixmap(0, rect.top(), m_recordPixmap);
        windowBars(rect, painter);
    }
};

class ReferenceSimpleTimeLine : public ColumnReference<SimpleTimeLine> {
public:
    void setGuid(const char* guid)
    {
        m_guid = guid;
        setChannelGUID(guid);
    }

protected:
    void drawRecordData(const QRect& rect, QPainter& painter) override
    {
        if (resetRecordPixmap(rect)) {
            QPainter p(&m_recordPixmap);
            stripBars(QRect(0, 0, rect.width(), rect.height()), p, m_guid);
        }
        painter.drawPixmap(0, rect.top(), m_recordPixmap);
        windowBars(rect, painter);
    }
    const char* m_guid = nullptr;
};

// Where two pictures differ first, or an empty text.
inline QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c)
            if (x.pixel(c, r) != y.pixel(c, r))
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(c)
                    .arg(r)
                    .arg(QColor(x.pixel(c, r)).name(QColor::HexArgb), QColor(y.pixel(c, r)).name(QColor::HexArgb));
    return QString();
}

// Segments around `middle` whose lengths and gaps are given in pixel columns at `precision`
// ms per pixel (whole seconds, at least one): runs that hit the gap rule, one-column and
// sub-pixel segments, and every mode from 0 to 5; the mode changes every `modeRun` segments.
inline QList<ZtRecordElementParam> barPattern(const QDateTime& middle, qint64 precision, int width, quint32 seed,
                                              int modeRun = 1)
{
    QRandomGenerator rng(seed);
    static const double lengths[] = {0.3, 0.5, 1, 1, 1, 2, 3, 7, 20, 60};
    static const int gaps[] = {0, 0, 0, 1, 1, 2, 3, 12};
    QList<ZtRecordElementParam> out;
    qint64 t = middle.toSecsSinceEpoch() - qint64(width) * precision / 1000;
    const qint64 end = middle.toSecsSinceEpoch() + qint64(width) * precision / 1000;
    while (t < end) {
        const double px = lengths[rng.bounded(int(std::size(lengths)))];
        const qint64 len = std::max<qint64>(1, qint64(px * double(precision) / 1000.0 + 0.5));
        ZtRecordElementParam e;
        e.startTime = uint32_t(t);
        e.stopTime = uint32_t(t + len);
        e.recordType = ZT_RECORD_FILE_SCHEDULED_RECORDING;
        e.recordMode = out.size() % modeRun == 0 ? __enumZtRecordMode(rng.bounded(6)) : out.last().recordMode;
        out.append(e);
        t += len + qint64(gaps[rng.bounded(int(std::size(gaps)))]) * precision / 1000;
    }
    return out;
}

// Puts a time line and its reference in the same state: size, zoom, colours, middle time.
template<typename T>
void sameView(T& line, int width, int zoom, const QDateTime& middle)
{
    line.setBkColor(kBk);
    line.setTickMaskColor(QColor(QStringLiteral("#666666")));
    line.setDataGrooveBkColor(QColor(QStringLiteral("#445566")));
    line.resize(width, 60);
    line.show();
    line.updateTimeRange(zoom);
    line.setMiddleDateTime(middle);
}

// A full paint, and paints of a few smaller rectangles (the labels' own repaint among them)
// that must give the same pixels there as the full one.
inline QString samePictures(QWidget& library, QWidget& reference)
{
    const QImage full = library.grab().toImage();
    QString diff = firstDifference(full, reference.grab().toImage());
    if (!diff.isEmpty())
        return QStringLiteral("full paint ") + diff;
    const int cx = library.width() / 2;
    for (const QRect& r : {QRect(cx - 101, 16, 211, 25), QRect(cx - 7, 30, 14, 30), QRect(3, 0, 40, 60),
                           QRect(library.width() - 30, 20, 30, 40)}) {
        diff = firstDifference(library.grab(r).toImage(), full.copy(r));
        if (!diff.isEmpty())
            return QStringLiteral("paint of (%1, %2, %3 x %4) ").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                + diff;
    }
    return QString();
}

// The library's class against its per-column reference at one zoom and width, the window's
// channel recorded with a bar pattern; `extra` adds what a class needs beyond that.
template<typename Library, typename Reference>
QString barsAgainstReference(const std::function<void(VideoWindow&, Library&, Reference&)>& extra = {})
{
    QFETCH(int, zoom);
    QFETCH(int, width);
    QFETCH(QString, green);
    QFETCH(int, modeRun);
    qvSkinMgr()->setColor(QStringLiteral("customGreen"), green);
    const QDateTime middle = today(12, 0, 0, 250);
    VideoWindow win;
    win.records.setRecords(win.channelId(),
                           barPattern(middle, kSpan[zoom] / width, width, quint32(zoom * 7 + width), modeRun));
    Library library;
    Reference reference;
    if (extra)
        extra(win, library, reference);
    for (Library* line : {&library, static_cast<Library*>(&reference)}) {
        sameView(*line, width, zoom, middle);
        line->setVidoWndInfo(&win.info);
        line->setTimeLineDataMgr(&win.records);
        line->setMiddleDateTime(middle);
    }
    return samePictures(library, reference);
}

inline void barCases()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("green");
    QTest::addColumn<int>("modeRun");
    for (int zoom = 0; zoom < TimeLine::ZoomCount; ++zoom) {
        for (int width : {1000, 601})
            QTest::addRow("zoom %d, %d px", zoom, width) << zoom << width << QStringLiteral("#2BC36B") << 1;
        // Back-to-back segments of one mode, which the walk takes as one.
        QTest::addRow("zoom %d, modes in runs of 6", zoom) << zoom << 1000 << QStringLiteral("#2BC36B") << 6;
    }
    QTest::newRow("translucent green") << 3 << 1000 << QStringLiteral("#802BC36B") << 1;
}
