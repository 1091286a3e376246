#include "AutoHideToolBar.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QTimer>

namespace {

constexpr int DefaultBarHeight = 30;
constexpr int CornerSide = 20;
constexpr int IdleTicksToHide = 5;

// Where the bar sits in a host of the given size.
QRect barPlacement(const QSize& host, int barHeight, bool top, bool corner)
{
    // Never taller than its host: a bar of INT_MAX pixels would be painted and grabbed whole.
    barHeight = qMin(barHeight, qMax(0, host.height()));
    if (top && corner)
        return QRect(host.width() - CornerSide, 0, CornerSide, CornerSide);
    if (top)
        return QRect(0, 0, host.width(), barHeight);
    return QRect(0, host.height() - barHeight, host.width(), barHeight);
}

} // namespace

AutoHideSupportWidget::AutoHideSupportWidget(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

AutoHideSupportWidget::~AutoHideSupportWidget() = default;

void AutoHideSupportWidget::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved();
    QWidget::mouseMoveEvent(event);
}

void AutoHideSupportWidget::enterEvent(QEnterEvent* event)
{
    Q_EMIT mouseEntered();
    QWidget::enterEvent(event);
}

void AutoHideSupportWidget::leaveEvent(QEvent* event)
{
    Q_EMIT mouseLeaved();
    QWidget::leaveEvent(event);
}

void AutoHideSupportWidget::resizeEvent(QResizeEvent* event)
{
    Q_EMIT sizeChanged(event->size());
    QWidget::resizeEvent(event);
}

AutoHideToolBar::AutoHideToolBar(AutoHideSupportWidget* parent)
    : QFrame(parent)
    , m_toolBarHeight(DefaultBarHeight)
    , m_parentSize(-1, -1)
{
    // Neither is started here: the bar does not hide by itself after idleness nor animate,
    // but a client may drive both.
    m_animation = new QPropertyAnimation(this, "geometry", this);
    m_idleTimer = new QTimer(this);
    connect(m_idleTimer, SIGNAL(timeout()), this, SLOT(onNoActionTimer()));
    connect(m_animation, SIGNAL(finished()), this, SLOT(onAnimationFinished()));
    connect(parent, SIGNAL(sizeChanged(const QSize&)), this, SLOT(onParentSizeChanged(const QSize&)));
    connect(parent, SIGNAL(mouseEntered()), this, SLOT(onParentMouseEntered()));
    connect(parent, SIGNAL(mouseLeaved()), this, SLOT(onParentMouseLeaved()));
    connect(parent, SIGNAL(mouseMoved()), this, SLOT(onParentMouseMoved()));
}

AutoHideToolBar::~AutoHideToolBar() = default;

void AutoHideToolBar::setToolBarMaxHeight(int height)
{
    // A strip of negative height has no placement (and INT_MIN overflows the rectangle).
    if (height >= 0)
        m_toolBarHeight = height;
}

void AutoHideToolBar::setTitle(bool top, bool corner)
{
    m_top = top;
    m_corner = corner;
}

void AutoHideToolBar::setShow(bool show) { m_alwaysShow = show; }

void AutoHideToolBar::stopAutoHide(bool stop)
{
    if (stop) {
        setAutoHide(false);
        m_autoHide = false;
    } else {
        m_autoHide = true;
    }
}

void AutoHideToolBar::setAutoHide(bool hide)
{
    if (!m_autoHide)
        return;
    setUpdatesEnabled(false);
    const QRect target = barPlacement(m_parentSize, m_toolBarHeight, m_top, m_corner);
    if (geometry() != target)
        setGeometry(target);
    if (m_alwaysShow || !hide) {
        if (!isVisible())
            show();
        raise();
    } else if (isVisible()) {
        QFrame::hide();
    }
    m_hidden = hide;
    Q_EMIT toolBarIsHided(hide);
    setUpdatesEnabled(true);
}

void AutoHideToolBar::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    QFrame::enterEvent(event);
}

void AutoHideToolBar::leaveEvent(QEvent* event)
{
    m_hovered = false;
    QFrame::leaveEvent(event);
}

void AutoHideToolBar::onParentSizeChanged(const QSize& size)
{
    m_parentSize = size;
    if (!m_autoHide)
        return;
    setGeometry(barPlacement(m_parentSize, m_toolBarHeight, m_top, m_corner));
    setVisible(m_alwaysShow || !m_hidden);
}

void AutoHideToolBar::onParentMouseEntered()
{
    m_idleTicks = 0;
    if (m_hidden)
        setAutoHide(false);
}

void AutoHideToolBar::onParentMouseLeaved()
{
    if (!m_hidden && m_autoHide)
        setAutoHide(true);
}

void AutoHideToolBar::onParentMouseMoved() { onParentMouseEntered(); }

void AutoHideToolBar::onNoActionTimer()
{
    if (m_hovered || !m_autoHide)
        return;
    if (++m_idleTicks >= IdleTicksToHide)
        setAutoHide(true);
}

void AutoHideToolBar::onAnimationFinished()
{
    if (m_animation->state() == QAbstractAnimation::Stopped)
        setGeometry(m_animation->currentValue().toRect());
}
