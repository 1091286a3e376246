#include "SimpleTimeLine.h"

#include "logic/TimeLineDataMgrBase.h"

#include <QLabel>
#include <QPainter>

SimpleTimeLine::SimpleTimeLine(QWidget* parent)
    : MemBufferTimeLine(parent)
    , m_channelGUID(nullptr)
{
    m_playSpeed = Speed_1X;
    setMinimumHeight(25);
}

SimpleTimeLine::~SimpleTimeLine() = default;

void SimpleTimeLine::setChannelGUID(const char* guid)
{
    m_channelGUID = guid;
    update();
}

void SimpleTimeLine::drawMiddleDateTime(QPainter& painter)
{
    painter.save();
    painter.setPen(QPen(QBrush(m_middleLineGradient), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(width() / 2, 5, width() / 2, 25);
    painter.restore();
    m_dateLabel->setText(m_middleTime.toString(QStringLiteral("yyyy-MM-dd")));
    m_timeLabel->setText(m_middleTime.toString(QStringLiteral("HH:mm:ss.zzz")));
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
    m_dataMgr->beginRead();
    painter.save();
    const QPen groove(QBrush(m_dataGrooveBkColor), 10, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    QPen bar(QBrush(QColor(255, 0, 0)), 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const int y = rect.top() + 4;
    painter.setPen(groove);
    painter.drawLine(0, y, rect.width(), y);

    // No channel: every column would answer nothing, so ask nothing.
    if (m_channelGUID && m_dataMgr->hasAnyRecordIn(timeLineLeftTime(), timeLineRightTime())) {
        const qint64 s0 = m_middleTime.toSecsSinceEpoch();
        const int cx = rect.width() / 2;
        auto column = [&](int x, qint64 secs) {
            __enumZtRecordType type = ZT_RECORD_FILE_NONE;
            __enumZtRecordMode mode = ZT_RECORD_MODE_NONE;
            if (secs >= 0 && secs <= qint64(UINT32_MAX))
                m_dataMgr->channelRecordAt(&type, &mode, uint32_t(secs), m_channelGUID);
            // Mode 0 draws nothing.
            drawRecordDataPoint(x, y, type, mode, bar, painter);
        };
        for (int i = 0; i <= cx + 1; ++i) {
            column(cx + i + 1, s0 + (qint64(i + 1) * m_pixelPrecision) / 1000);
            column(cx - i, s0 - (qint64(i) * m_pixelPrecision) / 1000);
        }
    }

    painter.restore();
    m_dataMgr->endRead();
}
