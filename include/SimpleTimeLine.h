#pragma once
#include "MemBufferTimeLine.h"

// A thin strip that shows one channel's recordings from the time line's data manager.
class QVCOMMONUI_EXPORT SimpleTimeLine : public MemBufferTimeLine {
    Q_OBJECT

public:
    explicit SimpleTimeLine(QWidget* parent = nullptr);
    ~SimpleTimeLine() override;

    // The text is not copied: the caller keeps it alive while it is set.
    void setChannelGUID(const char* guid);

protected:
    void drawMiddleDateTime(QPainter& painter) override;
    void drawMemRecrodDataPixmap(const QRect& rect) override;

private:
    void myDrawRecordData(const QRect& rect, QPainter& painter);

    const char* m_channelGUID;
};
