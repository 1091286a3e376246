#pragma once
#include "qvcommonui_export.h"

#include <QFrame>
#include <QSize>
#include <QWidget>

class QPropertyAnimation;
class QTimer;

// A host (such as a video window) that reports its size and the mouse entering, leaving
// and moving over it; mouse tracking is on, so moves arrive without a pressed button.
class QVCOMMONUI_EXPORT AutoHideSupportWidget : public QWidget {
    Q_OBJECT
public:
    explicit AutoHideSupportWidget(QWidget* parent = nullptr);
    ~AutoHideSupportWidget() override;

Q_SIGNALS:
    void sizeChanged(const QSize& newSize);
    void mouseEntered();
    void mouseLeaved();
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// A bar docked to the bottom or top of its host (or a 20 x 20 square in the host's top-right
// corner) that shows while the mouse is over the host and hides when it leaves. The client
// fills it with its own buttons.
class QVCOMMONUI_EXPORT AutoHideToolBar : public QFrame {
    Q_OBJECT
public:
    explicit AutoHideToolBar(AutoHideSupportWidget* parent);
    ~AutoHideToolBar() override;

    // The setters only store: each takes effect at the next placement.
    // A negative height is refused; the bar keeps the height it has. The bar is placed no
    // taller than its host.
    void setToolBarMaxHeight(int height);
    void setTitle(bool top, bool corner);
    void setShow(bool show);
    // true shows the bar and freezes it; false lets it follow the mouse again.
    void stopAutoHide(bool stop);

Q_SIGNALS:
    void toolBarIsHided(bool hide);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

protected Q_SLOTS:
    void onParentSizeChanged(const QSize& size);
    void onParentMouseEntered();
    void onParentMouseLeaved();
    void onParentMouseMoved();
    void onNoActionTimer();
    void onAnimationFinished();

private:
    void setAutoHide(bool hide);

    int m_toolBarHeight = 30;
    QSize m_parentSize;
    QPropertyAnimation* m_animation = nullptr;
    int m_idleTicks = 0;
    QTimer* m_idleTimer = nullptr;
    bool m_hidden = true;
    bool m_hovered = false;
    bool m_autoHide = true;
    bool m_top = false;
    bool m_alwaysShow = false;
    bool m_corner = false;
};
