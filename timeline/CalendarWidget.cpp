/*
 * Wraps CalendarTable in a widget with a month title and navigation buttons, and offers that
 * widget as a popup, CalendarMenu. The table owns the state: calls from outside and button clicks
 * go down to it, and its signals come back up to update the title and buttons and are passed on.
 * The popup adds one current node, set with setDevInfo() and searched with setDevSearch().
 */
#include "CalendarWidget.h"
#include "controls/QvLogging.h"

#include "timeline/CalendarLocale.h"

#include "logic/LanguageMgr.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Reduces a date to its month, so that two dates can be compared without their days.
QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

QPushButton* navButton(QWidget* parent, const QString& objectName, const QString& picture)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(objectName);
    QvLogic::setMyFixedSize(b, 22, 20);
    // The relative picture path goes through patchSkinPaths() before Qt sees the style sheet.
    b->setStyleSheet(qvSkinMgr()->patchSkinPaths(
        QStringLiteral("border-image:url(./skin/client/default/NvrPlayPage/%1);background: transparent;")
            .arg(picture)));
    return b;
}
} // namespace

CalendarWidget::CalendarWidget(QWidget* parent, int year, int month)
    : QWidget(parent)
{
    SkinMgr* skin = qvSkinMgr();
    m_titleTemplate = QStringLiteral("%1 %2 ");
    // The table comes first because the title and the button states below are read from it.
    m_table = new CalendarTable(this, year, month);

    m_monthLabel = new QLabel(this);
    m_monthLabel->setObjectName(QStringLiteral("calendar_month_label"));
    // The table has already emitted sig_refresh in its constructor, before anything was connected,
    // so title and buttons are set by hand this once.
    m_monthLabel->setText(monthTitle(m_table->year()));
    m_monthLabel->setStyleSheet(
        QStringLiteral("QLabel{ font:14px;background-color:transparent; color:%1;border: none;}")
            .arg(skin->oneLevelTextColor()));
    m_monthLabel->setAlignment(Qt::AlignCenter);

    m_preYearBtn = navButton(this, QStringLiteral("calendar_pre_year"), QStringLiteral("calendar-year-pre.png"));
    m_preMonthBtn = navButton(this, QStringLiteral("calendar_pre_month"), QStringLiteral("calendar-month-pre.png"));
    m_nextMonthBtn = navButton(this, QStringLiteral("calendar_next_month"), QStringLiteral("calendar-month-next.png"));
    m_nextYearBtn = navButton(this, QStringLiteral("calendar_next_year"), QStringLiteral("calendar-year-next.png"));

    refreshNextEnable();
    refreshPreEnable();

    // Qt calls slots in the order they were connected: the widget's own title and buttons are up
    // to date before sig_calendarRefresh reaches outside listeners.
    connect(m_table, &CalendarTable::sig_refresh, this, &CalendarWidget::slot_calendarRefresh);
    connect(m_table, &CalendarTable::sig_refresh, this, &CalendarWidget::sig_calendarRefresh);
    connect(m_table, &CalendarTable::sig_maxDateChanged, this, &CalendarWidget::slot_calendarMaxDateChanged);
    connect(m_table, &CalendarTable::sig_minDateChanged, this, &CalendarWidget::slot_calendarMinDateChanged);
    connect(m_table, &CalendarTable::sig_selectionChanged, this, &CalendarWidget::sig_calendarSelectionChanged);
    connect(m_table, &CalendarTable::sig_selectionAdded, this, &CalendarWidget::sig_calendarSelectionAdded);
    connect(m_preMonthBtn, &QPushButton::clicked, this, &CalendarWidget::slot_preMonth);
    connect(m_nextMonthBtn, &QPushButton::clicked, this, &CalendarWidget::slot_nextMonth);
    connect(m_preYearBtn, &QPushButton::clicked, this, &CalendarWidget::slot_preYear);
    connect(m_nextYearBtn, &QPushButton::clicked, this, &CalendarWidget::slot_nextYear);

    // The year buttons are hidden but stay connected and keep their enabled state, so showing them
    // is enough to use them.
    m_preYearBtn->hide();
    m_nextYearBtn->hide();

    auto* header = new QHBoxLayout;
    QvLogic::setLayoutMarginsAndSpacing(header, 30, 5, 30, 0, 0);
    header->addWidget(m_preYearBtn);
    header->addWidget(m_preMonthBtn);
    header->addStretch();
    header->addWidget(m_monthLabel);
    header->addStretch();
    header->addWidget(m_nextMonthBtn);
    header->addWidget(m_nextYearBtn);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("calendar_frame"));
    frame->setStyleSheet(QStringLiteral("QFrame{background: #FFFFFF;border: none;}"));
    // Kept as a member because setTitle() and the addBottom functions insert into this column
    // later.
    m_gridLayout = new QVBoxLayout(frame);
    QvLogic::setLayoutMarginsAndSpacing(m_gridLayout, 0, 0, 0, 0, 0);
    m_gridLayout->addLayout(header);
    m_gridLayout->addWidget(m_table);

    auto* outer = new QVBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(outer, 0, 0, 0, 0, 0);
    outer->addWidget(frame);
    setStyleSheet(
        QStringLiteral("font-family: %1; border-radius: 6px; background: transparent;").arg(skin->fontFamily()));
}

