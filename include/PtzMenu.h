#pragma once
#include "qvcommonui_export.h"

#include "logic/DeviceSdk.h"

#include <QWidget>
#include <string>

namespace QV {
struct _VIDEO_WND_INFO;
struct _CHANNEL_INFO;
} // namespace QV

// A frameless popup with a painted four-way pad: holding a segment moves the window's camera,
// letting go stops it. The client places it; it talks to the device SDK directly.
class QVCOMMONUI_EXPORT PtzMenu : public QWidget {
    Q_OBJECT
public:
    explicit PtzMenu(QWidget* parent = nullptr);
    ~PtzMenu() override;

    // Keeps the record's channel (not copied); a null record or a record without a channel
    // clears it, and later presses send nothing.
    void setVideoWndInfo(const QV::_VIDEO_WND_INFO* info);
    // Sends one direction command (keypad code 2, 4, 6 or 8) for the channel; nothing without one.
    void directBtnOperated(int direction, bool isPress);

Q_SIGNALS:
    void closed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QRect closeBtnRect() const;
    int hitTest(const QPoint& point) const;
    void stopHeld();

    int m_hoveredSegment = -1;
    int m_pressedSegment = -1;
    QV::_CHANNEL_INFO* m_channel = nullptr;

    // The start that is not stopped yet, copied when it was sent, so the stop reaches the same
    // camera even when the client's channel record changes or goes.
    struct Held {
        std::string devId;
        PtzControlCmd cmd;
    };
    bool m_holding = false;
    Held m_held;
};
