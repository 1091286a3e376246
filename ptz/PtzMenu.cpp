#include "PtzMenu.h"

#include "controls/FixedText.h"
#include "logic/QvDefines.h"
#include "logic/QvLogic.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstring>

namespace {

constexpr int Width = 230;
constexpr int Height = 226;
constexpr qreal OuterRadius = 90;
constexpr qreal InnerRadius = 32;
constexpr int CloseHit = 100;
constexpr int Up = 8, Right = 6, Down = 2, Left = 4;
constexpr int ArrowTip = 68; // 22 px inside the outer edge
constexpr int ArrowBase = 58; // an arrow 10 px long
constexpr int ArrowHalfWidth = 7;

IDeviceApi* deviceApi() { return QvLogic::m_ClientSdk ? QvLogic::m_ClientSdk->GetDeviceApi() : nullptr; }

bool isDirection(int code) { return code == Up || code == Right || code == Down || code == Left; }

} // namespace

PtzMenu::PtzMenu(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(Width, Height);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    // A camera must not keep moving when the user switches away mid-press.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            stopHeld();
    });
}

PtzMenu::~PtzMenu() { stopHeld(); }

void PtzMenu::setVideoWndInfo(const QV::_VIDEO_WND_INFO* info)
{
    m_channel = info && info->ChannelPtr ? info->ChannelPtr : nullptr;
}

void PtzMenu::directBtnOperated(int direction, bool isPress)
{
    if (isPress && m_holding)
        stopHeld(); // one camera move at a time: the first stops before the second starts
    if (!isPress && m_holding && m_held.cmd.direction == direction) {
        stopHeld();
        return;
    }
    if (!m_channel)
        return;
    PtzControlCmd cmd {};
    cmd.channel = m_channel->channelNo;
    cmd.command = 0;
    cmd.direction = direction;
    cmd.isAdd = 0;
    cmd.isPress = isPress ? 1 : 0;
    cmd.speed = 0;
    const std::string devId = fixedText(m_channel->deviceId).toStdString();
    if (isPress) {
        m_held = Held {devId, cmd};
        m_holding = true;
    }
    if (IDeviceApi* api = deviceApi())
        api->PtzControl(devId.c_str(), &cmd);
}

void PtzMenu::stopHeld()
{
    if (!m_holding)
        return;
    m_holding = false;
    m_pressedSegment = -1;
    PtzControlCmd cmd = m_held.cmd;
    cmd.isPress = 0;
    if (IDeviceApi* api = deviceApi())
        api->PtzControl(m_held.devId.c_str(), &cmd);
}

QRect PtzMenu::closeBtnRect() const { return QRect(width() - 32, 8, 24, 24); }

int PtzMenu::hitTest(const QPoint& point) const
{
    if (closeBtnRect().contains(point))
        return CloseHit;
    const qreal cx = width() / 2.0;
    const qreal cy = height() / 2.0 + 10;
    const qreal dx = point.x() - cx;
    const qreal dy = cy - point.y();
    const qreal d = std::sqrt(dx * dx + dy * dy);
    if (d < InnerRadius || d > OuterRadius)
        return -1;
    qreal a = qRadiansToDegrees(std::atan2(dy, dx));
    if (a < 0)
        a += 360;
    if (a >= 225 && a < 315)
        return Down;
    if ((a >= 315 && a < 360) || (a >= 0 && a < 45))
        return Right;
    if (a >= 45 && a < 135)
        return Up;
    if (a >= 135 && a < 225)
        return Left;
    return -1;
}

