#pragma once
#include "qvcommonui_export.h"

#include "logic/CTreeNodeInfo.h"
#include "logic/QvDefines.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QTableWidget>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class CalendarDelegage;
class HttpGetRecordDaysThread;
class QTimer;

namespace QV {
// One recorded day of one searched channel.
struct PALYBACK_DATA {
    CTreeNodeInfo* pNodeInfo = nullptr; // not owned
    QDate date;
};
} // namespace QV

// The 6 x 7 day grid of the playback calendars. The client sees it only for its
// selection-mode enum (CalendarWidget::setSelMode); it is built by CalendarWidget.
class CalendarTable : public QTableWidget {
    Q_OBJECT

public:
    // 1 and 2 let a pick replace the selection by the picked day; any other value refuses picks.
    // An int32 from the client, so any int is a defined value.
    enum CalendarSelectionMode : int { NoSelection = 0, SingleSelection = 1, MultiSelection = 2 };
    Q_ENUM(CalendarSelectionMode)

    // Months past 12 or below 1 carry into the year; a month without a valid first day, or
    // a year whose range does not fit in an int, shows the current month instead.
    CalendarTable(QWidget* parent, int year, int month);
    ~CalendarTable() override;

    int year() const;
    int month() const;
    QDate currentDate() const;
    QDate maxDate() const;
    QDate minDate() const;
    QList<QDate> selectedDate() const;

    // Refused (false, nothing redrawn) outside the range, for year 0, and for the shown month.
    bool setYearMonth(int year, int month);
    void setMaxDate(const QDate& date);
    void setMinDate(const QDate& date);
    void setSelMode(CalendarSelectionMode mode);
    // Refused (false) for an invalid date, one outside the range, or in a mode other than 1 and 2.
    bool selectDate(const QDate& date);
    void addSelectedDate(const QDate& date);
    // Refused (false) in a mode other than 1 and 2.
    bool setSelectedDate(const QDate& date);
    void clearSelectedDate();

    void fillCells();
    void updateCellMarks();
    void updateHeaderLabels();

    // The recorded-day search.
    // A null node or one that is not a channel only updates the play controller; a node
    // added twice is refused with a debug line.
    void setDevSearch(CTreeNodeInfo* node, bool add);
    // An empty GUID changes nothing.
    void removeDev(const QString& devGuid);
    void onSearchDev();
    void onClearData();
    void setPlayView(QObject* playView);
    void setTab(QV::TabType tab);
    void searchAllNodes();

Q_SIGNALS:
    void sig_refresh(int year, int month);
    void sig_selectionChanged();
    void sig_selectionAdded(std::vector<CTreeNodeInfo*> vNodeInfos, QDate date);
    void sig_maxDateChanged(QDate date);
    void sig_minDateChanged(QDate date);

public Q_SLOTS:
    void slot_itemClicked(QTableWidgetItem* item);
    void slot_setCurrentDate();
    void slot_setRecordDays(std::vector<QV::PALYBACK_DATA>* m_vNodeInfoDays);

private:
    void removeNode(CTreeNodeInfo* node);
    void startWorker(CTreeNodeInfo* node);
    bool isSearched(CTreeNodeInfo* node) const;
    QTableWidgetItem* cellOf(const QDate& date) const;
    void markRecordDay(QTableWidgetItem* item, bool selected) const;

    int m_year;
    int m_month;
    int m_firstDayOfWeek = 7;
    QDate m_maxDate;
    QDate m_minDate;
    QDate m_currentDate;
    QDate m_pendingDate;
    CalendarDelegage* m_delegate = nullptr;
    QList<QDate> m_selectedDates;
    CalendarSelectionMode m_selMode = SingleSelection;
    std::vector<QV::PALYBACK_DATA> m_recordDays;
    std::vector<CTreeNodeInfo*> m_searchNodes;
    std::map<CTreeNodeInfo*, HttpGetRecordDaysThread*> m_workers;
    QObject* m_playView = nullptr;
    QTimer* m_clickTimer = nullptr;
    int32_t m_tab = 0;
    uint32_t m_queryFlag = 0;
    QDate m_gridStart;
    std::set<HttpGetRecordDaysThread*> m_liveWorkers;
    quint64 m_searchGeneration = 0;
};

Q_DECLARE_METATYPE(std::vector<QV::PALYBACK_DATA>*)
Q_DECLARE_METATYPE(std::vector<CTreeNodeInfo*>)
