#pragma once
#include "logic/QvDefines.h"

#include <QColor>
#include <QList>
#include <QPen>
#include <QRect>
#include <QString>

class QPainter;

// Painting the record bars of the time lines by runs instead of one square per column:
// the columns are still sampled one by one, but equal neighbours become one rectangle,
// with the very pixels the per-column squares give.
namespace RecordBars {

// A colour from a skin's colour text, parsed again only when the text changes.
class ColorCache {
public:
    const QColor& get(const QString& text)
    {
        if (text != m_text) {
            m_text = text;
            m_color = QColor(text);
        }
        return m_color;
    }

private:
    QString m_text;
    QColor m_color;
};

// The bar colour of a record mode; false for modes that draw nothing.
bool modeColor(int mode, QColor* color);

// Finds the segment holding a sample value (ms or s, as `scale` says) in a list sorted by
// start whose segments do not overlap. The samples move one way (dir +1 rising, -1 falling),
// so after the first binary search each step is a short gallop from the last hit.
class SegmentCursor {
public:
    SegmentCursor(const QList<ZtRecordElementParam>& segments, int dir, qint64 scale);
    const ZtRecordElementParam* at(qint64 value)
    {
        // Most samples stay in the segment of the last one, or a few segments on.
        if (m_dir > 0 && m_pos >= 0 && m_pos < m_count) {
            for (int n = 0; n < kShortStep && m_pos + 1 < m_count && stop(m_pos) <= value; ++n)
                ++m_pos;
            if (stop(m_pos) > value)
                return start(m_pos) <= value ? m_segs + m_pos : nullptr;
        } else if (m_dir < 0 && m_pos >= 0 && m_pos < m_count) {
            for (int n = 0; n < kShortStep && m_pos >= 1 && start(m_pos) > value; ++n)
                --m_pos;
            if (start(m_pos) <= value)
                return value < stop(m_pos) ? m_segs + m_pos : nullptr;
        }
        return seek(value);
    }
    // After at() found nothing: the segment the samples reach next (rising: the next to
    // start; falling: the last to end), or null when there is none that way.
    const ZtRecordElementParam* ahead() const;
    // The far end (rising: stop, falling: start, in the cursor's unit) of `e` and the segments
    // that follow it back to back in the walk's direction with the same mode, looking no
    // further than `limit`: sampled column by column they paint as one segment.
    qint64 reach(const ZtRecordElementParam* e, qint64 limit) const
    {
        qsizetype i = e - m_segs;
        if (m_dir > 0) {
            while (stop(i) <= limit && i + 1 < m_count && m_segs[i + 1].startTime == m_segs[i].stopTime
                   && m_segs[i + 1].recordMode == m_segs[i].recordMode)
                ++i;
            return stop(i);
        }
        while (start(i) >= limit && i >= 1 && m_segs[i - 1].stopTime == m_segs[i].startTime
               && m_segs[i - 1].recordMode == m_segs[i].recordMode)
            --i;
        return start(i);
    }

private:
    static constexpr int kShortStep = 8;
    const ZtRecordElementParam* seek(qint64 value);
    qint64 start(qsizetype i) const { return qint64(m_segs[i].startTime) * m_scale; }
    qint64 stop(qsizetype i) const { return qint64(m_segs[i].stopTime) * m_scale; }

    const ZtRecordElementParam* m_segs;
    qsizetype m_count;
    int m_dir;
    qint64 m_scale;
    qsizetype m_pos = -2; // -2: not placed yet
};

// Collects the drawn columns of one walk into runs of one colour and fills each run as the
// union of its squares (a `penWidth` square-capped point at each column), in walk order, so
// overlaps come out as the per-column painting leaves them. Runs outside `clip` are skipped.
// Odd pen widths and translucent colours are drawn square by square (cheaply: the pen is
// set only when the colour changes).
class RunPainter {
public:
    RunPainter(QPainter& painter, int y, int penWidth, int dir, const QRect& clip);
    ~RunPainter();
    void add(int x, int mode)
    {
        // Most columns extend the run they follow.
        if (m_active && mode == m_mode && x == m_last + m_dir) {
            m_last = x;
            return;
        }
        start(x, mode);
    }
    // The columns from `from` to `to` (walk order) of one mode.
    void addSpan(int from, int to, int mode)
    {
        add(from, mode);
        if (from == to)
            return;
        if (m_active && m_mode == mode) {
            m_last = to;
            return;
        }
        addSquares(from + m_dir, to, mode);
    }
    void flush()
    {
        if (m_active)
            fill();
    }

private:
    void start(int x, int mode);
    void addSquares(int from, int to, int mode);
    void fill();

    QPainter& m_painter;
    int m_y;
    int m_width;
    int m_dir;
    // The clip's columns, when the bar's rows meet it (a null clip: all of them).
    bool m_clipped;
    bool m_rowsOutside;
    int m_clipLeft;
    int m_clipRight;
    bool m_active = false;
    int m_first = 0;
    int m_last = 0;
    QColor m_penColor;
    bool m_penSet = false;
    QPen m_savedPen; // the painter's pen before the squares', put back at the end
    int m_mode = 0;
    static constexpr int kModes = 5;
    QColor m_colors[kModes];
    bool m_drawn[kModes] = {};
    // Drawn square by square: see start().
    bool m_squares[kModes] = {};
};

} // namespace RecordBars
