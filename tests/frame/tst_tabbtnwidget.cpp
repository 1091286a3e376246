// Main tab bar with its overflow menu, the tab button, and the home-page tiles.
#include "CustomLabel.h"
#include "HomePageBtn.h"
#include "TabBtnWidget.h"
#include "tests/support/LayoutFaults.h"

#include "logic/QvLogic.h"
#include "tests/support/ScaleFactor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kMainWidth = 100;
constexpr int kMoreWidth = 20;
constexpr int kReserved = 32;
constexpr int kSpacing = 4;

// The bar's own button beside its main button and tabs.
QPushButton* moreButtonOf(const TabBtnWidget* bar, const QPushButton* main)
{
    for (QPushButton* b : bar->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b != main && !qobject_cast<HomePageMenuBtn*>(b))
            return b;
    return nullptr;
}

// A shown bar with a checkable main button; tabs are owned here, as the client owns them.
// The bar is a child, so that its resizes arrive at once.
struct Bar {
    QWidget host;
    TabBtnWidget bar {&host};
    QPushButton* main = new QPushButton(QStringLiteral("Home"));
    std::vector<std::unique_ptr<HomePageMenuBtn>> owned;
    Bar()
    {
        main->setFixedWidth(kMainWidth);
        main->setCheckable(true);
        bar.addMainTabBtn(main);
        host.resize(2100, 60);
        bar.resize(2000, 40);
        host.show();
    }
    ~Bar()
    {
        // The client deletes its tabs before the bar goes.
        owned.clear();
    }
    HomePageMenuBtn* add(const QString& text)
    {
        owned.push_back(std::make_unique<HomePageMenuBtn>(text, QStringLiteral("icon_") + text));
        bar.insertTabBtn(owned.back().get());
        return owned.back().get();
    }
    // Room for exactly these widths (each with its spacing) and half a spacing more.
    void fitWidth(int tabsWidth) { bar.resize(kMainWidth + kMoreWidth + kReserved + tabsWidth + 2, 40); }
    QMenu* menu() const { return bar.findChild<QMenu*>(); }
    QPushButton* more() const { return moreButtonOf(&bar, main); }
    QList<HomePageMenuBtn*> clones() const
    {
        QList<HomePageMenuBtn*> out;
        for (QAction* a : menu()->actions())
            if (auto* wa = qobject_cast<QWidgetAction*>(a))
                out << qobject_cast<HomePageMenuBtn*>(wa->defaultWidget());
        return out;
    }
    QStringList cloneTexts() const
    {
        QStringList out;
        for (HomePageMenuBtn* c : clones())
            out << c->btnText();
        return out;
    }
};

int slot(const HomePageMenuBtn* tab) { return tab->width() + kSpacing; }

// The fold made from scratch for this much room: the newest-first walk, whose folded tabs the
// menu lists oldest first.
QList<HomePageMenuBtn*> freshFold(const QList<HomePageMenuBtn*>& tabs, int available, int spacing)
{
    qint64 total = 0;
    for (const HomePageMenuBtn* t : tabs)
        total += t->width() + spacing;
    QList<HomePageMenuBtn*> folded;
    if (total <= available)
        return folded;
    qint64 used = 0;
    for (auto it = tabs.crbegin(); it != tabs.crend(); ++it) {
        if (used + (*it)->width() + spacing > available)
            folded.prepend(*it);
        else
            used += (*it)->width() + spacing;
    }
    return folded;
}

QStringList textsOf(const QList<HomePageMenuBtn*>& tabs)
{
    QStringList out;
    for (const HomePageMenuBtn* t : tabs)
        out << t->btnText();
    return out;
}

// The client's main window: its layout holds the bar over the page, or in a title row beside a
// stretch and the window's buttons; the client alone sets its width (in design pixels, as it
// sizes everything). Tabs are owned here, oldest first.
struct LaidOutBar {
    QWidget window;
    TabBtnWidget* bar = new TabBtnWidget;
    QPushButton* main = new QPushButton(QStringLiteral("Home"));
    std::vector<std::unique_ptr<HomePageMenuBtn>> owned;
    QList<HomePageMenuBtn*> tabs;
    int clientWidth = 0;

