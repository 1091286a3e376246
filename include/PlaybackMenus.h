#pragma once
#include "qvcommonui_export.h"

#include <QList>
#include <QPair>
#include <QWidget>

class AdvancedMenuItem;
class CustomMenuWidget;
namespace QV {
struct _VIDEO_WND_INFO;
}

// Play speed of a playback window (2x, 1x, 0.5x) on the owner-drawn popup menu.
class QVCOMMONUI_EXPORT SpeedMenu : public QWidget {
    Q_OBJECT
public:
    explicit SpeedMenu(QWidget* parent = nullptr);

    // Null stands for a window at 1x. An unknown speed is passed on, the checks stay.
    void setVidoWndInfo(const QV::_VIDEO_WND_INFO* info);
    // Anything but 5, 4 or 3 is ignored.
    void setSpeedType(int type);
    void showAt(const QPoint& globalPos);

Q_SIGNALS:
    void sig_setSpeedType(int speedType, bool bClicked);

public Q_SLOTS:
    void onTriggered(AdvancedMenuItem* ac);

private:
    CustomMenuWidget* m_menu = nullptr;
    AdvancedMenuItem* m_speed2x = nullptr;
    AdvancedMenuItem* m_speed1x = nullptr;
    AdvancedMenuItem* m_speedHalf = nullptr;
};

// Which kind of recording a playback window plays; the All row stands for the channel's
// whole supported set.
class QVCOMMONUI_EXPORT PlayBackEventFilterMenu : public QWidget {
    Q_OBJECT
public:
    explicit PlayBackEventFilterMenu(QWidget* parent = nullptr);

    // A null record, or one without a channel, hides every row and clears both masks.
    void setVidoWndInfo(const QV::_VIDEO_WND_INFO* info);
    void showAt(const QPoint& globalPos);
    int currentRecordType() const;

Q_SIGNALS:
    void sig_switchRecordType(int recordType);

public Q_SLOTS:
    // An item that is not one of the menu's rows re-emits the current mask unchanged.
    void onTriggered(AdvancedMenuItem* ac);

private:
    CustomMenuWidget* m_menu = nullptr;
    AdvancedMenuItem* m_all = nullptr;
    AdvancedMenuItem* m_scheduled = nullptr;
    AdvancedMenuItem* m_motion = nullptr;
    AdvancedMenuItem* m_person = nullptr;
    AdvancedMenuItem* m_vehicle = nullptr;
    AdvancedMenuItem* m_pet = nullptr;
    AdvancedMenuItem* m_crying = nullptr;
    QList<QPair<AdvancedMenuItem*, int>> m_itemBits;
    int m_supported = 0;
    int m_current = 0;
};
