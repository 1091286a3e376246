// The main tab bar with its tabs, the home tiles, the navigation bar and the window frame.
#include "tests/hostile/HostileDriver.h"

#include "HomePageBtn.h"
#include "LeftNavigationBar.h"
#include "MainWindowBase.h"
#include "TabBtnWidget.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <memory>
#include <vector>

namespace {

// The client owns the tabs: it deletes some with removeTabBtn first and some without, and uses
// the current tab. The bar moves in and out of a window's layout, whose minimum width its tabs
// never raise.
void tabBar(HostileDriver& d)
{
    // Declared before the bar and the tabs, so it is destroyed after them. The bar's pointer thus
    // deletes the bar while it may still be a child of the window, and the window finds no child
    // left to delete twice.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addStretch();
    auto bar = std::make_unique<TabBtnWidget>();
    bar->addMainTabBtn(new QPushButton(d.anyString(40)));
    // Inserting into the layout makes the bar a child of the window. Taking it out needs both
    // steps, as removeWidget ends only the layout's hold and leaves the parent in place. The
    // parent then tells the code below whether the bar is in or out.
    const auto layOut = [&](bool in) {
        if (in) {
            column->insertWidget(0, bar.get());
            bar->show();
            window.show();
        } else {
            column->removeWidget(bar.get());
            bar->setParent(nullptr);
        }
    };
    // The bar goes in with just its main tab so that the window's minimum width can be measured
    // before other tabs exist; only then is its starting place drawn.
    layOut(true);
    const int bareMinimum = window.minimumSizeHint().width();
    layOut(d.chance(50));
    std::vector<std::unique_ptr<HomePageMenuBtn>> tabs;
    // Gives null while there are no tabs, so the calls below that pass it straight on get null as
    // well.
    auto anyTab = [&]() -> HomePageMenuBtn* {
        return tabs.empty() ? nullptr : tabs.at(size_t(d.intIn(0, int(tabs.size()) - 1))).get();
    };
    while (d.next()) {
        switch (d.intIn(0, 9)) {
        case 0:
            tabs.push_back(std::make_unique<HomePageMenuBtn>(d.anyString(200), d.anyString(40)));
            bar->insertTabBtn(tabs.back().get());
            break;
        case 1:
            // The tab leaves the bar but stays in the vector, so later passes can remove, check or
            // poke one the bar has already let go.
            bar->removeTabBtn(anyTab());
            break;
        case 2:
            if (!tabs.empty())
                tabs.erase(tabs.begin() + d.intIn(0, int(tabs.size()) - 1));
            break;
        case 3:
            if (d.chance(50))
                bar->checkedTabBtn(anyTab());
            else
                bar->checkedMainTabBtn();
            // Every anyTab call draws again, so the tab checked above, the one set here and the
            // one looked up next can all differ.
            bar->setTabBtnChecked(anyTab());
            bar->findTabBtn(anyTab());
            break;
        case 4:
            // Clicks and closes on the menu's clones, as a user picks them.
            for (QAction* a : bar->findChild<QMenu*>()->actions()) {
                // The inner cast relies on the menu's entries being QWidgetActions. The outer one
                // gives null for an entry that holds another kind of widget, and that entry is
                // skipped.
                auto* clone = qobject_cast<HomePageMenuBtn*>(qobject_cast<QWidgetAction*>(a)->defaultWidget());
                if (clone && d.chance(30)) {
                    if (d.chance(50))
                        clone->click();
                    else
                        clone->findChild<QPushButton*>(QStringLiteral("closeBtn"))->click();
                }
            }
            break;
        // In the layout the bar gets its size from the window, so the window is resized; a
        // detached bar is resized itself.
        case 5:
            (bar->parentWidget() ? &window : static_cast<QWidget*>(bar.get()))->resize(d.anySize());
            if (d.chance(10))
                layOut(!bar->parentWidget());
            break;
        case 6:
            if (HomePageMenuBtn* t = anyTab())
                d.poke(t);
            break;
        default:
            d.poke(bar.get());
            break;
        }
        // Asked after every step, so a current tab that was deleted in this pass is noticed at
        // once.
        if (HomePageMenuBtn* current = bar->currentTabBtn())
            current->btnText();
        if (bar->parentWidget())
            QVERIFY2(window.minimumSizeHint().width() <= bareMinimum, "the tabs widened the bar's window");
    }
    // The tabs go while the bar is still alive. A failed check returns early, and the order of
    // declaration then gives the same sequence.
    tabs.clear();
}

// The four widgets are made once and never rebuilt, so their state builds up over the run.
void shell(HostileDriver& d)
{
    auto nav = std::make_unique<LeftNavigationBar>();
    auto window = std::make_unique<MainWindowBase>();
    auto function = std::make_unique<HomePageFunctionBtn>(d.anyString(300), d.anyString(40));
    auto basic = std::make_unique<HomePageBasicBtn>(d.anyString(300), d.anyString(40));
    while (d.next()) {
        switch (d.intIn(0, 7)) {
        case 0:
            if (d.chance(20))
                nav->onAddBtn(d.anyString(200), d.anyString(40));
            break;
        case 1:
            // The list is fetched afresh because case 0 adds buttons; with none found, only the
            // reset runs.
            if (auto buttons = nav->findChildren<LeftButton*>(); !buttons.isEmpty()) {
                LeftButton* b = buttons.at(d.intIn(0, int(buttons.size()) - 1));
                b->click();
                if (d.chance(30))
                    d.chance(50) ? b->showText() : b->hideText();
            }
            nav->resetBtn();
            break;
        case 2:
            switch (d.intIn(0, 4)) {
            case 0:
                window->myShowMax();
                break;
            case 1:
                window->myShowMin();
                break;
            case 2:
                window->myShowNormal();
                break;
            case 3:
                window->myFullScreen();
                break;
            default:
                window->hide();
                break;
            }
            // Asked after each change of state, hiding included; the answer itself is not used.
            window->isNormal();
            break;
        case 3:
            // No mouse press is sent first, and the window is in whatever state case 2 last left
            // it.
            window->myDragMove(d.anyPoint());
            break;
        case 4:
            d.poke(function.get());
            d.poke(basic.get());
            break;
        default:
            d.poke(nav.get());
            break;
        }
    }
}

// Registered apart, so the tab bar and the shell run under names of their own.
const HostileRegistration tabBarRegistration("frame: main tab bar", 600, tabBar);
const HostileRegistration shellRegistration("frame: navigation, window and tiles", 400, shell);

} // namespace
