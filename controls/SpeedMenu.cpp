/*
 * A menu of three playback speeds that translates between its items and the speed type numbers. A
 * type from outside moves the check mark, and a click on an item becomes a type again. Both ways
 * end in sig_setSpeedType, whose second argument is true for the user's choice and false for a
 * speed taken from the window's info.
 */
#include "PlaybackMenus.h"

#include "CustomMenuWidget.h"

#include "logic/QvDefines.h"

namespace {
constexpr int kSpeedDouble = 5;
constexpr int kSpeedNormal = 4;
constexpr int kSpeedHalf = 3;
} // namespace

SpeedMenu::SpeedMenu(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Popup | Qt::Tool);
    // The inner popup is the menu the user sees; this widget only holds it (it is a window
    // of its own, so no layout places it).
    m_menu = new CustomMenuWidget(this);
    m_speed2x = new AdvancedMenuItem(tr("2x"), QString(), Checkable);
    m_speed1x = new AdvancedMenuItem(tr("1x"), QString(), Checkable);
    m_speedHalf = new AdvancedMenuItem(tr("0.5x"), QString(), Checkable);
    m_speed2x->setObjectName(QStringLiteral("speed2x"));
    m_speed1x->setObjectName(QStringLiteral("speed1x"));
    m_speedHalf->setObjectName(QStringLiteral("speedHalf"));
    m_menu->addItem(m_speed2x);
    m_menu->addItem(m_speed1x);
    m_menu->addItem(m_speedHalf);
    connect(m_menu, &CustomMenuWidget::itemClicked, this, &SpeedMenu::onTriggered);
}

void SpeedMenu::setVidoWndInfo(const QV::_VIDEO_WND_INFO* info)
{
    // No info counts as normal speed, so the mark does not stay on the speed of an earlier window.
    const int type = info ? info->speedType : kSpeedNormal;
    setSpeedType(type);
    // Sent even when the type matches no item.
    Q_EMIT sig_setSpeedType(type, false);
}

void SpeedMenu::setSpeedType(int type)
{
    AdvancedMenuItem* item = nullptr;
    if (type == kSpeedDouble)
        item = m_speed2x;
    else if (type == kSpeedNormal)
        item = m_speed1x;
    else if (type == kSpeedHalf)
        item = m_speedHalf;
    // An unknown type, such as 6, leaves the check mark where it was.
    if (item)
        m_menu->setCheckedItem(item);
}

void SpeedMenu::showAt(const QPoint& globalPos)
{
    // Polishing applies the style first, so adjustSize measures the menu as it will look.
    m_menu->ensurePolished();
    m_menu->adjustSize();
    m_menu->showAt(globalPos);
}

void SpeedMenu::onTriggered(AdvancedMenuItem* ac)
{
    // The 1x item needs no test of its own: whatever is not one of the other two counts as normal.
    int type = kSpeedNormal;
    if (ac == m_speed2x)
        type = kSpeedDouble;
    else if (ac == m_speedHalf)
        type = kSpeedHalf;
    Q_EMIT sig_setSpeedType(type, true);
}
