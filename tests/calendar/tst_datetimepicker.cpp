// The date-time line edit, its popup and the time picker.
#include "tests/support/LogCapture.h"
#include "tests/support/SiteBuilder.h"

#include "CalendarWidget.h"
#include "DateTimePickerLineEdit.h"
#include "timeline/Slideselector.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {
// The format ends in a space so that a time can be appended directly.
QString todayText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd ")); }

// Clicks the edit's calendar button and returns the popup, which is found as a child of the edit.
// The first click creates it and later clicks show the same one.
DateTimeSelectWidget* openPopup(DateTimePickerLineEdit& edit)
{
    QTest::mouseClick(edit.findChild<QPushButton*>(QStringLiteral("date_time_calendar_btn")), Qt::LeftButton);
    return edit.findChild<DateTimeSelectWidget*>();
}

// Presses the cell with the given text in the column of that object name. QVERIFY and QFAIL return
// from this helper only: the test is marked failed, but its caller runs on.
void pressCell(DateTimeSelectWidget* popup, const char* column, const QString& text)
{
    auto* area = popup->findChild<QScrollArea*>(QString::fromLatin1(column));
    QVERIFY(area);
    for (TtimeScreenWidget* cell : area->findChildren<TtimeScreenWidget*>()) {
        if (cell->text() == text) {
            // The click goes to the label inside the cell, as a real press would, so the cell has
            // to react to presses on its child.
            QTest::mouseClick(cell->findChild<QLabel*>(), Qt::LeftButton);
            return;
        }
    }
    QFAIL("no such cell");
}

QString header(DateTimeSelectWidget* popup) { return popup->findChild<QLabel*>(QStringLiteral("time_header"))->text(); }
} // namespace

