/*
 * Turns left-button drags on a small painted handle into start, moving and end signals, without
 * moving the widget itself. A press stores its position and sets the flag that lets later moves
 * through, each move reports its horizontal distance from that press, and a release clears the
 * state. The stored date and time is only held for callers and plays no part in dragging or
 * painting.
 */
#include "timeline/TimeSelectHandle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TimeSelectHandle::TimeSelectHandle(int isLeft, QWidget* parent)
    : QWidget(parent)
    , m_isLeft(isLeft)
{ }

QDateTime TimeSelectHandle::dateTime() const { return m_dateTime; }

void TimeSelectHandle::setDateTime(const QDateTime& dt) { m_dateTime = dt; }

void TimeSelectHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pressPos = event->position().toPoint();
    Q_EMIT dragMoveStart();
    event->accept();
}

void TimeSelectHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_moved = true;
    // The time line moves the handle, so the press position stays valid in our coordinates.
    Q_EMIT dragMoving(event->position().toPoint().x() - m_pressPos.x(), 0);
    event->accept();
}

void TimeSelectHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Both flags are cleared before the signal, so a directly connected slot reads false from
    // isPressed() and isMoved().
    m_pressed = false;
    m_moved = false;
    Q_EMIT dragMoveEnd();
    event->accept();
}

void TimeSelectHandle::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

void TimeSelectHandle::paintEvent(QPaintEvent*)
{
    const qreal w = width();
    const qreal h = height();
    const qreal r = 4;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // Rounded on the outer side only: the flat side faces the selected range.
    QPainterPath path;
    if (m_isLeft) {
        path.moveTo(r, 0);
        // Angles run counter-clockwise from three o'clock, so 90 plus a sweep of 90 goes from the
        // top of the corner circle to its left edge at (0, r).
        path.arcTo(QRectF(0, 0, 2 * r, 2 * r), 90, 90);
        path.lineTo(0, h - r);
        path.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 180, 90);
        path.lineTo(w, h);
        path.lineTo(w, 0);
    } else {
        path.moveTo(w - r, 0);
        path.arcTo(QRectF(w - 2 * r, 0, 2 * r, 2 * r), 90, -90);
        path.lineTo(w, h - r);
        path.arcTo(QRectF(w - 2 * r, h - 2 * r, 2 * r, 2 * r), 0, -90);
        path.lineTo(0, h);
        path.lineTo(0, 0);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(path, QColor(QStringLiteral("#FFFFFF")));

    QPainterPath grip;
    // Integer division keeps the grip on whole pixels: a width of 11 gives x = 4, not 4.5.
    grip.addRoundedRect(QRectF((width() - 2) / 2, (height() - 10) / 2, 2, 10), 1, 1);
    p.fillPath(grip, QColor(QStringLiteral("#999999")));
}
