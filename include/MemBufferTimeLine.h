#pragma once
#include "TimeLine.h"

#include <QPixmap>

// A time line that renders its record bars into a pixmap; while the play timer runs
// the pixmap is re-rendered only on every 25th paint.
class QVCOMMONUI_EXPORT MemBufferTimeLine : public TimeLine {
    Q_OBJECT

public:
    explicit MemBufferTimeLine(QWidget* parent = nullptr);
    ~MemBufferTimeLine() override;

protected:
    virtual void drawMemRecrodDataPixmap(const QRect& rect);
    void drawRecordData(const QRect& rect, QPainter& painter) override;

    // Makes the record pixmap a fresh one of rect's size filled with the background;
    // false (and a null pixmap) when rect is empty.
    bool resetRecordPixmap(const QRect& rect);

    QPixmap m_recordPixmap;
};
