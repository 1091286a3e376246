#include "VideoWndPopups.h"

#include "logic/QvLogic.h"

#include <QAction>
#include <QIcon>

namespace {
constexpr int kStreamUhd = 0;
constexpr int kStreamHd = 1;
} // namespace

BitStreamMenu::BitStreamMenu(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("StreamQMenu"));
    setStyleSheet(QStringLiteral("#StreamQMenu {    background: #fff;    border: 1px solid #E0E0E0;}"
                                 "#StreamQMenu::item {    height: 40px;    color: #333333;    background: transparent;"
                                 "    font-size: 13px;    padding-left: 0px;    padding-right: 0px;}"
                                 "#StreamQMenu::item:selected {    background: #EDEFF1;    color: #333333;}"
                                 "#StreamQMenu::item:checked {    color: #648FFB;    background: transparent;}"
                                 "#StreamQMenu::icon {    icon: none;}"
                                 "#StreamQMenu::indicator {    image: none;}"));
    QvLogic::setMyFixedSize(this, 100, 80);
    m_uhd = addAction(QIcon(), tr("UHD"));
    m_hd = addAction(QIcon(), tr("HD"));
    m_uhd->setCheckable(true);
    m_hd->setCheckable(true);
    connect(this, &QMenu::triggered, this, &BitStreamMenu::onTriggered);
}

void BitStreamMenu::setBitStreamType(int type)
{
    m_uhd->setChecked(type == kStreamUhd);
    m_hd->setChecked(type == kStreamHd);
}

void BitStreamMenu::onTriggered(QAction* ac)
{
    m_uhd->setChecked(ac == m_uhd);
    m_hd->setChecked(ac == m_hd);
    Q_EMIT sig_setBitStreamType(ac == m_uhd ? kStreamUhd : kStreamHd);
}
