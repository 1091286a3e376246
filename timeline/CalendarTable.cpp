/*
 * Shows one month as a grid of 6 by 7 days and collects the days with recordings for a list of
 * channel nodes. The cells are only a view: fillCells() rebuilds them from m_year, m_month,
 * m_selectedDates and m_recordDays, so these fields must be changed before it is called. Searches
 * run in one worker thread per node, and an answer is merged into m_recordDays only while its node
 * is still searched and the month has not changed since. A click is held back by a timer before it
 * selects a day, and may then move to the neighbouring month.
 */
#include "CalendarTable.h"
#include "controls/QvLogging.h"

#include "timeline/CalendarDelegage.h"
#include "timeline/CalendarLocale.h"
#include "timeline/HttpGetRecordDaysThread.h"

#include "logic/LanguageMgr.h"
#include "logic/PlayController.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QDebug>
#include <QHeaderView>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {
constexpr int kRangeYearsAfter = 5;
constexpr int kRangeYearsBefore = 6;
constexpr int kRows = 6;
constexpr int kColumns = 7;
constexpr int kCells = kRows * kColumns;
constexpr int kClickDelayMs = 500;

QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// The day number of `day` in (year, month), kept inside that month.
QDate sameDayIn(int year, int month, int day)
{
    const QDate first(year, month, 1);
    // Day 31 in February 2023 becomes the 28th; unclamped it would be an invalid date, useless in
    // the comparisons of setMaxDate() and setMinDate().
    return QDate(year, month, qBound(1, day, first.daysInMonth()));
}

// Months counted past December or before January carry into the year (month 0 is December
// of the year before, 13 January of the next), in 64 bits so no int a client passes overflows.
void normaliseMonth(qint64& year, qint64& month)
{
    // Counting from zero makes the division work; the negative branch rounds away from zero. Month
    // 0 gives m0 = -1, carry = -1 and month 12; month 13 gives m0 = 12, carry = 1 and month 1;
    // month -12 gives carry = -2 and month 12.
    const qint64 m0 = month - 1;
    const qint64 carry = m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
    year += carry;
    month = m0 - carry * 12 + 1;
}

// The years of the default range around a shown year; there is no year 0, so a bound that
// lands on it moves one year further out. False when the range does not fit in an int
// with room for one more year of navigation.
bool defaultRange(qint64 year, QDate* minDate, QDate* maxDate)
{
    // Year 2024 gives 2018-01-01 to 2029-12-31. Year 6 would start at year 0 and starts at -1
    // instead.
    qint64 maxYear = year + kRangeYearsAfter;
    qint64 minYear = year - kRangeYearsBefore;
    if (maxYear == 0)
        maxYear = 1;
    if (minYear == 0)
        minYear = -1;
    if (maxYear >= std::numeric_limits<int>::max() || minYear <= std::numeric_limits<int>::min())
        return false;
    *maxDate = QDate(int(maxYear), 12, 31);
    *minDate = QDate(int(minYear), 1, 1);
    return minDate->isValid() && maxDate->isValid();
}

// Queued connections can carry these types between threads only once they are registered.
// Repeating it for another table is harmless.
void registerCalendarTypes()
{
    qRegisterMetaType<std::vector<QV::PALYBACK_DATA>*>("std::vector<PALYBACK_DATA>*");
    qRegisterMetaType<std::vector<QV::PALYBACK_DATA>*>();
    qRegisterMetaType<std::vector<CTreeNodeInfo*>>("std::vector<CTreeNodeInfo*>");
    qRegisterMetaType<CTreeNodeInfo*>("CTreeNodeInfo*");
}
} // namespace

