#include "TimeLine.h"
#include "controls/QvLogging.h"

#include "MemBufferTimeLine.h"
#include "SimpleTimeLine.h"
#include "logic/QvLogic.h"
#include "logic/RecordMgr.h"
#include "logic/SkinMgr.h"
#include "logic/TimeLineDataMgrBase.h"
#include "timeline/RecordBars.h"
#include "timeline/TimeSelectHandle.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVarLengthArray>
#include <QWheelEvent>
#include <QtNumeric>
#include <cstring>
#include <limits>
#include <typeinfo>

namespace {

constexpr int kRulerHeight = 30; // the record area starts below the ticks
constexpr int kBarOffset = 15; // bar centre line below the record area's top
constexpr int kBarPenWidth = 10;
constexpr int kTickMargin = 10; // ticks are walked this far past either end
constexpr int kTickLabelReach = 64; // a tick's label reaches this far from its line
constexpr int kLabelTop = 16;
constexpr int kLabelHeight = 25;
constexpr int kDateLabelWidth = 100;
constexpr int kTimeLabelWidth = 110;
constexpr int kLabelMargin = 5;
constexpr int kHandleWidth = 10;
constexpr int kRightHandleOffset = 120; // px right of the left handle when select mode starts
constexpr int kQuickBtnSize = 16;
constexpr int kQuickBtnTop = 5;
constexpr int kLeftQuickBtnX = 5; // where a handle left by the left edge shows its button
constexpr int kRightQuickBtnX = 26;
constexpr int kLeftQuickBtnFromRight = 42; // and by the right edge, from the widget's width
constexpr int kRightQuickBtnFromRight = 21;
constexpr int kInertiaIntervalMs = 40;
constexpr int kInertiaClockDivisor = 25;
constexpr int kTouchBorderIntervalMs = 25;
constexpr int kTouchBorderStep = 20;
constexpr int kHandleEdge = 2;
constexpr int kDragReportPx = 3;
constexpr qint64 kMinute = 60000;
constexpr qint64 kHour = 3600000;
// The whole walk of one paint sees at most one change of offset when it spans less than this.
constexpr qint64 kFarFromRecords = qint64(1) << 60;
constexpr qint64 kOneOffsetSpan = 30LL * 24 * kHour;
// Offsets whose milliseconds from the base time stay below this need no overflow checks.
constexpr qint64 kModelReach = qint64(1) << 61;

constexpr int kTickFontPointSize = 10;
constexpr int kTickLabelLeft = 20;
constexpr int kTickLabelBaseline = 20;

constexpr int kMinutesPerDay = 24 * 60;

// "HH:mm" of a minute of the day, without parsing the format for every tick: each text is
// made once and shared by every paint after.
QString hourMinute(int h, int m)
{
    static QString texts[kMinutesPerDay];
    QString& text = texts[h * 60 + m];
    if (text.isNull()) {
        const QChar chars[]
            = {QChar(u'0' + h / 10), QChar(u'0' + h % 10), QChar(u':'), QChar(u'0' + m / 10), QChar(u'0' + m % 10)};
        text = QString(chars, 5);
    }
    return text;
}

QString hourMinute(const QTime& t) { return hourMinute(t.hour(), t.minute()); }

// The font and pen of tick lines and labels.
void setTickPen(QPainter& painter)
{
    QFont font;
    font.setPointSize(kTickFontPointSize);
    // Setting a font, even the same one, makes the next text look its font up again.
    if (painter.font() != font)
        painter.setFont(font);
    static const QColor tickColor(QStringLiteral("#666666"));
    painter.setPen(tickColor);
}

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

qint64 ceilDiv(qint64 a, qint64 b) { return -floorDiv(-a, b); }

qint64 floorMod(qint64 a, qint64 b)
{
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

// Local time of a UTC instant at a known offset from UTC, without asking the time zone.
QDateTime atOffset(qint64 msecs, int offsetSecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, offsetSecs);
}

// The offset from UTC of `local`, the time at `msecs`, read off its wall-clock time: the
// zone is asked once (making `local`), not again by offsetFromUtc(). False for an invalid time.
bool localOffsetAt(qint64 msecs, const QDateTime& local, int* offset)
{
    if (!local.isValid())
        return false;
    const QDateTime wall(local.date(), local.time(), Qt::UTC);
    if (!wall.isValid())
        return false;
    *offset = int((wall.toMSecsSinceEpoch() - msecs) / 1000);
    return true;
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (qAddOverflow(a, b, &r))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return r;
}

qint64 saturatingMul(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (qMulOverflow(a, b, &r))
        return (a < 0) != (b < 0) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return r;
}

// Milliseconds from a to b, saturated: two valid times can lie further apart than qint64 holds.
qint64 msecsBetween(const QDateTime& a, const QDateTime& b)
{
    const qint64 from = a.toMSecsSinceEpoch();
    const qint64 to = b.toMSecsSinceEpoch();
    qint64 r = 0;
    if (qSubOverflow(to, from, &r))
        return to > from ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return r;
}

// The local time at `msecs`; past either end of the range a local time holds, that end.
QDateTime heldLocalTime(qint64 msecs)
{
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(msecs);
    if (t.isValid())
        return t;
    // The epoch is a valid local time: the last valid one on the way from it to msecs.
    qint64 good = 0;
    qint64 bad = msecs;
    for (;;) {
        const quint64 gap = bad > good ? quint64(bad) - quint64(good) : quint64(good) - quint64(bad);
        if (gap <= 1)
            break;
        const qint64 mid = bad > good ? qint64(quint64(good) + gap / 2) : qint64(quint64(good) - gap / 2);
        if (QDateTime::fromMSecsSinceEpoch(mid).isValid())
            good = mid;
        else
            bad = mid;
    }
    return QDateTime::fromMSecsSinceEpoch(good);
}

// `from` moved by `msecs`, held at the ends of the local range.
QDateTime heldAdd(const QDateTime& from, qint64 msecs)
{
    if (!from.isValid())
        return QDateTime();
    qint64 target = 0;
    if (qAddOverflow(from.toMSecsSinceEpoch(), msecs, &target))
        return heldLocalTime(saturatingAdd(from.toMSecsSinceEpoch(), msecs));
    const QDateTime t = from.addMSecs(msecs);
    return t.isValid() ? t : heldLocalTime(target);
}

// The same time of the same kind, compared by its own date, time and kind, which asks no zone.
bool sameTime(const QDateTime& key, const QDateTime& t)
{
    const Qt::TimeSpec kind = t.timeSpec();
    return t.isValid() && key.isValid() && key.timeSpec() == kind && key.date() == t.date() && key.time() == t.time()
        && (kind == Qt::LocalTime || kind == Qt::UTC || key.offsetFromUtc() == t.offsetFromUtc());
}

// Milliseconds since the first call; only differences are used.
qint32 processClockMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return qint32(clock.elapsed());
}

