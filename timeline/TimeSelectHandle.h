#pragma once
#include <QDateTime>
#include <QPoint>
#include <QWidget>

// One of the two draggable handles that mark the selected range of a time line.
// It only reports the drag; the time line moves it and keeps its time.
class TimeSelectHandle : public QWidget {
    Q_OBJECT

public:
    TimeSelectHandle(int isLeft, QWidget* parent);

    QDateTime dateTime() const;
    void setDateTime(const QDateTime& dt);
    bool isPressed() const { return m_pressed; }
    bool isMoved() const { return m_moved; }

Q_SIGNALS:
    void dragMoveStart();
    void dragMoving(int dx, int dy);
    void dragMoveEnd();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_isLeft;
    bool m_pressed = false;
    QPoint m_pressPos;
    QDateTime m_dateTime;
    bool m_moved = false;
};