CalendarTable::CalendarTable(QWidget* parent, int year, int month)
    : QTableWidget(parent)
    , m_year(year)
    , m_month(month)
{
    registerCalendarTypes();
    qint64 y = year;
    qint64 m = month;
    normaliseMonth(y, m);
    // defaultRange() has to come first: it rejects years too large for an int, so the casts after
    // it lose nothing. Year 0 passes the range test and is caught by the date test.
    if (!defaultRange(y, &m_minDate, &m_maxDate) || !QDate(int(y), int(m), 1).isValid()) {
        // No month without a valid first day is ever shown: fall back to today's month.
        const QDate today = QDate::currentDate();
        y = today.year();
        m = today.month();
        defaultRange(y, &m_minDate, &m_maxDate);
    }
    m_year = int(y);
    m_month = int(m);
    m_currentDate = QDate::currentDate();
    m_clickTimer = new QTimer(this);
    m_clickTimer->setSingleShot(true);

    setObjectName(QStringLiteral("calendar_table"));
    SkinMgr* skin = qvSkinMgr();
    setStyleSheet(QStringLiteral("QTableWidget#calendar_table { background:%2; color: %1 ;}")
                      .arg(skin->oneLevelTextColor(), skin->calendarBackgroundColor()));
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView { background: %2; border: none; border-bottom: none; border-top: none; "
                       "border-left: none; border-right: none; outline: none; } QHeaderView::section { "
                       "background: %2; color: %1; border: none; border-style: none; border-width: 0px; "
                       "border-bottom: none; border-right: none; border-left: none; border-top: none; padding: "
                       "4px; margin: 0px; outline: none; } QHeaderView::section:hover { background: %2; border: "
                       "none; }")
            .arg(skin->oneLevelTextColor(), skin->calendarBackgroundColor()));
    setRowCount(kRows);
    setColumnCount(kColumns);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QvLogic::setMyFixedHeight(horizontalHeader(), 32);
    verticalHeader()->setVisible(false);
    setShowGrid(false);
    // Qt's own selection stays off; the selected day lives in m_selectedDates and is drawn by the
    // delegate from the Selected role.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < kColumns; ++c)
        setColumnWidth(c, QvLogic::scaled(32));
    m_delegate = new CalendarDelegage(this);
    setItemDelegate(m_delegate);
    fillCells();
    updateHeaderLabels();
    m_currentDate = QDate::currentDate();
    connect(this, &QTableWidget::itemClicked, this, &CalendarTable::slot_itemClicked);
    connect(m_clickTimer, &QTimer::timeout, this, &CalendarTable::slot_setCurrentDate);
}

// Running workers are asked to stop through their connection to destroyed() (startWorker);
// their results die with the table's connections.
CalendarTable::~CalendarTable() = default;

int CalendarTable::year() const { return m_year; }
int CalendarTable::month() const { return m_month; }
QDate CalendarTable::currentDate() const { return m_currentDate; }
QDate CalendarTable::maxDate() const { return m_maxDate; }
QDate CalendarTable::minDate() const { return m_minDate; }
QList<QDate> CalendarTable::selectedDate() const { return m_selectedDates; }

// Replaces all 42 items. setItem() takes ownership and deletes the item formerly in that cell, so
// no item pointer may be kept across this call. It ends with sig_refresh, which makes every
// rebuild visible to listeners.
void CalendarTable::fillCells()
{
    SkinMgr* skin = qvSkinMgr();
    const QColor textColor(skin->oneLevelTextColor());
    const QColor hoverColor(skin->calendarHoverColor());

    QDate d(m_year, m_month, 1);
    // Steps back to the first column's weekday, by 1 to 7 days. With weeks starting on Monday (1),
    // a month starting on Wednesday gives k = 2 and goes back 2 days; one starting on Monday gives
    // k = 0 and goes back a whole week. With Sunday (7) first, Wednesday gives k = -4 and goes
    // back 3. At most 7 + 31 = 38 cells are needed, so the month fits.
    const int k = d.dayOfWeek() - m_firstDayOfWeek;
    d = d.addDays(k > 0 ? -k : -(kColumns + k));
    m_gridStart = d;
    for (int i = 0; i < kCells; ++i) {
        auto* item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, d.day());
        item->setData(CalendarRole::Date, d);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        item->setData(CalendarRole::Text, textColor);
        item->setData(CalendarRole::Hover, hoverColor);
        if (d.month() != m_month)
            item->setData(CalendarRole::Opacity, 0.2);
        setItem(i / kColumns, i % kColumns, item);
        d = d.addDays(1);
    }
    updateCellMarks();
    Q_EMIT sig_refresh(m_year, m_month);
}

// Finds the cell by its distance from the first one instead of scanning. With a grid starting on
// 2024-04-29, 2024-05-15 is 16 days on: row 2, column 2. Dates outside the grid give null.
QTableWidgetItem* CalendarTable::cellOf(const QDate& date) const
{
    if (!date.isValid())
        return nullptr;
    const qint64 index = m_gridStart.daysTo(date);
    return index >= 0 && index < kCells ? item(int(index / kColumns), int(index % kColumns)) : nullptr;
}