// Widget coordinates of far-away times stay far off screen without overflowing int.
int toCoord(qint64 v)
{
    constexpr qint64 limit = 1 << 24;
    return int(qBound(-limit, v, limit));
}

// Whole seconds since the epoch as the record queries take them; false before the
// epoch or past what 32 bits hold.
constexpr qint64 kRecordSecsEnd = (qint64(std::numeric_limits<uint32_t>::max()) + 1) * 1000; // first ms past them
bool toRecordSecs(qint64 msecs, uint32_t& secs)
{
    if (msecs < 0 || msecs >= kRecordSecsEnd)
        return false;
    secs = uint32_t(msecs / 1000);
    return true;
}

} // namespace

TimeLine::TimeLine(QWidget* parent)
    : QWidget(parent)
    , m_spanTable {300000, 1800000, 3600000, 7200000, 21600000, 43200000, 86400000}
    , m_tickTable {60000, 60000, 120000, 300000, 450000, 900000, 1800000}
    , m_pixelPrecision(86400000 / 1000)
    , m_zoomIndex(6)
    , m_xOffset(0)
    , m_scrollStep(0)
    , m_pressClock(0)
    , m_accumulatedDrag(0)
    , m_dragging(false)
    , m_dragReported(false)
    , m_baseTime(QDate::currentDate().startOfDay())
    , m_middleTime(m_baseTime)
    , m_inertiaSpeed(0)
    , m_inertiaDeceleration(1)
    , m_inertiaTimer(new QTimer(this))
    , m_touchBorderTimer(new QTimer(this))
    , m_playTimer(new QTimer(this))
    , m_playSpeed(Speed_1X)
    , m_playControlType(ControlPlay)
    , m_dateLabel(nullptr)
    , m_timeLabel(nullptr)
    , m_leftHandle(nullptr)
    , m_rightHandle(nullptr)
    , m_leftQuickBtn(nullptr)
    , m_rightQuickBtn(nullptr)
    , m_selectMode(false)
    , m_dataMgr(nullptr)
    , m_pOwner(nullptr)
    , m_vidoWndInfo(nullptr)
    , m_currentWndIndex(0)
{
    connect(m_inertiaTimer, &QTimer::timeout, this, &TimeLine::onTimerInertia);
    connect(m_touchBorderTimer, &QTimer::timeout, this, &TimeLine::onTimerTouchBorder);

    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
    QvLogic::setMyFixedWidth(m_dateLabel, kDateLabelWidth);
    m_dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dateLabel->setMargin(kLabelMargin);
    m_dateLabel->installEventFilter(this);

    m_timeLabel = new QLabel(this);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    QvLogic::setMyFixedWidth(m_timeLabel, kTimeLabelWidth);
    m_timeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_timeLabel->setMargin(kLabelMargin);
    m_timeLabel->installEventFilter(this);

    m_leftHandle = new TimeSelectHandle(1, this);
    m_rightHandle = new TimeSelectHandle(0, this);
    connect(m_leftHandle, &TimeSelectHandle::dragMoving, this, &TimeLine::onLeftSelectHandleDragMoving);
    connect(m_rightHandle, &TimeSelectHandle::dragMoving, this, &TimeLine::onRightSelectHandleDragMoving);
    for (TimeSelectHandle* h : {m_leftHandle, m_rightHandle}) {
        connect(h, &TimeSelectHandle::dragMoveStart, this, &TimeLine::onSelectHandleDragMoveStart);
        connect(h, &TimeSelectHandle::dragMoveEnd, this, &TimeLine::onSelectHandleDragMoveEnd);
    }

    auto makeQuickBtn = [this](const QString& name, const QString& tip) {
        auto* btn = new QPushButton(this);
        QvLogic::setMyFixedSize(btn, kQuickBtnSize, kQuickBtnSize);
        btn->hide();
        btn->setToolTip(tip);
        btn->setProperty("buttonType", QStringLiteral("typeIconBtn"));
        btn->setObjectName(name);
        return btn;
    };
    m_leftQuickBtn = makeQuickBtn(QStringLiteral("leftQuickBtn"), QStringLiteral("Left to Middle"));
    m_rightQuickBtn = makeQuickBtn(QStringLiteral("rightQuickBtn"), QStringLiteral("Right to Middle"));
    connect(m_leftQuickBtn, &QPushButton::clicked, this, &TimeLine::onLeftQuickBtnClicked);
    connect(m_rightQuickBtn, &QPushButton::clicked, this, &TimeLine::onRightQuickBtnClicked);

    setSelectMode(false);
}

TimeLine::~TimeLine() = default;

void TimeLine::setTimeLineDataMgr(TimeLineDataMgrBase* mgr) { m_dataMgr = mgr; }

void TimeLine::setVidoWndInfo(QV::_VIDEO_WND_INFO* info)
{
    m_vidoWndInfo = info;
    if (!info) {
        setMiddleDateTime(m_baseTime);
        return;
    }
    if (info->playTime != 0) {
        setMiddleDateTime(QDateTime::fromSecsSinceEpoch(qint64(info->playTime)));
        update();
    }
}

void TimeLine::setCurrentWndIndex(int index) { m_currentWndIndex = index; }

void TimeLine::setPlaySpeed(TimeLineSpeed speed) { m_playSpeed = speed; }

void TimeLine::setPlayControlType(TimeLineControlType type)
{
    if (type >= ControlPlay && type <= ControlStop)
        m_playControlType = type;
}

TimeLine::TimeLineControlType TimeLine::playControlType() const { return m_playControlType; }

void TimeLine::setPixelPrecision(int precision)
{
    // Below one millisecond per pixel no position is defined: keep the precision we have.
    if (precision < 1) {
        qCDebug(lcTimeline, "setPixelPrecision() %d refused.", precision);
        return;
    }
    m_pixelPrecision = precision;
    adjustXOffset();
    adjustSelectHandle();
    adjustQuickBtn();
    repaint();
}

int TimeLine::pixelPrecision() const { return int(m_pixelPrecision); }

const QDateTime& TimeLine::middleDateTime() const { return m_middleTime; }

// Near an end of the range of time the span ends there.
QDateTime TimeLine::timeLineLeftTime() const { return heldAdd(m_middleTime, -m_spanTable[m_zoomIndex] / 2); }

