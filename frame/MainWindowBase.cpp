#include "MainWindowBase.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// The title must stay reachable above the bottom of the screen.
constexpr int kBottomMargin = 10;
} // namespace

MainWindowBase::MainWindowBase(QWidget* parent)
    : QFrame(parent)
{ }

MainWindowBase::~MainWindowBase() = default;

bool MainWindowBase::isFullScreen() const { return windowState() & Qt::WindowFullScreen; }
bool MainWindowBase::isMaxed() const { return windowState() & Qt::WindowMaximized; }
bool MainWindowBase::isMined() const { return windowState() & Qt::WindowMinimized; }
bool MainWindowBase::isNormal() const { return (windowState() & ~Qt::WindowActive) == Qt::WindowNoState; }

void MainWindowBase::myFullScreen() { showFullScreen(); }

void MainWindowBase::myShowMax()
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    showMaximized();
}

void MainWindowBase::myShowMin()
{
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    showMinimized();
}

void MainWindowBase::myShowNormal()
{
    setWindowState(Qt::WindowNoState);
    showNormal();
}

void MainWindowBase::myDragMove(const QPoint& pos)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && pos.y() < screen->availableGeometry().height() - kBottomMargin)
        move(pos);
}
