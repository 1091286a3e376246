#include "LeftBar.h"

#include "BtnTabWidget.h"
#include "QvCarouselTreeView.h"
#include "QvVideoTreeView.h"
#include "QvViewTreeView.h"
#include "SearchLineEdit.h"
#include "logic/CarouseModel.h"
#include "logic/ClientData.h"
#include "logic/QvLogic.h"
#include "logic/VideoModel.h"
#include "ptz/VPtzCtrlUI.h"
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceSiteBuilder.h"
#include "tests/support/ScaleFactor.h"
#include "tests/support/SiteBuilder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <limits>
#include <memory>

namespace {

QString describe(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName());
}

// What a user cannot reach: visible widgets under root that stick out of their parent, and
// visible siblings that overlap.
QStringList misfits(const QWidget* root)
{
    QStringList found;
    QList<const QWidget*> children;
    for (const QObject* o : root->children())
        if (const auto* w = qobject_cast<const QWidget*>(o); w && w->isVisible() && !w->isWindow())
            children.append(w);
    for (int i = 0; i < children.size(); ++i) {
        const QWidget* w = children.at(i);
        if (!root->rect().contains(w->geometry()))
            found << describe(w) + QStringLiteral(" outside ") + describe(root);
        for (int j = i + 1; j < children.size(); ++j)
            if (w->geometry().intersects(children.at(j)->geometry()))
                found << describe(w) + QStringLiteral(" overlaps ") + describe(children.at(j));
        found << misfits(w);
    }
    return found;
}

// Nested layouts post their requests one level at a time.
void settleLayouts()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

QRect rectIn(const QWidget* w, const QWidget* ancestor) { return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size()); }

constexpr int ViewRowButtonsRight = 264; // the view tree's add and "More" slots end here

} // namespace

class TestLeftBar : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeDeviceApi> m_api;
    std::unique_ptr<FakeClientSdk> m_sdk;
    std::unique_ptr<LeftBar> m_bar;
    QWidget* m_viewPage = nullptr;
    QWidget* m_carouselPage = nullptr;

    VPtzCtrlUI* ptzWindow() const { return m_bar->findChild<VPtzCtrlUI*>(); }
    QTimer* viewClickTimer() const { return m_bar->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly); }
    int loads() const { return m_api->count(QStringLiteral("GetPtzPresetInfo")); }

    void buildTabs()
    {
        m_viewPage = m_bar->createViewTab();
        m_bar->addTab(QStringLiteral("View"), m_viewPage);
        m_carouselPage = m_bar->createCarouselTab();
        m_bar->addTab(QStringLiteral("Carousel"), m_carouselPage);
    }

    // The view model's rows: fires the bar's view-click timer as if 200 ms had passed.
    void fireViewClick()
    {
        QTimer* timer = viewClickTimer();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 200);
        QVERIFY(timer->isSingleShot());
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }

    // Lets every loader the bar started end and be deleted (a loader always runs to its end).
    void drainLoaders() { QTRY_VERIFY_WITH_TIMEOUT(m_api->workerThreadsGone(), 10000); }

