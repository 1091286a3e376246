/*
 * Draws one channel's records as a thin strip around a centre line that marks the current time.
 * The strip is sampled column by column outwards from the centre, between the data manager's
 * beginRead and endRead. Columns near the centre go through channelRecordAt; the rest use a
 * SegmentCursor and a RunPainter per side when the manager is a RecordMgr and drawing by runs is
 * on, and the same per-column query otherwise.
 */
#include "SimpleTimeLine.h"

#include "timeline/RecordBars.h"

#include "logic/RecordMgr.h"
#include "logic/TimeLineDataMgrBase.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int kMinimumHeight = 25;
constexpr int kGroovePenWidth = 10;
constexpr int kBarPenWidth = 5;
constexpr int kGrooveOffset = 4;
constexpr int kMiddleLineWidth = 2;
constexpr int kMiddleLineTop = 5;
constexpr int kMiddleLineBottom = 25;
// Columns i <= this on both sides of the centre can overlap the other side's squares.
constexpr int kInterleavedColumns = 4;
} // namespace

SimpleTimeLine::SimpleTimeLine(QWidget* parent)
    : MemBufferTimeLine(parent)
    , m_channelGUID(nullptr)
{
    m_playSpeed = Speed_1X;
    setMinimumHeight(kMinimumHeight);
}

SimpleTimeLine::~SimpleTimeLine() = default;

void SimpleTimeLine::setChannelGUID(const char* guid)
{
    // With a null guid the strip shows its groove but no bars.
    m_channelGUID = guid;
    update();
}

void SimpleTimeLine::drawMiddleDateTime(QPainter& painter)
{
    painter.save();
    painter.setPen(QPen(QBrush(m_middleLineGradient), kMiddleLineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(width() / 2, kMiddleLineTop, width() / 2, kMiddleLineBottom);
    painter.restore();
    setLabelTexts(true);
}

void SimpleTimeLine::drawMemRecrodDataPixmap(const QRect& rect)
{
    if (!resetRecordPixmap(rect))
        return;
    QPainter painter(&m_recordPixmap);
    myDrawRecordData(QRect(0, 0, rect.width(), rect.height()), painter);
}

void SimpleTimeLine::myDrawRecordData(const QRect& rect, QPainter& painter)
{
    if (!m_dataMgr)
        return;
    // Paired with the endRead at the end, so no return may be added in between.
    m_dataMgr->beginRead();
    painter.save();
    const QPen groove(QBrush(m_dataGrooveBkColor), kGroovePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    QPen bar(QBrush(QColor(255, 0, 0)), kBarPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const int y = rect.top() + kGrooveOffset;
    painter.setPen(groove);
    painter.drawLine(0, y, rect.width(), y);

    // No channel: every column would answer nothing, so ask nothing.
    if (m_channelGUID && m_dataMgr->hasAnyRecordIn(spanEnd(-1), spanEnd(1))) {
        const qint64 s0 = middleMs() / 1000;
        const int cx = rect.width() / 2;
        // Null when runs are off or the manager is of another type; the first loop below then
        // covers the full width.
        auto* records = drawsBarsByRuns() ? dynamic_cast<RecordMgr*>(m_dataMgr) : nullptr;
        const QList<ZtRecordElementParam> segments
            = records ? records->recordMap().value(QString::fromUtf8(m_channelGUID)) : QList<ZtRecordElementParam>();
        // Times outside the 32-bit range are not looked up and keep mode none; cast unchecked, -1
        // would become 4294967295.
        auto column = [&](int x, qint64 secs) {
            __enumZtRecordType type = ZT_RECORD_FILE_NONE;
            __enumZtRecordMode mode = ZT_RECORD_MODE_NONE;
            if (secs >= 0 && secs <= qint64(UINT32_MAX))
                m_dataMgr->channelRecordAt(&type, &mode, uint32_t(secs), m_channelGUID);
            // Mode 0 draws nothing.
            drawRecordDataPoint(x, y, type, mode, bar, painter);
        };
        // Near the centre the two sides' squares overlap, so those columns are drawn one by
        // one in the walk's order; beyond, each side is painted by runs.
        const int literal = records ? std::min(cx + 1, kInterleavedColumns) : cx + 1;
        // Column cx + k stands for k * m_pixelPrecision ms from the centre, on both sides. At 1500
        // ms per pixel, cx + 3 samples 4500 / 1000 = 4 s after s0; multiplying before dividing
        // keeps the rounding from adding up.
        for (int i = 0; i <= literal; ++i) {
            column(cx + i + 1, s0 + (qint64(i + 1) * m_pixelPrecision) / 1000);
            column(cx - i, s0 - (qint64(i) * m_pixelPrecision) / 1000);
        }
        if (records && literal < cx + 1) {
            // A paint of part of the strip walks only as far as that part.
            const QRect clip = paintClip(painter);
            for (int d : {1, -1}) {
                // One cursor per side, because its samples must move one way: rising to the right,
                // falling to the left. Scale 1 keeps the values in seconds.
                RecordBars::SegmentCursor cursor(segments, d, 1);
                // The bar's pen width of 5 is odd, so RunPainter draws these columns as single
                // squares and saves only pen changes.
                RecordBars::RunPainter runs(painter, y - 2, kBarPenWidth, d, clip);
                for (int i = literal + 1; i <= cx + 1; ++i) {
                    // Columns move away from the centre, so after the first one past the clip no
                    // later one can fall inside it.
                    if (pastClip(d > 0 ? cx + i + 1 : cx - i, d < 0, clip, kBarPenWidth))
                        break;
                    const qint64 secs = d > 0 ? s0 + (qint64(i + 1) * m_pixelPrecision) / 1000
                                              : s0 - (qint64(i) * m_pixelPrecision) / 1000;
                    const ZtRecordElementParam* e = secs >= 0 && secs <= qint64(UINT32_MAX) ? cursor.at(secs) : nullptr;
                    runs.add(d > 0 ? cx + i + 1 : cx - i, e ? e->recordMode : ZT_RECORD_MODE_NONE);
                }
            }
        }
    }

    painter.restore();
    m_dataMgr->endRead();
}