QDateTime TimeLine::timeLineRightTime() const { return heldAdd(m_middleTime, m_spanTable[m_zoomIndex] / 2); }

void TimeLine::setTimeLineLeftHandleTime(const QDateTime& t)
{
    m_leftHandle->setDateTime(t);
    adjustSelectHandle();
    update();
}

void TimeLine::setTimeLineRightHandleTime(const QDateTime& t)
{
    m_rightHandle->setDateTime(t);
    adjustSelectHandle();
    update();
}

QDateTime TimeLine::timeLineLeftHandleTime() const { return m_leftHandle->dateTime(); }

QDateTime TimeLine::timeLineRightHandleTime() const { return m_rightHandle->dateTime(); }

bool TimeLine::isSelectMode() const { return m_selectMode; }

bool TimeLine::isDateTimeOutOfSelectedArea(const QDateTime& t) const
{
    if (!m_selectMode)
        return false;
    return t > m_rightHandle->dateTime() || t < m_leftHandle->dateTime();
}

QColor TimeLine::bkColor() const { return m_bkColor; }
void TimeLine::setBkColor(const QColor& c) { m_bkColor = c; }
QColor TimeLine::tickMaskColor() const { return m_tickMaskColor; }
void TimeLine::setTickMaskColor(const QColor& c) { m_tickMaskColor = c; }
QLinearGradient TimeLine::middleLineGradient() const { return m_middleLineGradient; }
void TimeLine::setMiddleLineGradient(const QLinearGradient& g) { m_middleLineGradient = g; }
QColor TimeLine::dataGrooveBkColor() const { return m_dataGrooveBkColor; }
void TimeLine::setDataGrooveBkColor(const QColor& c) { m_dataGrooveBkColor = c; }
QColor TimeLine::semitransparentLayerColor() const { return m_semitransparentLayerColor; }
void TimeLine::setSemitransparentLayerColor(const QColor& c) { m_semitransparentLayerColor = c; }
QColor TimeLine::handleTimePanelBkColor() const { return m_handleTimePanelBkColor; }
void TimeLine::setHandleTimePanelBkColor(const QColor& c) { m_handleTimePanelBkColor = c; }
QColor TimeLine::handleTimePanelForegroundColor() const { return m_handleTimePanelForegroundColor; }
void TimeLine::setHandleTimePanelForegroundColor(const QColor& c) { m_handleTimePanelForegroundColor = c; }

void TimeLine::init(QV::TabType tab, QV::StateType state, void* owner)
{
    IClientUiElement::setTab(tab);
    IClientUiElement::setState(state);
    m_pOwner = owner;
}

void TimeLine::unInit(void*) { }
void TimeLine::setNotify(const QV::_NOTIFY_PARAM*) { }
void TimeLine::setEvent(const __tagZtEventInfo*, int, int) { }

void TimeLine::notifyOwner(int code, void* payload)
{
    if (!m_pOwner)
        return;
    // The owner's class derives from QWidget first and IClientUiElement second.
    auto* element = dynamic_cast<IClientUiElement*>(static_cast<QWidget*>(m_pOwner));
    if (!element)
        return;
    QV::_NOTIFY_PARAM param;
    param.code = code;
    param.param = payload;
    element->setNotify(&param);
}

void TimeLine::updateTimeRange(int range)
{
    if (range < 0 || range >= ZoomCount)
        return;
    m_zoomIndex = range;
    setPixelPrecision_helper();
}

void TimeLine::setMiddleDateTime(const QDateTime& dt)
{
    if (dt.isValid() && !m_dragging) {
        setMiddleDateTime_helper(dt, true);
        return;
    }
    qCDebug(lcTimeline, "setMiddleDateTime() dt:%s invalid.", qPrintable(dt.toString()));
}

void TimeLine::setSelectMode(bool on)
{
    m_selectMode = on;
    if (on) {
        const int cx = width() / 2;
        m_leftHandle->setGeometry(cx + 1, 0, kHandleWidth, height());
        m_leftHandle->setDateTime(m_middleTime);
        m_leftHandle->show();
        m_rightHandle->setGeometry(cx + 1 + kRightHandleOffset, 0, kHandleWidth, height());
        m_rightHandle->setDateTime(heldAdd(m_middleTime, kRightHandleOffset * m_pixelPrecision));
        m_rightHandle->show();
    } else {
        m_leftHandle->hide();
        m_rightHandle->hide();
        m_leftQuickBtn->hide();
        m_rightQuickBtn->hide();
    }
    adjustSelectHandle();
    adjustQuickBtn();
    update();
}

void TimeLine::onTimerInertia()
{
    if (m_inertiaSpeed >= 1)
        m_inertiaSpeed -= m_inertiaDeceleration;
    else if (m_inertiaSpeed < 0)
        m_inertiaSpeed += m_inertiaDeceleration;
    if (m_inertiaSpeed != 0) {
        m_scrollStep = m_inertiaSpeed;
        scrollBy(m_inertiaSpeed);
    } else {
        stopInertia();
    }
}

void TimeLine::onTimerTouchBorder() { scrollBy(m_scrollStep); }

int TimeLine::playStepMs(int speed)
{
    static constexpr int steps[] = {2, 5, 10, 20, 40, 80, 160, 320, 640, 1280};
    return speed >= 0 && speed < int(sizeof steps / sizeof steps[0]) ? steps[speed] : 40;
}

void TimeLine::onTimerPlay()
{
    const int step = playStepMs(m_playSpeed);
    switch (m_playControlType) {
    case ControlBackward: {
        // Play stops at an end of the range of time.
        const QDateTime t = heldAdd(m_middleTime, -step);
        if (isDateTimeOutOfSelectedArea(t))
            setMiddleDateTime_helper(m_rightHandle->dateTime(), true);
        else
            setMiddleDateTime_helper(t, false);
        break;
    }
    case ControlStop:
        break;
    default: {
        const QDateTime t = heldAdd(m_middleTime, step);
        if (isDateTimeOutOfSelectedArea(t))
            setMiddleDateTime_helper(m_leftHandle->dateTime(), true);
        else
            setMiddleDateTime_helper(t, false);
        break;
    }
    }
}

void TimeLine::onSelectHandleDragMoveStart()
{
    m_dateLabel->hide();
    m_timeLabel->hide();
    update();
}

void TimeLine::onSelectHandleDragMoveEnd()
{
    m_dateLabel->show();
    m_timeLabel->show();
    m_touchBorderTimer->stop();
    update();
}

