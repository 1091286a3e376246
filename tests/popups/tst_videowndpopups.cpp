// Stream menu, volume popup (against a fake system volume) and quick-replay strip.
#include "VideoWndPopups.h"
#include "controls/CustomSliderStyle.h"
#include "controls/SystemVolume.h"
#include "tests/support/LayoutFaults.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QtTest>
#include <climits>

namespace {

// Stands in for the device volume: a write is logged and also becomes the level that later reads
// return, so a test can tell a mere refresh from a real change.
class FakeVolume : public QvSystemVolume::Backend {
public:
    bool readLevel(float& out) override
    {
        ++reads;
        // Fails before touching out, so the caller's variable keeps whatever it held.
        if (!readable)
            return false;
        out = level;
        return true;
    }
    bool writeLevel(float value) override
    {
        writes.append(value);
        level = value;
        return true;
    }
    float level = 0.5f;
    bool readable = true;
    int reads = 0;
    QList<float> writes;
};

QSlider* sliderOf(QWidget* w) { return w->findChild<QSlider*>(); }

// Sends a lone release with no press before it. x is in the widget's own coordinates and may lie
// outside it, as the -20 and 250 rows need. Delivery is synchronous, so signals can be checked
// right after the call.
void releaseAt(QWidget* w, int x)
{
    const QPointF local(x, w->height() / 2);
    // A release names the left button as its cause but no longer counts it among the buttons held
    // down.
    QMouseEvent ev(QEvent::MouseButtonRelease, local, QPointF(w->mapToGlobal(local.toPoint())), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

} // namespace

class TestVideoWndPopups : public QObject {
    Q_OBJECT

    FakeVolume m_volume;

private Q_SLOTS:
    void init()
    {
        // QtTest calls init before every test and every data row, so each starts at level 0.5,
        // readable, with an empty write log. The popups must be built after this, as VolumeMenu
        // already reads the level while it is constructed.
        m_volume = FakeVolume();
        QvSystemVolume::install(&m_volume);
    }
    void cleanup() { QvSystemVolume::install(nullptr); }

    void bitStreamChecks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("uhd");
        QTest::addColumn<bool>("hd");
        QTest::newRow("uhd") << 0 << true << false;
        QTest::newRow("hd") << 1 << false << true;
        QTest::newRow("unknown unchecks both") << 2 << false << false;
    }
    void bitStreamChecks()
    {
        QFETCH(int, type);
        QFETCH(bool, uhd);
        QFETCH(bool, hd);
        BitStreamMenu menu;
        // Type 0 starts from 1 and type 1 from 0. Type 2 is bounded to 1 and so starts from 0,
        // which leaves a check that the unknown type has to clear.
        menu.setBitStreamType(1 - qBound(0, type, 1)); // start from the other check
        menu.setBitStreamType(type);
        const QList<QAction*> actions = menu.actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("UHD"));
        QCOMPARE(actions.at(0)->isChecked(), uhd);
        QCOMPARE(actions.at(1)->isChecked(), hd);
    }

    void bitStreamTriggers()
    {
        BitStreamMenu menu;
        QSignalSpy spy(&menu, &BitStreamMenu::sig_setBitStreamType);
        const QList<QAction*> actions = menu.actions();
        actions.at(0)->trigger();
        QVERIFY(actions.at(0)->isChecked() && !actions.at(1)->isChecked());
        actions.at(1)->trigger();
        QVERIFY(!actions.at(0)->isChecked() && actions.at(1)->isChecked());
        QAction stranger;
        // Called directly because the action is not in the menu. It clears both checks but still
        // reports, with the same 1 that HD sends.
        menu.onTriggered(&stranger);
        QVERIFY(!actions.at(0)->isChecked() && !actions.at(1)->isChecked());
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QCOMPARE(spy.at(1).at(0).toInt(), 1);
        QCOMPARE(spy.at(2).at(0).toInt(), 1);
    }

    void volumeReadsWithoutWriting_data()
    {
        QTest::addColumn<float>("level");
        QTest::addColumn<int>("shown");
        // The percentage is cut, not rounded: 45.6 shows as 45.
        QTest::newRow("0.456 shows 45") << 0.456f << 45;
        // 0.29f is stored slightly below 0.29, so cutting the exact product 28.999999 would give
        // 28. The popup has to absorb that error and still cut 45.6 down; 0.57f is the same case.
        QTest::newRow("0.29 stays 29") << 0.29f << 29;
        QTest::newRow("0.57 stays 57") << 0.57f << 57;
        QTest::newRow("full") << 1.0f << 100;
        QTest::newRow("silent") << 0.0f << 0;
    }
    void volumeReadsWithoutWriting()
    {
        QFETCH(float, level);
        QFETCH(int, shown);
        // Starting at 80, a value in none of the rows, proves that the constructor reads the level
        // and that the later refresh really moves the display.
        m_volume.level = 0.8f;
        VolumeMenu menu;
        QCOMPARE(menu.volume(), 80);
        m_volume.level = level;
        // Refreshing again and again must not creep the volume down.
        for (int i = 0; i < 3; ++i)
            menu.updateVolume();
        QCOMPARE(menu.volume(), shown);
        // A refresh moves the slider too, but that must not count as a user change: writing 45
        // back would turn a level of 0.456 into 0.45.
        QVERIFY(m_volume.writes.isEmpty());
        QCOMPARE(m_volume.level, level);
    }