void CalendarTable::markRecordDay(QTableWidgetItem* it, bool selected) const
{
    static const QColor white(QStringLiteral("#FFFFFF"));
    it->setData(CalendarRole::RecordDot, selected ? white : QColor(qvSkinMgr()->calendarSelecteColor()));
}

// Puts the selection, today and record dots on the existing cells. fillCells() relies on it, since
// new items carry none of these marks.
void CalendarTable::updateCellMarks()
{
    SkinMgr* skin = qvSkinMgr();
    const QColor selectedColor(skin->calendarCurDateColor());
    const QDate today = QDate::currentDate();
    // Today is marked only in its own month, not when it appears among the dimmed days of a
    // neighbouring one.
    const bool todayShown = today.year() == m_year && today.month() == m_month;

    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            if (!it)
                continue;
            const QDate date = it->data(CalendarRole::Date).toDate();
            const bool selected = m_selectedDates.contains(date);
            if (selected)
                it->setData(CalendarRole::Selected, selectedColor);
            else
                it->setData(CalendarRole::Background, QVariant());
            if (todayShown && date == today)
                it->setData(CalendarRole::Today, selectedColor);
        }
    }
    // One pass over the recorded days, not one per cell.
    for (const QV::PALYBACK_DATA& day : m_recordDays)
        if (QTableWidgetItem* it = cellOf(day.date))
            markRecordDay(it, m_selectedDates.contains(day.date));
    viewport()->update();
}

void CalendarTable::updateHeaderLabels()
{
    const QLocale locale = applyLanguageLocale(qvLanguageMgr()->curCode());
    QStringList labels;
    // Qt numbers weekdays from 1 (Monday) to 7 (Sunday). With m_firstDayOfWeek 7, column 0 gives 6
    // % 7 + 1 = 7 and column 1 gives 7 % 7 + 1 = 1.
    for (int c = 0; c < kColumns; ++c)
        labels << locale.dayName(((c + m_firstDayOfWeek - 1) % 7) + 1, QLocale::NarrowFormat);
    setHorizontalHeaderLabels(labels);
}

// Returns true only when the shown month really changed. Month may lie outside 1 to 12, which the
// navigation buttons depend on.
bool CalendarTable::setYearMonth(int y, int m)
{
    qint64 year = y;
    qint64 month = m;
    normaliseMonth(year, month);
    if (year > m_maxDate.year() || year < m_minDate.year())
        return false;
    const QDate first(int(year), int(month), 1);
    // The year is within the bounds here, so only the month can be out of range. With a maximum of
    // 2024-05-10, a request for August 2024 shows May.
    if (first > firstOfMonth(m_maxDate))
        month = m_maxDate.month();
    else if (first < firstOfMonth(m_minDate))
        month = m_minDate.month();
    // Year 0, or a bound that is no date: there is no first day to show.
    if (!QDate(int(year), int(month), 1).isValid())
        return false;
    if (year == m_year && month == m_month)
        return false;
    // Both fields must be set before the search starts: startWorker() hands them to the new
    // workers and fillCells() builds the grid from them.
    m_year = int(year);
    m_month = int(month);
    searchAllNodes();
    fillCells();
    return true;
}

// Stores the bound first because setYearMonth() clamps against it, and emits last so listeners
// find the month already moved. A maximum of 2024-02-29 while May 2024 is shown compares May 29
// with it and goes to February.
void CalendarTable::setMaxDate(const QDate& date)
{
    if (date == m_maxDate)
        return;
    m_maxDate = date;
    if (date.isValid() && sameDayIn(m_year, m_month, date.day()) > date)
        setYearMonth(date.year(), date.month());
    Q_EMIT sig_maxDateChanged(date);
}

void CalendarTable::setMinDate(const QDate& date)
{
    if (date == m_minDate)
        return;
    m_minDate = date;
    // Using the bound's own day number makes this a comparison of months: a minimum of 2024-05-20
    // does not move the table away from May.
    if (date.isValid() && sameDayIn(m_year, m_month, date.day()) < date)
        setYearMonth(date.year(), date.month());
    Q_EMIT sig_minDateChanged(date);
}

void CalendarTable::setSelMode(CalendarSelectionMode mode)
{
    m_selMode = mode;
    clearSelectedDate();
}