void PtzMenu::mouseMoveEvent(QMouseEvent* event)
{
    const int hit = hitTest(event->position().toPoint());
    if (hit != m_hoveredSegment) {
        m_hoveredSegment = hit;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void PtzMenu::leaveEvent(QEvent* event)
{
    m_hoveredSegment = -1;
    update();
    QWidget::leaveEvent(event);
}

void PtzMenu::mousePressEvent(QMouseEvent* event)
{
    const int hit = hitTest(event->position().toPoint());
    if (hit == CloseHit) {
        Q_EMIT closed();
        close();
    } else if (isDirection(hit)) {
        m_pressedSegment = hit;
        update();
        directBtnOperated(hit, true);
    }
    QWidget::mousePressEvent(event);
}

void PtzMenu::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressedSegment != -1) {
        directBtnOperated(m_pressedSegment, false);
        m_pressedSegment = -1;
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void PtzMenu::hideEvent(QHideEvent* event)
{
    // Closed by its cross, by close(), or as a popup by a click outside: nothing stays moving.
    stopHeld();
    QWidget::hideEvent(event);
}

void PtzMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(QPen(QColor(QStringLiteral("#E5E5E5")), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(QColor(QStringLiteral("#FFFFFF")));
    p.drawRoundedRect(QRectF(rect()), 6, 6, Qt::AbsoluteSize);

    p.setPen(QColor(QStringLiteral("#444")));
    p.setFont(QFont(QStringLiteral("Arial"), 12));
    p.drawText(QRect(12, 8, 60, 24), Qt::AlignLeft | Qt::AlignVCenter, tr("PTZ"));

    p.setPen(QColor(QStringLiteral("#888")));
    p.setFont(QFont(QStringLiteral("Arial"), 16));
    p.drawText(closeBtnRect(), Qt::AlignCenter, QString(QChar(0x00D7)));

    const QPointF c(width() / 2.0, height() / 2.0 + 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#F5F5F5")));
    p.drawEllipse(c, OuterRadius, OuterRadius);

    const QRectF outer(c.x() - OuterRadius, c.y() - OuterRadius, 2 * OuterRadius, 2 * OuterRadius);
    const QRectF inner(c.x() - InnerRadius, c.y() - InnerRadius, 2 * InnerRadius, 2 * InnerRadius);
    const struct {
        int code;
        qreal start;
    } segments[] = {{Down, 225}, {Right, 315}, {Up, 45}, {Left, 135}};
    for (const auto& s : segments) {
        QPainterPath path;
        path.arcMoveTo(outer, s.start);
        path.arcTo(outer, s.start, 90);
        const qreal end = qDegreesToRadians(s.start + 90);
        path.lineTo(c.x() + InnerRadius * std::cos(end), c.y() - InnerRadius * std::sin(end));
        path.arcTo(inner, s.start + 90, -90);
        path.closeSubpath();
        const bool lit = m_pressedSegment == s.code || (m_pressedSegment == -1 && m_hoveredSegment == s.code);
        p.fillPath(path, QColor(lit ? QStringLiteral("#EAEDEF") : QStringLiteral("#F5F5F5")));
    }

    p.setBrush(Qt::white);
    p.drawEllipse(c, InnerRadius, InnerRadius);

    p.setBrush(QColor(180, 180, 180));
    const int cx = int(c.x());
    const int cy = int(c.y());
    const QPolygon arrows[] = {
        QPolygon({QPoint(cx, cy - ArrowTip), QPoint(cx - ArrowHalfWidth, cy - ArrowBase),
                  QPoint(cx + ArrowHalfWidth, cy - ArrowBase)}),
        QPolygon({QPoint(cx + ArrowTip, cy), QPoint(cx + ArrowBase, cy - ArrowHalfWidth),
                  QPoint(cx + ArrowBase, cy + ArrowHalfWidth)}),
        QPolygon({QPoint(cx, cy + ArrowTip), QPoint(cx - ArrowHalfWidth, cy + ArrowBase),
                  QPoint(cx + ArrowHalfWidth, cy + ArrowBase)}),
        QPolygon({QPoint(cx - ArrowTip, cy), QPoint(cx - ArrowBase, cy - ArrowHalfWidth),
                  QPoint(cx - ArrowBase, cy + ArrowHalfWidth)}),
    };
    for (const QPolygon& a : arrows)
        p.drawPolygon(a, Qt::OddEvenFill);
}
