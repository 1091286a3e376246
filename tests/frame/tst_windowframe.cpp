// Window frame, left navigation bar, page base and idle monitor.
#include "LeftNavigationBar.h"
#include "MainWindowBase.h"
#include "QvPage.h"
#include "UserActivityMonitor.h"
#include "frame/ActivityClock.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/LogCapture.h"

#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Returned by reference, so a test both sets the time and steps it with +=. The value is static
// and keeps its last setting between test functions, so a test that needs a known start assigns
// one first.
qint64& fakeNow()
{
    static qint64 now = 0;
    return now;
}
qint64 readFakeNow() { return fakeNow(); }

// sendEvent delivers before it returns, so the event can live on the stack and the caller can
// check the effect of the filters on the next line.
void sendMove(QObject* target)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
}

// Takes the first argument of each recorded emission, oldest first, so one comparison checks the
// pages, their order and that no extra emission came between.
QList<int> pagesOf(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).toInt();
    return out;
}

} // namespace

// Each private slot is a test, and a _data slot feeds the rows of the test it is named after. All
// of them run in one process, so settings, scale factor and clock source carry over to later tests
// unless they are put back.
class TestWindowFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<bool>("maxed");
        QTest::addColumn<bool>("mined");
        QTest::addColumn<bool>("full");
        // The columns after the state are the four expected answers. The rows with WindowActive
        // check that the predicates ignore that bit: maximised is 2 and active is 8, so an active
        // maximised window holds 10 and a plain comparison with 2 would miss it.
        QTest::newRow("normal") << int(Qt::WindowNoState) << true << false << false << false;
        QTest::newRow("active normal") << int(Qt::WindowActive) << true << false << false << false;
        QTest::newRow("maximised") << int(Qt::WindowMaximized) << false << true << false << false;
        QTest::newRow("active maximised")
            << int(Qt::WindowMaximized | Qt::WindowActive) << false << true << false << false;
        QTest::newRow("minimised") << int(Qt::WindowMinimized) << false << false << true << false;
        QTest::newRow("full screen") << int(Qt::WindowFullScreen) << false << false << false << true;
    }
    void windowStates()
    {
        QFETCH(int, state);
        MainWindowBase w;
        // The window is never shown, so this only records the state and no window manager can
        // alter it before the checks.
        w.setWindowState(Qt::WindowStates(state));
        QTEST(w.isNormal(), "normal");
        QTEST(w.isMaxed(), "maxed");
        QTEST(w.isMined(), "mined");
        QTEST(w.isFullScreen(), "full");
    }

    void windowSlots()
    {
        MainWindowBase w;
        w.myShowMax();
        QVERIFY(w.isMaxed());
        // An exact comparison: a further hint left in the flags fails here. The last check of this
        // test masks one bit instead, as it only asks whether the minimise hint is there.
        QCOMPARE(w.windowFlags(), Qt::FramelessWindowHint | Qt::Window);
        w.myShowNormal();
        QVERIFY(w.isNormal());
        w.myFullScreen();
        QVERIFY(w.isFullScreen());
        w.myShowMin();
        QVERIFY(w.isMined());
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    void dragMoveStopsAboveBottom()
    {
        MainWindowBase w;
        w.move(5, 5);
        // The bound is on the y passed in. With an available height of 1040 the limit is 1030: y
        // 1030 leaves the window at (5, 5), y 1029 moves it.
        const int limit = QGuiApplication::primaryScreen()->availableGeometry().height() - 10;
        w.myDragMove(QPoint(40, limit));
        QCOMPARE(w.pos(), QPoint(5, 5));
        w.myDragMove(QPoint(40, limit - 1));
        QCOMPARE(w.pos(), QPoint(40, limit - 1));
    }

    void navigationPages_data()
    {
        QTest::addColumn<bool>("web");
        QTest::newRow("web entries hidden") << false;
        QTest::newRow("web entries shown") << true;
    }
    void navigationPages()
    {
        QFETCH(bool, web);
        // The setting and the log capture come before the bar, because the jump to page 1 has to
        // be in the log by the time show() returns.
        qvParamsMgr()->setShowWebLiveAndPlayback(web);
        LogCapture log;
        LeftNavigationBar bar;
        bar.show();
        QVERIFY(log.hasLine(QStringLiteral("onJumpPage: 1")));
        QList<LeftButton*> buttons = bar.findChildren<LeftButton*>();
        // The count is five in both rows: an entry that is switched off is hidden but still exists
        // as a child.
        QCOMPARE(buttons.size(), 5);
        // Captures the list by reference, so once buttons is fetched again after onAddBtn the same
        // lambda also finds the new entry. An unknown tip gives null, which the QVERIFY after each
        // lookup stops on.
        auto byTip = [&](const QString& tip) {
            for (LeftButton* b : buttons)
                if (b->toolTip() == tip)
                    return b;
            return static_cast<LeftButton*>(nullptr);
        };
        LeftButton* preview = byTip(QStringLiteral("Preview"));
        LeftButton* library = byTip(QStringLiteral("Image Library"));
        LeftButton* playback = byTip(QStringLiteral("Web PlayBack"));
        QVERIFY(preview && library && playback);
        QVERIFY(preview->isCheckedState());
        QCOMPARE(playback->isVisible(), web);

        // Attached after the bar is shown, so the opening jump to page 1 is not among the recorded
        // pages.
        QSignalSpy pages(&bar, &LeftNavigationBar::onJumpPage);
        bar.onAddBtn(QStringLiteral("Alarms"), QStringLiteral("alarmBtn"));
        buttons = bar.findChildren<LeftButton*>();
        LeftButton* added = byTip(QStringLiteral("Alarms"));
        QVERIFY(added);

        library->click();
        LeftButton* settings = nullptr;
        // Finds the button through the object name of its inner icon, which the test also needs
        // for clicking.
        for (LeftButton* b : buttons)
            if (b->findChild<QPushButton*>(QStringLiteral("systemBtn")))
                settings = b;
        QVERIFY(settings);
        settings->findChild<QPushButton*>(QStringLiteral("systemBtn"))->click(); // the icon re-emits the click
        added->click();
        settings->click();
        // Library gives 2, the settings icon 5, the added entry 6 and the settings button 5. If a
        // click on the icon were reported twice, a second 5 would follow the first.
        QCOMPARE(pagesOf(pages), (QList<int> {2, 5, 6, 5}));
        QVERIFY(log.hasLine(QStringLiteral("onJumpPage: 6")));
        QVERIFY(settings->isCheckedState() && !added->isCheckedState());

        // The check mark goes back from settings to the entry that was checked just before it,
        // here the added one.
        bar.resetBtn();
        QVERIFY(!settings->isCheckedState());
        QVERIFY(added->isCheckedState());
        qvParamsMgr()->setShowWebLiveAndPlayback(false);
    }

    void buttonTextStaysInside()
    {
        QWidget host;
        // The host owns the button and deletes it when it goes out of scope, so the test must not
        // delete it.
        LeftButton& button = *new LeftButton(QStringLiteral("Preview"), QStringLiteral("liveBtn"), &host);
        QCOMPARE(button.size(), QSize(44, 44));
        auto* icon = button.findChild<QPushButton*>(QStringLiteral("liveBtn"));
        QVERIFY(icon && icon->isCheckable());
        QCOMPARE(icon->size(), QSize(30, 30));
        QLabel* text = button.findChild<QLabel*>(QStringLiteral("lable"));
        QVERIFY(text);
        // topLevelWidgets also lists hidden windows, so the host is already counted here. Only a
        // label that became a window of its own could raise the number. The host is shown because
        // a child is not visible until its ancestors are.
        const int windowsBefore = QApplication::topLevelWidgets().size();
        host.show();
        button.showText();
        QVERIFY(!text->isWindow());
        QVERIFY(text->isVisible());
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
        button.hideText();
        QVERIFY(!text->isVisible());
        button.setCheckedState(true);
        QVERIFY(icon->isChecked() && button.isCheckedState());
    }

    // Sized as the client sizes it, in design pixels, the bar holds every button whole at
    // both factors, and at factor 2 each button sits where it sits at factor 1, doubled.
    void navigationBarScales()
    {
        // A failed check returns from the function at once. The guard still runs then, so later
        // tests do not inherit factor 2 or the web entries.
        const auto restore = qScopeGuard([] {
            QvLogic::setScaleFactor(1.0);
            qvParamsMgr()->setShowWebLiveAndPlayback(false);
        });
        qvParamsMgr()->setShowWebLiveAndPlayback(true);
        QList<QRect> one;
        for (const double factor : {1.0, 2.0}) {
            // Set before the bar is built, so that the bar and its buttons are created under the
            // factor being tested.
            QvLogic::setScaleFactor(factor);
            QWidget host;
            auto* bar = new LeftNavigationBar(&host);
            bar->onAddBtn(QStringLiteral("Alarms"), QStringLiteral("alarmBtn"));
            bar->setFixedSize(QvLogic::scaled(60), QvLogic::scaled(500));
            host.resize(bar->size());
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            const QStringList faults = LayoutFaults::of(&host);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("x%1: ").arg(factor) + faults.join(QLatin1Char('\n'))));
            // Positions are mapped to the bar, so they compare even if a button sits inside a
            // nested container. Six are expected: the five built in and Alarms.
            QList<QRect> places;
            for (const LeftButton* b : bar->findChildren<LeftButton*>())
                places << QRect(b->mapTo(bar, QPoint()), b->size());
            QCOMPARE(places.size(), 6);
            // The first pass only stores the reference places, so 1.0 has to stay first in the
            // factor list.
            if (factor == 1.0) {
                one = places;
                continue;
            }
            // Pairs buttons by index, which relies on both bars creating them in the same order. A
            // 44 by 44 button at (8, 10) must come out as 88 by 88 at (16, 20).
            for (int i = 0; i < places.size(); ++i)
                QCOMPARE(places.at(i), QRect(one.at(i).topLeft() * 2, one.at(i).size() * 2));
        }
    }

    void pageRecord()
    {
        QvPage page;
        QV::_PageData* data = page.pageData();
        // A second call must return the same record, so what is written through the pointer stays
        // with the page.
        QCOMPARE(data, page.pageData());
        QCOMPARE(data->type, QV::PAGE_NONE);
        QVERIFY(data->text.isEmpty() && data->picture.isNull() && !data->ptr);
        QVERIFY(!data->flag1 && !data->flag2 && !data->flag3 && !data->flag4 && !data->flag5);
        page.setPageType(QV::PAGE_PLAYBACK);
        QCOMPARE(page.pageData()->type, QV::PAGE_PLAYBACK);
        QCOMPARE(page.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(page.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        IClientUiElement* element = &page;
        QVERIFY(dynamic_cast<QvPage*>(element));
    }

    // Activity within a second of the last counted one does not count; the filter never
    // swallows an event.
    void idleMonitorCountsActivity()
    {
        // Set before the monitor exists, because its construction counts as activity: the move at
        // 10'500 is refused only if the last counted time is already 10'000.
        fakeNow() = 10'000;
        ActivityClock::setSource(&readFakeNow);
        QObject watched;
        UserActivityMonitor monitor;
        watched.installEventFilter(&monitor);
        auto* timer = monitor.findChild<QTimer*>();
        QVERIFY(timer && timer->isActive() && !timer->isSingleShot());
        QCOMPARE(timer->interval(), 1'200'000);

        // Adds one for a mouse move and nothing for other events, so the key presses below leave
        // the count alone. It returns false to let events travel on.
        struct Probe : QObject {
            int seen = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                seen += e->type() == QEvent::MouseMove;
                return false;
            }
        } probe;
        watched.installEventFilter(&probe); // runs after the monitor's filter
        // Forced to true so that counted activity shows as a change to false.
        qvParamsMgr()->setUserIdleFor30Minutes(true);
        fakeNow() += 500;
        sendMove(&watched);
        QVERIFY(qvParamsMgr()->isUserIdleFor30Minutes()); // within a second: not counted
        // The time is now 11'001. A refused move must not restart the second: measured from the
        // one at 10'500 the gap would be 501 ms and the flag would stay set.
        fakeNow() += 501; // 1001 ms after the last counted one
        sendMove(&watched);
        QVERIFY(!qvParamsMgr()->isUserIdleFor30Minutes());
        qvParamsMgr()->setUserIdleFor30Minutes(true);
        fakeNow() += 500;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QCoreApplication::sendEvent(&watched, &key);
        QVERIFY(qvParamsMgr()->isUserIdleFor30Minutes());
        // Now 12'502, which is 1501 ms after the last counted move and 1001 ms after the refused
        // key.
        fakeNow() += 1001;
        QCoreApplication::sendEvent(&watched, &key);
        QVERIFY(!qvParamsMgr()->isUserIdleFor30Minutes());
        QCOMPARE(probe.seen, 2);
        ActivityClock::setSource(nullptr);
    }

    // The timer repeats: with no input the notice comes again every interval.
    void idleMonitorTimesOut()
    {
        // Cleared first, so that a true at the end can only come from the timer.
        qvParamsMgr()->setUserIdleFor30Minutes(false);
        LogCapture log;
        UserActivityMonitor monitor;
        QVERIFY(!qvParamsMgr()->isUserIdleFor30Minutes());
        auto* timer = monitor.findChild<QTimer*>();
        timer->setInterval(20); // the 20 minutes, shortened for the test
        timer->start();
        // QTRY_VERIFY runs the event loop while it waits, which the timer needs to fire. Two
        // notices are asked for because a single-shot timer would give one.
        QTRY_VERIFY(log.count(QStringLiteral("Timeout UserIdleFor30Minutes")) >= 2);
        QVERIFY(qvParamsMgr()->isUserIdleFor30Minutes());
    }
};

QTEST_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
