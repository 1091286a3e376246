// The month grid: range, month changes, cell dates, picking, marks and painting.
#include "tests/support/LogCapture.h"
#include "tests/support/SiteBuilder.h"

#include "CalendarTable.h"
#include "timeline/CalendarDelegage.h"
#include "timeline/CalendarLocale.h"

#include "logic/LanguageMgr.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QTimer>
#include <QtTest>
#include <limits>

namespace {
// Searches the six rows of seven by the stored date and not by the day number, which can occur
// twice: the June 2024 grid runs from 26 May to 6 July and shows two cells with 26. Returns null
// for a date the grid does not show.
QTableWidgetItem* cellOf(CalendarTable& t, const QDate& d)
{
    for (int i = 0; i < 42; ++i) {
        QTableWidgetItem* it = t.item(i / 7, i % 7);
        if (it && it->data(CalendarRole::Date).toDate() == d)
            return it;
    }
    return nullptr;
}

// In viewport coordinates, as mouseClick() on the viewport needs them. A date off the grid gives
// QPoint(), the viewport's corner, so pass only dates that are shown.
QPoint cellCentre(CalendarTable& t, const QDate& d)
{
    QTableWidgetItem* it = cellOf(t, d);
    return it ? t.visualItemRect(it).center() : QPoint();
}

// What the click timer does when its 500 ms are up.
void fire(CalendarTable& t, QTimer* timer)
{
    // A failed check leaves just this helper; the failure is recorded, but the calling test runs
    // on.
    QVERIFY(timer && timer->isActive());
    // Stopped first, as the timer would otherwise call the slot a second time later on.
    timer->stop();
    t.slot_setCurrentDate();
}

// Needed before clicks, hovers and pixel checks: the cell rectangles depend on the size, and
// events and painting on a window that is really shown.
void showTable(CalendarTable& t)
{
    t.resize(320, 260);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
}
} // namespace