// Changes the selection and announces it, but leaves rebuilding the grid to the caller. The new
// date replaces the former one in both accepted modes, and the fields are set before the signals
// so that receivers read the new state.
bool CalendarTable::selectDate(const QDate& date)
{
    if (!date.isValid() || date > m_maxDate || date < m_minDate)
        return false;
    if (m_selMode != SingleSelection && m_selMode != MultiSelection)
        return false;
    m_selectedDates = {date};
    m_currentDate = date;
    Q_EMIT sig_selectionChanged();
    viewport()->update();
    Q_EMIT sig_selectionAdded(m_searchNodes, m_currentDate);
    qCDebug(lcTimeline).noquote() << "sig_selectionAdded:"
                                  << QDateTime(date, QTime(0, 0, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return true;
}

void CalendarTable::addSelectedDate(const QDate& date)
{
    if (selectDate(date)) {
        fillCells();
        updateCellMarks();
    }
}

// Unlike addSelectedDate(), this emits neither selection signal and does not compare the date with
// the bounds, so setting a date from outside starts no reaction to a user's choice.
bool CalendarTable::setSelectedDate(const QDate& date)
{
    if (m_selMode != SingleSelection && m_selMode != MultiSelection)
        return false;
    m_selectedDates = {date};
    m_currentDate = date;
    fillCells();
    return true;
}

void CalendarTable::clearSelectedDate()
{
    m_selectedDates.clear();
    Q_EMIT sig_selectionChanged();
    fillCells();
}

void CalendarTable::slot_itemClicked(QTableWidgetItem* item)
{
    if (!item)
        return;
    const QVariant v = item->data(CalendarRole::Date);
    if (!v.canConvert<QDate>() || !v.toDate().isValid())
        return;
    // The date is kept, not the item, because a rebuild during the delay would delete the item.
    // Another click restarts the 500 ms and replaces the date, so of several quick clicks the last
    // one counts.
    m_pendingDate = v.toDate();
    m_clickTimer->start(kClickDelayMs);
}

void CalendarTable::slot_setCurrentDate()
{
    if (!selectDate(m_pendingDate))
        return;
    // A dimmed day of a neighbouring month switches to that month, and setYearMonth() then
    // rebuilds the grid; within the same month the rebuild has to be asked for.
    if (m_pendingDate.month() != m_month)
        setYearMonth(m_pendingDate.year(), m_pendingDate.month());
    else
        fillCells();
}

// --- recorded-day search ---------------------------------------------------------------

bool CalendarTable::isSearched(CTreeNodeInfo* node) const
{
    // Compares addresses without reading the node, so it can be asked about a node that has since
    // been deleted.
    return std::find(m_searchNodes.begin(), m_searchNodes.end(), node) != m_searchNodes.end();
}

// Adding a channel starts its search at once; adding it again returns early. Removing it drops its
// recorded days and asks its worker to stop. For a null node or another node type the lists stay
// as they are and the play controller is just given the current one.
void CalendarTable::setDevSearch(CTreeNodeInfo* node, bool add)
{
    m_queryFlag = 0;
    if (node && node->GetTreeNodeType() == TREE_NODE_TYPE_CHANNEL) {
        if (!add) {
            removeNode(node);
            auto it = m_workers.find(node);
            if (it != m_workers.end())
                it->second->requestInterruption();
        } else {
            if (isSearched(node)) {
                qCDebug(lcTimeline).noquote()
                    << QStringLiteral("nodeInfo is already exists: ") + node->GetNodeParam().strName;
                return;
            }
            startWorker(node);
            m_searchNodes.push_back(node);
        }
    }
    qvPlayController(m_playView)->setPlayBackChannelInfo(m_searchNodes);
}

void CalendarTable::removeNode(CTreeNodeInfo* node)
{
    m_recordDays.erase(std::remove_if(m_recordDays.begin(), m_recordDays.end(),
                                      [node](const QV::PALYBACK_DATA& d) { return d.pNodeInfo == node; }),
                       m_recordDays.end());
    m_searchNodes.erase(std::remove(m_searchNodes.begin(), m_searchNodes.end(), node), m_searchNodes.end());
    fillCells();
}

void CalendarTable::startWorker(CTreeNodeInfo* node)
{
    auto* w = new HttpGetRecordDaysThread(node, m_year, m_month, m_tab, m_queryFlag);
    m_workers[node] = w;
    // m_workers holds the latest worker of a node, while m_liveWorkers holds those whose finish
    // has not been handled yet, including workers of nodes already removed.
    m_liveWorkers.insert(w);
    // The node may be deleted by the client once it leaves the search: its name is taken now.
    const QString name = w->nodeName();
    // Captured by value: a worker started at generation 3 is ignored once a month change has
    // raised the counter to 4.
    const quint64 generation = m_searchGeneration;
    connect(w, &HttpGetRecordDaysThread::sig_getRecordDays, this,
            [this, node, name, generation](std::vector<QV::PALYBACK_DATA>* days) {
                if (!isSearched(node)) {
                    qCDebug(lcTimeline).noquote()
                        << QStringLiteral("skip setRecordDays because node was removed. ") + name;
                    return;
                }
                // An answer for a month no longer shown.
                if (generation != m_searchGeneration)
                    return;
                slot_setRecordDays(days);
            });
    connect(w, &QThread::finished, this, [this, node, w] {
        m_liveWorkers.erase(w);
        // A newer worker for the node keeps its entry, so a later removal still reaches it.
        auto it = m_workers.find(node);
        if (it != m_workers.end() && it->second == w)
            m_workers.erase(it);
    });
    // The worker's life does not depend on the table: it goes when it has finished, and a
    // table destroyed meanwhile asks it to stop.
    connect(w, &QThread::finished, w, &QObject::deleteLater);
    connect(this, &QObject::destroyed, w, &QThread::requestInterruption);
    w->start(QThread::InheritPriority);
}

// Adds the dots directly to the cells instead of rebuilding the grid. The days are also copied
// into m_recordDays, from which the next fillCells() restores them; the pointer is not kept.
void CalendarTable::slot_setRecordDays(std::vector<QV::PALYBACK_DATA>* m_vNodeInfoDays)
{
    if (!m_vNodeInfoDays)
        return;
    // Only cells that gain their first dot change; the rest of the grid stays as it is.
    for (const QV::PALYBACK_DATA& day : *m_vNodeInfoDays) {
        QTableWidgetItem* it = cellOf(day.date);
        if (it && !it->data(CalendarRole::RecordDot).isValid())
            markRecordDay(it, m_selectedDates.contains(day.date));
    }
    m_recordDays.insert(m_recordDays.end(), m_vNodeInfoDays->begin(), m_vNodeInfoDays->end());
    viewport()->update();
    Q_EMIT sig_refresh(m_year, m_month);
}

// Runs the search of the listed nodes again for the month now shown. The old days are cleared
// before the rebuild so their dots do not reappear, and the counter is raised before startWorker()
// captures it.
void CalendarTable::searchAllNodes()
{
    m_recordDays.clear();
    fillCells();
    // The former month's workers stop: one still waiting skips its query, an answer in
    // flight is dropped, so the new month's queries are not queued behind them.
    ++m_searchGeneration;
    for (HttpGetRecordDaysThread* w : m_liveWorkers)
        w->requestInterruption();
    for (CTreeNodeInfo* node : m_searchNodes)
        startWorker(node);
}

// Reads type and device id through the stored pointers, so the device's nodes must still exist
// when this is called. Workers of removed nodes may run on; their answers fail isSearched().
void CalendarTable::removeDev(const QString& devGuid)
{
    if (devGuid.isEmpty())
        return;
    const auto ofDevice = [&devGuid](CTreeNodeInfo* n) {
        return n && n->GetTreeNodeType() == TREE_NODE_TYPE_CHANNEL && n->GetDevGuid() == devGuid;
    };
    m_recordDays.erase(std::remove_if(m_recordDays.begin(), m_recordDays.end(),
                                      [&](const QV::PALYBACK_DATA& d) { return ofDevice(d.pNodeInfo); }),
                       m_recordDays.end());
    m_searchNodes.erase(std::remove_if(m_searchNodes.begin(), m_searchNodes.end(), ofDevice), m_searchNodes.end());
    fillCells();
}

// The signal needs the node list, so it goes out before the list is emptied.
void CalendarTable::onSearchDev()
{
    Q_EMIT sig_selectionAdded(m_searchNodes, m_currentDate);
    onClearData();
}

void CalendarTable::onClearData()
{
    m_recordDays.clear();
    m_searchNodes.clear();
    // Forgets the workers without stopping them. They stay in m_liveWorkers, so a month change can
    // still interrupt them, and their answers are dropped because no node is searched any more.
    m_workers.clear();
    fillCells();
}

void CalendarTable::setPlayView(QObject* playView) { m_playView = playView; }
// Read when a worker is created, so it affects later searches and not those already running.
void CalendarTable::setTab(QV::TabType tab) { m_tab = int32_t(tab); }
