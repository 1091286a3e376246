#include "PtzMenu.h"

#include "logic/QvDefines.h"
#include "tests/support/FakeDeviceApi.h"

#include <QSignalSpy>
#include <QtMath>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

const QPointF Centre(115, 123);

QPoint at(qreal degrees, qreal radius)
{
    const qreal r = qDegreesToRadians(degrees);
    return QPointF(Centre.x() + radius * std::cos(r), Centre.y() - radius * std::sin(r)).toPoint();
}

void fill(char (&field)[64], const char* text) { std::strncpy(field, text, sizeof field - 1); }

} // namespace

class TestPtzMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeDeviceApi> m_api;
    std::unique_ptr<FakeClientSdk> m_sdk;
    QV::_CHANNEL_INFO m_channel;
    QV::_VIDEO_WND_INFO m_wnd;

    std::unique_ptr<PtzMenu> shownMenu()
    {
        auto menu = std::make_unique<PtzMenu>();
        menu->setVideoWndInfo(&m_wnd);
        menu->show();
        if (!QTest::qWaitForWindowExposed(menu.get()))
            return nullptr;
        return menu;
    }

    // The direction commands that reached the device, as "dev:channel:direction:press".
    QStringList sent() const
    {
        QStringList out;
        for (const auto& c : m_api->calls(QStringLiteral("PtzControl")))
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(QString::fromStdString(c.devId))
                       .arg(c.cmd.channel)
                       .arg(c.cmd.direction)
                       .arg(c.cmd.isPress);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_api = std::make_unique<FakeDeviceApi>();
        m_sdk = std::make_unique<FakeClientSdk>(m_api.get());
        m_channel = QV::_CHANNEL_INFO();
        fill(m_channel.deviceId, "dome-1");
        m_channel.channelNo = 3;
        m_wnd = QV::_VIDEO_WND_INFO();
        m_wnd.ChannelPtr = &m_channel;
    }
    void cleanup()
    {
        m_sdk.reset();
        m_api.reset();
    }

    void hitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("expected"); // what a press then a release send, "" for nothing

        QTest::newRow("60 px above the centre") << at(90, 60) << "dome-1:3:8:1 dome-1:3:8:0";
        QTest::newRow("exactly 45 degrees is up") << at(45, 60) << "dome-1:3:8:1 dome-1:3:8:0";
        QTest::newRow("just under 45 degrees is right") << at(44, 60) << "dome-1:3:6:1 dome-1:3:6:0";
        QTest::newRow("exactly 315 degrees is right") << at(315.2, 60) << "dome-1:3:6:1 dome-1:3:6:0";
        QTest::newRow("135 degrees is left") << at(135.5, 60) << "dome-1:3:4:1 dome-1:3:4:0";
        QTest::newRow("225 degrees is down") << at(225.5, 60) << "dome-1:3:2:1 dome-1:3:2:0";
        QTest::newRow("inner radius belongs to the ring") << at(270, 32) << "dome-1:3:2:1 dome-1:3:2:0";
        QTest::newRow("outer radius belongs to the ring") << at(180, 90) << "dome-1:3:4:1 dome-1:3:4:0";
        QTest::newRow("the centre") << at(0, 20) << "";
        QTest::newRow("outside the ring") << at(0, 95) << "";
        QTest::newRow("a corner of the card") << QPoint(3, 220) << "";
    }
    void hitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(QString, expected);
        auto menu = shownMenu();
        QVERIFY(menu);
        QTest::mousePress(menu.get(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(menu.get(), Qt::LeftButton, {}, point);
        QCOMPARE(sent().join(QLatin1Char(' ')), expected);
        for (const auto& c : m_api->calls(QStringLiteral("PtzControl"))) {
            QCOMPARE(c.cmd.command, 0);
            QCOMPARE(c.cmd.speed, 0);
            QCOMPARE(c.cmd.isAdd, 0);
        }
    }

    void releaseAnywhereStopsThePressedDirection()
    {
        auto menu = shownMenu();
        QVERIFY(menu);
        QTest::mousePress(menu.get(), Qt::LeftButton, {}, at(90, 60));
        QTest::mouseMove(menu.get(), at(0, 60)); // over "right": the held segment stays lit
        QTest::mouseRelease(menu.get(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(sent(), QStringList({"dome-1:3:8:1", "dome-1:3:8:0"}));
    }

    void closeCross()
    {
        auto menu = shownMenu();
        QVERIFY(menu);
        QSignalSpy closed(menu.get(), &PtzMenu::closed);
        QTest::mousePress(menu.get(), Qt::LeftButton, {}, QPoint(210, 20));
        QCOMPARE(closed.count(), 1);
        QVERIFY(!menu->isVisible());
        QVERIFY(sent().isEmpty());
    }

    void noChannelSendsNothing()
    {
        auto menu = shownMenu();
        QVERIFY(menu);
        menu->setVideoWndInfo(nullptr);
        QTest::mousePress(menu.get(), Qt::LeftButton, {}, at(90, 60));
        QTest::mouseRelease(menu.get(), Qt::LeftButton, {}, at(90, 60));
        QV::_VIDEO_WND_INFO empty;
        menu->setVideoWndInfo(&empty);
        menu->directBtnOperated(8, true);
        QVERIFY(sent().isEmpty());
    }

    // Every way the popup can go while a segment is held stops the camera once, at the camera
    // that got the start, even after the client's channel record changed.
    void heldSegmentStopsOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close cross") << "cross";
        QTest::newRow("close()") << "close";
        QTest::newRow("hide()") << "hide";
        QTest::newRow("destroyed") << "delete";
        QTest::newRow("application deactivated") << "deactivate";
    }
    void heldSegmentStopsOnce()
    {
        QFETCH(QString, how);
        auto menu = shownMenu();
        QVERIFY(menu);
        QTest::mousePress(menu.get(), Qt::LeftButton, {}, at(180, 60));
        fill(m_channel.deviceId, "other-device");
        m_channel.channelNo = 9;
        if (how == QLatin1String("cross")) {
            QTest::mousePress(menu.get(), Qt::LeftButton, {}, QPoint(210, 20));
        } else if (how == QLatin1String("close")) {
            menu->close();
        } else if (how == QLatin1String("hide")) {
            menu->hide();
        } else if (how == QLatin1String("delete")) {
            menu.reset();
        } else {
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        }
        // The stop goes out at once, before any release: a hidden popup may never see one.
        QCOMPARE(sent(), QStringList({"dome-1:3:4:1", "dome-1:3:4:0"}));
        if (menu)
            QTest::mouseRelease(menu.get(), Qt::LeftButton, {}, at(180, 60)); // late release: nothing more
        QCOMPARE(sent(), QStringList({"dome-1:3:4:1", "dome-1:3:4:0"}));
    }

    void secondPressStopsTheFirst()
    {
        auto menu = shownMenu();
        QVERIFY(menu);
        menu->directBtnOperated(8, true);
        menu->directBtnOperated(6, true);
        menu->directBtnOperated(6, false);
        QCOMPARE(sent(), QStringList({"dome-1:3:8:1", "dome-1:3:8:0", "dome-1:3:6:1", "dome-1:3:6:0"}));
    }

    void deviceIdFillingItsField()
    {
        std::memset(m_channel.deviceId, 'x', sizeof m_channel.deviceId); // no terminating zero
        auto menu = shownMenu();
        QVERIFY(menu);
        menu->directBtnOperated(2, true);
        menu->directBtnOperated(2, false);
        const auto calls = m_api->calls(QStringLiteral("PtzControl"));
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.first().devId, std::string(64, 'x'));
    }
};

QTEST_MAIN(TestPtzMenu)
#include "tst_ptzmenu.moc"
