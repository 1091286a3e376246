#pragma once
#include "qvcommonui_export.h"

#include <QMenu>
#include <QWidget>

class QAction;
class QPushButton;
class QSlider;

// Stream choice of a video window: 0 UHD, 1 HD.
class QVCOMMONUI_EXPORT BitStreamMenu : public QMenu {
    Q_OBJECT
public:
    explicit BitStreamMenu(QWidget* parent = nullptr);

    // Checks UHD for 0 and HD for 1; any other value unchecks both.
    void setBitStreamType(int type);

Q_SIGNALS:
    void sig_setBitStreamType(int streamType);

public Q_SLOTS:
    void onTriggered(QAction* ac);

private:
    QAction* m_uhd = nullptr;
    QAction* m_hd = nullptr;
};

// A vertical slider popup bound to the master volume of the default playback device.
class QVCOMMONUI_EXPORT VolumeMenu : public QWidget {
    Q_OBJECT
public:
    explicit VolumeMenu(QWidget* parent = nullptr);

    // Reads the system volume into the slider without writing it back; a failed read
    // leaves the slider where it was and reports nothing.
    void updateVolume();
    int volume();

Q_SIGNALS:
    void muteStateChanged(bool isMute);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // 0 to 100; negative when the volume cannot be read.
    float getSystemVolume();
    // Refuses values outside 0..100 without touching the device.
    bool setSystemVolume(int volume);
    void onSliderValueChanged(int value);

    QSlider* m_slider = nullptr;
    bool m_muted = false;
};

// Seek slider, pause and stop of a live window's quick replay.
class QVCOMMONUI_EXPORT QuickReplayPosMenu : public QWidget {
    Q_OBJECT
public:
    explicit QuickReplayPosMenu(QWidget* parent = nullptr);

    // Dropped while the user holds the slider or when it jumps more than 5 from the last
    // accepted position.
    void UpdatePos(int pos);

Q_SIGNALS:
    void sig_closeQuickReplay();
    void sig_pauseQuickReplay(bool bPause);
    void sig_seekQuickReplay(int pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void onCloseBtnClicked();
    void onPauseBtnClicked();

private:
    bool m_paused = false;
    int m_lastPos = 0;
    QSlider* m_slider = nullptr;
    QPushButton* m_pauseBtn = nullptr;
    QPushButton* m_stopBtn = nullptr;
};
