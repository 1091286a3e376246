#pragma once
#include "qvcommonui_export.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QWidget>

// A round 30 px picture button (the user's avatar), 36 x 36 with its margin, ringed in the
// accent colour from the first move or press over it until the mouse leaves. A left click
// released inside it emits clicked.
class QVCOMMONUI_EXPORT CircularAvatarButton : public QWidget {
    Q_OBJECT
public:
    explicit CircularAvatarButton(QWidget* parent = nullptr);
    ~CircularAvatarButton() override;

    // A null picture leaves the button empty (no placeholder).
    void setAvatar(const QPixmap& pixmap);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap createCircularPixmap(const QPixmap& pixmap, int size);
    void drawCircularAvatar(QPainter& painter, const QRect& rect);

    QPixmap m_avatar;
    QSize m_avatarSize {30, 30};
    int m_margin = 3;
    int m_ringWidth = 2;
    QColor m_accentColor {QStringLiteral("#648FFB")};
    bool m_hovered = false;
    bool m_pressed = false;
};