// QtTest runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Most tests start from June 2024, whose range is 2018 to 2029.
class TestCalendarTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Runs before each test and each data row. The default locale belongs to the whole
        // process, and languageLocale() changes it, so it is put back here.
        Site::reset();
        QLocale::setDefault(QLocale::c());
    }

    void rangeOfJune2024()
    {
        CalendarTable t(nullptr, 2024, 6);
        // The range is counted in whole years from the month given: 2024 - 6 gives 1 January 2018
        // and 2024 + 5 gives 31 December 2029. The current date is today, whatever month is shown,
        // and nothing is selected yet.
        QCOMPARE(t.minDate(), QDate(2018, 1, 1));
        QCOMPARE(t.maxDate(), QDate(2029, 12, 31));
        QCOMPARE(t.currentDate(), QDate::currentDate());
        QVERIFY(t.selectedDate().isEmpty());
        QCOMPARE(t.objectName(), QStringLiteral("calendar_table"));
        QCOMPARE(t.rowCount(), 6);
        QCOMPARE(t.columnCount(), 7);
    }

    void setYearMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("shownYear");
        QTest::addColumn<int>("shownMonth");
        // The month is carried into the year before the range is checked: 2029/13 becomes 2030/1,
        // one month past the end, and 2018/0 becomes 2017/12, one month before the start.
        QTest::newRow("2030/1 after the range") << 2030 << 1 << false << 2024 << 6;
        QTest::newRow("2029/13 is 2030/1") << 2029 << 13 << false << 2024 << 6;
        QTest::newRow("2018/0 is 2017/12") << 2018 << 0 << false << 2024 << 6;
        // Asking for the month already shown also returns false, so false does not always mean out
        // of range.
        QTest::newRow("the shown month") << 2024 << 6 << false << 2024 << 6;
        QTest::newRow("last month of the range") << 2029 << 12 << true << 2029 << 12;
        QTest::newRow("first month of the range") << 2018 << 1 << true << 2018 << 1;
        QTest::newRow("13 rolls into January") << 2024 << 13 << true << 2025 << 1;
        QTest::newRow("0 rolls into December") << 2024 << 0 << true << 2023 << 12;
        // The carry must round down: counted from zero the month is -13, which is two years back
        // plus 11, so December 2022.
        QTest::newRow("-12 is December two years back") << 2024 << -12 << true << 2022 << 12;
        QTest::newRow("25 is January two years on") << 2024 << 25 << true << 2026 << 1;
    }
    void setYearMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(bool, ok);
        QFETCH(int, shownYear);
        QFETCH(int, shownMonth);
        CalendarTable t(nullptr, 2024, 6);
        // Attached after construction, so it counts only what setYearMonth() emits.
        QSignalSpy refresh(&t, &CalendarTable::sig_refresh);
        QCOMPARE(t.setYearMonth(year, month), ok);
        QCOMPARE(t.year(), shownYear);
        QCOMPARE(t.month(), shownMonth);
        QCOMPARE(refresh.isEmpty(), !ok); // a refused month redraws nothing
        // Looks at the last signal alone; how many were sent on the way is left open.
        if (ok)
            QCOMPARE(refresh.last(), (QList<QVariant> {shownYear, shownMonth}));
    }

    // Extreme values a client may pass: normalised without overflow, refused like any
    // other month outside the range, and never a month without a valid first day.
    void extremeMonths_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("2024/INT_MAX") << 2024 << std::numeric_limits<int>::max();
        QTest::newRow("2024/INT_MIN") << 2024 << std::numeric_limits<int>::min();
        QTest::newRow("INT_MAX/12") << std::numeric_limits<int>::max() << 12;
        QTest::newRow("INT_MIN/1") << std::numeric_limits<int>::min() << 1;
        // Carrying INT_MAX months adds about 179 million years, more than an int can hold on top
        // of INT_MAX. The INT_MIN rows try the other end, where even month - 1 would overflow.
        QTest::newRow("INT_MAX/INT_MAX") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
    }
    void extremeMonths()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        CalendarTable t(nullptr, 2024, 6);
        // Refused without side effects: the month shown before must still be there.
        QVERIFY(!t.setYearMonth(year, month));
        QCOMPARE(t.year(), 2024);
        QCOMPARE(t.month(), 6);

        // Built for it: the month carries into the year, or the current month is shown.
        CalendarTable built(nullptr, year, month);
        QVERIFY(QDate(built.year(), built.month(), 1).isValid());
        QVERIFY(built.minDate().isValid() && built.maxDate().isValid());
        // No result is compared here; moving each bound by a day must simply get through on a
        // range built from extreme input.
        built.setMaxDate(built.maxDate().addDays(-1));
        built.setMinDate(built.minDate().addDays(1));
    }

    void constructorNormalisesTheMonth()
    {
        // The range has to follow the carried year: 2025 + 5 gives 2030, where the 2024 passed in
        // would give 2029.
        CalendarTable thirteen(nullptr, 2024, 13);
        QCOMPARE(thirteen.year(), 2025);
        QCOMPARE(thirteen.month(), 1);
        QCOMPARE(thirteen.maxDate(), QDate(2030, 12, 31));
        thirteen.setMaxDate(QDate(2028, 2, 1)); // asserted in debug builds before
        QCOMPARE(thirteen.month(), 1);
    }

    // There is no year 0 in QDate: a range that spans it never shows it.
    void yearZeroIsRefused()
    {
        CalendarTable t(nullptr, 2024, 6);
        // Stretches the range across the gap: in QDate the year before 1 is -1, so only the
        // missing year can be the reason for the refusals below.
        t.setMinDate(QDate(-10, 1, 1));
        QVERIFY(!t.setYearMonth(0, 6));
        QVERIFY(!t.setYearMonth(1, 0)); // December of year 0
        QCOMPARE(t.year(), 2024);
        QVERIFY(t.setYearMonth(-1, 12));
        // December of year -1 lies inside the range after both changes, so neither bound may move
        // the shown month.
        t.setMaxDate(QDate(2020, 1, 1));
        t.setMinDate(QDate(-20, 1, 1));
        QCOMPARE(t.year(), -1);
    }

    void selectionModeTakesAnyInt()
    {
        CalendarTable t(nullptr, 2024, 6);
        // Casts raw ints to the enum: -95 must refuse picks just as NoSelection does, while 2
        // allows them.
        t.setSelMode(CalendarTable::CalendarSelectionMode(-95));
        QVERIFY(!t.selectDate(QDate(2024, 6, 3)));
        t.setSelMode(CalendarTable::CalendarSelectionMode(2));
        QVERIFY(t.selectDate(QDate(2024, 6, 3)));
    }

    void monthClampedToTheRange()
    {
        CalendarTable t(nullptr, 2024, 6);
        t.setMaxDate(QDate(2029, 3, 15));
        // Inside the maximum's year, a month that is too late is pulled back to March and
        // accepted; 2030/1 in setYearMonth_data() lies past the whole range and is refused.
        QVERIFY(t.setYearMonth(2029, 11));
        QCOMPARE(t.month(), 3);
    }

    void firstCell_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("first");
        // A month that starts on Sunday still gets a full week of the month before, so 1 September
        // 2024 is in the second row. For the others the lead is the weekday of the 1st: six days
        // for Saturday 1 June, one for Monday 1 July.
        QTest::newRow("starts on Sunday: a week of August") << 2024 << 9 << QDate(2024, 8, 25);
        QTest::newRow("starts on Saturday: six days of May") << 2024 << 6 << QDate(2024, 5, 26);
        QTest::newRow("starts on Monday") << 2024 << 7 << QDate(2024, 6, 30);
    }
    void firstCell()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QDate, first);
        CalendarTable t(nullptr, year, month);
        for (int i = 0; i < 42; ++i) {
            QTableWidgetItem* it = t.item(i / 7, i % 7);
            QVERIFY(it);
            const QDate d = first.addDays(i);
            QCOMPARE(it->data(CalendarRole::Date).toDate(), d);
            QCOMPARE(it->data(Qt::DisplayRole).toInt(), d.day());
            // The opacity role is set only on days of the neighbouring months; in the shown month
            // it stays unset instead of being 1.
            QCOMPARE(it->data(CalendarRole::Opacity).isValid(), d.month() != month);
            if (d.month() != month)
                QCOMPARE(it->data(CalendarRole::Opacity).toDouble(), 0.2);
        }
    }

    void headerStartsOnSunday()
    {
        qvLanguageMgr()->setCurCode(QStringLiteral("en_US"));
        CalendarTable t(nullptr, 2024, 6);
        QStringList labels;
        for (int c = 0; c < 7; ++c)
            labels << t.horizontalHeaderItem(c)->text();
        // The whole list is compared because single letters repeat; a week from Monday would read
        // M T W T F S S.
        QCOMPARE(labels, (QStringList {"S", "M", "T", "W", "T", "F", "S"}));
    }

    void languageLocale_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QLocale::Territory>("territory");
        QTest::addColumn<bool>("logged");
        QTest::newRow("en_US") << "en_US" << QLocale::English << QLocale::UnitedStates << false;
        QTest::newRow("zh_HK") << "zh_HK" << QLocale::Chinese << QLocale::HongKong << false;
        // These codes are the application's own and differ from the system's, as hg_HG and hu_HU
        // show. The system form counts as unknown, so the language stays and the log gets a line.
        QTest::newRow("hg_HG") << "hg_HG" << QLocale::Hungarian << QLocale::Hungary << false;
        QTest::newRow("ua_UA") << "ua_UA" << QLocale::Ukrainian << QLocale::Ukraine << false;
        QTest::newRow("gk_GK") << "gk_GK" << QLocale::Greek << QLocale::Greece << false;
        // Unknown codes keep the German default set below.
        QTest::newRow("unknown") << "xx_XX" << QLocale::German << QLocale::Germany << true;
        QTest::newRow("system form of a known one") << "hu_HU" << QLocale::German << QLocale::Germany << true;
        QTest::newRow("empty") << "" << QLocale::German << QLocale::Germany << true;
    }
    void languageLocale()
    {
        QFETCH(QString, code);
        QFETCH(QLocale::Language, language);
        QFETCH(QLocale::Territory, territory);
        QFETCH(bool, logged);
        // German is the result of no known code above, so finding it afterwards proves that the
        // default was left alone.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        LogCapture log;
        // The capture must exist before this call to see its log line.
        const QLocale l = applyLanguageLocale(code);
        QCOMPARE(l.language(), language);
        QCOMPARE(l.territory(), territory);
        QCOMPARE(QLocale().language(), language);
        // Works both ways: the line must appear for an unknown code and must be absent for a known
        // one.
        QCOMPARE(log.hasLine(QStringLiteral("Invalid language value. Application language not changed.")), logged);
    }

    void twoQuickClicksSelectOnlyTheSecond()
    {
        CalendarTable t(nullptr, 2024, 6);
        showTable(t);
        QSignalSpy added(&t, &CalendarTable::sig_selectionAdded);
        LogCapture log;
        // Found by type alone, so a second QTimer among the table's children could be picked up
        // instead.
        QTimer* click = t.findChild<QTimer*>();
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, cellCentre(t, QDate(2024, 6, 10)));
        QVERIFY(click->isActive());
        QCOMPARE(click->interval(), 500);
        QVERIFY(click->isSingleShot());
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, cellCentre(t, QDate(2024, 6, 12)));
        QCOMPARE(added.count(), 0); // the second click restarted the 500 ms
        // Ends the wait by hand, so the test neither takes the 500 ms nor depends on timing.
        fire(t, click);
        QCOMPARE(added.count(), 1);
        QVERIFY(!click->isActive());
        // The signal's second argument is the date.
        QCOMPARE(added.at(0).at(1).toDate(), QDate(2024, 6, 12));
        QCOMPARE(t.selectedDate(), QList<QDate> {QDate(2024, 6, 12)});
        QCOMPARE(t.currentDate(), QDate(2024, 6, 12));
        QVERIFY(log.hasLine(QStringLiteral("sig_selectionAdded: 2024-06-12 00:00:00")));
        QVERIFY(cellOf(t, QDate(2024, 6, 12))->data(CalendarRole::Selected).isValid());
        // The first click must leave no mark, not just no signal.
        QVERIFY(!cellOf(t, QDate(2024, 6, 10))->data(CalendarRole::Selected).isValid());
    }

    void clickOnPreviousMonthShowsIt()
    {
        CalendarTable t(nullptr, 2024, 6);
        showTable(t);
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, cellCentre(t, QDate(2024, 5, 27)));
        // Here the real timer runs out: QTRY_COMPARE keeps the event loop going for up to 5
        // seconds, well over the 500 ms.
        QTRY_COMPARE(t.month(), 5);
        QCOMPARE(t.selectedDate(), QList<QDate> {QDate(2024, 5, 27)});
        // The cell is looked up again, because 27 May has another place in the May grid than in
        // the June grid that was clicked.
        QVERIFY(cellOf(t, QDate(2024, 5, 27))->data(CalendarRole::Selected).isValid());
    }

    void modeZeroRefusesPicks()
    {
        CalendarTable t(nullptr, 2024, 6);
        t.setSelectedDate(QDate(2024, 6, 3));
        // Made after the first selection, so the single signal counted below comes from the mode
        // change.
        QSignalSpy changed(&t, &CalendarTable::sig_selectionChanged);
        t.setSelMode(CalendarTable::NoSelection);
        QCOMPARE(changed.count(), 1); // the mode change clears
        QVERIFY(t.selectedDate().isEmpty());
        showTable(t);
        QSignalSpy added(&t, &CalendarTable::sig_selectionAdded);
        QTimer* click = t.findChild<QTimer*>();
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, cellCentre(t, QDate(2024, 6, 10)));
        // A click still starts the timer in this mode; the pick is refused only when the timer
        // fires.
        fire(t, click);
        QCOMPARE(added.count(), 0);
        // Still 1 from the mode change: a refused pick must not report a change.
        QCOMPARE(changed.count(), 1);
        QVERIFY(t.selectedDate().isEmpty());
        QVERIFY(!t.selectDate(QDate(2024, 6, 11)));
        QVERIFY(!t.setSelectedDate(QDate(2024, 6, 11)));
        QVERIFY(t.selectedDate().isEmpty());
    }

    void selectDateOutsideRange_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("ok");
        QTest::newRow("after the maximum") << QDate(2030, 1, 1) << false;
        QTest::newRow("before the minimum") << QDate(2017, 12, 31) << false;
        QTest::newRow("invalid") << QDate() << false;
        // Both ends belong to the range, while one day beyond either end is refused.
        QTest::newRow("the maximum") << QDate(2029, 12, 31) << true;
        QTest::newRow("the minimum") << QDate(2018, 1, 1) << true;
    }
    void selectDateOutsideRange()
    {
        QFETCH(QDate, date);
        QFETCH(bool, ok);
        CalendarTable t(nullptr, 2024, 6);
        QSignalSpy added(&t, &CalendarTable::sig_selectionAdded);
        QCOMPARE(t.selectDate(date), ok);
        QCOMPARE(added.count(), ok ? 1 : 0);
        // A refused date must leave the current date at today, where a new table starts.
        QCOMPARE(t.currentDate(), ok ? date : QDate::currentDate());
    }

    void rangeChangesMoveTheMonth()
    {
        CalendarTable t(nullptr, 2024, 6);
        QSignalSpy maxChanged(&t, &CalendarTable::sig_maxDateChanged);
        QSignalSpy minChanged(&t, &CalendarTable::sig_minDateChanged);
        // The shown June lies after the new maximum, so the table moves back to March, the nearest
        // month still allowed.
        t.setMaxDate(QDate(2024, 3, 15));
        QCOMPARE(t.month(), 3);
        QCOMPARE(maxChanged.count(), 1);
        t.setMaxDate(QDate(2024, 3, 15));
        QCOMPARE(maxChanged.count(), 1); // unchanged: nothing
        t.setMinDate(QDate(2024, 3, 31)); // the 31st of the shown March is not earlier
        QCOMPARE(t.month(), 3);
        QCOMPARE(minChanged.count(), 1);
        // Opens the range again; with the maximum still in March 2024, February 2025 could not be
        // shown.
        t.setMaxDate(QDate(2029, 12, 31));
        t.setMinDate(QDate(2018, 1, 1));
        QVERIFY(t.setYearMonth(2025, 2));
        // A 31st beyond the shown month's length: the shown February is after the maximum's month.
        t.setMaxDate(QDate(2025, 1, 31));
        QCOMPARE(t.month(), 1);
    }

    void todayMarkOnlyInItsMonth()
    {
        // Today also turns up as a faded day in a neighbouring grid: 30 June 2024 is the first
        // cell of July. It may be marked only in the grid of its own month, so the months before
        // and after are built too.
        const QDate today = QDate::currentDate();
        for (int delta = -1; delta <= 1; ++delta) {
            // addMonths() shortens the day where needed, 31 March becoming the last of February;
            // only year and month are used, so that does no harm.
            const QDate m = today.addMonths(delta);
            CalendarTable t(nullptr, m.year(), m.month());
            int marked = 0;
            for (int i = 0; i < 42; ++i) {
                QTableWidgetItem* it = t.item(i / 7, i % 7);
                const bool isToday = it->data(CalendarRole::Date).toDate() == today;
                QCOMPARE(it->data(CalendarRole::Today).isValid(), isToday && delta == 0);
                marked += it->data(CalendarRole::Today).isValid() ? 1 : 0;
            }
            QCOMPARE(marked, delta == 0 ? 1 : 0);
        }
    }

    void whiteDotOnSelectedRecordedDay()
    {
        // Two clearly different colours, neither of them white, so the pixel checks can tell the
        // selected circle, a dot and the background apart.
        qvSkinMgr()->setColor(QStringLiteral("calendarCurDateColor"), QStringLiteral("#FF0000"));
        qvSkinMgr()->setColor(QStringLiteral("calendarSelecteColor"), QStringLiteral("#00C000"));
        auto dev = Site::device(QStringLiteral("dev-1"), QStringLiteral("NVR"));
        auto ch = Site::channel(dev.get(), QStringLiteral("dev-1-ch1"), QStringLiteral("Door"), 1);
        CalendarTable t(nullptr, 2024, 6);
        std::vector<QV::PALYBACK_DATA> days {{ch.get(), QDate(2024, 6, 5)}, {ch.get(), QDate(2024, 6, 7)}};
        t.slot_setRecordDays(&days);
        // Selects one recorded day and leaves the other, so both dot colours show in the same
        // grid.
        QVERIFY(t.setSelectedDate(QDate(2024, 6, 5)));
        QCOMPARE(cellOf(t, QDate(2024, 6, 5))->data(CalendarRole::RecordDot).value<QColor>(), QColor("#FFFFFF"));
        QCOMPARE(cellOf(t, QDate(2024, 6, 7))->data(CalendarRole::RecordDot).value<QColor>(), QColor("#00C000"));
        QVERIFY(!cellOf(t, QDate(2024, 6, 6))->data(CalendarRole::RecordDot).isValid());

        showTable(t);
        const QImage img = t.viewport()->grab().toImage();
        // Repeats the place where the dot is painted and has to change with it. A cell 45 wide and
        // 42 high at the origin gives x = 22 and y = 36 - 2 = 34.
        const auto dotCentre = [&](const QDate& d) {
            const QRect r = t.visualItemRect(cellOf(t, d));
            return QPoint(r.x() + r.width() / 2, r.y() + (r.height() * 6) / 7 - 2);
        };
        const QRect sel = t.visualItemRect(cellOf(t, QDate(2024, 6, 5)));
        QCOMPARE(QColor(img.pixel(dotCentre(QDate(2024, 6, 5)))), QColor("#FFFFFF"));
        // Sampled 8 px left of the centre, to hit the circle beside the day's digit.
        QCOMPARE(QColor(img.pixel(sel.center() + QPoint(-8, 0))), QColor("#FF0000")); // the selected circle
        QCOMPARE(QColor(img.pixel(dotCentre(QDate(2024, 6, 7)))), QColor("#00C000"));
        QCOMPARE(QColor(img.pixel(dotCentre(QDate(2024, 6, 6)))), QColor("#FFFFFF")); // no dot: background
    }

    void hoverFollowsTheCursor()
    {
        CalendarTable t(nullptr, 2024, 6);
        showTable(t);
        auto* delegate = t.findChild<CalendarDelegage*>();
        QVERIFY(delegate);
        QVERIFY(!delegate->hoveredIndex().isValid());
        const QPoint local = cellCentre(t, QDate(2024, 6, 19));
        // The real cursor and the event get the same position, so the result does not depend on
        // which of the two the table reads.
        QCursor::setPos(t.viewport()->mapToGlobal(local));
        QHoverEvent move(QEvent::HoverMove, local, local, QPoint(0, 0));
        // Sent directly, so the test does not wait for the window system to deliver a hover.
        QCoreApplication::sendEvent(t.viewport(), &move);
        QCOMPARE(delegate->hoveredIndex(), t.indexAt(local));
        // The cursor still rests on the cell, so the leave event alone must clear the hover.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(t.viewport(), &leave);
        QVERIFY(!delegate->hoveredIndex().isValid());
    }

    void addSelectedDateAndClear()
    {
        CalendarTable t(nullptr, 2024, 6);
        QSignalSpy changed(&t, &CalendarTable::sig_selectionChanged);
        t.addSelectedDate(QDate(2024, 6, 20));
        QCOMPARE(t.selectedDate(), QList<QDate> {QDate(2024, 6, 20)});
        QVERIFY(cellOf(t, QDate(2024, 6, 20))->data(CalendarRole::Selected).isValid());
        t.clearSelectedDate();
        QVERIFY(t.selectedDate().isEmpty());
        // One signal for adding and one for clearing.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!cellOf(t, QDate(2024, 6, 20))->data(CalendarRole::Selected).isValid());
    }
};

// Supplies main() with the QApplication that widgets need. The include after it is required
// because the Q_OBJECT class is defined in a .cpp, so its moc code must be compiled here.
QTEST_MAIN(TestCalendarTable)
#include "tst_calendartable.moc"