void TimeLine::onLeftSelectHandleDragMoving(int dx, int dy)
{
    if (m_leftHandle->x() + dx > kHandleEdge) {
        const QDateTime t = m_leftHandle->dateTime().addMSecs(m_pixelPrecision * dx);
        // The handles never come closer than one second.
        if (t.isValid() && msecsBetween(t, m_rightHandle->dateTime()) >= 1000) {
            m_touchBorderTimer->stop();
            m_leftHandle->move(m_leftHandle->pos() + QPoint(dx, dy));
            m_leftHandle->setDateTime(t);
            update();
        }
    } else {
        m_scrollStep = -kTouchBorderStep;
        m_touchBorderTimer->start(kTouchBorderIntervalMs);
    }
}

void TimeLine::onRightSelectHandleDragMoving(int dx, int dy)
{
    const int rightEdge = m_rightHandle->x() + m_rightHandle->width();
    if (rightEdge + dx < width() - kHandleEdge) {
        const QDateTime t = m_rightHandle->dateTime().addMSecs(m_pixelPrecision * dx);
        if (t.isValid() && msecsBetween(m_leftHandle->dateTime(), t) >= 1000) {
            m_touchBorderTimer->stop();
            m_rightHandle->move(m_rightHandle->pos() + QPoint(dx, dy));
            m_rightHandle->setDateTime(t);
            update();
        }
    } else {
        m_scrollStep = kTouchBorderStep;
        m_touchBorderTimer->start(kTouchBorderIntervalMs);
    }
}

void TimeLine::onLeftQuickBtnClicked() { setMiddleDateTime_helper(m_leftHandle->dateTime(), true); }

void TimeLine::onRightQuickBtnClicked() { setMiddleDateTime_helper(m_rightHandle->dateTime(), true); }

bool TimeLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dateLabel || watched == m_timeLabel) {
        if (event->type() == QEvent::Enter)
            setCursor(Qt::PointingHandCursor);
        else if (event->type() == QEvent::Leave)
            setCursor(Qt::ArrowCursor);
    }
    return QWidget::eventFilter(watched, event);
}

void TimeLine::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    stopInertia();
    m_dragging = true;
    m_lastMousePos = event->position().toPoint();
    m_pressClock = processClockMs();
    event->accept();
}

void TimeLine::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    // Moving the mouse to the right shows earlier times.
    const int delta = -(pos.x() - m_lastMousePos.x());
    m_scrollStep = delta;
    m_accumulatedDrag += delta;
    scrollBy(delta);
    if (qAbs(m_accumulatedDrag) > kDragReportPx && !m_dragReported) {
        m_dragReported = true;
        Q_EMIT dragMoved();
    }
    m_lastMousePos = pos;
    event->accept();
}

void TimeLine::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    RecordMgr* mgr = m_vidoWndInfo ? m_vidoWndInfo->pRecordMgr : nullptr;
    uint32_t secs = 0;
    if (m_accumulatedDrag != 0 && mgr && toRecordSecs(m_middleTime.toMSecsSinceEpoch(), secs)) {
        const QDateTime dropped = m_middleTime;
        switch (mgr->checkRecordPlayTime(secs)) {
        case 1: {
            QV::_SEEK_PARAM seek;
            seek.dateTime = dropped;
            seek.reserved = 0;
            notifyOwner(QV::NOTIFY_SEEK, &seek);
            setMiddleDateTime(dropped);
            break;
        }
        case 0: {
            const QDateTime next = mgr->findRecordTypeTime(dropped, TimeLineDataMgrBase::FIND_NEXT);
            if (next.isValid()) {
                QV::_SEEK_PARAM seek;
                seek.dateTime = next;
                seek.reserved = 0;
                notifyOwner(QV::NOTIFY_SEEK, &seek);
                qCDebug(lcTimeline, "Next: %s", qPrintable(next.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
                setMiddleDateTime(next);
            }
            break;
        }
        case 2: {
            int32_t noRecord = 1;
            notifyOwner(QV::NOTIFY_NO_RECORD, &noRecord);
            break;
        }
        default:
            break;
        }
    }
    // Cleared only now, so the two setMiddleDateTime calls above are refused and the
    // ruler stays where it was dropped until the client sets a time.
    m_dragging = false;
    m_scrollStep = 0;
    m_accumulatedDrag = 0;
    event->accept();
}

void TimeLine::wheelEvent(QWheelEvent* event)
{
    int index = m_zoomIndex;
    if (event->angleDelta().y() <= 0) {
        if (index >= 0 && index <= ZoomCount - 2)
            ++index;
    } else if (index >= 1 && index <= ZoomCount - 1) {
        --index;
    }
    if (index != m_zoomIndex) {
        m_zoomIndex = index;
        setPixelPrecision_helper();
        Q_EMIT onTimeRangeChange(index);
    }
    event->accept();
}

void TimeLine::paintEvent(QPaintEvent* event)
{
    // A paint for part of the widget (the labels' own repaint) walks only that part.
    m_paintRect = event->rect();
    takeMiddleTime();
    QPainter painter(this);
    QRect rect(0, 0, width(), height());
    painter.fillRect(rect, m_bkColor);
    drawTickMarks(rect, painter);
    rect = QRect(0, kRulerHeight, width(), height() - kRulerHeight);
    drawRecordData(rect, painter);
    drawMask(rect, painter);
    drawMiddleDateTime(painter);
    drawDraggingTime(painter);
    drawDraggingSelectLine(painter);
    m_paintRect = QRect();
    m_paintMiddleKnown = false;
}

void TimeLine::takeMiddleTime()
{
    // Local time costs a zone lookup at every conversion: the middle's instant and offset
    // are taken once per middle time, not once per paint. The key is compared by its own
    // date, time and kind, which asks no zone (a subclass may assign m_middleTime itself).
    m_paintMiddleKnown = true;
    if (!sameTime(m_paintMiddleKey, m_middleTime))
        rememberMiddle(m_middleTime.toMSecsSinceEpoch());
}

void TimeLine::rememberMiddle(qint64 msecs)
{
    m_paintMiddleKey = m_middleTime;
    m_paintMiddleMs = msecs;
    int offset = 0;
    if (localOffsetAt(m_paintMiddleMs, m_middleTime, &offset))
        m_paintMiddleOffset = offset;
    else
        m_paintMiddleOffset = m_middleTime.offsetFromUtc();
    // A span found under another offset (the zone itself changed) is no longer known.
    if (m_paintMiddleMs < m_offsetSpanLo || m_paintMiddleMs > m_offsetSpanHi
        || m_offsetSpanOffset != m_paintMiddleOffset) {
        m_offsetSpanLo = 0;
        m_offsetSpanHi = -1;
    }
}

bool TimeLine::oneOffsetUntil(qint64 middleMs, qint64 endMs, int offset)
{
    const qint64 lo = std::min(middleMs, endMs);
    const qint64 hi = std::max(middleMs, endMs);
    if (hi - lo >= kOneOffsetSpan)
        return false;
    if (offset == m_offsetSpanOffset && lo >= m_offsetSpanLo && hi <= m_offsetSpanHi)
        return true;
    // Offsets change at most once in kOneOffsetSpan: the same offset at both ends holds
    // between them. The span checked reaches past the walk, so the next paints, a drag step
    // or a zoom further on, still fall inside it.
    const qint64 slack = std::min(hi - lo, (kOneOffsetSpan - 1 - (hi - lo)) / 2);
    auto holds = [offset](qint64 a, qint64 b) {
        int at = 0;
        return localOffsetAt(a, QDateTime::fromMSecsSinceEpoch(a), &at) && at == offset
            && localOffsetAt(b, QDateTime::fromMSecsSinceEpoch(b), &at) && at == offset;
    };
    qint64 a = 0, b = 0;
    if (!qSubOverflow(lo, slack, &a) && !qAddOverflow(hi, slack, &b) && holds(a, b)) {
        m_offsetSpanLo = a;
        m_offsetSpanHi = b;
    } else if (holds(lo, hi)) {
        m_offsetSpanLo = lo;
        m_offsetSpanHi = hi;
    } else {
        return false;
    }
    m_offsetSpanOffset = offset;
    return true;
}

qint64 TimeLine::middleMs() const { return m_paintMiddleKnown ? m_paintMiddleMs : m_middleTime.toMSecsSinceEpoch(); }

int TimeLine::middleOffset() const { return m_paintMiddleKnown ? m_paintMiddleOffset : m_middleTime.offsetFromUtc(); }

void TimeLine::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int cx = width() / 2;
    // The labels' fixed widths are scaled: the date label ends where its own width says.
    const int dateWidth = m_dateLabel->minimumWidth();
    m_dateLabel->setGeometry(cx - dateWidth - 1, kLabelTop, dateWidth, kLabelHeight);
    m_timeLabel->setGeometry(cx + 1, kLabelTop, m_timeLabel->minimumWidth(), kLabelHeight);
    setPixelPrecision_helper();
}

