/*
 * Counts the seconds an elapsed-time badge shows and draws that badge. Starting a count stores a
 * clock reading and a base in seconds; tick() adds the rounded time since that reading to the base
 * and writes the sum into the caller's own variable. The timeout signal is not connected here, so
 * the owner has to route it to tick().
 */
#include "controls/ElapsedTicker.h"
#include "controls/DesignPixels.h"
#include "controls/ElapsedClock.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int TextPointSize = 10;
constexpr QRect TextRect(20, 0, 60, 24); // design pixels, like the badge

} // namespace

ElapsedTicker::ElapsedTicker(QObject* parent)
    : QTimer(parent)
{
    setInterval(TickMs);
}

void ElapsedTicker::startCount(int& seconds)
{
    // Checked before seconds is cleared, so a second start leaves the running count and the
    // caller's value alone.
    if (isActive())
        return;
    seconds = 0;
    resumeCount(0);
}

void ElapsedTicker::resumeCount(int seconds)
{
    if (isActive())
        return;
    m_since = QvElapsedClock::nowMs();
    m_before = seconds;
    start(TickMs);
}

void ElapsedTicker::stopCount()
{
    if (isActive())
        stop();
}

void ElapsedTicker::tick(QWidget* badge, int& seconds, QString& text) const
{
    if (seconds == 0)
        badge->show();
    // Half a tick is added to round to the nearest second, so a slightly early timeout still
    // counts: 2990 ms gives (2990 + 500) / 1000 = 3, where plain division gives 2.
    const qint64 passed = (QvElapsedClock::nowMs() - m_since + TickMs / 2) / TickMs;
    // The displayed value can stand still but not go back.
    seconds = int(qMax<qint64>(seconds, m_before + passed));
    text = format(seconds);
    badge->update();
}

QString ElapsedTicker::format(int seconds)
{
    // 3725 seconds give h = 1, m = 125 / 60 = 2 and s = 5, shown as 01:02:05.
    const int h = seconds / 3600;
    const int m = (seconds - 3600 * h) / 60;
    const int s = seconds % 60;
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3").arg(h, 2, 10, zero).arg(m, 2, 10, zero).arg(s, 2, 10, zero);
}

void ElapsedTicker::paint(QWidget* badge, const QColor& background, const QColor& border, int borderWidth,
                          const QColor& textColor, const QString& text, const std::function<void(QPainter&)>& draw)
{
    QPainter p(badge);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(badge->rect(), background);
    p.setPen(QPen(border, borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::NoBrush);
    // Half a pen inside the edge, so the whole outline lands on the badge.
    const qreal inset = borderWidth / 2.0;
    p.drawRect(QRectF(badge->rect()).adjusted(inset, inset, -inset, -inset));
    draw(p);
    QFont font = p.font();
    font.setPointSize(TextPointSize);
    p.setFont(font);
    p.setPen(textColor);
    p.drawText(DesignPixels::rect(TextRect), Qt::AlignLeft | Qt::AlignVCenter, text);
}