    LaidOutBar(int designWidth, bool inTitleRow)
    {
        QvLogic::setMyFixedSize(main, 80, 36);
        bar->addMainTabBtn(main);
        if (inTitleRow) {
            auto* row = new QHBoxLayout(&window);
            row->addWidget(bar);
            row->addStretch();
            auto* close = new QPushButton(QStringLiteral("X"));
            QvLogic::setMyFixedSize(close, 40, 36);
            row->addWidget(close);
        } else {
            auto* column = new QVBoxLayout(&window);
            column->addWidget(bar);
            column->addWidget(new QWidget, 1);
        }
        resize(designWidth);
        window.show();
    }
    ~LaidOutBar() { owned.clear(); }
    void resize(int designWidth)
    {
        clientWidth = QvLogic::scaled(designWidth);
        window.resize(clientWidth, QvLogic::scaled(500));
        settle();
    }
    void insert(const QString& text)
    {
        owned.push_back(std::make_unique<HomePageMenuBtn>(text, QStringLiteral("icon%1").arg(owned.size())));
        tabs << owned.back().get();
        bar->insertTabBtn(tabs.last());
        settle();
    }
    void remove(int i)
    {
        bar->removeTabBtn(tabs.takeAt(i));
        settle();
    }
    // Shows, layout requests and the window's resizes each come a turn of the loop later.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    // What is wrong with the window as it stands: empty when the window is as wide as the client
    // made it, every shown tab lies whole in the bar apart from the others and the more
    // button, and the menu holds exactly the tabs a fold at the bar's width hides, oldest first.
    QStringList faults() const
    {
        QStringList found;
        if (window.width() != clientWidth)
            found << QStringLiteral("window %1 px wide, the client made it %2").arg(window.width()).arg(clientWidth);
        found << LayoutFaults::of(&window);
        const int available = bar->width() - main->width() - QvLogic::scaled(kMoreWidth + kReserved);
        const QList<HomePageMenuBtn*> folded = freshFold(tabs, available, QvLogic::scaled(kSpacing));
        for (const HomePageMenuBtn* t : tabs)
            if (t->isVisible() == folded.contains(t))
                found << QStringLiteral("tab of %1 characters %2")
                             .arg(t->btnText().size())
                             .arg(t->isVisible() ? QStringLiteral("shown, should fold")
                                                 : QStringLiteral("folded, fits"));
        QStringList menu;
        for (QAction* a : bar->findChild<QMenu*>()->actions())
            if (auto* clone = qobject_cast<HomePageMenuBtn*>(qobject_cast<QWidgetAction*>(a)->defaultWidget()))
                menu << clone->btnText();
        if (menu != textsOf(folded))
            found << QStringLiteral("menu holds %1 tabs, %2 folded").arg(menu.size()).arg(folded.size());
        return found;
    }
};