void TimeLine::setXOffset(qint64 x)
{
    m_xOffset = x;
    qint64 msecs = 0;
    qint64 target = 0;
    // Only a far offset can take the base time past what qint64 milliseconds hold.
    const bool overflows = qMulOverflow(x, m_pixelPrecision, &msecs)
        || ((msecs <= -kModelReach || msecs >= kModelReach)
            && qAddOverflow(m_baseTime.toMSecsSinceEpoch(), msecs, &target));
    const QDateTime t = overflows ? QDateTime() : m_baseTime.addMSecs(msecs);
    if (t.isValid()) {
        m_middleTime = t;
        // Its instant is known without asking the zone, for the paint that follows.
        if (!sameTime(m_baseKey, m_baseTime)) {
            m_baseKey = m_baseTime;
            m_baseMs = m_baseTime.toMSecsSinceEpoch();
        }
        qint64 middle = 0;
        if (!qAddOverflow(m_baseMs, msecs, &middle))
            rememberMiddle(middle);
    } else {
        // Past an end of the range of time the middle stays at that end.
        adjustMiddleDateTime();
    }
    scrolled();
}

void TimeLine::scrollBy(qint64 px)
{
    // An offset whose milliseconds stay well inside qint64 was taken from the middle time
    // exactly (no saturation): the position model holds, and no time needs converting.
    qint64 fromBase = 0;
    qint64 x = 0;
    if (!qMulOverflow(m_xOffset, m_pixelPrecision, &fromBase) && fromBase > -kModelReach && fromBase < kModelReach
        && !qAddOverflow(m_xOffset, px, &x)) {
        setXOffset(x);
        return;
    }
    // Further from the base time than qint64 milliseconds reach (the far past at a fine
    // precision), the offset cannot say where the middle is: move the time itself.
    m_middleTime = heldAdd(m_middleTime, saturatingMul(px, m_pixelPrecision));
    adjustXOffset();
    scrolled();
}

void TimeLine::scrolled()
{
    Q_EMIT dateTimeChanged(m_middleTime, false);
    presetLabels();
    update();
    adjustSelectHandle();
    adjustQuickBtn();
}

void TimeLine::adjustXOffset() { m_xOffset = msecsBetween(m_baseTime, m_middleTime) / m_pixelPrecision; }

void TimeLine::adjustMiddleDateTime()
{
    m_middleTime = heldAdd(m_baseTime, saturatingMul(m_xOffset, m_pixelPrecision));
    adjustXOffset();
}

void TimeLine::adjustSelectHandle()
{
    if (!m_selectMode)
        return;
    const qint64 cx = width() / 2;
    // Pixels from the centre, bounded first: far times lie far off screen all the same.
    auto px = [this](const QDateTime& a, const QDateTime& b) {
        constexpr qint64 far = qint64(1) << 40;
        return qBound(-far, msecsBetween(a, b) / m_pixelPrecision, far);
    };
    const qint64 left = cx - px(m_leftHandle->dateTime(), m_middleTime);
    m_leftHandle->move(toCoord(left), m_leftHandle->y());
    const qint64 rightEdge = cx + px(m_middleTime, m_rightHandle->dateTime());
    m_rightHandle->move(toCoord(rightEdge - m_rightHandle->width()), m_rightHandle->y());
}

void TimeLine::adjustQuickBtn()
{
    if (!m_selectMode)
        return;
    // A quick button shows only while its handle is off screen, on the side it left by.
    auto place = [this](QPushButton* btn, int handleX, int leftX, int rightX) {
        if (handleX < 0) {
            btn->move(leftX, QvLogic::scaled(kQuickBtnTop));
            btn->show();
        } else if (handleX > width()) {
            btn->move(rightX, QvLogic::scaled(kQuickBtnTop));
            btn->show();
        } else {
            btn->hide();
        }
    };
    // The buttons' size is scaled, and so are their places.
    place(m_leftQuickBtn, m_leftHandle->x(), QvLogic::scaled(kLeftQuickBtnX),
          width() - QvLogic::scaled(kLeftQuickBtnFromRight));
    place(m_rightQuickBtn, m_rightHandle->x(), QvLogic::scaled(kRightQuickBtnX),
          width() - QvLogic::scaled(kRightQuickBtnFromRight));
}

