/*
 * Shows a picture cut to a disc as a clickable widget, with an accent ring around it under the
 * pointer. setAvatar stores a disc already cut to the scaled avatar size, and painting fits that
 * stored disc to its rectangle. The mouse handlers set flags and ask for a repaint, and paintEvent
 * reads the flags to decide on the ring.
 */
#include "CircularAvatarButton.h"

#include "logic/QvLogic.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The picture scaled to cover size x size, centred, cut to the inscribed disc.
QPixmap discOf(const QPixmap& picture, const QSize& size)
{
    QPixmap out(size);
    // A new pixmap holds undefined pixels, so without this the corners outside the disc would show
    // garbage.
    out.fill(Qt::transparent);
    const QPixmap scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter p(&out);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, size.width(), size.height()));
    p.setClipPath(clip);
    // The overflow is cut evenly on both sides: a 200x100 picture for 50x50 scales to 100x50 and
    // lands at x = -25, y = 0.
    p.drawPixmap((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    return out;
}

} // namespace

CircularAvatarButton::CircularAvatarButton(QWidget* parent)
    : QWidget(parent)
{
    QvLogic::setMyFixedSize(this, m_avatarSize + QSize(2 * m_margin, 2 * m_margin));
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

CircularAvatarButton::~CircularAvatarButton() = default;

void CircularAvatarButton::setAvatar(const QPixmap& pixmap)
{
    m_avatar = createCircularPixmap(pixmap, QvLogic::scaled(m_avatarSize.width()));
    update();
}

QPixmap CircularAvatarButton::createCircularPixmap(const QPixmap& pixmap, int size)
{
    // A null picture clears the stored avatar, and painting then skips the disc.
    if (pixmap.isNull())
        return QPixmap();
    return discOf(pixmap, QSize(size, size));
}

void CircularAvatarButton::drawCircularAvatar(QPainter& painter, const QRect& rect)
{
    if (m_avatar.isNull())
        return;
    painter.drawPixmap(rect.topLeft(), discOf(m_avatar, rect.size()));
}

void CircularAvatarButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void CircularAvatarButton::mouseMoveEvent(QMouseEvent*)
{
    // Any move over the button lights the ring, with or without a pressed button.
    m_pressed = true;
    update();
}

void CircularAvatarButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    update();
    // Qt keeps sending the mouse here after a press, so a release dragged outside arrives too and
    // must not count as a click.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void CircularAvatarButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    m_pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void CircularAvatarButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // In design pixels, scaled like the widget's fixed size.
    const int margin = QvLogic::scaled(m_margin);
    drawCircularAvatar(
        p, QRect(margin, margin, QvLogic::scaled(m_avatarSize.width()), QvLogic::scaled(m_avatarSize.height())));
    if (m_hovered || m_pressed) {
        const int ring = QvLogic::scaled(m_ringWidth);
        // The pen straddles the outline, so half its width is kept free: a ring of 4 starts at 2
        // and its stroke just reaches the widget's edge.
        const int half = ring / 2;
        p.setPen(QPen(m_accentColor, ring, Qt::SolidLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRect(half, half, width() - ring, height() - ring));
    }
}
