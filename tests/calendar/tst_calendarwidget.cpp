// The exported calendar widget and popup, used as the client uses them.
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SiteBuilder.h"

#include "CalendarWidget.h"

#include "logic/LanguageMgr.h"
#include "logic/PlayController.h"
#include "logic/QvLogic.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

namespace {
// Item role the helpers read a cell's QDate from; it has to match the role the calendar table
// stores its dates under.
const int kDateRole = Qt::UserRole;
// Only the presence of data under this role counts as a dot; its value is not looked at.
const int kDotRole = Qt::UserRole + 5;

// Children are found by object name, so renaming one in the widget breaks these tests at run time
// and not at compile time.
QTableWidget* tableOf(QWidget& w) { return w.findChild<QTableWidget*>(QStringLiteral("calendar_table")); }
QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(QString::fromLatin1(name)); }
QString monthLabel(QWidget& w) { return w.findChild<QLabel*>(QStringLiteral("calendar_month_label"))->text(); }

// Collects the dates of all cells that carry a dot. The result is a set, so tests compare it whole
// and the cell order does not matter.
QSet<QDate> dots(QWidget& w)
{
    QSet<QDate> out;
    QTableWidget* t = tableOf(w);
    // The grid is 6 weeks of 7 days, walked as one index: i = 9 is row 1, column 2. Cells without
    // an item are skipped.
    for (int i = 0; i < 42; ++i)
        if (QTableWidgetItem* it = t->item(i / 7, i % 7); it && it->data(kDotRole).isValid())
            out.insert(it->data(kDateRole).toDate());
    return out;
}

// The point is in the coordinates of the table's viewport, so clicks have to be sent to the
// viewport and not to the table.
QPoint cellCentre(QTableWidget* t, const QDate& d)
{
    for (int i = 0; i < 42; ++i)
        if (QTableWidgetItem* it = t->item(i / 7, i % 7); it && it->data(kDateRole).toDate() == d)
            return t->visualItemRect(it).center();
    // A date that is not in the grid yields the point (0, 0).
    return QPoint();
}
} // namespace

class TestCalendarWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a language or site set up
    // by one row does not reach the next. The C locale fixes English month names whatever the
    // machine uses.
    void init()
    {
        Site::reset();
        QLocale::setDefault(QLocale::c());
    }

    void navigationInsideTheRange_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("pre");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("preYear");
        QTest::addColumn<bool>("nextYear");
        // The middle row has room on both sides; the other two sit on the last and first month of
        // the default range, where the month and the year step outwards are both blocked.
        QTest::newRow("June 2024") << 2024 << 6 << true << true << true << true;
        QTest::newRow("December 2029") << 2029 << 12 << true << false << true << false;
        QTest::newRow("January 2018") << 2018 << 1 << false << true << false << true;
    }
    void navigationInsideTheRange()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(bool, pre);
        QFETCH(bool, next);
        QFETCH(bool, preYear);
        QFETCH(bool, nextYear);
        CalendarWidget w(nullptr, 2024, 6);
        // The constructor already shows June 2024, so only the edge rows move the calendar, and
        // for them the move must be accepted.
        if (year != 2024 || month != 6)
            QVERIFY(w.setYearMonth(year, month));
        QCOMPARE(button(w, "calendar_pre_month")->isEnabled(), pre);
        QCOMPARE(button(w, "calendar_next_month")->isEnabled(), next);
        QCOMPARE(button(w, "calendar_pre_year")->isEnabled(), preYear);
        QCOMPARE(button(w, "calendar_next_year")->isEnabled(), nextYear);
        // The year buttons are hidden, yet their enabled state still follows the range. isHidden()
        // reads the explicit hide flag, so it works although the widget is never shown.
        QVERIFY(button(w, "calendar_pre_year")->isHidden());
        QVERIFY(button(w, "calendar_next_year")->isHidden());
    }

    void monthLabel_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        // The expected labels end in a space, which is part of the text the widget sets.
        QTest::newRow("en_US") << "en_US"
                               << "2024 June ";
        QTest::newRow("de_DE") << "de_DE"
                               << "2024 Juni ";
        // This row follows the German one, so the English name also shows that German does not
        // carry over.
        QTest::newRow("unknown code keeps the default") << "xx_XX"
                                                        << "2024 June ";
    }
    void monthLabel()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        // The language is chosen before the widget is built, so the label is checked as first
        // filled in.
        qvLanguageMgr()->setCurCode(code);
        CalendarWidget w(nullptr, 2024, 6);
        // The leading :: is needed because this test method has the same name as the helper and
        // would hide it.
        QCOMPARE(::monthLabel(w), label);
    }

    void buttonsStepAndRelabel()
    {
        CalendarWidget w(nullptr, 2024, 6);
        QSignalSpy refresh(&w, &CalendarWidget::sig_calendarRefresh);
        button(w, "calendar_next_month")->click();
        QCOMPARE(w.month(), 7);
        QCOMPARE(::monthLabel(w), QStringLiteral("2024 July "));
        // The refresh signal carries the new year and month, here 2024 and 7, after the step has
        // been made.
        QCOMPARE(refresh.last(), (QList<QVariant> {2024, 7}));
        QVERIFY(w.setYearMonth(2029, 12));
        button(w, "calendar_next_month")->click(); // disabled: nothing happens
        QCOMPARE(w.month(), 12);
        // February 2018 is one step from the start of the range, so a single click reaches January
        // and must disable the button.
        QVERIFY(w.setYearMonth(2018, 2));
        button(w, "calendar_pre_month")->click();
        QCOMPARE(::monthLabel(w), QStringLiteral("2018 January "));
        QVERIFY(!button(w, "calendar_pre_month")->isEnabled());
    }

    void minDateInsideTheShownMonthsNeighbour()
    {
        CalendarWidget w(nullptr, 2024, 2);
        // One allowed day is enough to make a month reachable: 31 January keeps the step back from
        // February enabled, while a year back, February 2023, lies wholly before the minimum.
        w.setMinDate(QDate(2024, 1, 31));
        QCOMPARE(w.month(), 2);
        QVERIFY(button(w, "calendar_pre_month")->isEnabled());
        QVERIFY(!button(w, "calendar_pre_year")->isEnabled());
        button(w, "calendar_pre_month")->click();
        QCOMPARE(w.year(), 2024);
        QCOMPARE(w.month(), 1);
        QVERIFY(!button(w, "calendar_pre_month")->isEnabled());
        w.setMaxDate(QDate(2024, 1, 20));
        QVERIFY(!button(w, "calendar_next_month")->isEnabled());
    }

    void addWidgetBottomSitsBelowTheGrid()
    {
        CalendarWidget w(nullptr, 2024, 6);
        // These widgets are created without a parent; adding them to the calendar hands them to
        // its frame, which then deletes them.
        auto* extra = new QPushButton(QStringLiteral("Search"));
        auto* row = new QHBoxLayout;
        auto* more = new QLabel(QStringLiteral("more"));
        row->addWidget(more);
        w.addWidgetBottom(extra);
        w.addLayoutBottom(row);
        // A null widget must be accepted without effect.
        w.addWidgetBottom(nullptr);
        w.resize(300, 330);
        w.show();
        // Positions are only meaningful once the layout has run, so the geometry checks wait for
        // the window.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* frame = w.findChild<QFrame*>(QStringLiteral("calendar_frame"));
        QCOMPARE(extra->parentWidget(), frame);
        QCOMPARE(more->parentWidget(), frame);
        QVERIFY(extra->isVisible());
        // QRect::bottom() is the last row inside the rectangle, top + height - 1, so this
        // comparison tolerates an overlap of one pixel row.
        QVERIFY(extra->geometry().top() >= tableOf(w)->geometry().bottom());
        QVERIFY(more->geometry().top() >= extra->geometry().bottom());
        QVERIFY(frame->geometry().contains(extra->geometry()));
    }

    // Sized as the client sizes it, in design pixels, the calendar shows the longest month
    // title whole between its arrows at both factors, and every part inside it.
    void holdsItsPartsScaled()
    {
        // The factor is global, and a failing QVERIFY returns early; the guard puts it back on
        // that path too, so later tests run unscaled.
        const auto restore = qScopeGuard([] { QvLogic::setScaleFactor(1.0); });
        // Places measured at factor 1.0, the reference for the second pass; the loop therefore has
        // to start with 1.0.
        QList<QRect> one;
        for (const double factor : {1.0, 2.0}) {
            QvLogic::setScaleFactor(factor);
            QWidget host;
            auto* w = new CalendarWidget(&host, 2026, 9);
            w->addWidgetBottom(new QPushButton(QStringLiteral("Search")));
            QvLogic::setMyFixedSize(w, 300, 330);
            host.resize(w->size());
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            const QStringList faults = LayoutFaults::of(&host);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("x%1: ").arg(factor) + faults.join(QLatin1Char('\n'))));
            const auto* title = w->findChild<QLabel*>(QStringLiteral("calendar_month_label"));
            QVERIFY(title->width() >= title->sizeHint().width());
            // The arrows and the grid's top edge; the grid's height gives way to the client's
            // button, whose font does not scale.
            const QRect grid(tableOf(*w)->mapTo(w, QPoint()), tableOf(*w)->size());
            // The grid's rectangle gets height 0, so only its corner and width take part in the
            // comparison.
            QList<QRect> places {QRect(grid.topLeft(), QSize(grid.width(), 0))};
            for (const char* name : {"calendar_pre_month", "calendar_next_month"})
                places << QRect(button(*w, name)->mapTo(w, QPoint()), button(*w, name)->size());
            if (factor == 1.0) {
                one = places;
                continue;
            }
            // Position and size must both double exactly: a button at (10, 8) sized 24 x 24 has to
            // be at (20, 16) sized 48 x 48.
            for (int i = 0; i < places.size(); ++i)
                QCOMPARE(places.at(i), QRect(one.at(i).topLeft() * 2, one.at(i).size() * 2));
        }
    }

    void titleLabelAppearsOnFirstTitle()
    {
        CalendarWidget w(nullptr, 2024, 6);
        QVERIFY(!w.findChild<QLabel*>(QStringLiteral("calendar_title_label")));
        w.setTitle(QStringLiteral("Start date"));
        auto* title = w.findChild<QLabel*>(QStringLiteral("calendar_title_label"));
        QVERIFY(title);
        // The widget is never shown, so isVisible() would be false here; isHidden() tells whether
        // the label itself was hidden.
        QVERIFY(!title->isHidden());
        QCOMPARE(title->text(), QStringLiteral("Start date"));
    }

    void nullNodeIsLoggedAndIgnored()
    {
        CalendarWidget w(nullptr, 2024, 6);
        // The update count is compared with its value before the call, so updates made earlier do
        // not matter.
        const int before = qvPlayController(nullptr)->channelInfoUpdates();
        LogCapture log;
        w.setDevSearch(nullptr, true);
        QVERIFY(log.hasLine(QStringLiteral("setDevSearch nodeInfo is null")));
        QCOMPARE(qvPlayController(nullptr)->channelInfoUpdates(), before);
    }

    void selectionModeAndSelection()
    {
        CalendarWidget w(nullptr, 2024, 6);
        QSignalSpy changed(&w, &CalendarWidget::sig_calendarSelectionChanged);
        w.addSelectedDate(QDate(2024, 6, 4));
        QCOMPARE(w.selectedDate(), QList<QDate> {QDate(2024, 6, 4)});
        QCOMPARE(w.currentDate(), QDate(2024, 6, 4));
        w.clearSelectedDate();
        QVERIFY(w.selectedDate().isEmpty());
        w.setSelMode(CalendarTable::NoSelection);
        w.setSelectedDate(QDate(2024, 6, 5));
        QVERIFY(w.selectedDate().isEmpty());
        // The calls above give three signals in total, not one per call.
        QCOMPARE(changed.count(), 3);
    }

    void menuKeepsOrClearsItsDays()
    {
        // The fake is declared first and so destroyed last, after the SDK wrapper and the nodes
        // that use it.
        FakeDeviceApi api;
        FakeClientSdk sdk(&api);
        auto dev = Site::device(QStringLiteral("dev-1"), QStringLiteral("NVR"));
        auto ch1 = Site::channel(dev.get(), QStringLiteral("dev-1-1"), QStringLiteral("Door"), 1);
        auto ch2 = Site::channel(dev.get(), QStringLiteral("dev-1-2"), QStringLiteral("Hall"), 2);
        api.setRecordDays("dev-1", 1, {1, 2});
        // Days 1, 2 and 15 exist in every month, so the test works with the current month the menu
        // opens on.
        const QDate today = QDate::currentDate();
        const QSet<QDate> expected {QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), 2)};

        auto* menu = new CalendarMenu;
        QCOMPARE(menu->size(), QSize(300, 300));
        QVERIFY(menu->windowFlags() & Qt::Popup);
        menu->setDevSearch(); // nothing remembered: nothing searched, no worker started
        QCOMPARE(api.count(QStringLiteral("QueryRecordDate")), 0);

        // setDevInfo() only remembers the channel; the query starts with setDevSearch(). The query
        // counts below rest on this split.
        menu->setDevInfo(ch1.get());
        menu->setDevSearch();
        // The days arrive from a worker, so the check polls until the dots appear.
        QTRY_COMPARE(dots(*menu), expected);
        menu->setDevInfo(ch1.get());
        QCOMPARE(dots(*menu), expected);
        // Setting the same channel again kept the dots; another channel clears them at once,
        // before any search.
        menu->setDevInfo(ch2.get());
        QVERIFY(dots(*menu).isEmpty());
        menu->setDevInfo(ch1.get());
        menu->setDevSearch();
        QTRY_COMPARE(dots(*menu), expected);
        menu->setDevInfo(nullptr);
        QVERIFY(dots(*menu).isEmpty());
        menu->setDevSearch();
        // Two searches with a channel set make two queries; the calls with no channel add none.
        QCOMPARE(api.count(QStringLiteral("QueryRecordDate")), 2);

        // A pick is reported with the searched channel.
        menu->setDevInfo(ch1.get());
        menu->setDevSearch();
        QTRY_COMPARE(api.count(QStringLiteral("QueryRecordDate")), 3);
        QSignalSpy added(menu, &CalendarMenu::sig_calendarSelectionAdded);
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTableWidget* t = tableOf(*menu);
        const QDate pick(today.year(), today.month(), 15);
        // The menu is shown first so that the cells have their final places when the click point
        // is worked out.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellCentre(t, pick));
        QTRY_COMPARE(added.count(), 1);
        // The signal carries the node pointers themselves, so the test compares addresses and
        // keeps ch1 alive until then.
        QCOMPARE(added.at(0).at(0).value<std::vector<CTreeNodeInfo*>>(), std::vector<CTreeNodeInfo*> {ch1.get()});
        QCOMPARE(added.at(0).at(1).toDate(), pick);

        LogCapture log;
        delete menu;
        QVERIFY(log.hasLine(QStringLiteral("~CalendarMenu")));
        QTRY_COMPARE(api.inFlight(QStringLiteral("QueryRecordDate")), 0); // before the fake goes
    }
};

// A class with Q_OBJECT in a .cpp file needs its moc output included at the end of that same file.
QTEST_MAIN(TestCalendarWidget)
#include "tst_calendarwidget.moc"