    void volumeMuteReports()
    {
        m_volume.level = 0.3f;
        VolumeMenu menu;
        QSignalSpy spy(&menu, &VolumeMenu::muteStateChanged);
        QSlider* slider = sliderOf(&menu);
        // Setting the slider directly takes the path of a user's drag, which writes each value to
        // the device. Only crossing zero is reported: 30 to 0 mutes, 0 to 10 unmutes, 20 and 60
        // add nothing.
        slider->setValue(0);
        slider->setValue(10);
        slider->setValue(20);
        slider->setValue(60);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QCOMPARE(m_volume.writes, (QList<float> {0.0f, 0.1f, 0.2f, 0.6f}));

        // A refresh that finds the device silent, then audible, reports both.
        spy.clear();
        m_volume.level = 0.0f;
        menu.updateVolume();
        m_volume.level = 0.4f;
        menu.updateVolume();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        // Still the four writes from the slider; neither refresh added one.
        QCOMPARE(m_volume.writes.size(), 4);
    }

    void volumeFailedReadChangesNothing()
    {
        m_volume.readable = false;
        VolumeMenu menu;
        QSignalSpy spy(&menu, &VolumeMenu::muteStateChanged);
        // With no good read yet the popup shows 0 and counts as muted, which is why the first good
        // read reports an unmute.
        QCOMPARE(menu.volume(), 0);
        m_volume.readable = true;
        m_volume.level = 0.7f;
        menu.updateVolume();
        QCOMPARE(menu.volume(), 70);
        m_volume.readable = false;
        menu.updateVolume();
        // A failed read keeps the last good value; falling back to 0 would also send a false mute
        // report.
        QCOMPARE(menu.volume(), 70);
        QCOMPARE(spy.count(), 1); // only the unmute of the first good read
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QVERIFY(m_volume.writes.isEmpty());
    }

