// The live view's side bar: notifications with null and odd payloads, current windows that
// are null, channel-less, PTZ-capable or full to the last byte, tab indexes from outside,
// views and carousels that are null or out of their tree, pending view clicks on a tree that
// reloads, the client's own sheets, and the bar rebuilt (at scale factor 1 or 2) or deleted
// while its PTZ loaders run.
#include "tests/hostile/HostileDriver.h"
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/ResourceSiteBuilder.h"
#include "tests/support/SiteBuilder.h"

#include "LeftBar.h"
#include "QvViewTreeView.h"
#include "logic/CarouseModel.h"
#include "logic/QvLogic.h"
#include "logic/ViewGroupModels.h"

#include <QMetaObject>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

struct BarSite {
    std::vector<std::shared_ptr<CTreeNodeInfo>> nodes;

    BarSite()
    {
        auto lobby = ResourceSite::viewGroup(QStringLiteral("vg-b"), QStringLiteral("Lobby"));
        nodes.push_back(lobby);
        nodes.push_back(ResourceSite::view(lobby.get(), QStringLiteral("v-b1"), QStringLiteral("Front door")));
        nodes.push_back(ResourceSite::view(lobby.get(), QStringLiteral("v-b2"), QStringLiteral("Back door")));
        auto site = ResourceSite::carouselGroup(QStringLiteral("cg-b"), QStringLiteral("Site"));
        nodes.push_back(site);
        nodes.push_back(ResourceSite::carouselChannel(site.get(), QStringLiteral("cc-b"), QStringLiteral("Gate")));
        qvCarouseModel()->reSetDeviceTreeNode(qvClientData()->GetCarouselTree());
        auto dome = Site::device(QStringLiteral("dome-b"), QStringLiteral("Dome"));
        nodes.push_back(dome);
        nodes.push_back(Site::channel(dome.get(), QStringLiteral("ch-dome-b"), QStringLiteral("Dome"), 1));
    }
    CTreeNodeInfo* any(HostileDriver& d)
    {
        if (d.chance(20))
            return nullptr;
        CTreeNodeInfo* node = nodes.at(size_t(d.intIn(0, int(nodes.size()) - 1))).get();
        // Taken out of its tree, still alive.
        if (d.chance(5) && qvClientData()->GetTreeNode(node->GetNodeGuid()))
            qvClientData()->removeNode(node);
        return node;
    }
};

void run(HostileDriver& d)
{
    // Loaders started by the bar may outlive the family's last call by a little: the fake
    // they reach lives as long as the process.
    static FakeDeviceApi api;
    static FakeClientSdk sdk(&api);
    BarSite site;
    const BoxesRejected boxes; // the PTZ window's deletion questions

    VideoWindow fixed(QStringLiteral("ch-dome-b"), QStringLiteral("dome-b"), 1);
    VideoWindow dome(QStringLiteral("ch-dome-b"), QStringLiteral("dome-b"), 1);
    dome.info.bPtz = 1;
    dome.info.pNode = site.nodes.back().get();
    VideoWindow full;
    std::memset(full.channel.channelId, 'c', sizeof full.channel.channelId);
    std::memset(full.channel.deviceId, 'd', sizeof full.channel.deviceId);
    full.info.bPtz = 1;
    QV::_VIDEO_WND_INFO channelLess;
    channelLess.bPtz = 1;

    std::unique_ptr<LeftBar> bar;
    bool tabs = false;
    const auto unscale = qScopeGuard([] { QvLogic::setScaleFactor(1.0); });
    const auto make = [&] {
        QvLogic::setScaleFactor(d.pick({1.0, 2.0})); // the bar and its pages are sized as they are made
        bar = std::make_unique<LeftBar>(nullptr, d.chance(70));
        bar->resize(221, d.pick({900, 200, 0}));
        tabs = false;
        if (d.chance(80))
            bar->init(QV::TabType(d.intIn(0, 5)), QV::StateType(d.intIn(0, 2)), nullptr);
    };
    make();

    while (d.next()) {
        switch (d.intIn(0, 14)) {
        case 0: {
            QV::_VIDEO_WND_INFO* info
                = d.pick<QV::_VIDEO_WND_INFO*>({&fixed.info, &dome.info, &full.info, &channelLess, nullptr});
            if (d.chance(50)) {
                bar->setVidoWndInfo(info);
            } else {
                QV::_NOTIFY_PARAM note {QV::NOTIFY_CURRENT_VIDEO_WND, info};
                bar->setNotify(&note);
            }
            break;
        }
        case 1: {
            int32_t value = d.chance(50) ? QV::NOTIFY_PTZ_VISIBLE : d.anyInt();
            QV::_NOTIFY_PARAM note {d.chance(70) ? int(QV::NOTIFY_PTZ_VISIBLE) : d.anyInt(),
                                    d.chance(70) ? &value : nullptr};
            bar->setNotify(d.chance(90) ? &note : nullptr);
            break;
        }
        case 2:
            bar->onTabBarCurrentIndexChanged(d.chance(60) ? d.intIn(-1, 4) : d.anyInt());
            break;
        case 3:
            if (!tabs || d.chance(5)) {
                // Tabs added once as the client does; now and then a second time.
                bar->addTab(d.anyString(200), bar->createViewTab());
                bar->addTab(d.anyString(200), bar->createCarouselTab());
                tabs = true;
            }
            break;
        case 4:
            bar->restore();
            bar->setFirstView();
            break;
        case 5:
            bar->onSetCurrentCarouselView(site.any(d));
            break;
        case 6:
            bar->onUpdateView(site.any(d));
            bar->onUpdateCarouselTree();
            bar->onDeliverDeviceListUpdated();
            break;
        case 7: {
            // A view click from the tree, or an index of nothing; the delay timer may run out
            // after the tree reloaded.
            auto* tree = bar->findChild<QvViewTreeView*>();
            const QModelIndex index = tree && tree->model() && tree->model()->rowCount() > 0 && d.chance(70)
                ? tree->model()->index(0, 0)
                : QModelIndex();
            bar->onListView_ItemViewsClicked(index);
            if (d.chance(40))
                qvViewGroupListModel()->reSetViewGroupTreeNode(qvClientData()->GetViewGroupTree(), false);
            if (auto* timer = bar->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly); timer && d.chance(70)) {
                timer->stop();
                QMetaObject::invokeMethod(timer, "timeout");
            }
            break;
        }
        case 8:
            bar->expandPtzWnd(d.chance(50));
            bar->refreshPtzUI();
            break;
        case 9:
            if (d.chance(10))
                make();
            break;
        case 10: {
            // The client's sheet stays and the bar stays fixed, as wide as it needs at least.
            const QString sheet = d.chance(50)
                ? QStringLiteral("LeftBar { background-color: #123456; } QLabel { color: red; }")
                : d.anyString(200);
            bar->setStyleSheet(sheet);
            if (d.chance(50))
                bar->addTab(d.anyString(200), new QWidget);
            QVERIFY(bar->styleSheet() == sheet);
            QVERIFY(bar->minimumWidth() >= QvLogic::scaled(221));
            QVERIFY(bar->maximumWidth() >= bar->minimumWidth());
            break;
        }
        default: {
            const QList<QWidget*> inner = bar->findChildren<QWidget*>();
            d.poke(inner.isEmpty() || d.chance(40) ? bar.get() : inner.at(d.intIn(0, int(inner.size()) - 1)));
            break;
        }
        }
    }
    bar.reset();
    QTRY_VERIFY_WITH_TIMEOUT(api.workerThreadsGone(), 20000);
}

const HostileRegistration registration("side bar", 800, run);

} // namespace
