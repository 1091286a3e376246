#pragma once
#include "qvcommonui_export.h"

#include "CalendarTable.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

// The month calendar of the playback page: month title and navigation above the day
// grid, whose recorded-day search it exposes. Widgets added with addWidgetBottom sit
// below the grid.
class QVCOMMONUI_EXPORT CalendarWidget : public QWidget {
    Q_OBJECT

public:
    // Months past 12 or below 1 carry into the year; a month without a valid first day, or
    // a year whose range does not fit in an int, shows the current month instead.
    CalendarWidget(QWidget* parent, int year, int month);
    ~CalendarWidget() override;

    int year() const;
    int month() const;
    QDate currentDate() const;
    QDate maxDate() const;
    QDate minDate() const;
    void setMaxDate(QDate date);
    void setMinDate(QDate date);
    // Refused (false, nothing redrawn) outside the range, for year 0, and for the shown month.
    bool setYearMonth(int year, int month);
    QList<QDate> selectedDate() const;
    // Ignored in a selection mode other than 1 and 2.
    void setSelectedDate(QDate date);
    // Ignored for a date outside the range or in a selection mode other than 1 and 2.
    void addSelectedDate(QDate date);
    void clearSelectedDate();
    void setSelMode(CalendarTable::CalendarSelectionMode mode);

    // An empty GUID changes nothing.
    void removeDev(QString devGuid);
    void onClearData();
    void setPlayView(QObject* playView);
    void setTab(QV::TabType tab);
    void setTitle(QString title);
    void addLayoutBottom(QLayout* layout);
    void addWidgetBottom(QWidget* widget);

public Q_SLOTS:
    // A null node is refused with a debug line; one that is not a channel only updates the
    // play controller; a channel added twice is refused with a debug line.
    void setDevSearch(CTreeNodeInfo* nodeInfo, bool bAdd);
    void onSearchDev();

Q_SIGNALS:
    void sig_calendarSelectionChanged();
    void sig_calendarSelectionAdded(std::vector<CTreeNodeInfo*> vNodeInfos, QDate date);
    void sig_calendarRefresh(int year, int month);

private Q_SLOTS:
    void slot_calendarRefresh(int year, int month);
    void slot_calendarMaxDateChanged(QDate date);
    void slot_calendarMinDateChanged(QDate date);
    void slot_preMonth();
    void slot_nextMonth();
    void slot_preYear();
    void slot_nextYear();

private:
    void refreshNextEnable();
    void refreshPreEnable();
    QString monthTitle(int year) const;

    QLabel* m_titleLabel = nullptr;
    QLabel* m_monthLabel = nullptr;
    QPushButton* m_preMonthBtn = nullptr;
    QPushButton* m_nextMonthBtn = nullptr;
    QPushButton* m_preYearBtn = nullptr;
    QPushButton* m_nextYearBtn = nullptr;
    QString m_titleTemplate;
    CalendarTable* m_table = nullptr;
    QVBoxLayout* m_gridLayout = nullptr;
};

// A frameless 300 x 300 popup with a calendar of the current month that searches one device node.
class QVCOMMONUI_EXPORT CalendarMenu : public QWidget {
    Q_OBJECT

public:
    explicit CalendarMenu(QWidget* parent = nullptr);
    ~CalendarMenu() override;

    void setPlayView(QObject* playView);
    void setDevInfo(CTreeNodeInfo* node);
    void setDevSearch();
    void onClearData();
    void setSelectedDate(QDate date);

Q_SIGNALS:
    void sig_calendarSelectionAdded(std::vector<CTreeNodeInfo*> vNodeInfos, QDate date);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CalendarWidget* m_calendar = nullptr;
    CTreeNodeInfo* m_node = nullptr;
};
