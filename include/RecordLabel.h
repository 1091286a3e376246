#pragma once
#include "qvcommonui_export.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QTimer;

// An 84 x 24 badge with a dot that counts the time of a local recording as hh:mm:ss. It is
// hidden until the first second has passed and hidden again when the recording ends.
class QVCOMMONUI_EXPORT RecordLabel : public QWidget {
    Q_OBJECT
public:
    explicit RecordLabel(QWidget* parent = nullptr);
    ~RecordLabel() override;

    // Ignored while counting: a running count is neither reset nor restarted.
    void startRecord();
    void endRecord();
    void pauseRecording();
    // Ignored while counting; otherwise counts on from the kept seconds.
    void resumeRecording();
    int recordTime();

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void recording();

private:
    QTimer* m_timer = nullptr;
    int m_seconds = 0;
    QString m_text;
    QColor m_backgroundColor;
    QColor m_borderColor;
    QColor m_textColor;
    int m_borderWidth = 1;
};

// The same badge for two-way audio, with the skin's intercom picture in place of the dot.
class QVCOMMONUI_EXPORT IntercomLabel : public QWidget {
    Q_OBJECT
public:
    explicit IntercomLabel(QWidget* parent = nullptr);
    ~IntercomLabel() override;

    // Ignored while counting: a running count is neither reset nor restarted.
    void startIntercom();
    void endIntercom();
    void pauseIntercoming();
    // Ignored while counting; otherwise counts on from the kept seconds.
    void resumeIntercoming();
    int intercomTime();

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void intercoming();

private:
    QTimer* m_timer = nullptr;
    int m_seconds = 0;
    QString m_text;
    QColor m_backgroundColor;
    QColor m_borderColor;
    QColor m_textColor;
    int m_borderWidth = 1;
    QPixmap m_picture; // read from the skin once, not on every paint
};
