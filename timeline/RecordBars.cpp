#include "timeline/RecordBars.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QPainter>
#include <algorithm>

namespace RecordBars {

bool modeColor(int mode, QColor* color)
{
    switch (mode) {
    case ZT_RECORD_MODE_NORMAL: {
        // Asked once per column or run: the skin's text is parsed only when it changes.
        static ColorCache green;
        *color = green.get(qvSkinMgr()->customGreen());
        return true;
    }
    case ZT_RECORD_MODE_MOTION:
        *color = QColor(0xFF, 0x9D, 0x0A);
        return true;
    case ZT_RECORD_MODE_ALARM:
        *color = QColor(255, 0, 0);
        return true;
    case ZT_RECORD_MODE_SMART:
        *color = QColor(0x09, 0xB4, 0xBD);
        return true;
    default:
        return false;
    }
}

SegmentCursor::SegmentCursor(const QList<ZtRecordElementParam>& segments, int dir, qint64 scale)
    : m_segs(segments.constData())
    , m_count(segments.size())
    , m_dir(dir)
    , m_scale(scale)
{ }

const ZtRecordElementParam* SegmentCursor::seek(qint64 value)
{
    if (m_count == 0)
        return nullptr;
    if (m_dir > 0) {
        // m_pos: the first segment that ends after the last value.
        if (m_pos == -2) {
            m_pos = std::partition_point(
                        m_segs, m_segs + m_count,
                        [&](const ZtRecordElementParam& e) { return qint64(e.stopTime) * m_scale <= value; })
                - m_segs;
        } else if (m_pos < m_count && stop(m_pos) <= value) {
            qsizetype lo = m_pos;
            qsizetype step = 1;
            while (lo + step < m_count && stop(lo + step) <= value) {
                lo += step;
                step *= 2;
            }
            const qsizetype hi = std::min(lo + step, m_count);
            m_pos = std::partition_point(
                        m_segs + lo, m_segs + hi,
                        [&](const ZtRecordElementParam& e) { return qint64(e.stopTime) * m_scale <= value; })
                - m_segs;
        }
        return m_pos < m_count && start(m_pos) <= value ? m_segs + m_pos : nullptr;
    }
    // m_pos: the last segment that starts at or before the last value (-1: none).
    if (m_pos == -2) {
        m_pos = std::partition_point(
                    m_segs, m_segs + m_count,
                    [&](const ZtRecordElementParam& e) { return qint64(e.startTime) * m_scale <= value; })
            - m_segs - 1;
    } else if (m_pos >= 0 && start(m_pos) > value) {
        qsizetype hi = m_pos; // starts after value
        qsizetype step = 1;
        while (hi - step >= 0 && start(hi - step) > value) {
            hi -= step;
            step *= 2;
        }
        const qsizetype lo = std::max<qsizetype>(hi - step, 0);
        m_pos = std::partition_point(
                    m_segs + lo, m_segs + hi,
                    [&](const ZtRecordElementParam& e) { return qint64(e.startTime) * m_scale <= value; })
            - m_segs - 1;
    }
    return m_pos >= 0 && value < stop(m_pos) ? m_segs + m_pos : nullptr;
}

const ZtRecordElementParam* SegmentCursor::ahead() const
{
    if (m_dir > 0)
        return m_pos >= 0 && m_pos < m_count ? m_segs + m_pos : nullptr;
    return m_pos >= 0 && m_pos < m_count ? m_segs + m_pos : nullptr;
}

RunPainter::RunPainter(QPainter& painter, int y, int penWidth, int dir, const QRect& clip)
    : m_painter(painter)
    , m_y(y)
    , m_width(penWidth)
    , m_dir(dir)
    , m_clipped(!clip.isNull())
    , m_rowsOutside(false)
    , m_clipLeft(clip.left())
    , m_clipRight(clip.right())
{
    // Every run covers the same rows: whether they meet the clip is known once.
    const int half = m_width / 2;
    if (m_clipped)
        m_rowsOutside = m_width <= 0 || clip.width() <= 0 || clip.height() <= 0 || m_y - half > clip.bottom()
            || m_y - half + m_width - 1 < clip.top();
    // The skin is asked once per walk, not once per column.
    for (int mode = 0; mode < kModes; ++mode) {
        m_drawn[mode] = modeColor(mode, &m_colors[mode]);
        // Translucent squares darken where they overlap, and the edges of an odd-width square
        // round differently from column to column: only the squares themselves give those pixels.
        m_squares[mode] = m_colors[mode].alpha() != 255 || m_width % 2 != 0;
    }
}

RunPainter::~RunPainter()
{
    flush();
    if (m_penSet)
        m_painter.setPen(m_savedPen);
}

void RunPainter::start(int x, int mode)
{
    flush();
    if (mode < 0 || mode >= kModes || !m_drawn[mode])
        return;
    if (m_squares[mode]) {
        const QColor& color = m_colors[mode];
        if (color != m_penColor || !m_penSet) {
            if (!m_penSet)
                m_savedPen = m_painter.pen();
            m_painter.setPen(QPen(QBrush(color), m_width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            m_penColor = color;
            m_penSet = true;
        }
        m_painter.drawPoint(x, m_y);
        return;
    }
    m_active = true;
    m_first = m_last = x;
    m_mode = mode;
}

void RunPainter::addSquares(int from, int to, int mode)
{
    // Drawn square by square, or not at all.
    for (int x = from; x != to + m_dir; x += m_dir)
        add(x, mode);
}

void RunPainter::fill()
{
    m_active = false;
    // A square-capped point of width w at x covers x - w / 2 .. x - w / 2 + w - 1.
    const int half = m_width / 2;
    const int left = std::min(m_first, m_last) - half;
    const int right = left + std::abs(m_last - m_first) + m_width - 1;
    if (m_clipped && (m_rowsOutside || right < m_clipLeft || left > m_clipRight))
        return;
    m_painter.fillRect(QRect(left, m_y - half, right - left + 1, m_width), m_colors[m_mode]);
}

} // namespace RecordBars