    void sliderGeometry_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<QPointF>("centre");
        // A 20 x 110 slider: groove x 7, from y 12, 86 high.
        QTest::newRow("bottom") << 0 << 100 << 0 << QPointF(10, 98);
        QTest::newRow("top") << 0 << 100 << 100 << QPointF(10, 12);
        // Half of the 86 high groove below its top: 12 + 43 = 55. Values grow upwards, so 0 sits
        // at 12 + 86 = 98.
        QTest::newRow("middle") << 0 << 100 << 50 << QPointF(10, 55);
        // Maximum minus minimum is 0 here, so the position cannot come from dividing by the range.
        QTest::newRow("empty range sits at the bottom") << 5 << 5 << 5 << QPointF(10, 98);
    }
    void sliderGeometry()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(QPointF, centre);
        QStyleOptionSlider option;
        option.rect = QRect(0, 0, 20, 110);
        option.minimum = minimum;
        option.maximum = maximum;
        option.sliderValue = value;
        const CustomSliderStyle::Geometry g = CustomSliderStyle::geometry(option);
        QCOMPARE(g.groove, QRect(7, 12, 6, 86));
        QCOMPARE(g.handle.center(), centre);
        QCOMPARE(g.handle.size(), QSizeF(16, 16));
        CustomSliderStyle style;
        // The style must hand Qt the same handle that geometry() computes, rounded to whole
        // pixels, or hit testing and painting would disagree.
        QCOMPARE(style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle), g.handle.toRect());
    }

    void quickReplayReports()
    {
        QuickReplayPosMenu menu;
        QSlider* slider = sliderOf(&menu);
        // A jump of more than 5 is dropped, and so is every report until one comes back near.
        const QList<QPair<int, int>> steps {{3, 3},
                                            {7, 7},
                                            {12, 12},
                                            {20, 12},
                                            {19, 12},
                                            {15, 15},
                                            {17, 17},
                                            {25, 17},
                                            {21, 21},
                                            // The ends of int are far jumps too.
                                            {INT_MIN, 21},
                                            {INT_MAX, 21}};
        // The steps share one menu, and each report is measured against the last one taken. After
        // 12, 20 is 8 away and dropped; 19 is dropped too, though close to 20, because it is 7
        // from 12; 15 is 3 away and taken.
        for (const auto& [report, shown] : steps) {
            menu.UpdatePos(report);
            QCOMPARE(slider->value(), shown);
        }
        slider->setSliderDown(true);
        // 22 is only 1 away from 21, so nothing but the held handle can keep it out.
        menu.UpdatePos(22); // the user holds the handle
        QCOMPARE(slider->value(), 21);
    }

    void quickReplaySeek_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("pos");
        // The strip maps 200 px to 300 positions: 100 * 300 / 200 = 150. By the same rule 250
        // would give 375 and -20 would give -30, so both are held to the range.
        QTest::newRow("half way") << 100 << 150;
        QTest::newRow("past the end holds at the end") << 250 << 300;
        QTest::newRow("before the start holds at the start") << -20 << 0;
    }
    void quickReplaySeek()
    {
        QFETCH(int, x);
        QFETCH(int, pos);
        QuickReplayPosMenu menu;
        QSlider* slider = sliderOf(&menu);
        QSignalSpy seek(&menu, &QuickReplayPosMenu::sig_seekQuickReplay);
        releaseAt(slider, x);
        QCOMPARE(seek.count(), 1);
        QCOMPARE(seek.at(0).at(0).toInt(), pos);
        QCOMPARE(slider->value(), pos);
        // The seek is the new reference for play reports.
        menu.UpdatePos(pos == 300 ? 296 : pos + 4);
        // Measured from the old position 0, reports of 154 or 296 would be dropped as far jumps.
        // The end row steps back to 296 because 304 lies beyond the range.
        QCOMPARE(slider->value(), pos == 300 ? 296 : pos + 4);
    }

    // At factor 2 the bar is the one of factor 1 at twice the size, nothing in it sticks out,
    // and the slider's painted track (its sheet's pages) spans the doubled slider.
    void quickReplayScales()
    {
        // The scale factor is global, and a failing check returns early, so a guard restores it
        // for the tests that follow.
        const auto restore = qScopeGuard([] { QvLogic::setScaleFactor(1.0); });
        QRect slider1;
        int track1 = 0;
        for (const double factor : {1.0, 2.0}) {
            QvLogic::setScaleFactor(factor);
            QuickReplayPosMenu menu;
            menu.show();
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            const QStringList faults = LayoutFaults::of(&menu);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            QSlider* slider = sliderOf(&menu);
            // Half way, both page colours appear in the sampled row, one on each side of the
            // handle.
            slider->setValue(slider->maximum() / 2);
            const QImage image = slider->grab().toImage();
            const QColor add(qvSkinMgr()->volumeAddLabel());
            const QColor sub(qvSkinMgr()->volumeSubPageLabel());
            int track = 0;
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, image.height() / 2);
                track += c == add || c == sub;
            }
            if (factor == 1.0) {
                slider1 = slider->geometry();
                track1 = track;
                // Without this, a track whose colours never matched would count 0 and still pass
                // the comparison at factor 2.
                QVERIFY(track1 > slider1.width() / 2);
                continue;
            }
            QCOMPARE(slider->geometry(), QRect(slider1.topLeft() * 2, slider1.size() * 2));
            QVERIFY2(track >= 2 * track1 - 2, qPrintable(QStringLiteral("%1 vs %2").arg(track).arg(track1)));
        }
    }

    void quickReplayPauseAndStop()
    {
        QuickReplayPosMenu menu;
        QSlider* slider = sliderOf(&menu);
        auto* pause = menu.findChild<QPushButton*>(QStringLiteral("quickReplayPause"));
        auto* stop = menu.findChild<QPushButton*>(QStringLiteral("quickReplayStop"));
        // One list for all three signals records their order relative to each other, which a
        // separate spy for each could not show.
        QList<QString> order;
        connect(&menu, &QuickReplayPosMenu::sig_pauseQuickReplay, this,
                [&order](bool p) { order << (p ? QStringLiteral("pause") : QStringLiteral("play")); });
        connect(&menu, &QuickReplayPosMenu::sig_seekQuickReplay, this,
                [&order](int pos) { order << QStringLiteral("seek %1").arg(pos); });
        connect(&menu, &QuickReplayPosMenu::sig_closeQuickReplay, this, [&order] { order << QStringLiteral("close"); });

        pause->click();
        // The button pictures what the next click does, so a paused replay shows the play image.
        QVERIFY(pause->styleSheet().contains(QStringLiteral("quick_replay_play.png")));
        releaseAt(slider, 40); // seeking while paused plays again first
        QVERIFY(pause->styleSheet().contains(QStringLiteral("quick_replay_pause.png")));
        // Pauses again so that stop is pressed while paused.
        pause->click();
        stop->click();
        QCOMPARE(slider->value(), 0);
        // Stop leaves the pause state as it was.
        QVERIFY(pause->styleSheet().contains(QStringLiteral("quick_replay_play.png")));
        // Stop also moves the reference back to 0. Measured from the earlier seek to 60, a report
        // of 4 would be dropped.
        menu.UpdatePos(4);
        QCOMPARE(slider->value(), 4);
        // The release at 40 gives 40 * 300 / 200 = 60, with play sent before the seek. Stop sends
        // only close: no seek to 0 and no play.
        QCOMPARE(order, (QList<QString> {"pause", "play", "seek 60", "pause", "close"}));
    }
};

QTEST_MAIN(TestVideoWndPopups)
#include "tst_videowndpopups.moc"
