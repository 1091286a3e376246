// The views tree's click (refill from the view groups, select, expand every branch) and the
// carousel pane's filter per keystroke, each over about 20 000 nodes, painted on screen.
#include "tests/support/ResourceSiteBuilder.h"

#include "QvCarouselTreeView.h"
#include "QvViewTreeView.h"
#include "logic/CarouseModel.h"
#include "logic/ClientData.h"
#include "logic/QvLogic.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
// An odd count makes the middle of the sorted timings the exact median. It also equals the number
// of strings in carouselFilter's typed, which is indexed with the run number 0 to 8, so a larger
// value would read past that list.
constexpr int Runs = 9;

double medianMs(const std::function<void(int)>& step)
{
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        step(i);
        QApplication::processEvents(); // layout and paint of what changed
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
} // namespace

class BenchResourceTrees : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void viewsTreeClick()
    {
        Site::reset();
        ResourceSite::buildViews(200, 100); // 20 200 nodes
        QvViewTreeView tree;
        tree.resize(280, 800);
        tree.show();
        // Before the window is exposed no paint events arrive, and the timings would hold layout
        // without painting.
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        const QList<CTreeNodeInfo*> groups = qvClientData()->GetViewGroupTree()->GetChildrenNode();
        double median = 0;
        QBENCHMARK_ONCE {
            median = medianMs([&](int i) {
                // The strides move to another group and view on each run: run 1 takes view 7 of
                // group 17, run 2 view 14 of group 34, and run 8 view 56 of group 136.
                CTreeNodeInfo* group = groups.at(i * 17 % groups.size());
                tree.onSelectViewNode(group->GetChildrenNode().at(i * 7 % 100), true);
            });
        }
        std::printf("views tree click, 200 groups x 100 views: median %.2f ms\n", median);
    }

    void carouselFilter()
    {
        Site::reset();
        ResourceSite::buildCarousel(500, 40); // 20 502 nodes
        qvCarouseModel()->reSetDeviceTreeNode(qvClientData()->GetCarouselTree());
        QvCarouselTreeView pane;
        pane.resize(240, 800);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const QStringList typed {"c", "ca", "cam", "came", "camer", "camera", "camera ", "camera 1", "camera 19"};
        double median = 0, cleared = 0;
        // Even runs type the text and odd ones clear it, five against four, so this median is one
        // figure over both kinds of step, and each run changes the filter.
        QBENCHMARK_ONCE {
            median = medianMs([&](int i) { pane.setFilter(typed.at(i)); });
            cleared = medianMs([&](int i) { pane.setFilter(i % 2 ? QString() : QStringLiteral("camera 1")); });
        }
        std::printf("carousel filter, 500 groups x 40 channels: median %.2f ms per keystroke, "
                    "%.2f ms typing and clearing \"camera 1\"\n",
                    median, cleared);
    }
};

QTEST_MAIN(BenchResourceTrees)
#include "bench_resource_trees.moc"
