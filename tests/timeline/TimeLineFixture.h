// What the time line suites share: probes that expose the protected state and record the
// virtual painting steps, the client's owner, and mouse and wheel input.
#pragma once
#include "tests/support/LogCapture.h"
#include "tests/support/SiteBuilder.h"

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
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>


inline constexpr qint64 kSpan[] = {300000, 1800000, 3600000, 7200000, 21600000, 43200000, 86400000};
inline constexpr qint64 kTick[] = {60000, 60000, 120000, 300000, 450000, 900000, 1800000};

inline QDateTime today(int h, int m = 0, int s = 0, int ms = 0) { return QDateTime(QDate::currentDate(), QTime(h, m, s, ms)); }

inline const QColor kBk(QStringLiteral("#202020"));
inline const QColor kGreen(QStringLiteral("#123456"));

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

