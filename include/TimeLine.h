#pragma once
#include "qvcommonui_export.h"

#include "logic/IClientUiElement.h"
#include "logic/QvDefines.h"

#include <QColor>
#include <QDateTime>
#include <QLinearGradient>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QLabel;
class QPainter;
class QPushButton;
class QTimer;
class TimeLineDataMgrBase;
class TimeSelectHandle;

// The playback time ruler: the time under the centre line is the play position.
// Scrolled by dragging, zoomed by the wheel through seven spans (5 min .. 24 h); in
// select mode two handles mark a time range. After a drag it tells its owner where
// to play from, or that there is nothing to play.
class QVCOMMONUI_EXPORT TimeLine : public QWidget, public IClientUiElement {
    Q_OBJECT
    Q_PROPERTY(int pixelPrecision READ pixelPrecision WRITE setPixelPrecision)
    Q_PROPERTY(QColor bkColor READ bkColor WRITE setBkColor)
    Q_PROPERTY(QColor tickMaskColor READ tickMaskColor WRITE setTickMaskColor)
    Q_PROPERTY(QLinearGradient middleLineGradient READ middleLineGradient WRITE setMiddleLineGradient)
    Q_PROPERTY(QColor dataGrooveBkColor READ dataGrooveBkColor WRITE setDataGrooveBkColor)
    Q_PROPERTY(QColor semitransparentLayerColor READ semitransparentLayerColor WRITE setSemitransparentLayerColor)
    Q_PROPERTY(QColor handleTimePanelBkColor READ handleTimePanelBkColor WRITE setHandleTimePanelBkColor)
    Q_PROPERTY(QColor handleTimePanelForegroundColor READ handleTimePanelForegroundColor WRITE
                   setHandleTimePanelForegroundColor)

public:
    // Play step per tick: 2, 5, 10, 20, 40, 80, 160, 320, 640, 1280 ms; any other value 40 ms.
    // Both enums are int32 values from the client, so any int is a valid value.
    enum TimeLineSpeed : int {
        Speed_1_16X = 0,
        Speed_1_8X = 1,
        Speed_1_4X = 2,
        Speed_1_2X = 3,
        Speed_1X = 4,
        Speed_2X = 5,
        Speed_4X = 6,
        Speed_8X = 7,
        Speed_16X = 8,
        Speed_32X = 9,
    };
    Q_ENUM(TimeLineSpeed)

    // 1 and 2 play forward, 3 backward, 4 stops stepping.
    enum TimeLineControlType : int {
        ControlPlay = 1,
        ControlForward = 2,
        ControlBackward = 3,
        ControlStop = 4,
    };
    Q_ENUM(TimeLineControlType)

    static constexpr int ZoomCount = 7;

    explicit TimeLine(QWidget* parent = nullptr);
    ~TimeLine() override;

    void setTimeLineDataMgr(TimeLineDataMgrBase* mgr);
    void setVidoWndInfo(QV::_VIDEO_WND_INFO* info);
    void setCurrentWndIndex(int index);
    void setPlaySpeed(TimeLineSpeed speed);
    // Only 1 to 4 are taken; any other value is ignored.
    void setPlayControlType(TimeLineControlType type);
    TimeLineControlType playControlType() const;
    // A precision below 1 ms per pixel is refused (debug line, nothing changes).
    void setPixelPrecision(int precision);
    int pixelPrecision() const;
    const QDateTime& middleDateTime() const;
    QDateTime timeLineLeftTime() const;
    QDateTime timeLineRightTime() const;
    void setTimeLineLeftHandleTime(const QDateTime& t);
    void setTimeLineRightHandleTime(const QDateTime& t);
    QDateTime timeLineLeftHandleTime() const;
    QDateTime timeLineRightHandleTime() const;
    bool isSelectMode() const;
    bool isDateTimeOutOfSelectedArea(const QDateTime& t) const;