class TestDateTimePicker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Site::reset(); }

    void newEditShowsTodayAtMidnight()
    {
        DateTimePickerLineEdit edit(nullptr, true);
        QCOMPARE(edit.text(), todayText() + QStringLiteral("00:00:00"));
        QVERIFY(edit.isReadOnly());
        QCOMPARE(edit.height(), 32);
        QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!edit.findChild<DateTimeSelectWidget*>()); // made on the first click
        DateTimePickerLineEdit dark(nullptr, false);
        // The constructor's flag picks the background: true gives a transparent one, false the
        // translucent black.
        QVERIFY(dark.styleSheet().contains(QStringLiteral("rgba(0,0,0,0.2)")));
        QVERIFY(edit.styleSheet().contains(QStringLiteral("background: transparent")));
    }

    void okWithoutChangesReportsTodayAtMidnight()
    {
        DateTimePickerLineEdit edit(nullptr, true);
        edit.show();
        QSignalSpy picked(&edit, &DateTimePickerLineEdit::sig_SetDateTime);
        DateTimeSelectWidget* popup = openPopup(edit);
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->size(), QSize(452, 340));
        QCOMPARE(header(popup), QStringLiteral("00:00:00"));
        auto* calendar = popup->findChild<CalendarWidget*>();
        QCOMPARE(calendar->month(), QDate::currentDate().month());
        LogCapture log;
        popup->findChild<QPushButton*>(QStringLiteral("date_time_ok"))->click();
        QCOMPARE(picked.count(), 1);
        // Without setRow() the reported row is 0.
        QCOMPARE(picked.at(0), (QList<QVariant> {0, todayText() + QStringLiteral("00:00:00")}));
        // The colon after "time" is the full-width character; an ASCII colon would not match the
        // logged line.
        QVERIFY(log.hasLine(QStringLiteral("time： ") + todayText() + QStringLiteral("00:00:00")));
        QVERIFY(!popup->isVisible());
    }

    void pickedTimeAndDayWithTheRow()
    {
        DateTimePickerLineEdit edit(nullptr, false);
        // The row is handed back unchanged as the signal's first argument, so a receiver can tell
        // which edit was used.
        edit.setRow(3);
        edit.show();
        QSignalSpy picked(&edit, &DateTimePickerLineEdit::sig_SetDateTime);
        DateTimeSelectWidget* popup = openPopup(edit);
        pressCell(popup, "hour_column", QStringLiteral("07"));
        pressCell(popup, "minute_column", QStringLiteral("30"));
        QCOMPARE(header(popup), QStringLiteral("07:30:00"));
        // Going to 59 and back to 00 shows that the last press in a column wins and leaves hour
        // and minute alone.
        pressCell(popup, "second_column", QStringLiteral("59"));
        pressCell(popup, "second_column", QStringLiteral("00"));
        QCOMPARE(header(popup), QStringLiteral("07:30:00"));
        const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        // The day is set through the calendar's own method; OK then joins the calendar's date with
        // the time in the header.
        popup->findChild<CalendarWidget*>()->addSelectedDate(first);
        popup->findChild<QPushButton*>(QStringLiteral("date_time_ok"))->click();
        const QString value = first.toString(QStringLiteral("yyyy-MM-dd ")) + QStringLiteral("07:30:00");
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0), (QList<QVariant> {3, value}));
        QCOMPARE(edit.text(), value);
    }

    void reopenedPopupKeepsItsValues()
    {
        DateTimePickerLineEdit edit(nullptr, true);
        edit.show();
        DateTimeSelectWidget* popup = openPopup(edit);
        pressCell(popup, "hour_column", QStringLiteral("21"));
        // Closing without OK leaves the edit's text alone, while the popup keeps the hour 21 for
        // its next opening.
        popup->close(); // as an outside click does
        QCOMPARE(edit.text(), todayText() + QStringLiteral("00:00:00"));
        QCOMPARE(openPopup(edit), popup);
        QVERIFY(popup->isVisible());
        QCOMPARE(header(popup), QStringLiteral("21:00:00"));
        popup->close();
    }

    void popupPlacement_data()
    {
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("pos");
        // The popup is 340 high. It opens downwards while y + 340 stays within the screen's
        // height: 740 + 340 = 1080 still fits, 741 + 340 = 1081 does not, so it moves up to 741 -
        // 340 = 401.
        const QRect hd(0, 0, 1920, 1080);
        QTest::newRow("room below") << QPoint(100, 700) << hd << QPoint(100, 700);
        QTest::newRow("just fits") << QPoint(100, 740) << hd << QPoint(100, 740);
        QTest::newRow("one pixel short flips up") << QPoint(100, 741) << hd << QPoint(100, 401);
        // Only the height is checked: 1900 + 452 runs past 1920, yet x stays as it is.
        QTest::newRow("right edge is not adjusted") << QPoint(1900, 900) << hd << QPoint(1900, 560);
        // The position is compared with the one rectangle passed in, so 1500 on a lower screen
        // counts as lacking room and becomes 1160.
        QTest::newRow("second screen below the primary") << QPoint(300, 1500) << hd << QPoint(300, 1160);
        // The flipped position is not clamped: 300 - 340 gives -40.
        QTest::newRow("small primary") << QPoint(10, 300) << QRect(0, 0, 800, 600) << QPoint(10, -40);
    }
    void popupPlacement()
    {
        QFETCH(QPoint, centre);
        QFETCH(QRect, screen);
        QFETCH(QPoint, pos);
        QCOMPARE(dateTimePopupPos(centre, QSize(452, 340), screen), pos);
    }

    void popupOpensAtTheButtonCentre_data()
    {
        QTest::addColumn<int>("fromBottom");
        QTest::addColumn<bool>("upwards");
        QTest::newRow("near the top") << 560 << false;
        QTest::newRow("near the bottom") << 60 << true;
    }
    void popupOpensAtTheButtonCentre()
    {
        QFETCH(int, fromBottom);
        QFETCH(bool, upwards);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        DateTimePickerLineEdit edit(nullptr, true);
        edit.resize(200, 32);
        // The popup needs 340 pixels below the button's centre: an edit 560 above the screen's
        // bottom leaves enough, one at 60 does not.
        edit.move(20, screen.bottom() - fromBottom);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        auto* btn = edit.findChild<QPushButton*>(QStringLiteral("date_time_calendar_btn"));
        // The expected corner is the button's centre in global coordinates, taken once the edit
        // has its place on the screen.
        QPoint expected = btn->mapToGlobal(QPoint(btn->width() / 2, btn->height() / 2));
        DateTimeSelectWidget* popup = openPopup(edit);
        if (upwards)
            expected.ry() -= popup->height();
        // The offscreen platform adds its 2 px window frame to the position it was given.
        QVERIFY2((popup->pos() - expected).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("at %1,%2").arg(popup->pos().x()).arg(popup->pos().y())));
        popup->close();
    }

    void rangeIsShownWithoutSignal()
    {
        DateTimePickerLineEdit edit(nullptr, true);
        QSignalSpy picked(&edit, &DateTimePickerLineEdit::sig_SetDateTime);
        // A range set from outside changes only the text; the signal is kept for picks confirmed
        // in the popup. Single digits are padded, so 8:05:09 shows as 08:05:09.
        edit.onDateTimeChange(QDateTime(QDate(2024, 3, 1), QTime(8, 5, 9)),
                              QDateTime(QDate(2024, 3, 2), QTime(23, 59, 59)));
        QCOMPARE(edit.text(), QStringLiteral("2024-03-01 08:05:09 - 2024-03-02 23:59:59"));
        QCOMPARE(picked.count(), 0);
    }

    void hourColumnScrollIsLogged()
    {
        DateTimeSelectWidget popup;
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        LogCapture log;
        auto* area = popup.findChild<QScrollArea*>(QStringLiteral("hour_column"));
        // Each value has exactly one cell, 24 hours and 60 minutes, with no repeats for wrapping
        // round.
        QCOMPARE(area->findChildren<TtimeScreenWidget*>().size(), 24);
        QCOMPARE(
            popup.findChild<QScrollArea*>(QStringLiteral("minute_column"))->findChildren<TtimeScreenWidget*>().size(),
            60);
        // A scroll bar clamps its value to its maximum, so 20 is only reached and logged if the
        // column can scroll further than that.
        QVERIFY(area->verticalScrollBar()->maximum() > 20);
        area->verticalScrollBar()->setValue(20);
        QVERIFY(log.hasLine(QStringLiteral("value: 20")));
    }

    void popupGoesWithTheEdit()
    {
        auto* edit = new DateTimePickerLineEdit(nullptr, true);
        edit->show();
        // A QPointer turns null when its object is destroyed, which makes the last check possible
        // without touching a dead popup.
        QPointer<DateTimeSelectWidget> popup = openPopup(*edit);
        QVERIFY(popup);
        delete edit;
        // Objects released with deleteLater() go only when their posted event is handled; sending
        // those events here covers a deferred deletion as well as a direct one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!popup);
    }
};

QTEST_MAIN(TestDateTimePicker)
#include "tst_datetimepicker.moc"
