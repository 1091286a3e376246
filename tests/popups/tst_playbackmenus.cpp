// Speed and record-type menus of a playback window: checks from the window record, the
// signals, the All row, and what the user sees when a menu opens.
#include "CustomMenuWidget.h"
#include "PlaybackMenus.h"
#include "tests/support/LogCapture.h"

#include "logic/QvDefines.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Feeds window records to the speed and record-type menus, triggers their rows, and compares the
// emitted signals with the checked and visible rows. Rows are found by object name and receive a
// press directly, so most checks need no open menu. Record kinds are bits of a mask: the channel's
// supported mask decides which rows appear, and the window's current mask decides which is
// checked. The menus differ in one point: applying a window record makes the speed menu emit,
// while the record menu stays silent until a row is triggered.
void click(AdvancedMenuItem* item)
{
    const QPoint local = item->rect().center();
    // The press alone triggers a row; no release is sent.
    QMouseEvent ev(QEvent::MouseButtonPress, QPointF(local), QPointF(item->mapToGlobal(local)), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(item, &ev);
}

// findChild() searches nested children too, so it does not matter how deep in the menu the row
// sits.
AdvancedMenuItem* row(QWidget* menu, const char* name)
{
    auto* item = menu->findChild<AdvancedMenuItem*>(QLatin1String(name));
    Q_ASSERT(item);
    return item;
}

// The order fixes the digits of rowsWhere(): "0010000" means the motion row alone.
const char* const kRecordRows[]
    = {"allRecord", "scheduledRecord", "motionRecord", "personRecord", "vehicleRecord", "petRecord", "cryingRecord"};

// One letter per row in kRecordRows order: the rows whose flag is set.
QString rowsWhere(PlayBackEventFilterMenu& menu, bool (*flag)(const AdvancedMenuItem*))
{
    QString out;
    for (const char* name : kRecordRows)
        out += flag(row(&menu, name)) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// Asks for isHidden() because isVisible() is also false for a row whose menu is not open, which is
// the case in these tests.
bool shown(const AdvancedMenuItem* item) { return !item->isHidden(); }
bool checked(const AdvancedMenuItem* item) { return item->isChecked(); }

} // namespace

class TestPlaybackMenus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows stand for 3 (half), 4 (normal) and 5 (double). Without a record the speed column is
    // not used and 4 is expected.
    void speedFromWindowRecord_data()
    {
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<QString>("checkedRow");
        QTest::newRow("no record is 1x") << false << 0 << 4 << "speed1x";
        QTest::newRow("double") << true << 5 << 5 << "speed2x";
        QTest::newRow("half") << true << 3 << 3 << "speedHalf";
        // An unknown speed is passed on; the check stays on the row set before (2x).
        QTest::newRow("unknown passes through") << true << 7 << 7 << "speed2x";
    }
    void speedFromWindowRecord()
    {
        QFETCH(bool, hasRecord);
        QFETCH(int, speed);
        QFETCH(int, emitted);
        QFETCH(QString, checkedRow);
        SpeedMenu menu;
        // Set before the spy exists, so this is not counted. Starting at 2x shows that the other
        // known speeds move the check, and that an unknown one leaves it.
        menu.setSpeedType(5);
        QSignalSpy spy(&menu, &SpeedMenu::sig_setSpeedType);
        QV::_VIDEO_WND_INFO info;
        info.speedType = speed;
        menu.setVidoWndInfo(hasRecord ? &info : nullptr);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), emitted);
        // False marks a speed taken from the record; speedClicks() expects true for a triggered
        // row.
        QCOMPARE(spy.at(0).at(1).toBool(), false);
        for (const char* name : {"speed2x", "speed1x", "speedHalf"})
            QCOMPARE(row(&menu, name)->isChecked(), checkedRow == QLatin1String(name));
    }

    void speedClicks()
    {
        SpeedMenu menu;
        QSignalSpy spy(&menu, &SpeedMenu::sig_setSpeedType);
        click(row(&menu, "speedHalf"));
        click(row(&menu, "speed2x"));
        click(row(&menu, "speed1x"));
        menu.onTriggered(nullptr); // not one of the rows: normal speed
        QCOMPARE(spy.count(), 4);
        const QList<int> types {spy.at(0).at(0).toInt(), spy.at(1).at(0).toInt(), spy.at(2).at(0).toInt(),
                                spy.at(3).at(0).toInt()};
        // In order: half, double, normal, and normal again for the null item.
        QCOMPARE(types, (QList<int> {3, 5, 4, 4}));
        for (const auto& args : spy)
            QVERIFY(args.at(1).toBool());
        // The clicked row alone is checked; a bad speed leaves it.
        menu.setSpeedType(9);
        QVERIFY(row(&menu, "speed1x")->isChecked());
        QVERIFY(!row(&menu, "speed2x")->isChecked());
    }

    // The holder never shows as an empty window: the user sees the popup rows at the point.
    void showAtShowsOnlyThePopup()
    {
        SpeedMenu speed;
        PlayBackEventFilterMenu records;
        QV::_CHANNEL_INFO channel;
        // Gives the record menu kinds that have rows, so its popup has something to show.
        channel.supportedRecordingTypes = 0x3;
        QV::_VIDEO_WND_INFO info;
        info.ChannelPtr = &channel;
        records.setVidoWndInfo(&info);
        for (QWidget* menu : {static_cast<QWidget*>(&speed), static_cast<QWidget*>(&records)}) {
            auto* popup = menu->findChild<CustomMenuWidget*>();
            QVERIFY(popup);
            if (menu == &speed)
                speed.showAt(QPoint(40, 40));
            else
                records.showAt(QPoint(40, 40));
            QVERIFY(popup->isVisible());
            // The popup can be visible while the menu that owns it is not, because it is a window
            // of its own.
            QVERIFY(!menu->isVisible());
            QCOMPARE(popup->pos(), QPoint(40, 40));
            QVERIFY(popup->height() >= 40);
            // Closed before the next round, so the two popups are not open together.
            popup->close();
        }
    }

    // All is checked when the current mask equals the supported one, and a single row when the
    // mask is exactly its bit. With 0xB supported, 0x3 is neither the whole nor one bit, so
    // nothing is checked. The bits seen here are 0x1 motion, 0x10 vehicle, 0x200 pet and 0x400
    // crying.
    void recordRows_data()
    {
        QTest::addColumn<int>("supported");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("visible"); // All, Scheduled, Motion, Person, Vehicle, Pet, Crying
        QTest::addColumn<QString>("checked");
        QTest::newRow("motion and vehicle, all chosen") << 0x11 << 0x11 << "1010100"
                                                        << "1000000";
        QTest::newRow("motion chosen") << 0x11 << 0x1 << "1010100"
                                       << "0010000";
        QTest::newRow("two bits of 0xB check nothing") << 0xB << 0x3 << "1111000"
                                                       << "0000000";
        QTest::newRow("pet and crying") << 0x600 << 0x400 << "1000011"
                                        << "0000001";
        // 0x20 has no row of its own, yet it is enough to make All appear.
        QTest::newRow("only an unlisted kind") << 0x20 << 0x20 << "1000000"
                                               << "1000000";
        // Zero equals zero, so All counts as checked even though it is hidden.
        QTest::newRow("nothing supported") << 0 << 0 << "0000000"
                                           << "1000000";
        // The top bit makes the int negative, which hides All. Bit 0 still shows motion, and as
        // the masks differ, motion is the row checked.
        QTest::newRow("negative hides All") << int(0x80000001u) << 0x1 << "0010000"
                                            << "0010000";
    }
    void recordRows()
    {
        QFETCH(int, supported);
        QFETCH(int, current);
        QFETCH(QString, visible);
        QFETCH(QString, checked);
        PlayBackEventFilterMenu menu;
        QSignalSpy spy(&menu, &PlayBackEventFilterMenu::sig_switchRecordType);
        QV::_CHANNEL_INFO channel;
        channel.supportedRecordingTypes = supported;
        QV::_VIDEO_WND_INFO info;
        info.ChannelPtr = &channel;
        info.recordType = current;
        menu.setVidoWndInfo(&info);
        QCOMPARE(rowsWhere(menu, shown), visible);
        // The local variable from QFETCH hides the helper of the same name, so the scope operator
        // is needed to reach the function.
        QCOMPARE(rowsWhere(menu, ::checked), checked);
        QCOMPARE(menu.currentRecordType(), current);
        QCOMPARE(spy.count(), 0);
    }

    void recordClicks()
    {
        PlayBackEventFilterMenu menu;
        QSignalSpy spy(&menu, &PlayBackEventFilterMenu::sig_switchRecordType);
        QV::_CHANNEL_INFO channel;
        channel.supportedRecordingTypes = 0x11;
        QV::_VIDEO_WND_INFO info;
        info.ChannelPtr = &channel;
        info.recordType = 0x11;
        menu.setVidoWndInfo(&info);

        click(row(&menu, "motionRecord"));
        // The click replaces the mask of 0x11 by the row's own bit; All later brings back the
        // channel's full 0x11.
        QCOMPARE(menu.currentRecordType(), 0x1);
        QCOMPARE(rowsWhere(menu, checked), QStringLiteral("0010000"));
        click(row(&menu, "allRecord"));
        // By now All has been clicked, so the current mask sent again is 0x11.
        menu.onTriggered(nullptr); // a stranger re-emits the current mask
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).toInt(), 0x1);
        QCOMPARE(spy.at(1).at(0).toInt(), 0x11);
        QCOMPARE(spy.at(2).at(0).toInt(), 0x11);
        QCOMPARE(rowsWhere(menu, checked), QStringLiteral("1000000"));
    }

    void recordWithoutChannel()
    {
        PlayBackEventFilterMenu menu;
        QV::_CHANNEL_INFO channel;
        channel.supportedRecordingTypes = 0x3;
        QV::_VIDEO_WND_INFO info;
        info.ChannelPtr = &channel;
        info.recordType = 0x2;
        // A usable record first, so that the hidden rows and the zero mask below are shown to be a
        // reset and not just the initial state.
        menu.setVidoWndInfo(&info);
        LogCapture log;
        info.ChannelPtr = nullptr;
        menu.setVidoWndInfo(&info);
        QVERIFY(log.contains(QStringLiteral("PlayBackEventFilterMenu: no wndInfo or no ChannelPtr")));
        QCOMPARE(rowsWhere(menu, shown), QStringLiteral("0000000"));
        QCOMPARE(menu.currentRecordType(), 0);
        menu.setVidoWndInfo(nullptr);
        // One message for the record without a channel and one for the null record.
        QCOMPARE(log.count(QStringLiteral("no wndInfo or no ChannelPtr")), 2);
    }

    void unlistedKindsAreLogged()
    {
        PlayBackEventFilterMenu menu;
        QV::_CHANNEL_INFO channel;
        qstrcpy(channel.channelText, "Gate");
        // Two kinds without a row, plus motion, which has one. A kind whose bit is not set must
        // not be named in the log.
        channel.supportedRecordingTypes = 0x20 | 0x8000 | 0x1;
        QV::_VIDEO_WND_INFO info;
        info.ChannelPtr = &channel;
        // Starts capturing before the record is applied, since that call writes the messages.
        LogCapture log;
        menu.setVidoWndInfo(&info);
        QVERIFY(log.contains(QStringLiteral("ZT_RECORD_FILE_AREA_INVASION")));
        QVERIFY(log.contains(QStringLiteral("ZT_RECORD_FILE_LOW_POWER_RECORDING")));
        QVERIFY(!log.contains(QStringLiteral("ZT_RECORD_FILE_CROSSING_DETECTION")));
        QVERIFY(log.contains(QStringLiteral("\"Gate\"")));
    }
};

QTEST_MAIN(TestPlaybackMenus)
#include "tst_playbackmenus.moc"