    QColor bkColor() const;
    void setBkColor(const QColor& c);
    QColor tickMaskColor() const;
    void setTickMaskColor(const QColor& c);
    QLinearGradient middleLineGradient() const;
    void setMiddleLineGradient(const QLinearGradient& g);
    QColor dataGrooveBkColor() const;
    void setDataGrooveBkColor(const QColor& c);
    QColor semitransparentLayerColor() const;
    void setSemitransparentLayerColor(const QColor& c);
    QColor handleTimePanelBkColor() const;
    void setHandleTimePanelBkColor(const QColor& c);
    QColor handleTimePanelForegroundColor() const;
    void setHandleTimePanelForegroundColor(const QColor& c);

    // IClientUiElement
    void init(QV::TabType tab, QV::StateType state, void* owner) override;
    void unInit(void* param) override;
    void setNotify(const QV::_NOTIFY_PARAM* param) override;
    void setEvent(const __tagZtEventInfo* event, int a, int b) override;

public Q_SLOTS:
    // Only 0 to 6 are taken; other values are ignored.
    void updateTimeRange(int range);
    // An invalid time, or any time during a drag, is refused with a debug line.
    void setMiddleDateTime(const QDateTime& dt);
    void setSelectMode(bool on);

Q_SIGNALS:
    void dateTimeChanged(QDateTime dt, bool bReset);
    void dragMoved();
    void dragMovingStop();
    void calendarAboutToShow();
    void calendarHaveBeenHidden();
    void onTimeRangeChange(int range);

protected Q_SLOTS:
    void onTimerInertia();
    void onTimerTouchBorder();
    void onTimerPlay();
    void onSelectHandleDragMoveStart();
    void onSelectHandleDragMoveEnd();
    void onLeftSelectHandleDragMoving(int dx, int dy);
    void onRightSelectHandleDragMoving(int dx, int dy);
    void onLeftQuickBtnClicked();
    void onRightQuickBtnClicked();

protected:
    virtual void drawTickMarks(const QRect& rect, QPainter& painter);
    virtual void drawOneTickMark(const int& x, const int& y, const QDateTime& dt, QPainter& painter);
    virtual void drawMiddleDateTime(QPainter& painter);
    virtual void drawRecordData(const QRect& rect, QPainter& painter);
    virtual void drawRecordDataPoint(int x, int y, __enumZtRecordType type, __enumZtRecordMode mode, QPen& pen,
                                     QPainter& painter);
    virtual void drawMask(const QRect& rect, QPainter& painter);
    virtual void drawDraggingTime(QPainter& painter);
    virtual void drawDraggingSelectLine(QPainter& painter);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void setXOffset(qint64 x);
    void adjustXOffset();
    void adjustMiddleDateTime();
    void adjustSelectHandle();
    void adjustQuickBtn();
    void setPixelPrecision_helper();
    void setMiddleDateTime_helper(const QDateTime& dt, bool bReset);
    void startInertia();
    void stopInertia();
    // Distance from dt (drawn at x) to the next tick to the right, or to the left when
    // toLeft is non-zero; false once that tick lies off the widget.
    bool nextTickMarkPos(int& dx, qint64& offset, const int& x, const QDateTime& dt, const int& toLeft);

    // Length of a tick at a local hour and minute, and whether it is labelled.
    static bool tickShape(int zoom, int hour, int minute, int* length);
    // One step of the tick walk from `within` ms past the grid (minute or hour).
    bool tickStep(qint64 within, int x, bool toLeft, int& dx, qint64& offset) const;
    // What the current paint must cover: the event's rectangle on the widget, else the device.
    QRect paintClip(QPainter& painter) const;
    // timeLineLeftTime() (side -1) or timeLineRightTime() (side 1) as the same instant,
    // found without asking the time zone.
    QDateTime spanEnd(int side) const;
    // The middle time's instant and offset from UTC, taken once per middle time while painting.
    qint64 middleMs() const;
    int middleOffset() const;
    // The library's own classes paint the record bars by runs of equal columns.
    bool drawsBarsByRuns() const;
    // The date label's "yyyy-MM-dd" and the time label's "HH:mm:ss" (".zzz" too with withMs)
    // of the middle time, formatted once per middle time.
    void setLabelTexts(bool withMs);
    static QString labelDate(const QDateTime& t);
    static QString labelTime(const QDateTime& t, bool withMs);
    // True when x lies past the far side of the clip (the side away from the centre) by more than reach.
    static bool pastClip(int x, bool toLeft, const QRect& clip, int reach);

