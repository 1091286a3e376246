// The calendar widget and popup and the date-time picker: navigation, dates, searches
// over a simulated device, popups open while their owners go.
// Years and months take any int: normalised without overflow, refused out of range.
#include "tests/hostile/HostileDriver.h"
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/SiteBuilder.h"

#include "CalendarTable.h"
#include "CalendarWidget.h"
#include "DateTimePickerLineEdit.h"

#include <QMetaObject>
#include <QPointer>
#include <QtTest>
#include <memory>

namespace {

// Gives a date whose year is an arbitrary int, a null date, or an ordinary one from 1900 to 2200;
// the null is rolled for only when the first roll fails. Days stop at 28 so that February never
// turns an ordinary date invalid.
QDate calendarDate(HostileDriver& d)
{
    if (d.chance(5))
        return QDate(d.anyInt(), d.intIn(1, 12), d.intIn(1, 28));
    return d.chance(10) ? QDate() : QDate(d.intIn(1900, 2200), d.intIn(1, 12), d.intIn(1, 28));
}

// The calendar is a child of host and dies with it, while the popup belongs to its own pointer and
// lasts the whole run. Both are handed the same channel, which outlives them.
void calendars(HostileDriver& d)
{
    FakeDeviceApi api;
    FakeClientSdk sdk(&api);
    auto dev = Site::device(QStringLiteral("dev-cal"), QStringLiteral("NVR"), 0);
    auto ch = Site::channel(dev.get(), QStringLiteral("ch-cal"), QStringLiteral("Door"), 1);
    api.setRecordDays("dev-cal", 1, {1, 5, 9});

    auto host = std::make_unique<QWidget>();
    QPointer<CalendarWidget> calendar = new CalendarWidget(host.get(), 2024, 6);
    auto menu = std::make_unique<CalendarMenu>();
    while (d.next()) {
        // The switch below needs a live calendar, so one lost with its host in case 10 is replaced
        // first, at times starting from an arbitrary year and month.
        if (!calendar)
            calendar = d.chance(80) ? new CalendarWidget(host.get(), d.intIn(1900, 2200), d.intIn(1, 12))
                                    : new CalendarWidget(host.get(), d.anyInt(), d.anyInt());
        switch (d.intIn(0, 12)) {
        case 0:
            // Months run outside 1 to 12 on purpose. Counted on from January 2024, month 40 is
            // April 2027 and month -30 is June 2021.
            calendar->setYearMonth(d.chance(80) ? d.intIn(1900, 2200) : d.anyInt(),
                                   d.chance(80) ? d.intIn(-30, 40) : d.anyInt());
            break;
        case 1:
            // The two limits are drawn independently, so the maximum can fall before the minimum
            // and either can be null.
            calendar->setMaxDate(calendarDate(d));
            calendar->setMinDate(calendarDate(d));
            break;
        case 2:
            // These dates ignore the limits set in case 1, so a selection may lie outside them,
            // repeat a date or be null.
            calendar->setSelectedDate(calendarDate(d));
            calendar->addSelectedDate(calendarDate(d));
            if (d.chance(20))
                calendar->clearSelectedDate();
            break;
        case 3:
            calendar->setSelMode(CalendarTable::CalendarSelectionMode(d.chance(70) ? d.intIn(0, 2) : d.anyInt()));
            break;
        case 4:
            // The search is started even when the channel just set is null.
            calendar->setDevSearch(d.chance(80) ? ch.get() : nullptr, d.chance(60));
            calendar->onSearchDev();
            break;
        case 5:
            calendar->removeDev(d.chance(50) ? QStringLiteral("dev-cal") : d.anyString());
            calendar->onClearData();
            break;
        case 6:
            calendar->setTitle(d.anyString());
            calendar->setTab(QV::TabType(d.intIn(0, 5)));
            break;
        case 7:
            // Slots are found by name at run time, so renaming one in the widget still compiles;
            // the names here must be changed with it.
            for (const char* slot : {"slot_preMonth", "slot_nextMonth", "slot_preYear", "slot_nextYear"})
                if (d.chance(50))
                    QMetaObject::invokeMethod(calendar, slot);
            break;
        case 8:
            menu->setDevInfo(d.chance(70) ? ch.get() : nullptr);
            menu->setDevSearch();
            menu->setSelectedDate(calendarDate(d));
            if (d.chance(30))
                menu->onClearData();
            break;
        case 9:
            d.poke(menu.get());
            break;
        case 10:
            // The owner goes while the search may still be running.
            if (d.chance(15))
                host = std::make_unique<QWidget>();
            break;
        default:
            d.poke(calendar);
            break;
        }
    }
    // Let the record-day workers finish before the fake goes.
    calendar = nullptr;
    // Clearing the QPointer only dropped the reference; it is the host that deletes the calendar.
    host.reset();
    menu.reset();
    // The macro keeps the event loop turning while it polls, for up to 20 seconds, and api has to
    // stay alive until then.
    QTRY_VERIFY_WITH_TIMEOUT(api.workerThreadsGone(), 20000);
}

void pickers(HostileDriver& d)
{
    auto host = std::make_unique<QWidget>();
    QPointer<DateTimePickerLineEdit> picker = new DateTimePickerLineEdit(host.get(), true);
    auto select = std::make_unique<DateTimeSelectWidget>();
    while (d.next()) {
        // Case 4 may have deleted the picker with its host, which leaves this pointer null.
        if (!picker)
            picker = new DateTimePickerLineEdit(host.get(), d.chance(50));
        switch (d.intIn(0, 7)) {
        case 0:
            picker->onToggleCalendarBtnClicked();
            break;
        case 1:
            picker->onSetDateTime(d.chance(50) ? d.saneDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                               : d.anyString());
            break;
        case 2:
            // The second date is drawn apart from the first, so it can be earlier, or null.
            picker->onDateTimeChange(d.saneDateTime(), d.chance(80) ? d.saneDateTime() : QDateTime());
            picker->setRow(d.anyInt());
            break;
        case 3:
            select->getDateTime();
            d.poke(select.get());
            break;
        case 4:
            // The picker's owner goes with its popup open.
            if (d.chance(30)) {
                picker->onToggleCalendarBtnClicked();
                // The new host is built before the assignment destroys the old one, and the picker
                // goes with the old one.
                host = std::make_unique<QWidget>();
            }
            break;
        default:
            d.poke(picker);
            break;
        }
    }
}

// These objects are the only users of the two functions, which other files cannot name because
// they sit in an unnamed namespace.
const HostileRegistration calendarRegistration("calendars", 800, calendars);
const HostileRegistration pickerRegistration("date-time picker", 400, pickers);

} // namespace