private Q_SLOTS:
    void init()
    {
        Site::reset();
        m_api = std::make_unique<FakeDeviceApi>();
        m_sdk = std::make_unique<FakeClientSdk>(m_api.get());
        auto lobby = ResourceSite::viewGroup(QStringLiteral("vg-1"), QStringLiteral("Lobby"));
        ResourceSite::view(lobby.get(), QStringLiteral("v-1"), QStringLiteral("Front door"));
        ResourceSite::view(lobby.get(), QStringLiteral("v-2"), QStringLiteral("Back door"));
        auto yard = ResourceSite::viewGroup(QStringLiteral("vg-2"), QStringLiteral("Yard"));
        ResourceSite::view(yard.get(), QStringLiteral("v-3"), QStringLiteral("Gate"));
        auto site = ResourceSite::carouselGroup(QStringLiteral("cg-1"), QStringLiteral("Site"));
        ResourceSite::carouselChannel(site.get(), QStringLiteral("cc-1"), QStringLiteral("Entrance"));
        ResourceSite::carouselChannel(site.get(), QStringLiteral("cc-2"), QStringLiteral("Garage"));
        qvCarouseModel()->reSetDeviceTreeNode(qvClientData()->GetCarouselTree());
        // The channels of the windows the tests make current (the PTZ loader looks them up).
        auto dome = Site::device(QStringLiteral("dome-1"), QStringLiteral("Dome"));
        Site::channel(dome.get(), QStringLiteral("ch-dome"), QStringLiteral("Dome"), 1);
        auto cam = Site::device(QStringLiteral("cam-2"), QStringLiteral("Camera"));
        Site::channel(cam.get(), QStringLiteral("ch-fixed"), QStringLiteral("Fixed"), 2);
        m_bar = std::make_unique<LeftBar>(nullptr, true);
        m_bar->resize(221, 900);
        m_bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
    }
    void cleanup()
    {
        m_bar.reset();
        m_api->hold(QStringLiteral("GetPtzSpeed"), false); // what a test left waiting goes on
        drainLoaders();
        // The fake SDK goes only once no loader can still reach it.
        QVERIFY2(m_api->workerThreadsGone(), "a PTZ loader outlives the fake device SDK");
        m_sdk.reset();
        m_api.reset();
        Site::reset();
    }

    void construction()
    {
        // 221 px, or what its pages and the PTZ window need when that is more; fixed either way.
        QVERIFY(m_bar->minimumWidth() >= 221);
        QCOMPARE(m_bar->maximumWidth(), m_bar->minimumWidth());
        QVERIFY(ptzWindow());
        QVERIFY(ptzWindow()->isHidden());
        auto* label = m_bar->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Device List"));
    }

    void everythingFits_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("ptz");
        QTest::addColumn<bool>("unfolded");
        for (const double factor : {1.0, 2.0}) {
            const QByteArray f = "factor " + QByteArray::number(factor) + ": ";
            QTest::newRow(f + "devices") << factor << 1 << false << false;
            QTest::newRow(f + "views") << factor << 2 << false << false;
            QTest::newRow(f + "carousels") << factor << 3 << false << false;
            QTest::newRow(f + "PTZ window") << factor << 1 << true << false;
            QTest::newRow(f + "PTZ window unfolded") << factor << 1 << true << true;
        }
    }
    // Every control of the bar can be seen and pressed: nothing sticks out or lies on another,
    // the PTZ window's buttons keep off its pad and the view rows' buttons lie inside the tree.
    void everythingFits()
    {
        QFETCH(double, factor);
        QFETCH(int, tab);
        QFETCH(bool, ptz);
        QFETCH(bool, unfolded);
        const ScaleFactorScope restore(factor);
        LeftBar bar(nullptr, true);
        bar.addTab(QStringLiteral("View"), bar.createViewTab());
        bar.addTab(QStringLiteral("Carousel"), bar.createCarouselTab());
        bar.resize(QvLogic::scaled(221), QvLogic::scaled(900));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const int width = bar.width();
        QVERIFY(width >= QvLogic::scaled(221));

        auto* window = bar.findChild<VPtzCtrlUI*>();
        VideoWindow dome(QStringLiteral("ch-dome"), QStringLiteral("dome-1"), 1);
        dome.info.bPtz = 1;
        if (ptz) {
            bar.setVidoWndInfo(&dome.info);
            QTRY_VERIFY(window->findChild<QWidget*>(QStringLiteral("ptzPage"))->isVisible());
        }
        if (unfolded) {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ptzFold")), Qt::LeftButton);
            QVERIFY(bar.findChild<BtnTabWidget*>()->isHidden());
        } else {
            bar.onTabBarCurrentIndexChanged(tab);
        }
        settleLayouts();
        QCOMPARE(bar.width(), width); // the live view beside it does not move

        const QStringList bad = misfits(&bar);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QStringLiteral("; "))));
        if (ptz) {
            const auto* pad = window->findChild<QWidget*>(QStringLiteral("directPanel"));
            const QRect padRect = rectIn(pad, window);
            for (const QPushButton* b : window->findChildren<QPushButton*>())
                if (b->isVisible() && !pad->isAncestorOf(b))
                    QVERIFY2(!rectIn(b, window).intersects(padRect), qPrintable(describe(b) + " " + b->toolTip()));
        }
        if (tab == 2)
            QVERIFY(bar.findChild<QvViewTreeView*>()->viewport()->width() > ViewRowButtonsRight);
        if (tab == 1 && !unfolded) {
            // The device list fills its page, however wide the bar had to grow.
            const auto* pane = bar.findChild<QvVideoTreeView*>();
            const QWidget* page = pane->parentWidget();
            const QRect inside = page->contentsRect() - page->layout()->contentsMargins();
            QCOMPARE(pane->geometry().left(), inside.left());
            QCOMPARE(pane->geometry().right(), inside.right());
        }
    }

    void clientSheetKept_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("when");
        for (const double factor : {1.0, 2.0}) {
            QTest::addRow("x%g: sheet before the tabs", factor) << factor << 0;
            QTest::addRow("x%g: sheet after the tabs", factor) << factor << 1;
            QTest::addRow("x%g: sheet on the shown bar", factor) << factor << 2;
        }
    }
    // A sheet the client puts on the bar stays whenever it comes, and the bar keeps a fixed
    // width that holds its pages: a page wider than the bar widens it.
    void clientSheetKept()
    {
        QFETCH(double, factor);
        QFETCH(int, when);
        const ScaleFactorScope restore(factor);
        const QString sheet = QStringLiteral("LeftBar { background-color: #123456; } QLabel { color: #654321; }");
        LeftBar bar(nullptr, true);
        if (when == 0)
            bar.setStyleSheet(sheet);
        bar.addTab(QStringLiteral("View"), bar.createViewTab());
        auto* wide = new QWidget;
        wide->setMinimumWidth(QvLogic::scaled(400));
        bar.addTab(QStringLiteral("Wide"), wide);
        if (when == 1)
            bar.setStyleSheet(sheet);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        if (when == 2)
            bar.setStyleSheet(sheet);
        settleLayouts();
        QCOMPARE(bar.styleSheet(), sheet);
        QVERIFY2(bar.minimumWidth() >= QvLogic::scaled(400), qPrintable(QString::number(bar.minimumWidth())));
        QCOMPARE(bar.maximumWidth(), bar.minimumWidth());
        QCOMPARE(bar.width(), bar.minimumWidth());
    }

    void widthFollowsWhatItHolds_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QStringList>("sheets");
        const QString wide = QStringLiteral("* { min-width: 900px; }");
        const QString narrow = QStringLiteral("LeftBar { width: 50px; max-width: 50px; min-width: 50px }");
        for (const double factor : {1.0, 2.0}) {
            QTest::addRow("x%g: no client sheet", factor) << factor << QStringList();
            QTest::addRow("x%g: a sheet widening everything", factor) << factor << QStringList {wide};
            QTest::addRow("x%g: then one narrowing the bar", factor) << factor << QStringList {wide, narrow};
            QTest::addRow("x%g: a sheet widening the buttons", factor)
                << factor << QStringList {QStringLiteral("QPushButton { min-width: 200px; }")};
        }
    }
    // The bar is as wide from the start as with the view and carousel pages the client adds,
    // and a width a client sheet forced is not kept once the client restores a plain sheet.
    void widthFollowsWhatItHolds()
    {
        QFETCH(double, factor);
        QFETCH(QStringList, sheets);
        const ScaleFactorScope restore(factor);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* bar = new LeftBar(nullptr, true);
        row->addWidget(bar);
        row->addWidget(new QWidget, 1);
        window.resize(QvLogic::scaled(1000), QvLogic::scaled(700));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int width = bar->width();
        const auto settle = [&window] {
            settleLayouts();
            window.grab(); // paints and polishes all it holds, hidden parts too
        };
        for (const QString& sheet : std::as_const(sheets)) {
            bar->setStyleSheet(sheet);
            settle();
            bar->addTab(QStringLiteral("Page"), new QLabel(QStringLiteral("page")));
            settle();
        }
        bar->setStyleSheet(QStringLiteral("LeftBar { background-color: #123456; }"));
        settle();
        QCOMPARE(bar->width(), width);
        bar->addTab(QStringLiteral("View"), bar->createViewTab());
        bar->addTab(QStringLiteral("Carousel"), bar->createCarouselTab());
        settle();
        QCOMPARE(bar->width(), width);
        QCOMPARE(window.width(), QvLogic::scaled(1000));
    }

    // Sizes and places scale together: the device list's header and its switch at factor 2.
    void headerScales()
    {
        const auto measure = [](double factor) {
            QvLogic::setScaleFactor(factor);
            LeftBar bar(nullptr, true);
            bar.show();
            settleLayouts();
            QvLogic::setScaleFactor(1.0);
            const auto* header = bar.findChild<QWidget*>(QStringLiteral("deviceListHeader"));
            const auto* toggle = bar.findChild<QPushButton*>(QStringLiteral("devViewSwitch"));
            return std::make_pair(header ? header->geometry() : QRect(), toggle ? toggle->geometry() : QRect());
        };
        const auto [header, toggle] = measure(1.0);
        const auto [header2, toggle2] = measure(2.0);
        QCOMPARE(header.size(), QSize(222, 42));
        QCOMPARE(header2.size(), header.size() * 2);
        QCOMPARE(toggle.size(), QSize(20, 20));
        QCOMPARE(toggle2, QRect(toggle.topLeft() * 2, toggle.size() * 2));
    }

    // What each kind of current window does to the PTZ window and the device pane's mark.
    void currentWindow()
    {
        VideoWindow dome(QStringLiteral("ch-dome"), QStringLiteral("dome-1"), 1);
        dome.info.bPtz = 1;
        VideoWindow fixed(QStringLiteral("ch-fixed"), QStringLiteral("cam-2"), 2);
        QSignalSpy marked(m_bar.get(), &LeftBar::setCurrentChannel);

        // Not PTZ-capable: the pane marks its channel, the PTZ window stays folded away.
        m_bar->setVidoWndInfo(&fixed.info);
        QCOMPARE(marked.count(), 1);
        QVERIFY(ptzWindow()->isHidden());
        QCOMPARE(loads(), 0);

        // PTZ-capable: loads, shows the window, does not mark.
        m_bar->setVidoWndInfo(&dome.info);
        QVERIFY(ptzWindow()->isVisible());
        QVERIFY(m_api->waitForCalls(QStringLiteral("GetPtzPresetInfo"), 1));
        QCOMPARE(marked.count(), 1);

        // The same camera again while shown: no second load.
        m_bar->setVidoWndInfo(&dome.info);
        QTest::qWait(0);
        QCOMPARE(loads(), 1);

        // A window with no channel: the controller forgets, the pane is cleared, the window goes.
        QV::_VIDEO_WND_INFO empty;
        m_bar->setVidoWndInfo(&empty);
        QCOMPARE(marked.count(), 2);
        QCOMPARE(marked.last().at(0).value<CTreeNodeInfo*>(), nullptr);
        QVERIFY(ptzWindow()->isHidden());
    }

    void sameCameraWhileHiddenLoadsAgain()
    {
        buildTabs();
        VideoWindow dome(QStringLiteral("ch-dome"), QStringLiteral("dome-1"), 1);
        dome.info.bPtz = 1;
        m_bar->setVidoWndInfo(&dome.info);
        QVERIFY(m_api->waitForCalls(QStringLiteral("GetPtzPresetInfo"), 1));
        m_bar->onTabBarCurrentIndexChanged(2); // another tab hides the PTZ window
        QVERIFY(ptzWindow()->isHidden());
        m_bar->setVidoWndInfo(&dome.info);
        QVERIFY(m_api->waitForCalls(QStringLiteral("GetPtzPresetInfo"), 2));
    }

    void notifications()
    {
        VideoWindow dome(QStringLiteral("ch-dome"), QStringLiteral("dome-1"), 1);
        dome.info.bPtz = 1;
        QSignalSpy marked(m_bar.get(), &LeftBar::setCurrentChannel);
        QV::_NOTIFY_PARAM note;
        note.code = QV::NOTIFY_CURRENT_VIDEO_WND;
        note.param = &dome.info;
        m_bar->setNotify(&note);
        QVERIFY(ptzWindow()->isVisible());

        // 7 acts only when its payload points to 7; a null payload or another value does nothing.
        int32_t value = 7;
        int32_t other = 3;
        note.code = QV::NOTIFY_PTZ_VISIBLE;
        ptzWindow()->hide();
        note.param = nullptr;
        m_bar->setNotify(&note);
        QVERIFY(ptzWindow()->isHidden());
        note.param = &other;
        m_bar->setNotify(&note);
        QVERIFY(ptzWindow()->isHidden());
        note.param = &value;
        m_bar->setNotify(&note);
        QVERIFY(ptzWindow()->isVisible());

        // 61 with a null payload is a window without a channel.
        note.code = QV::NOTIFY_CURRENT_VIDEO_WND;
        note.param = nullptr;
        m_bar->setNotify(&note);
        QVERIFY(ptzWindow()->isHidden());
        QCOMPARE(marked.count(), 1);
        note.param = &value;
        note.code = QV::NOTIFY_PTZ_VISIBLE;
        m_bar->setNotify(&note); // no longer active: stays hidden
        QVERIFY(ptzWindow()->isHidden());
        m_bar->setNotify(nullptr);
    }

    void tabSwitchFollowsThePtzWindow()
    {
        buildTabs();
        VideoWindow dome(QStringLiteral("ch-dome"), QStringLiteral("dome-1"), 1);
        dome.info.bPtz = 1;
        m_bar->setVidoWndInfo(&dome.info);
        auto* tabs = m_bar->findChild<BtnTabWidget*>();
        QVERIFY(tabs);
        m_bar->onTabBarCurrentIndexChanged(2);
        QCOMPARE(tabs->currentTabIndex(), 1);
        QVERIFY(ptzWindow()->isHidden());
        m_bar->onTabBarCurrentIndexChanged(1);
        QCOMPARE(tabs->currentTabIndex(), 0);
        QVERIFY(ptzWindow()->isVisible());

        // Folding the PTZ window over the whole bar hides the tabs, unfolding brings them back.
        m_bar->expandPtzWnd(true);
        QVERIFY(tabs->isHidden());
        m_bar->expandPtzWnd(false);
        QVERIFY(!tabs->isHidden());

        // Not PTZ-capable: the device page shows no PTZ window.
        VideoWindow fixed(QStringLiteral("ch-fixed"), QStringLiteral("cam-2"), 2);
        m_bar->setVidoWndInfo(&fixed.info);
        m_bar->onTabBarCurrentIndexChanged(1);
        QVERIFY(ptzWindow()->isHidden());
    }

    void tabIndexWithoutAPage_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("INT_MIN") << std::numeric_limits<int>::min();
        QTest::newRow("INT_MAX") << std::numeric_limits<int>::max();
        QTest::newRow("-1") << -1;
        QTest::newRow("0") << 0;
        QTest::newRow("past the last tab") << 4;
    }
    // No page changes, and the PTZ window goes as for any tab but the device page.
    void tabIndexWithoutAPage()
    {
        QFETCH(int, index);
        buildTabs();
        VideoWindow dome(QStringLiteral("ch-dome"), QStringLiteral("dome-1"), 1);
        dome.info.bPtz = 1;
        m_bar->setVidoWndInfo(&dome.info);
        auto* tabs = m_bar->findChild<BtnTabWidget*>();
        m_bar->onTabBarCurrentIndexChanged(1);
        QVERIFY(ptzWindow()->isVisible());
        m_bar->onTabBarCurrentIndexChanged(index);
        QCOMPARE(tabs->currentTabIndex(), 0);
        QVERIFY(ptzWindow()->isHidden());
    }

    void searchBoxesReachTheirPanes()
    {
        buildTabs();
        auto* viewSearch = m_viewPage->findChild<SearchLineEdit*>();
        if (!viewSearch) // the view tab's box is parented to the bar
            for (auto* box : m_bar->findChildren<SearchLineEdit*>())
                if (m_viewPage->isAncestorOf(box))
                    viewSearch = box;
        QVERIFY(viewSearch);
        auto* viewTree = m_viewPage->findChild<QvViewTreeView*>();
        QVERIFY(viewTree);
        QCOMPARE(viewTree->model()->rowCount(), 2);
        viewSearch->setText(QStringLiteral("Gate"));
        QCOMPARE(viewTree->model()->rowCount(), 1);
        QCOMPARE(viewTree->model()->index(0, 0).data().toString(), QStringLiteral("Yard"));

        auto* carouselSearch = m_carouselPage->findChild<SearchLineEdit*>();
        QVERIFY(carouselSearch);
        QCOMPARE(carouselSearch->height(), 36);
        auto* carouselView = m_carouselPage->findChild<QvCarouselTreeView*>()->findChild<QTreeView*>();
        QVERIFY(carouselView);
        const QModelIndex site = carouselView->model()->index(0, 0);
        QCOMPARE(carouselView->model()->rowCount(site), 2);
        carouselSearch->setText(QStringLiteral("garage"));
        QCOMPARE(carouselView->model()->rowCount(carouselView->model()->index(0, 0)), 1);
        QCOMPARE(viewTree->model()->rowCount(), 1); // the other pane's filter is untouched
    }

    void deviceCountLabel()
    {
        Site::reset();
        auto devices = Site::liveSite(1, 3);
        devices.front()->GetChildrenNode().at(1)->m_nOnline = 0;
        m_bar->onDeliverDeviceListUpdated();
        QCOMPARE(m_bar->findChild<QLabel*>()->text(), QStringLiteral("Device List(3/2)"));
        Site::reset(); // no tree: the label keeps its text
        Q_EMIT qvVideoModel()->sig_update();
        QCOMPARE(m_bar->findChild<QLabel*>()->text(), QStringLiteral("Device List(3/2)"));
    }

    void viewClicks()
    {
        buildTabs();
        auto* tree = m_viewPage->findChild<QvViewTreeView*>();
        QSignalSpy switched(m_bar.get(), &LeftBar::sig_switchView);
        const QModelIndex lobby = tree->model()->index(0, 0);
        const QModelIndex yard = tree->model()->index(1, 0);

        // Two quick clicks: one switch, for the second; a group row switches as well.
        m_bar->onListView_ItemViewsClicked(tree->model()->index(0, 0, lobby));
        m_bar->onListView_ItemViewsClicked(yard);
        fireViewClick();
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.at(0).at(0).value<CTreeNodeInfo*>(),
                 qvClientData()->GetTreeNode(QStringLiteral("vg-2")).get());

        // Clicks that each wait their turn switch each time.
        m_bar->onListView_ItemViewsClicked(tree->model()->index(1, 0, lobby));
        fireViewClick();
        QCOMPARE(switched.count(), 2);
        QCOMPARE(switched.at(1).at(0).value<CTreeNodeInfo*>(),
                 qvClientData()->GetTreeNode(QStringLiteral("v-2")).get());

        // The real timer, once: the click is acted on after the wait.
        m_bar->onListView_ItemViewsClicked(yard);
        QTRY_COMPARE(switched.count(), 3);
    }

    // A second click starts the wait afresh: a quick series is acted on 200 ms after its last click.
    void secondViewClickRestartsTheWait()
    {
        buildTabs();
        auto* tree = m_viewPage->findChild<QvViewTreeView*>();
        QSignalSpy switched(m_bar.get(), &LeftBar::sig_switchView);
        m_bar->onListView_ItemViewsClicked(tree->model()->index(0, 0));
        // Most of the wait passes while no event runs, so the timer cannot fire meanwhile.
        QThread::msleep(150);
        m_bar->onListView_ItemViewsClicked(tree->model()->index(1, 0));
        QVERIFY2(viewClickTimer()->remainingTime() > 150,
                 qPrintable(QString::number(viewClickTimer()->remainingTime())));
        QCOMPARE(switched.count(), 0);
        QTRY_COMPARE(switched.count(), 1);
        QCOMPARE(switched.at(0).at(0).value<CTreeNodeInfo*>(),
                 qvClientData()->GetTreeNode(QStringLiteral("vg-2")).get());
    }

    void viewClickAcrossARefill()
    {
        buildTabs();
        auto* tree = m_viewPage->findChild<QvViewTreeView*>();
        QSignalSpy switched(m_bar.get(), &LeftBar::sig_switchView);
        m_bar->onListView_ItemViewsClicked(tree->model()->index(1, 0));
        tree->onUpdateView(nullptr); // the view model refills while the click waits
        Site::reset();
        tree->onUpdateView(nullptr);
        fireViewClick();
        QCOMPARE(switched.count(), 0);
    }

    // Before the client builds the view and carousel tabs their operations do nothing.
    void operationsBeforeTheTabs()
    {
        m_bar->restore();
        m_bar->setFirstView();
        m_bar->onSetCurrentCarouselView(nullptr);
        m_bar->onUpdateView(nullptr);
        m_bar->onUpdateCarouselTree();
        QVERIFY(true);
    }

    void firstView()
    {
        buildTabs();
        auto* tree = m_viewPage->findChild<QvViewTreeView*>();
        m_bar->setFirstView();
        const QModelIndex current = tree->currentIndex();
        QVERIFY(current.isValid());
        QCOMPARE(current.data().toString(), QStringLiteral("Front door"));
    }

    // A test may end while a loader waits inside a device call: the clean-up lets it finish
    // before the fake SDK goes.
    void loaderInsideADeviceCallAtTheEnd()
    {
        m_api->hold(QStringLiteral("GetPtzSpeed"));
        VideoWindow dome(QStringLiteral("ch-dome"), QStringLiteral("dome-1"), 1);
        dome.info.bPtz = 1;
        m_bar->setVidoWndInfo(&dome.info);
        QVERIFY(m_api->waitForCalls(QStringLiteral("GetPtzSpeed"), 1));
        QCOMPARE(m_api->inFlight(QStringLiteral("GetPtzSpeed")), 1);
    }

    void destroyingTheBarDeletesItsController()
    {
        LogCapture log;
        m_bar.reset();
        QCOMPARE(log.count(QStringLiteral("~VPtzCtrlMgr")), 1);
    }
};

QTEST_MAIN(TestLeftBar)
#include "tst_leftbar.moc"