    // Play step of a speed, in ms.
    static int playStepMs(int speed);
    // The seek and no-record notifications to the owner.
    void notifyOwner(int code, void* payload);

    qint64 m_spanTable[ZoomCount];
    qint64 m_tickTable[ZoomCount];
    qint64 m_pixelPrecision;
    qint32 m_zoomIndex;
    qint64 m_xOffset;
    qint32 m_scrollStep;
    QPoint m_lastMousePos;
    qint32 m_pressClock;
    qint32 m_accumulatedDrag;
    bool m_dragging;
    bool m_dragReported;
    QDateTime m_baseTime;
    QDateTime m_middleTime;
    qint32 m_inertiaSpeed;
    qint32 m_inertiaDeceleration;
    QTimer* m_inertiaTimer;
    QTimer* m_touchBorderTimer;
    QTimer* m_playTimer;
    TimeLineSpeed m_playSpeed;
    TimeLineControlType m_playControlType;
    QLabel* m_dateLabel;
    QLabel* m_timeLabel;
    TimeSelectHandle* m_leftHandle;
    TimeSelectHandle* m_rightHandle;
    QPushButton* m_leftQuickBtn;
    QPushButton* m_rightQuickBtn;
    bool m_selectMode;
    QColor m_bkColor;
    QColor m_tickMaskColor;
    QLinearGradient m_middleLineGradient;
    QColor m_semitransparentLayerColor;
    QColor m_dataGrooveBkColor;
    QColor m_handleTimePanelBkColor;
    QColor m_handleTimePanelForegroundColor;
    TimeLineDataMgrBase* m_dataMgr;
    void* m_pOwner;
    QV::_VIDEO_WND_INFO* m_vidoWndInfo;
    qint32 m_currentWndIndex;

private:
    QRect m_paintRect; // the paint event's rectangle while paintEvent runs
    qint64 m_paintMiddleMs = 0;
    int m_paintMiddleOffset = 0;
    bool m_paintMiddleKnown = false;
    QDateTime m_paintMiddleKey; // the middle time m_paintMiddleMs and m_paintMiddleOffset belong to
    QDateTime m_baseKey; // the base time m_baseMs belongs to
    qint64 m_baseMs = 0;
    QDateTime m_labelKey; // the middle time the label texts were made for
    QString m_labelDate;
    QString m_labelTime;
    bool m_labelsWithMs = false;
    // UTC instants known to share one local offset, so later paints need not ask the zone.
    qint64 m_offsetSpanLo = 0;
    qint64 m_offsetSpanHi = -1;
    int m_offsetSpanOffset = 0;
    // Fills m_paintMiddleMs and m_paintMiddleOffset, asking the zone only for a new middle time.
    void takeMiddleTime();
    // The middle time is at msecs since the epoch: its offset, for the paints to come.
    void rememberMiddle(qint64 msecs);
    // Scrolls by px pixels, held at the ends of the range of time.
    void scrollBy(qint64 px);
    // What follows every scroll step: the signal, a repaint, the handles and quick buttons.
    void scrolled();
    // The label texts of the library's own classes, set before the paint that shows them.
    void presetLabels();

    // True when local time keeps `offset` from the middle to `endMs`.
    bool oneOffsetUntil(qint64 middleMs, qint64 endMs, int offset);
};