void TimeLine::setPixelPrecision_helper()
{
    if (width() > 0)
        setPixelPrecision(int(m_spanTable[m_zoomIndex] / width()));
}

void TimeLine::setMiddleDateTime_helper(const QDateTime& dt, bool bReset)
{
    // An invalid time (a handle set to one, say) has no position: keep ours.
    if (!dt.isValid())
        return;
    m_middleTime = dt;
    adjustXOffset();
    adjustSelectHandle();
    adjustQuickBtn();
    presetLabels();
    update();
    Q_EMIT dateTimeChanged(m_middleTime, bReset);
}

void TimeLine::startInertia()
{
    const qint32 elapsed = (processClockMs() - m_pressClock) / kInertiaClockDivisor;
    const qint32 speed = elapsed >= 1 ? m_accumulatedDrag / elapsed : 0;
    if (speed != 0) {
        m_inertiaSpeed = speed;
        m_inertiaTimer->start(kInertiaIntervalMs);
    } else if (m_accumulatedDrag != 0) {
        Q_EMIT dragMovingStop();
    }
}

void TimeLine::stopInertia()
{
    if (m_inertiaTimer->isActive()) {
        m_inertiaTimer->stop();
        Q_EMIT dragMovingStop();
    }
    m_dragReported = false;
}

bool TimeLine::nextTickMarkPos(int& dx, qint64& offset, const int& x, const QDateTime& dt, const int& toLeft)
{
    const QTime tod = dt.time();
    const qint64 within = m_zoomIndex <= 1 ? qint64(tod.second()) * 1000 + tod.msec()
                                           : (qint64(tod.minute()) * 60 + tod.second()) * 1000 + tod.msec();
    return tickStep(within, x, toLeft != 0, dx, offset);
}

bool TimeLine::tickStep(qint64 within, int x, bool toLeft, int& dx, qint64& offset) const
{
    const qint64 tick = m_tickTable[m_zoomIndex];
    if (!toLeft) {
        // A time exactly on a tick moves a full tick.
        offset = tick - within % tick;
        dx = int(offset / m_pixelPrecision);
        return x + dx < width() + kTickMargin;
    }
    offset = -(within % tick);
    if (offset == 0)
        offset = -tick;
    dx = int(offset / m_pixelPrecision);
    return x + dx >= -(kTickMargin - 1);
}

void TimeLine::drawTickMarks(const QRect& rect, QPainter& painter)
{
    painter.setPen(m_tickMaskColor);
    const QRect clip = paintClip(painter);
    const qint64 grid = m_zoomIndex <= 1 ? kMinute : kHour;
    const qint64 middleMs = this->middleMs();
    const int middleOffset = this->middleOffset();
    // The library's own classes draw all tick lines, then all labels, with one font and pen:
    // the same pixels (line and text share one opaque colour), a fraction of the calls.
    const bool batched = drawsBarsByRuns();
    QVarLengthArray<QLine, 256> lines;
    QVarLengthArray<std::pair<QPoint, QString>, 128> labels;
    // Right from the centre, then left from 1 ms past it, so a tick exactly at the
    // middle time is drawn once, by the left walk. The walk keeps UTC milliseconds and the
    // local offset; the zone is asked again only when the walk crosses a change of offset.
    for (int toLeft = 0; toLeft <= 1; ++toLeft) {
        int x = rect.width() / 2;
        qint64 ms = saturatingAdd(middleMs, toLeft);
        int offsetSecs = middleOffset;
        // A step's truncated dx can lag its time by up to half, so a tick lies at most this far out.
        const qint64 reach = 2 * qint64(width() / 2 + 2 * kTickMargin) * m_pixelPrecision + m_tickTable[m_zoomIndex];
        qint64 endMs = 0;
        const bool endInRange
            = !(toLeft ? qSubOverflow(middleMs, reach, &endMs) : qAddOverflow(middleMs, reach, &endMs));
        const bool oneOffset = endInRange && oneOffsetUntil(middleMs, endMs, middleOffset);
        int dx = 0;
        qint64 offset = 0;
        for (int step = 0;; ++step) {
            const qint64 within = floorMod(ms + qint64(offsetSecs) * 1000, grid);
            if (!tickStep(within, x, toLeft != 0, dx, offset))
                break;
            // Ticks closer than a pixel (a very narrow widget) would never leave the centre.
            if (dx == 0 && step > 0)
                break;
            qint64 next = 0;
            // A walk that leaves the range of time ends there.
            if (qAddOverflow(ms, offset, &next))
                break;
            if (!oneOffset) {
                const QDateTime local = QDateTime::fromMSecsSinceEpoch(next);
                if (!local.isValid())
                    break;
                offsetSecs = local.offsetFromUtc();
            }
            const bool near = next > -kFarFromRecords && next < kFarFromRecords;
            if (!batched || !near) {
                const QDateTime t = atOffset(next, offsetSecs);
                if (!t.isValid())
                    break;
                if (!batched) {
                    x += dx;
                    ms = next;
                    if (pastClip(x, toLeft != 0, clip, kTickLabelReach))
                        break;
                    if (x >= clip.left() - kTickLabelReach && x <= clip.right() + kTickLabelReach)
                        drawOneTickMark(x, rect.top(), t, painter);
                    continue;
                }
            }
            x += dx;
            ms = next;
            // The walk moves away from the centre: past the far side of the clip it is done.
            if (pastClip(x, toLeft != 0, clip, kTickLabelReach))
                break;
            if (x < clip.left() - kTickLabelReach || x > clip.right() + kTickLabelReach)
                continue;
            const qint64 ofDay = floorMod(ms + qint64(offsetSecs) * 1000, 24 * kHour);
            const int hour = int(ofDay / kHour);
            const int minute = int(ofDay % kHour / kMinute);
            int length = 3;
            lines.append(QLine(x, rect.top(), x, rect.top() + length));
            if (tickShape(m_zoomIndex, hour, minute, &length)) {
                lines.back().setP2(QPoint(x, rect.top() + length));
                labels.append({QPoint(x - kTickLabelLeft, rect.top() + kTickLabelBaseline), hourMinute(hour, minute)});
            }
        }
    }
    if (lines.isEmpty())
        return;
    setTickPen(painter);
    painter.drawLines(lines.constData(), int(lines.size()));
    for (const auto& [pos, text] : labels)
        painter.drawText(pos, text);
}

