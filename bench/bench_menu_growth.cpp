// Growth of the main tab bar and the popup menu: tabs inserted one by one into a shown bar
// that folds most of them, and rows added one by one to a popup menu, at three sizes. Each
// is set against a reference of the same end state built in one go: the same tabs in a plain
// row with one clone per folded tab in a plain menu, the same rows in a plain column. Rounds
// interleave the two; medians of the same run.
#include "CustomMenuWidget.h"
#include "TabBtnWidget.h"
#include "bench/BenchSupport.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QtTest>
#include <cstdio>
#include <vector>

namespace {
constexpr int Rounds = 5;
constexpr int BarWidth = 1200;

using BenchSupport::medianMs;
using BenchSupport::timed;

std::vector<HomePageMenuBtn*> makeTabs(int n)
{
    std::vector<HomePageMenuBtn*> tabs;
    for (int i = 0; i < n; ++i)
        tabs.push_back(new HomePageMenuBtn(QStringLiteral("Playback %1").arg(i), QStringLiteral("tab_%1").arg(i)));
    return tabs;
}

// Tabs inserted one by one into a shown bar; returns the number folded into the menu.
qint64 insertTabs(int n, int* folded)
{
    QWidget host;
    auto* bar = new TabBtnWidget(&host);
    bar->addMainTabBtn(new QPushButton(QStringLiteral("Home")));
    bar->resize(BarWidth, 40);
    host.resize(BarWidth, 40);
    host.show();
    QCoreApplication::processEvents();
    const std::vector<HomePageMenuBtn*> tabs = makeTabs(n);
    const qint64 ns = timed([&] {
        for (HomePageMenuBtn* tab : tabs)
            bar->insertTabBtn(tab);
    });
    *folded = int(bar->findChild<QMenu*>()->actions().size());
    return ns;
}

// The same end state in one go: the tabs in a plain row, one clone per folded tab in a menu.
qint64 referenceTabs(int n, int folded)
{
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    row->addWidget(new QPushButton(QStringLiteral("Home")));
    auto* menu = new QMenu(&host);
    host.resize(BarWidth, 40);
    host.show();
    QCoreApplication::processEvents();
    const std::vector<HomePageMenuBtn*> tabs = makeTabs(n);
    return timed([&] {
        for (int i = 0; i < n; ++i) {
            row->insertWidget(1, tabs[i]);
            if (i < folded) {
                tabs[i]->hide();
                auto* clone = new HomePageMenuBtn(tabs[i]->btnText(), tabs[i]->btnObjectName());
                auto* action = new QWidgetAction(menu);
                action->setDefaultWidget(clone);
                menu->addAction(action);
                clone->setCheckedState(false);
            } else {
                tabs[i]->show();
            }
        }
        row->addStretch();
    });
}

QString rowText(int i) { return QStringLiteral("Record type %1").arg(i); }

// Rows added one by one, then the width fitted once, as a caller builds a menu.
qint64 addRows(int n)
{
    CustomMenuWidget menu;
    return timed([&] {
        for (int i = 0; i < n; ++i)
            menu.addItem(rowText(i));
        menu.adjustWidth();
    });
}

// Rows handed in whole, which fits the width after each.
qint64 addGivenRows(int n)
{
    CustomMenuWidget menu;
    std::vector<AdvancedMenuItem*> items;
    for (int i = 0; i < n; ++i)
        items.push_back(new AdvancedMenuItem(rowText(i)));
    return timed([&] {
        for (AdvancedMenuItem* item : items)
            menu.addItem(item);
    });
}

// The same rows in a plain column, measured once.
qint64 referenceRows(int n)
{
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    return timed([&] {
        for (int i = 0; i < n; ++i)
            layout->addWidget(new AdvancedMenuItem(rowText(i), QString(), Normal, &column));
        const QFontMetrics fm(column.font());
        int widest = 0;
        for (int i = 0; i < n; ++i)
            widest = qMax(widest, fm.horizontalAdvance(rowText(i)));
        column.setFixedWidth(widest + 46);
    });
}
} // namespace

class BenchMenuGrowth : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabs()
    {
        std::printf("| tabs inserted into a shown %d px bar | folded | bar (ms) | per tab (us) | reference (ms) | "
                    "ratio |\n|---|---|---|---|---|---|\n",
                    BarWidth);
        for (const int n : {100, 200, 400}) {
            std::vector<qint64> bar, ref;
            int folded = 0;
            for (int round = 0; round < Rounds; ++round) {
                bar.push_back(insertTabs(n, &folded));
                ref.push_back(referenceTabs(n, folded));
            }
            const double b = medianMs(bar), r = medianMs(ref);
            std::printf("| %d | %d | %.1f | %.1f | %.1f | %.2fx |\n", n, folded, b, b * 1000 / n, r, b / r);
        }
    }

    void rows()
    {
        std::printf("| rows added to a popup menu | addItem(text) (ms) | per row (us) | addItem(row) (ms) | "
                    "reference (ms) | ratio |\n|---|---|---|---|---|---|\n");
        for (const int n : {500, 1000, 2000}) {
            std::vector<qint64> text, given, ref;
            for (int round = 0; round < Rounds; ++round) {
                text.push_back(addRows(n));
                given.push_back(addGivenRows(n));
                ref.push_back(referenceRows(n));
            }
            const double t = medianMs(text), g = medianMs(given), r = medianMs(ref);
            std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %.2fx / %.2fx |\n", n, t, t * 1000 / n, g, r, t / r, g / r);
        }
    }
};

QTEST_MAIN(BenchMenuGrowth)
#include "bench_menu_growth.moc"