CalendarWidget::~CalendarWidget() = default;

// Takes the year from the caller but the month from the table, so the table must already hold the
// new month. It also sets the application's default locale, through applyLanguageLocale(). Year
// 2024 and month 5 give "2024 May " in English.
QString CalendarWidget::monthTitle(int year) const
{
    const QLocale locale = applyLanguageLocale(qvLanguageMgr()->curCode());
    return m_titleTemplate.arg(QString::number(year), locale.monthName(m_table->month(), QLocale::LongFormat));
}

int CalendarWidget::year() const { return m_table->year(); }
int CalendarWidget::month() const { return m_table->month(); }
QDate CalendarWidget::currentDate() const { return m_table->currentDate(); }
QDate CalendarWidget::maxDate() const { return m_table->maxDate(); }
QDate CalendarWidget::minDate() const { return m_table->minDate(); }
void CalendarWidget::setMaxDate(QDate date) { m_table->setMaxDate(date); }
void CalendarWidget::setMinDate(QDate date) { m_table->setMinDate(date); }
// Returns false also when the requested month is already shown, not just when it is refused.
bool CalendarWidget::setYearMonth(int year, int month) { return m_table->setYearMonth(year, month); }
QList<QDate> CalendarWidget::selectedDate() const { return m_table->selectedDate(); }
void CalendarWidget::setSelectedDate(QDate date) { m_table->setSelectedDate(date); }
void CalendarWidget::addSelectedDate(QDate date) { m_table->addSelectedDate(date); }
void CalendarWidget::clearSelectedDate() { m_table->clearSelectedDate(); }
void CalendarWidget::setSelMode(CalendarTable::CalendarSelectionMode mode) { m_table->setSelMode(mode); }
void CalendarWidget::removeDev(QString devGuid) { m_table->removeDev(devGuid); }
void CalendarWidget::onSearchDev() { m_table->onSearchDev(); }
void CalendarWidget::onClearData() { m_table->onClearData(); }
void CalendarWidget::setPlayView(QObject* playView) { m_table->setPlayView(playView); }
void CalendarWidget::setTab(QV::TabType tab) { m_table->setTab(tab); }

void CalendarWidget::setDevSearch(CTreeNodeInfo* nodeInfo, bool bAdd)
{
    // Stops a null node here; the table would still send its current node list to the play
    // controller.
    if (!nodeInfo) {
        qCDebug(lcTimeline) << "setDevSearch nodeInfo is null";
        return;
    }
    m_table->setDevSearch(nodeInfo, bAdd);
}

void CalendarWidget::setTitle(QString title)
{
    // Made on first use, above the month row.
    if (!m_titleLabel) {
        m_titleLabel = new QLabel(this);
        m_titleLabel->setObjectName(QStringLiteral("calendar_title_label"));
        m_titleLabel->setStyleSheet(
            QStringLiteral("QLabel{ font:14px;background-color:transparent; color:%1;border: none;}")
                .arg(qvSkinMgr()->oneLevelTextColor()));
        m_titleLabel->setAlignment(Qt::AlignCenter);
        m_titleLabel->hide();
        // Index 0 puts the title above the header row, whatever has been added at the bottom.
        m_gridLayout->insertWidget(0, m_titleLabel);
    }
    // isHidden() reports an explicit hide and not whether the parent is on screen, so this also
    // works before the calendar is first shown. A label just created is hidden above and shown
    // here.
    if (m_titleLabel->isHidden())
        m_titleLabel->show();
    m_titleLabel->setText(title);
}

// The layout goes below the table and below whatever was added before it; a null pointer is
// ignored.
void CalendarWidget::addLayoutBottom(QLayout* layout)
{
    if (layout)
        m_gridLayout->addLayout(layout);
}