QRect TimeLine::paintClip(QPainter& painter) const
{
    // Only a paint of the widget itself keeps to the event's rectangle.
    if (painter.device() == this && !m_paintRect.isNull())
        return m_paintRect;
    // And the record pixmap that the library's own classes render for that paint, unless the
    // play timer runs (then the pixmap is drawn again by later paints).
    QPaintDevice* device = painter.device();
    if (!m_paintRect.isNull() && device->devType() == QInternal::Pixmap && device->width() == width()
        && device->height() == height() - kRulerHeight && !m_playTimer->isActive() && drawsBarsByRuns())
        return m_paintRect.translated(0, -kRulerHeight);
    return QRect(0, 0, std::max(width(), painter.device()->width()), std::max(height(), painter.device()->height()));
}

// Length and label of a tick at a local hour and minute, by zoom index.
bool TimeLine::tickShape(int zoom, int hour, int minute, int* length)
{
    bool label = false;
    *length = 3;
    switch (zoom) {
    case 0:
        label = true;
        break;
    case 1:
        label = minute % 5 == 0;
        break;
    case 2:
        label = minute % 10 == 0;
        break;
    case 3:
        label = minute % 15 == 0;
        break;
    case 4:
        label = minute == 0;
        if (label)
            *length = hour % 2 == 0 ? 8 : 6;
        break;
    case 5:
        label = minute == 0;
        if (label)
            *length = hour % 4 == 0 ? 8 : 6;
        break;
    case 6:
        label = minute == 0 && hour % 2 == 0;
        if (label)
            *length = hour % 4 == 0 ? 8 : 6;
        break;
    default:
        break;
    }
    if (label && zoom <= 3)
        *length = 6;
    return label;
}

void TimeLine::drawOneTickMark(const int& x, const int& y, const QDateTime& dt, QPainter& painter)
{
    setTickPen(painter);

    const int minute = dt.time().minute();
    const int hour = dt.time().hour();
    int length = 3;
    const bool label = tickShape(m_zoomIndex, hour, minute, &length);

    painter.drawLine(x, y, x, y + length);
    if (label)
        painter.drawText(x - kTickLabelLeft, y + kTickLabelBaseline, hourMinute(dt.time()));
}

void TimeLine::drawMiddleDateTime(QPainter& painter)
{
    // A fill changes no painter state: nothing to save and restore around it.
    static RecordBars::ColorCache lineColor;
    painter.fillRect(QRect(width() / 2 - 1, 5, 2, 60), lineColor.get(qvSkinMgr()->middleLineGradientColor()));
    setLabelTexts(false);
}

