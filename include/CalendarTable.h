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
    enum CalendarSelectionMode { NoSelection = 0, SingleSelection = 1, MultiSelection = 2 };
    Q_ENUM(CalendarSelectionMode)

    CalendarTable(QWidget* parent, int year, int month);
    ~CalendarTable() override;

    int year() const;
    int month() const;
    QDate currentDate() const;
    QDate maxDate() const;
    QDate minDate() const;
    QList<QDate> selectedDate() const;

    bool setYearMonth(int year, int month);
    void setMaxDate(const QDate& date);
    void setMinDate(const QDate& date);
    void setSelMode(CalendarSelectionMode mode);
    bool selectDate(const QDate& date);
    void addSelectedDate(const QDate& date);
    bool setSelectedDate(const QDate& date);
    void clearSelectedDate();

    void fillCells();
    void updateCellMarks();
    void updateHeaderLabels();

    // The recorded-day search.
    void setDevSearch(CTreeNodeInfo* node, bool add);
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
};

Q_DECLARE_METATYPE(std::vector<QV::PALYBACK_DATA>*)
Q_DECLARE_METATYPE(std::vector<CTreeNodeInfo*>)