void CalendarWidget::addWidgetBottom(QWidget* widget)
{
    if (widget)
        m_gridLayout->addWidget(widget);
}

// Runs after each rebuild of the grid, not only after a month change. The month argument is left
// unnamed because monthTitle() reads it from the table.
void CalendarWidget::slot_calendarRefresh(int year, int)
{
    m_monthLabel->setText(monthTitle(year));
    refreshNextEnable();
    refreshPreEnable();
}

void CalendarWidget::slot_calendarMaxDateChanged(QDate) { refreshNextEnable(); }
void CalendarWidget::slot_calendarMinDateChanged(QDate) { refreshPreEnable(); }
// January passes month 0 and December passes 13 in the slot below; setYearMonth() carries both
// into the neighbouring year and refuses a step outside the range.
void CalendarWidget::slot_preMonth() { m_table->setYearMonth(m_table->year(), m_table->month() - 1); }
void CalendarWidget::slot_nextMonth() { m_table->setYearMonth(m_table->year(), m_table->month() + 1); }
// A year step may land on another month: with a minimum of 2018-05-01, going back from February
// 2019 shows May 2018.
void CalendarWidget::slot_preYear() { m_table->setYearMonth(m_table->year() - 1, m_table->month()); }
void CalendarWidget::slot_nextYear() { m_table->setYearMonth(m_table->year() + 1, m_table->month()); }

// The month button compares first days. With a maximum of 2024-05-20 and May shown, comparing with
// the 20th would leave the button enabled although no later month can be reached.
void CalendarWidget::refreshNextEnable()
{
    const QDate max = m_table->maxDate();
    const QDate shown(m_table->year(), m_table->month(), 1);
    m_nextYearBtn->setEnabled(m_table->year() < max.year());
    m_nextMonthBtn->setEnabled(shown < firstOfMonth(max));
}

// The year button looks at the year alone, since setYearMonth() moves a month before the minimum
// up to the first allowed one.
void CalendarWidget::refreshPreEnable()
{
    const QDate min = m_table->minDate();
    const QDate shown(m_table->year(), m_table->month(), 1);
    m_preYearBtn->setEnabled(m_table->year() > min.year());
    m_preMonthBtn->setEnabled(shown > firstOfMonth(min));
}

// --- CalendarMenu ------------------------------------------------------------------------

CalendarMenu::CalendarMenu(QWidget* parent)
    : QWidget(parent)
{
    QvLogic::setMyFixedSize(this, 300, 300);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Lets whatever is behind the popup show through outside its rounded corners; paintEvent()
    // draws the visible background itself.
    setAttribute(Qt::WA_TranslucentBackground);
    const QDate today = QDate::currentDate();
    m_calendar = new CalendarWidget(this, today.year(), today.month());
    // Of the calendar's signals only this one leaves the popup.
    connect(m_calendar, &CalendarWidget::sig_calendarSelectionAdded, this, &CalendarMenu::sig_calendarSelectionAdded);
    auto* layout = new QVBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 0, 0, 0, 0);
    layout->addWidget(m_calendar);
}

CalendarMenu::~CalendarMenu() { qCDebug(lcTimeline) << "~CalendarMenu"; }

void CalendarMenu::setPlayView(QObject* playView) { m_calendar->setPlayView(playView); }
void CalendarMenu::onClearData() { m_calendar->onClearData(); }
void CalendarMenu::setSelectedDate(QDate date) { m_calendar->setSelectedDate(date); }

// Setting the node already held keeps its search and recorded days. A different node, or null,
// clears the calendar first so that days of two nodes do not mix.
void CalendarMenu::setDevInfo(CTreeNodeInfo* node)
{
    if (node && node == m_node)
        return;
    m_calendar->onClearData();
    m_node = node;
}

// Needs a node from setDevInfo(). Calling it again for the same node is harmless, as the table
// does not add a node twice; after onClearData() it starts a new search.
void CalendarMenu::setDevSearch()
{
    if (m_node)
        m_calendar->setDevSearch(m_node, true);
}

void CalendarMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Clear mode wipes the popup to transparent. SourceOver must be restored before the frame is
    // drawn, or the rounded rectangle would erase pixels as well.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen(QColor(qvSkinMgr()->dlgBorderColor()), 1, Qt::SolidLine);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(QColor(qvSkinMgr()->dlgBackgroundColor()));
    // Moving in by one pixel on each side keeps the 1 pixel border inside the widget: 300 by 300
    // leaves a rectangle of 298 by 298.
    p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 6, 6);
}