void TimeLine::drawRecordData(const QRect& rect, QPainter& painter)
{
    if (!m_dataMgr)
        return;
    // The runs only fill (their square-by-square pen is put back by the run painter): the
    // painter's state needs saving only around a subclass's drawRecordDataPoint calls.
    const bool byRuns = drawsBarsByRuns();
    if (!byRuns)
        painter.save();
    QPen pen(QBrush(QColor(255, 0, 0)), kBarPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const int y = rect.top() + kBarOffset;
    m_dataMgr->beginRead();

    RecordMgr* mgr = m_vidoWndInfo ? m_vidoWndInfo->pRecordMgr : nullptr;
    const QV::_CHANNEL_INFO* channel = m_vidoWndInfo ? m_vidoWndInfo->ChannelPtr : nullptr;
    // The channel id is a C string at the start of the client's record; never read past it.
    char channelId[sizeof(QV::_CHANNEL_INFO::channelId) + 1] = {};
    const size_t idLength = channel ? qstrnlen(channel->channelId, sizeof channel->channelId) : 0;
    if (channel)
        memcpy(channelId, channel->channelId, idLength);
    // One snapshot per paint: the map and its lists stay as they are while another thread refills.
    const QMap<QString, QList<ZtRecordElementParam>> map
        = mgr ? mgr->recordMap() : QMap<QString, QList<ZtRecordElementParam>>();
    // Far from the epoch no column can hold a record second (and its time would overflow).
    const qint64 middleMs = this->middleMs();
    if (mgr && channel && !map.isEmpty() && middleMs > -kFarFromRecords && middleMs < kFarFromRecords
        && mgr->hasRecordIn(spanEnd(-1), spanEnd(1), channelId)) {
        const int cx = rect.width() / 2;
        // The map's key of the channel, made again only when the channel changes.
        static QByteArray keyId;
        static QString key;
        if (byRuns && (key.isNull() || keyId != QByteArrayView(channelId, qsizetype(idLength)))) {
            keyId = QByteArray(channelId, qsizetype(idLength));
            key = QString::fromUtf8(keyId);
        }
        const QList<ZtRecordElementParam> segments = byRuns ? map.value(key) : QList<ZtRecordElementParam>();
        const QRect clip = paintClip(painter);
        for (int d : {1, -1}) {
            RecordBars::SegmentCursor cursor(segments, d, 1000);
            RecordBars::RunPainter runs(painter, y - 2, kBarPenWidth, d, clip);
            bool hasPrevious = false;
            int previous = 0;
            // Columns past the far side of the clip draw nothing in it.
            const int end = byRuns
                ? std::min(cx + 1, d > 0 ? clip.right() + kBarPenWidth - cx - 1 : cx - 1 - clip.left() + kBarPenWidth)
                : cx + 1;
            for (int i = 0; i <= end; ++i) {
                const qint64 ms = middleMs + qint64(d) * (i + 1) * m_pixelPrecision;
                uint32_t secs = 0;
                // The runs need no record second, only that the column has one.
                if (byRuns ? (ms < 0 || ms >= kRecordSecsEnd) : !toRecordSecs(ms, secs))
                    continue;
                __enumZtRecordType type = ZT_RECORD_FILE_NONE;
                __enumZtRecordMode mode = ZT_RECORD_MODE_NONE;
                int last = i; // the last column of the walk inside the same segment
                if (byRuns) {
                    const ZtRecordElementParam* e = cursor.at(ms);
                    if (!e) {
                        // Unrecorded columns change nothing: go on at the next segment's first.
                        const ZtRecordElementParam* n = cursor.ahead();
                        if (!n)
                            break;
                        const qint64 gap = d > 0 ? qint64(n->startTime) * 1000 - ms : ms - qint64(n->stopTime) * 1000;
                        if (gap > m_pixelPrecision) {
                            const qint64 k = d > 0
                                ? ceilDiv(qint64(n->startTime) * 1000 - middleMs, m_pixelPrecision)
                                : floorDiv(middleMs - qint64(n->stopTime) * 1000, m_pixelPrecision) + 1;
                            if (k - 1 > i)
                                i = int(std::min<qint64>(k - 1, cx + 2)) - 1;
                        }
                        continue;
                    }
                    mode = e->recordMode;
                    // Back-to-back segments of one mode count as one, up to the walk's end.
                    const qint64 far = cursor.reach(e, middleMs + qint64(d) * (cx + 2) * m_pixelPrecision);
                    // Only a segment that reaches past the next column spans several.
                    const qint64 rest = d > 0 ? far - ms : ms - far;
                    if (rest > m_pixelPrecision) {
                        const qint64 k = d > 0 ? floorDiv(far - middleMs - 1, m_pixelPrecision)
                                               : floorDiv(middleMs - far, m_pixelPrecision);
                        last = int(qBound<qint64>(qint64(i), k - 1, qint64(cx + 1)));
                    }
                } else if (!mgr->recordAt(&type, &mode, secs, true)) {
                    continue;
                }
                const int x = cx + d * (i + 1);
                // After a gap the run starts again at the next recorded column.
                if (hasPrevious && std::abs(x - previous) > 1) { // more than 1.5 px apart
                    hasPrevious = false;
                    runs.flush();
                    continue;
                }
                if (byRuns) {
                    // The columns up to `last` lie in the same segment: one span.
                    const int lastX = cx + d * (last + 1);
                    runs.addSpan(x, lastX, mode);
                    previous = lastX;
                    i = last;
                } else {
                    painter.setPen(pen);
                    drawRecordDataPoint(x, y, type, mode, pen, painter);
                    previous = x;
                }
                hasPrevious = true;
            }
        }
    }

    if (!byRuns)
        painter.restore();
    m_dataMgr->endRead();
}

bool TimeLine::pastClip(int x, bool toLeft, const QRect& clip, int reach)
{
    return toLeft ? x < clip.left() - reach : x > clip.right() + reach;
}

void TimeLine::presetLabels()
{
    // The library's own classes set the texts their drawMiddleDateTime will set, now: the
    // labels' repaint then joins the one the scroll asks for instead of following it.
    const std::type_info& type = typeid(*this);
    const bool simple = type == typeid(SimpleTimeLine);
    if (!simple && type != typeid(TimeLine) && type != typeid(MemBufferTimeLine))
        return;
    setLabelTexts(simple);
}

void TimeLine::setLabelTexts(bool withMs)
{
    // The paint sets the same texts again: skip the work while the middle time is the one shown.
    if (m_labelsWithMs == withMs && sameTime(m_labelKey, m_middleTime) && m_dateLabel->text() == m_labelDate
        && m_timeLabel->text() == m_labelTime)
        return;
    m_labelKey = m_middleTime;
    m_labelsWithMs = withMs;
    m_labelDate = labelDate(m_middleTime);
    m_labelTime = labelTime(m_middleTime, withMs);
    m_dateLabel->setText(m_labelDate);
    m_timeLabel->setText(m_labelTime);
}

QString TimeLine::labelDate(const QDateTime& t)
{
    const QDate d = t.date();
    const int y = d.year();
    // toString() writes other years its own way (signs, more digits).
    if (!t.isValid() || y < 1000 || y > 9999)
        return t.toString(QStringLiteral("yyyy-MM-dd"));
    const int m = d.month();
    const int day = d.day();
    const QChar text[] = {QChar(u'0' + y / 1000),
                          QChar(u'0' + y / 100 % 10),
                          QChar(u'0' + y / 10 % 10),
                          QChar(u'0' + y % 10),
                          QChar(u'-'),
                          QChar(u'0' + m / 10),
                          QChar(u'0' + m % 10),
                          QChar(u'-'),
                          QChar(u'0' + day / 10),
                          QChar(u'0' + day % 10)};
    return QString(text, 10);
}

QString TimeLine::labelTime(const QDateTime& t, bool withMs)
{
    if (!t.isValid())
        return t.toString(withMs ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
    const QTime tod = t.time();
    const int h = tod.hour();
    const int m = tod.minute();
    const int sec = tod.second();
    const int ms = tod.msec();
    const QChar text[] = {QChar(u'0' + h / 10),   QChar(u'0' + h % 10),       QChar(u':'),
                          QChar(u'0' + m / 10),   QChar(u'0' + m % 10),       QChar(u':'),
                          QChar(u'0' + sec / 10), QChar(u'0' + sec % 10),     QChar(u'.'),
                          QChar(u'0' + ms / 100), QChar(u'0' + ms / 10 % 10), QChar(u'0' + ms % 10)};
    return QString(text, withMs ? 12 : 8);
}

QDateTime TimeLine::spanEnd(int side) const
{
    // The instant of timeLineLeftTime() / timeLineRightTime(), without a time-zone lookup.
    qint64 msecs = 0;
    if (!qAddOverflow(middleMs(), side * (m_spanTable[m_zoomIndex] / 2), &msecs)) {
        const QDateTime t = atOffset(msecs, middleOffset());
        if (t.isValid())
            return t;
    }
    return side < 0 ? timeLineLeftTime() : timeLineRightTime();
}

bool TimeLine::drawsBarsByRuns() const
{
    // Merging columns into runs skips the per-column drawRecordDataPoint calls, so it is
    // only for the library's own classes; any subclass gets every call as before.
    const std::type_info& type = typeid(*this);
    return type == typeid(TimeLine) || type == typeid(MemBufferTimeLine) || type == typeid(SimpleTimeLine);
}

void TimeLine::drawRecordDataPoint(int x, int y, __enumZtRecordType, __enumZtRecordMode mode, QPen& pen,
                                   QPainter& painter)
{
    QColor color;
    if (!RecordBars::modeColor(mode, &color))
        return;
    pen.setColor(color);
    painter.setPen(pen);
    painter.drawPoint(x, y - 2);
}

void TimeLine::drawMask(const QRect&, QPainter&) { }

void TimeLine::drawDraggingTime(QPainter&) { }

void TimeLine::drawDraggingSelectLine(QPainter& painter)
{
    if (!m_selectMode)
        return;
    const QColor white(QStringLiteral("#FFFFFF"));
    painter.setPen(white);
    painter.setBrush(white);
    const int lx = m_leftHandle->x() + m_leftHandle->width();
    const int rx = m_rightHandle->x();
    const int top = m_leftHandle->y();
    const int h = m_leftHandle->height();
    painter.drawLine(lx, top, rx, top);
    painter.drawLine(lx, top + h, rx, top + h);
    painter.drawLine(lx, top + h - 1, rx, top + h - 1);
}
