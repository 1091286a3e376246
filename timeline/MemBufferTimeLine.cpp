/*
 * Renders the record strip into a pixmap, so that paints during playback can copy it instead of
 * walking the records again. While the play timer runs, the shared counter lets one paint in 25
 * re-render; with the timer stopped, each paint does.
 */
#include "MemBufferTimeLine.h"

#include <QPainter>
#include <QTimer>

namespace {
// Shared by every instance: while playing, only every 25th paint re-renders.
int& paintCounter()
{
    static int counter = 0;
    return counter;
}
} // namespace

MemBufferTimeLine::MemBufferTimeLine(QWidget* parent)
    : TimeLine(parent)
{ }

MemBufferTimeLine::~MemBufferTimeLine() = default;

bool MemBufferTimeLine::resetRecordPixmap(const QRect& rect)
{
    // Cleared first, so an empty rectangle leaves a null pixmap rather than an outdated strip.
    m_recordPixmap = QPixmap();
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    m_recordPixmap = QPixmap(rect.width(), rect.height());
    m_recordPixmap.fill(m_bkColor);
    return true;
}

void MemBufferTimeLine::drawMemRecrodDataPixmap(const QRect& rect)
{
    if (!resetRecordPixmap(rect))
        return;
    QPainter painter(&m_recordPixmap);
    // The pixmap has its own origin, so the strip is drawn at 0,0 and moved to rect.top() when
    // copied.
    TimeLine::drawRecordData(QRect(0, 0, rect.width(), rect.height()), painter);
}

void MemBufferTimeLine::drawRecordData(const QRect& rect, QPainter& painter)
{
    if (m_playTimer->isActive()) {
        int& counter = paintCounter();
        if (counter % 25 == 0) {
            drawMemRecrodDataPixmap(rect);
            counter = 0;
        }
        ++counter;
        painter.drawPixmap(0, rect.top(), m_recordPixmap);
        return;
    }
    drawMemRecrodDataPixmap(rect);
    painter.drawPixmap(0, rect.top(), m_recordPixmap);
    TimeLine::drawRecordData(rect, painter);
}