// A bar sized as the client sizes it, in design pixels: a main button of 80 x 36, a bar 40
// high. The places of its shown buttons, in the order they were made.
QList<QRect> barGeometry(const QStringList& titles, int designWidth, QStringList* faults)
{
    QWidget host;
    auto* bar = new TabBtnWidget(&host);
    auto* main = new QPushButton(QStringLiteral("Home"));
    QvLogic::setMyFixedSize(main, 80, 36);
    bar->addMainTabBtn(main);
    std::vector<std::unique_ptr<HomePageMenuBtn>> tabs;
    for (const QString& title : titles) {
        tabs.push_back(std::make_unique<HomePageMenuBtn>(title, QStringLiteral("icon_%1").arg(tabs.size())));
        bar->insertTabBtn(tabs.back().get());
    }
    bar->setFixedSize(QvLogic::scaled(designWidth), QvLogic::scaled(40));
    host.resize(bar->size());
    host.show();
    if (!QTest::qWaitForWindowExposed(&host))
        return {};
    *faults = LayoutFaults::of(&host);
    QList<QRect> out;
    for (const QWidget* w : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(bar) && !w->isWindow())
            out << w->geometry();
    tabs.clear();
    return out;
}

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& local, const QPoint& global)
{
    QMouseEvent event(type, local, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

class TestTabBtnWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabSize()
    {
        HomePageMenuBtn tab(QStringLiteral("Playback of lobby"), QStringLiteral("playIcon"));
        const QLabel* label = tab.findChild<QLabel*>();
        QVERIFY(label);
        const int text = QFontMetrics(label->font()).tightBoundingRect(QStringLiteral("Playback of lobby")).width();
        QCOMPARE(tab.size(), QSize(text + 84, 36));
        QCOMPARE(tab.objectName(), QStringLiteral("HomePageMenuBtn"));
        QCOMPARE(tab.toolTip(), QStringLiteral("Playback of lobby"));
        QCOMPARE(tab.btnObjectName(), QStringLiteral("playIcon"));
        QVERIFY(!tab.isCheckable());
        QVERIFY(tab.findChild<QPushButton*>(QStringLiteral("closeBtn"))->isChecked());
        QVERIFY(tab.styleSheet().contains(QStringLiteral("border-radius: 6px 6px 0px 0px;")));
        QMenu menu;
        HomePageMenuBtn inMenu(QStringLiteral("x"), QStringLiteral("y"), &menu);
        QVERIFY(inMenu.styleSheet().contains(QStringLiteral("#HomePageMenuBtn{ background: ")));
        QVERIFY(inMenu.styleSheet().endsWith(QStringLiteral("border-radius: 6px; }")));
        inMenu.setCheckedState(false);
        QVERIFY(inMenu.styleSheet().startsWith(QStringLiteral("QLabel{ color: ")));
        QVERIFY(!inMenu.findChild<QPushButton*>(QStringLiteral("closeBtn"))->isChecked());
    }

    void overflowOldestFirst()
    {
        Bar b;
        QList<HomePageMenuBtn*> tabs;
        for (int i = 0; i < 5; ++i)
            tabs << b.add(QStringLiteral("Tab %1").arg(i));
        QCOMPARE(b.clones().size(), 0);
        QVERIFY(!b.more()->isVisible());
        b.fitWidth(slot(tabs[4]) + slot(tabs[3]));
        QVERIFY(tabs[4]->isVisible() && tabs[3]->isVisible());
        QVERIFY(!tabs[2]->isVisible() && !tabs[1]->isVisible() && !tabs[0]->isVisible());
        QCOMPARE(b.cloneTexts(),
                 (QStringList {QStringLiteral("Tab 0"), QStringLiteral("Tab 1"), QStringLiteral("Tab 2")}));
        QVERIFY(b.more()->isVisible());
        QCOMPARE(b.more()->pos(), QPoint(b.bar.width() - kMoreWidth - 8, (b.bar.height() - kMoreWidth) / 2));

        // The current tab hidden checks the more button; a visible one does not.
        b.bar.checkedTabBtn(tabs[1]);
        QVERIFY(b.more()->isChecked());
        b.bar.checkedTabBtn(tabs[4]);
        QVERIFY(!b.more()->isChecked());
        b.bar.checkedTabBtn(tabs[0]);
        b.bar.checkedMainTabBtn();
        QVERIFY(!b.more()->isChecked() && b.main->isChecked() && !b.bar.currentTabBtn());

        for (int i = 0; i < 3; ++i)
            b.bar.removeTabBtn(tabs[i]);
        QVERIFY(!b.more()->isVisible());
        QCOMPARE(b.clones().size(), 0);
        QCOMPARE(b.bar.findTabBtn(tabs[0]), -1);
        QCOMPARE(b.bar.findTabBtn(tabs[4]), 1);
        QCOMPARE(b.bar.findTabBtn(tabs[3]), 2);
    }

    void narrowOldTabStays()
    {
        Bar b;
        HomePageMenuBtn* narrow = b.add(QStringLiteral("A"));
        HomePageMenuBtn* wide = b.add(QStringLiteral("A much wider tab title"));
        HomePageMenuBtn* newest = b.add(QStringLiteral("Newest"));
        b.fitWidth(slot(newest) + slot(narrow));
        QVERIFY(newest->isVisible() && narrow->isVisible());
        QVERIFY(!wide->isVisible());
        QCOMPARE(b.cloneTexts(), QStringList {QStringLiteral("A much wider tab title")});
    }

    void clonesActOnHiddenTabs()
    {
        Bar b;
        HomePageMenuBtn* old = b.add(QStringLiteral("Old"));
        HomePageMenuBtn* recent = b.add(QStringLiteral("Recent"));
        b.fitWidth(slot(recent));
        QCOMPARE(b.clones().size(), 1);
        QSignalSpy clicked(old, &QPushButton::clicked);
        QSignalSpy closed(old, &HomePageMenuBtn::closeMenu);
        b.clones().at(0)->findChild<QPushButton*>(QStringLiteral("closeBtn"))->click();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(clicked.count(), 0);
        b.clones().at(0)->click();
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!b.menu()->isVisible());
    }

    // A folded tab's text, however long, is measured for its clone only as far as a menu row can
    // reach: the clone keeps the whole text, its label a part no longer than a screen shows.
    void cloneMeasuresWhatARowShows()
    {
        Bar b;
        const QString longText(200000, QLatin1Char('w'));
        b.add(longText);
        HomePageMenuBtn* recent = b.add(QStringLiteral("Recent"));
        b.fitWidth(slot(recent));
        QCOMPARE(b.clones().size(), 1);
        const HomePageMenuBtn* clone = b.clones().at(0);
        QCOMPARE(clone->btnText(), longText);
        const int screenWidth = b.bar.screen()->availableGeometry().width();
        // A handful of code units a pixel at the most (marks stack on one glyph).
        QVERIFY(clone->findChild<QLabel*>()->text().size() <= 16 * screenWidth);
    }

    // The client answers a clone's click by removing the tab: the clone that sent it is
    // rebuilt away only after its own handling.
    void removeFromCloneClick()
    {
        Bar b;
        HomePageMenuBtn* old = b.add(QStringLiteral("Old"));
        HomePageMenuBtn* recent = b.add(QStringLiteral("Recent"));
        b.fitWidth(slot(recent));
        connect(old, &QPushButton::clicked, &b.bar, [&b, old] { b.bar.removeTabBtn(old); });
        QPointer<HomePageMenuBtn> clone = b.clones().at(0);
        sendMouse(clone, QEvent::MouseButtonPress, QPoint(5, 5), clone->mapToGlobal(QPoint(5, 5)));
        sendMouse(clone, QEvent::MouseButtonRelease, QPoint(5, 5), clone->mapToGlobal(QPoint(5, 5)));
        QCOMPARE(b.bar.findTabBtn(old), -1);
        QVERIFY(clone); // still alive until the event loop turns
        QCOMPARE(b.clones().size(), 0);
        QTRY_VERIFY(!clone);
    }

    void deletedTabLeavesBar()
    {
        Bar b;
        HomePageMenuBtn* a = b.add(QStringLiteral("A"));
        HomePageMenuBtn* gone = b.add(QStringLiteral("Gone"));
        HomePageMenuBtn* c = b.add(QStringLiteral("C"));
        b.bar.checkedTabBtn(gone);
        b.owned.erase(b.owned.begin() + 1);
        QVERIFY(!b.bar.currentTabBtn());
        b.fitWidth(slot(c));
        QCOMPARE(b.cloneTexts(), QStringList {QStringLiteral("A")});
        b.bar.setTabBtnChecked(c);
        QVERIFY(a->styleSheet().contains(QStringLiteral("border-radius: 6px 6px 0px 0px;")));
    }

    // A removed tab is the caller's again: the bar neither deletes it nor hears of it.
    void removedTabOutlivesBar()
    {
        auto host = std::make_unique<QWidget>();
        auto* bar = new TabBtnWidget(host.get());
        auto* main = new QPushButton(QStringLiteral("Home"));
        main->setFixedWidth(kMainWidth);
        bar->addMainTabBtn(main);
        host->show();
        QList<QPointer<HomePageMenuBtn>> tabs;
        const auto deleteLeft = qScopeGuard([&tabs] { qDeleteAll(tabs); });
        for (const char* text : {"A", "B", "C", "D"}) {
            tabs << new HomePageMenuBtn(QLatin1String(text), QLatin1String(text));
            bar->insertTabBtn(tabs.last());
        }
        bar->resize(kMainWidth + kMoreWidth + kReserved + slot(tabs[3]) + 2, 40);
        QVERIFY(!bar->findChild<QMenu*>()->actions().isEmpty()); // folded entries present
        HomePageMenuBtn* removed = tabs[1];
        bar->checkedTabBtn(removed);
        bar->removeTabBtn(removed);
        QVERIFY(!bar->currentTabBtn());
        QVERIFY(removed->isHidden());
        QCOMPARE(removed->parentWidget(), nullptr);

        delete bar;
        // The tabs still in the bar went with it, as its children; the removed one is ours.
        QVERIFY(!tabs[0] && !tabs[2] && !tabs[3]);
        QVERIFY(tabs[1]);
    }

    // Clones are kept from one refit to the next: after any sequence of inserts, removals,
    // resizes, state changes, deletions and menu openings the bar shows what a fold made from
    // scratch shows (the newest-first walk, one fresh clone per folded tab, oldest first).
    void foldMatchesFreshFold()
    {
        Bar b;
        QRandomGenerator rng(17);
        QList<HomePageMenuBtn*> tabs;
        QMenu scratch;
        for (int step = 0; step < 250; ++step) {
            const int op = rng.bounded(100);
            if (op < 40 || tabs.size() < 2) {
                tabs << b.add(QStringLiteral("T%1 %2").arg(step).arg(QString(rng.bounded(12), QLatin1Char('w'))));
            } else if (op < 50) {
                HomePageMenuBtn* t = tabs.takeAt(rng.bounded(int(tabs.size())));
                b.bar.removeTabBtn(t);
            } else if (op < 55) {
                HomePageMenuBtn* t = tabs.takeAt(rng.bounded(int(tabs.size())));
                for (auto it = b.owned.begin(); it != b.owned.end(); ++it)
                    if (it->get() == t) {
                        b.owned.erase(it);
                        break;
                    }
            } else if (op < 70) {
                b.bar.resize(kMainWidth + kMoreWidth + kReserved + rng.bounded(900), 40);
            } else if (op < 80) {
                b.bar.checkedTabBtn(tabs.at(rng.bounded(int(tabs.size()))));
            } else if (op < 83) {
                b.bar.checkedMainTabBtn();
            } else if (op < 93) {
                // The client's own checked state of a tab is what its clone shows.
                HomePageMenuBtn* t = tabs.at(rng.bounded(int(tabs.size())));
                t->setCheckable(true);
                t->setChecked(!t->isChecked());
            } else {
                b.menu()->popup(QPoint(10, 10));
                b.menu()->hide();
            }
            // Clones take the tabs' states when the bar refits (a resize), not in between.
            b.bar.resize(b.bar.width() + (step % 2 ? 1 : -1), 40);

            const QList<HomePageMenuBtn*> folded
                = freshFold(tabs, b.bar.width() - kMainWidth - kMoreWidth - kReserved, kSpacing);
            const QList<HomePageMenuBtn*> clones = b.clones();
            QCOMPARE(clones.size(), folded.size());
            for (int i = 0; i < folded.size(); ++i) {
                HomePageMenuBtn* tab = folded.at(i);
                HomePageMenuBtn* clone = clones.at(i);
                QCOMPARE(clone->btnText(), tab->btnText());
                QCOMPARE(clone->btnObjectName(), tab->btnObjectName());
                QCOMPARE(clone->parentWidget(), b.menu());
                HomePageMenuBtn fresh(tab->btnText(), tab->btnObjectName(), &scratch);
                fresh.setCheckedState(tab->isChecked());
                QCOMPARE(clone->styleSheet(), fresh.styleSheet());
                QCOMPARE(clone->findChild<QLabel*>()->styleSheet(), fresh.findChild<QLabel*>()->styleSheet());
                QCOMPARE(clone->findChild<QPushButton*>(QStringLiteral("closeBtn"))->isChecked(), tab->isChecked());
                QCOMPARE(clone->size(), fresh.size());
            }
            for (HomePageMenuBtn* t : std::as_const(tabs))
                QCOMPARE(t->isVisible(), !folded.contains(t));
            QCOMPARE(b.more()->isVisible(), !folded.isEmpty());
            QCOMPARE(b.more()->isChecked(), b.bar.currentTabBtn() && folded.contains(b.bar.currentTabBtn()));
        }
    }

    // Held by its window's layout, the bar folds at whatever width the layout gives it and never
    // widens the window to hold its tabs: a tab wider than the window, many short ones, the
    // window narrowed and widened again, when the tabs unfold as they were.
    void foldsInsideItsWindow_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("inTitleRow");
        for (const double factor : {1.0, 2.0}) {
            QTest::addRow("x%g over the page", factor) << factor << false;
            QTest::addRow("x%g in a title row", factor) << factor << true;
        }
    }
    void foldsInsideItsWindow()
    {
        QFETCH(double, factor);
        QFETCH(bool, inTitleRow);
        const ScaleFactorScope restore(factor);
        LaidOutBar w(1200, inTitleRow);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        const auto shown = [&w] {
            return std::count_if(w.tabs.cbegin(), w.tabs.cend(),
                                 [](const HomePageMenuBtn* t) { return t->isVisible(); });
        };
        qsizetype shownAtFull = 0;
        qsizetype shownWidenedAgain = 0;
        const std::pair<const char*, std::function<void()>> steps[] = {
            {"one 300-character tab", [&w] { w.insert(QString(300, QLatin1Char('w'))); }},
            {"20 short tabs",
             [&] {
                 for (int i = 0; i < 20; ++i)
                     w.insert(QStringLiteral("Tab %1").arg(i));
                 shownAtFull = shown();
             }},
            {"narrowed to 600", [&w] { w.resize(600); }},
            {"widened to 1200 again",
             [&] {
                 w.resize(1200);
                 shownWidenedAgain = shown();
             }},
        };
        for (const auto& [step, act] : steps) {
            act();
            const QStringList faults = w.faults();
            QVERIFY2(faults.isEmpty(), qPrintable(QLatin1String(step) + QStringLiteral(": ") + faults.join(u"; ")));
        }
        QVERIFY(w.tabs.first()->isHidden() && w.tabs.last()->isVisible());
        QVERIFY(shownAtFull > 1);
        QCOMPARE(shownWidenedAgain, shownAtFull);
    }

    // The same, driven at random: inserts of any length, removals, deletions, checks and the
    // window resized by the client, at both factors.
    void foldsInsideItsWindowAtRandom_data() { foldsInsideItsWindow_data(); }
    void foldsInsideItsWindowAtRandom()
    {
        QFETCH(double, factor);
        QFETCH(bool, inTitleRow);
        const ScaleFactorScope restore(factor);
        LaidOutBar w(1000, inTitleRow);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QRandomGenerator rng(41);
        for (int step = 0; step < 150; ++step) {
            const int op = rng.bounded(100);
            if (op < 40 || w.tabs.isEmpty()) {
                w.insert(QString(rng.bounded(100) < 10 ? 300 : rng.bounded(16), QLatin1Char('w')));
            } else if (op < 50) {
                w.remove(rng.bounded(int(w.tabs.size())));
            } else if (op < 58) {
                HomePageMenuBtn* t = w.tabs.takeAt(rng.bounded(int(w.tabs.size())));
                w.owned.erase(
                    std::find_if(w.owned.begin(), w.owned.end(), [t](const auto& o) { return o.get() == t; }));
                LaidOutBar::settle();
            } else if (op < 65) {
                w.bar->checkedTabBtn(w.tabs.at(rng.bounded(int(w.tabs.size()))));
            } else {
                w.resize(300 + rng.bounded(1400));
            }
            const QStringList faults = w.faults();
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("step %1: ").arg(step) + faults.join(u"; ")));
        }
    }

    // Tabs taller than the main button: the bar is as high as its tabs whether they show or
    // fold, so the page under it never lies under a tab or the more button.
    void oneHeightWhateverShows_data() { addScaleFactorRows(); }
    void oneHeightWhateverShows()
    {
        QFETCH(double, factor);
        const ScaleFactorScope restore(factor);
        LaidOutBar w(320, false);
        QvLogic::setMyFixedSize(w.main, 80, 22);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        for (const QString& text : {QStringLiteral("a"), QStringLiteral("b"), QString(14, QLatin1Char('M'))})
            w.insert(text);
        for (const int width : {320, 300, 280, 260, 240, 220, 200, 240, 280, 320}) {
            w.resize(width);
            QStringList faults = w.faults();
            if (w.bar->height() != w.tabs.first()->height())
                faults << QStringLiteral("bar %1 px high").arg(w.bar->height());
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("width %1: ").arg(width) + faults.join(u"; ")));
        }
    }

    // A main button the row may squeeze (sized by its text, not fixed): a window narrowed in one
    // step from a width that showed every tab folds as it does when narrowed a pixel at a time.
    void foldDependsOnWidthOnly_data() { addScaleFactorRows(); }
    void foldDependsOnWidthOnly()
    {
        QFETCH(double, factor);
        const ScaleFactorScope restore(factor);
        LaidOutBar w(1200, false);
        w.main->setMinimumSize(0, 0);
        w.main->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        for (const char* text : {"Live view", "Playback", "Settings"})
            w.insert(QLatin1String(text));
        for (int width = 150; width <= 450; width += 3) {
            w.resize(1200);
            w.resize(width);
            const QStringList faults = w.faults();
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("width %1: ").arg(width) + faults.join(u"; ")));
        }
    }

    // A shown tab the client deletes without removing it never counts in the window's minimum,
    // not even before the event loop turns: the window narrows in the same turn.
    void deletedShownTabLeavesTheMinimum_data() { addScaleFactorRows(); }
    void deletedShownTabLeavesTheMinimum()
    {
        QFETCH(double, factor);
        const ScaleFactorScope restore(factor);
        LaidOutBar w(825, false);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        for (int i = 0; i < 10; ++i)
            w.insert(QStringLiteral("Tab %1").arg(i));
        QVERIFY(w.tabs.last()->isVisible());
        const int minimum = w.window.minimumSizeHint().width();
        w.tabs.removeLast();
        w.owned.pop_back();
        QCOMPARE(w.window.minimumSizeHint().width(), minimum);
        w.window.resize(100, w.window.height());
        QCOMPARE(w.window.width(), qMax(100, minimum));
    }

    // A menu held to its screen holds its rows: each as wide as the menu, a text too long for it
    // elided, every close button on the menu, whatever the folded texts are.
    void menuRowsHeldToTheMenu_data() { addScaleFactorRows(); }
    void menuRowsHeldToTheMenu()
    {
        QFETCH(double, factor);
        const ScaleFactorScope restore(factor);
        LaidOutBar w(300, false);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        for (int i = 0; i < 6; ++i)
            w.insert(QStringLiteral("Tab %1").arg(i));
        const QString wide(300, QLatin1Char('w'));
        for (const QString& text : {wide, QString(), QStringLiteral("\u0627\u0644\u0639\u0631\u0628\u064A\u0629")})
            w.insert(text);
        QPushButton* more = moreButtonOf(w.bar, w.main);
        QVERIFY(more && more->isVisible());
        QStringList faults;
        bool seen = false;
        QTimer::singleShot(0, &w.window, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            seen = true;
            // Laid out, with its scrollers placed.
            if (!QTest::qWaitForWindowExposed(menu))
                faults << QStringLiteral("the menu is never exposed");
            faults << LayoutFaults::of(menu);
            for (HomePageMenuBtn* clone : menu->findChildren<HomePageMenuBtn*>()) {
                if (clone->width() != menu->contentsRect().width())
                    faults << QStringLiteral("row %1 px wide in a menu of %2").arg(clone->width()).arg(menu->width());
                const QString shown = clone->findChild<QLabel*>()->text();
                if (clone->btnText() == wide && !shown.endsWith(QChar(0x2026)))
                    faults << QStringLiteral("the long text is not elided");
            }
            menu->close();
        });
        more->click();
        QVERIFY(seen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }

    // Folded rows taller than the screen stay in one column that scrolls: every row, its
    // elided text and its close button lie inside the menu, the menu on the screen, and the
    // first and last rows can be scrolled to.
    void manyFoldedTabsInOneColumn_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("count");
        for (double factor : {1.0, 2.0})
            for (int count : {30, 100})
                QTest::addRow("x%g %d tabs", factor, count) << factor << count;
    }
    void manyFoldedTabsInOneColumn()
    {
        QFETCH(double, factor);
        QFETCH(int, count);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Negative sizes")));
        const ScaleFactorScope restore(factor);
        LaidOutBar w(300, false);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        const QString wide(300, QLatin1Char('w'));
        w.insert(wide);
        for (int i = 1; i < count; ++i)
            w.insert(QStringLiteral("Folded tab number %1").arg(i));
        const int folded = int(std::count_if(w.tabs.cbegin(), w.tabs.cend(), [](auto* t) { return t->isHidden(); }));
        QVERIFY(folded >= count - 2);
        QPushButton* more = moreButtonOf(w.bar, w.main);
        QVERIFY(more && more->isVisible());
        QStringList faults;
        bool seen = false;
        QTimer::singleShot(0, &w.window, [&] {
            auto* menu = w.bar->findChild<QMenu*>();
            const auto close = qScopeGuard([menu] { menu->close(); });
            if (!menu->isVisible())
                return;
            seen = true;
            // Laid out, with its scrollers placed.
            if (!QTest::qWaitForWindowExposed(menu))
                faults << QStringLiteral("the menu is never exposed");
            const QRect screen = menu->screen()->availableGeometry();
            if (!screen.contains(menu->geometry()))
                faults << QStringLiteral("menu %1 off the screen").arg(LayoutFaults::describe(menu));
            QList<QWidgetAction*> rows;
            for (QAction* a : menu->actions())
                if (auto* wa = qobject_cast<QWidgetAction*>(a))
                    rows << wa;
            if (rows.size() != folded)
                faults << QStringLiteral("%1 rows for %2 folded tabs").arg(rows.size()).arg(folded);
            for (QWidgetAction* row : std::as_const(rows)) {
                auto* clone = qobject_cast<HomePageMenuBtn*>(row->defaultWidget());
                const QRect g = clone->geometry();
                if (g.x() != rows.first()->defaultWidget()->x() || g.width() <= 0 || g.x() < 0
                    || g.right() >= menu->width())
                    faults << LayoutFaults::describe(clone) + QStringLiteral(" not a row of one column in ")
                            + LayoutFaults::describe(menu);
                for (const QWidget* part :
                     {static_cast<QWidget*>(clone->findChild<QLabel*>()),
                      static_cast<QWidget*>(clone->findChild<QPushButton*>(QStringLiteral("closeBtn")))})
                    if (!part->isVisibleTo(menu) || !clone->rect().contains(part->geometry()))
                        faults << LayoutFaults::describe(part) + QStringLiteral(" not inside ")
                                + LayoutFaults::describe(clone);
                if (clone->btnText() == wide && !clone->findChild<QLabel*>()->text().endsWith(QChar(0x2026)))
                    faults << QStringLiteral("the long text is not elided");
            }
            if (rows.isEmpty())
                return;
            for (QWidgetAction* row : {rows.last(), rows.first()}) {
                menu->setActiveAction(row);
                if (!menu->rect().contains(row->defaultWidget()->geometry()))
                    faults << LayoutFaults::describe(row->defaultWidget()) + QStringLiteral(" not scrolled into ")
                            + LayoutFaults::describe(menu);
            }
        });
        more->click();
        QVERIFY(seen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }

    // The current tab is always one of the bar's: a tab taken out, or never put in, is not made
    // current, so the client's next use never reaches a tab it deleted.
    void currentTabIsInTheBar()
    {
        Bar b;
        HomePageMenuBtn* kept = b.add(QStringLiteral("Kept"));
        auto* gone = new HomePageMenuBtn(QStringLiteral("Gone"), QStringLiteral("gone"));
        b.bar.insertTabBtn(gone);
        b.bar.checkedTabBtn(kept);
        b.bar.removeTabBtn(gone);
        b.bar.checkedTabBtn(gone);
        delete gone;
        QVERIFY(b.bar.currentTabBtn() == kept); // compared only: the deleted tab is never read
        HomePageMenuBtn stranger(QStringLiteral("Stranger"), QStringLiteral("stranger"));
        b.bar.checkedTabBtn(&stranger);
        QVERIFY(b.bar.currentTabBtn() == kept);
    }

    void oneTrailingStretch()
    {
        Bar b;
        for (int i = 0; i < 6; ++i)
            b.add(QStringLiteral("T%1").arg(i));
        auto* row = qobject_cast<QHBoxLayout*>(b.bar.layout());
        int spacers = 0;
        for (int i = 0; i < row->count(); ++i)
            spacers += row->itemAt(i)->spacerItem() ? 1 : 0;
        QCOMPARE(spacers, 1);
        QVERIFY(row->itemAt(row->count() - 1)->spacerItem());
    }

    void insertChecksNewest()
    {
        Bar b;
        HomePageMenuBtn* t0 = b.add(QStringLiteral("T0"));
        HomePageMenuBtn* t1 = b.add(QStringLiteral("T1"));
        HomePageMenuBtn* t2 = b.add(QStringLiteral("T2"));
        QVERIFY(t2->findChild<QPushButton*>(QStringLiteral("closeBtn"))->isChecked());
        QVERIFY(!t0->findChild<QPushButton*>(QStringLiteral("closeBtn"))->isChecked());
        QVERIFY(!b.bar.currentTabBtn());
        b.bar.setTabBtnChecked(t0);
        QVERIFY(t1->findChild<QPushButton*>(QStringLiteral("closeBtn"))->isChecked());
        QVERIFY(!b.main->isChecked());

        Bar single;
        HomePageMenuBtn* only = single.add(QStringLiteral("Only"));
        single.bar.setTabBtnChecked(only);
        QVERIFY(single.main->isChecked());
        HomePageMenuBtn stranger(QStringLiteral("S"), QStringLiteral("s"));
        QCOMPARE(single.bar.findTabBtn(&stranger), -1);
    }

    void pressMoveRelease_data()
    {
        QTest::addColumn<int>("moveX");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("drags");
        const int d = QApplication::startDragDistance();
        QTest::newRow("short move clicks") << d - 1 << 1 << 0;
        QTest::newRow("long move inside clicks") << d + 1 << 1 << 0;
        QTest::newRow("move out drags") << 400 << 0 << 1;
    }
    void pressMoveRelease()
    {
        QFETCH(int, moveX);
        QFETCH(int, clicks);
        QFETCH(int, drags);
        HomePageMenuBtn tab(QStringLiteral("A tab with room"), QStringLiteral("i"));
        tab.show();
        QSignalSpy clicked(&tab, &QPushButton::clicked);
        QSignalSpy dragged(&tab, &HomePageMenuBtn::dragOuted);
        const QPoint start(2, 10);
        sendMouse(&tab, QEvent::MouseButtonPress, start, tab.mapToGlobal(start));
        for (int i = 0; i < 2; ++i) {
            const QPoint to = start + QPoint(moveX, 0);
            sendMouse(&tab, QEvent::MouseMove, to, tab.mapToGlobal(to));
        }
        sendMouse(&tab, QEvent::MouseButtonRelease, start, tab.mapToGlobal(start));
        QCOMPARE(clicked.count(), clicks);
        if (clicks)
            QCOMPARE(clicked.at(0).at(0).toBool(), false);
        QCOMPARE(dragged.count(), drags);
    }

    // As the client sizes it, the bar holds its tabs whole at both factors, with the more
    // button clear of the last tab.
    void barFitsItsTabs_data() { addScaleFactorRows(); }
    void barFitsItsTabs()
    {
        QFETCH(double, factor);
        const ScaleFactorScope restore(factor);
        QStringList faults;
        const auto places = barGeometry({QStringLiteral("Live view"), QStringLiteral("Playback"),
                                         QStringLiteral("Event search"), QStringLiteral("Export")},
                                        500, &faults);
        QVERIFY(!places.isEmpty());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The bar at factor 2 is the one of factor 1 at twice the size: as many tabs fold, every
    // place doubles. The tabs have no text, whose width does not scale; the bar is one pixel
    // short of room for four of them.
    void barDoublesAtFactorTwo()
    {
        const auto restore = qScopeGuard([] { QvLogic::setScaleFactor(1.0); });
        const QStringList titles(5, QString());
        const int width = 80 + 20 + 32 + 4 * (84 + 4) - 1;
        QStringList faults;
        const QList<QRect> one = barGeometry(titles, width, &faults);
        QvLogic::setScaleFactor(2.0);
        const QList<QRect> two = barGeometry(titles, width, &faults);
        QCOMPARE(one.size(), 1 + 3 + 1); // main, three tabs, more
        QList<QRect> doubled;
        for (const QRect& r : one)
            doubled << QRect(r.topLeft() * 2, r.size() * 2);
        QCOMPARE(two, doubled);
    }

    // Sized as the client sizes them, in design pixels, the tiles keep their captions off
    // their icons at both factors.
    void tilesHoldTheirParts_data() { barFitsItsTabs_data(); }
    void tilesHoldTheirParts()
    {
        QFETCH(double, factor);
        const ScaleFactorScope restore(factor);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* function = new HomePageFunctionBtn(QStringLiteral("Device Management"), QStringLiteral("deviceIcon"));
        QvLogic::setMyFixedSize(function, 170, 170);
        auto* basic = new HomePageBasicBtn(QStringLiteral("Local configuration"), QStringLiteral("basicIcon"));
        QvLogic::setMyFixedSize(basic, 250, 44);
        layout->addWidget(function);
        layout->addWidget(basic);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QStringList faults = LayoutFaults::of(&host);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void tiles()
    {
        HomePageFunctionBtn function(QStringLiteral("Device Management"), QStringLiteral("deviceIcon"));
        QCOMPARE(function.property("buttonType").toString(), QStringLiteral("HomePageFunctionBtn"));
        QCOMPARE(function.findChild<QLabel*>(QStringLiteral("deviceIcon"))->size(), QSize(76, 76));
        auto* caption = function.findChild<FunctionLabel*>(QStringLiteral("lable"));
        QVERIFY(caption);
        QCOMPARE(caption->size(), QSize(150, 60));
        QCOMPARE(caption->text(), QStringLiteral("Device Management"));
        QCOMPARE(function.layout()->contentsMargins(), QMargins(0, 10, 0, 0));
        QCOMPARE(function.layout()->spacing(), 10);

        const QString longText = QStringLiteral("A basic button caption far too long for its 170 pixels");
        HomePageBasicBtn basic(longText, QStringLiteral("basicIcon"));
        QCOMPARE(basic.findChild<QLabel*>(QStringLiteral("basicIcon"))->size(), QSize(30, 30));
        auto* label = basic.findChild<CustomLabel*>(QStringLiteral("lable"));
        QVERIFY(label);
        QCOMPARE(label->size(), QSize(170, 20));
        QVERIFY(label->text() != longText && label->text().endsWith(QChar(0x2026)));
        QCOMPARE(basic.layout()->contentsMargins(), QMargins(30, 0, 0, 0));
    }
};

QTEST_MAIN(TestTabBtnWidget)
#include "tst_tabbtnwidget.moc"
