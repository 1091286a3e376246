// Button tab bar and tab widget, search box and icon line edit.
#include "BtnTabWidget.h"
#include "SearchLineEdit.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QtTest>

namespace {

// Returns each checked button, not just the first, so comparing with a one-element list also
// proves that no other tab is checked.
QList<QPushButton*> checkedButtons(QWidget* w)
{
    QList<QPushButton*> out;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isChecked())
            out.append(b);
    return out;
}

// A widget with three pages named "tab0".."tab2".
struct ThreeTabs {
    // The pages are kept as raw pointers for visibility checks; this struct does not delete them.
    BtnTabWidget widget;
    QLabel* pages[3];
    ThreeTabs()
    {
        for (int i = 0; i < 3; ++i) {
            pages[i] = new QLabel(QStringLiteral("page %1").arg(i));
            widget.addTab(QStringLiteral("Tab %1").arg(i), QStringLiteral("tab%1").arg(i), pages[i], 100);
        }
        widget.resize(400, 300);
        widget.show();
    }
    // Found by object name: the second argument of addTab() becomes the name of the tab's button.
    QPushButton* button(int i) { return widget.findChild<QPushButton*>(QStringLiteral("tab%1").arg(i)); }
};

} // namespace

// Covers the tab bar with its pages first, then the search box and the icon button that sits
// inside a line edit.
class TestBtnTabWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Titles up to 15 UTF-16 units stay on one line. From 16 on a line break follows the eighth
    // unit: 16 units give 8 + 8 and 17 give 8 + 9. Blanks count like any unit and do not attract
    // the break, so "Device list view" is cut inside a word.
    void titleSplit_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("15 units") << "ABCDEFGHIJKLMNO"
                                  << "ABCDEFGHIJKLMNO";
        QTest::newRow("16 units") << "ABCDEFGHIJKLMNOP"
                                  << "ABCDEFGH\nIJKLMNOP";
        QTest::newRow("17 units") << "ABCDEFGHIJKLMNOPQ"
                                  << "ABCDEFGH\nIJKLMNOPQ";
        QTest::newRow("blanks ignored") << "Device list view"
                                        << "Device l\nist view";
        QTest::newRow("16 CJK") << QString::fromUtf8("设备列表设备列表设备列表设备列表")
                                << QString::fromUtf8("设备列表设备列表\n设备列表设备列表");
        QTest::newRow("empty") << ""
                               << "";
    }

    void titleSplit()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        BtnTabWidget w;
        w.addTab(title, QStringLiteral("tab"), new QWidget, 150);
        QPushButton* btn = w.findChild<QPushButton*>(QStringLiteral("tab"));
        QVERIFY(btn);
        QCOMPARE(btn->text(), shown);
        // The last argument of addTab() is the button's width; the height is 50.
        QCOMPARE(btn->size(), QSize(150, 50));
        QVERIFY(btn->isCheckable());
        QCOMPARE(btn->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }

    void firstTabCheckedWithoutSignal()
    {
        BtnTabWidget w;
        // With no tabs the index is -1, and selecting a tab is a no-op.
        QCOMPARE(w.currentTabIndex(), -1);
        w.setCurrenTab(0); // no buttons yet: nothing happens
        // Both spies exist before the first tab is added, so a signal from the automatic selection
        // of tab 0 would be caught.
        QSignalSpy bar(w.findChild<BtnTabBar*>(), &BtnTabBar::currentIndexChanged);
        QSignalSpy spy(&w, &BtnTabWidget::currentTabIndexChanged);
        w.addTab(QStringLiteral("One"), QStringLiteral("one"), new QWidget, 80);
        w.addTab(QStringLiteral("Two"), QStringLiteral("two"), new QWidget, 80);
        QCOMPARE(w.currentTabIndex(), 0);
        // Adding the second tab does not move the selection.
        QCOMPARE(checkedButtons(&w), {w.findChild<QPushButton*>(QStringLiteral("one"))});
        QCOMPARE(bar.count(), 0);
        QCOMPARE(spy.count(), 0);
        QVERIFY(w.styleSheet().contains(qvSkinMgr()->themeThirdColor()));
    }

    void clicksAndSetCurrenTab()
    {
        ThreeTabs t;
        QSignalSpy spy(&t.widget, &BtnTabWidget::currentTabIndexChanged);

        // A click checks the button, shows its page and emits its index, and the previous tab's
        // button and page give way.
        QTest::mouseClick(t.button(2), Qt::LeftButton);
        QCOMPARE(checkedButtons(&t.widget), {t.button(2)});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().first().toInt(), 2);
        QCOMPARE(t.widget.currentTabIndex(), 2);
        QVERIFY(t.pages[2]->isVisible());
        QVERIFY(!t.pages[0]->isVisible());

        // Clicking the current tab keeps it checked and tells again.
        QTest::mouseClick(t.button(2), Qt::LeftButton);
        QCOMPARE(checkedButtons(&t.widget), {t.button(2)});
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().first().toInt(), 2);

        // Selecting from code emits the signal just as a click does.
        t.widget.setCurrenTab(1);
        QCOMPARE(checkedButtons(&t.widget), {t.button(1)});
        QCOMPARE(spy.count(), 3);
        QCOMPARE(t.widget.currentTabIndex(), 1);

        // The current index again: emitted again.
        t.widget.setCurrenTab(1);
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.last().first().toInt(), 1);

        // Unknown indexes change nothing and say nothing.
        for (int bad : {-1, 3, 100}) {
            t.widget.setCurrenTab(bad);
            t.widget.setTabVisible(bad, false);
        }
        QCOMPARE(spy.count(), 4);
        QCOMPARE(checkedButtons(&t.widget), {t.button(1)});
        QCOMPARE(t.widget.currentTabIndex(), 1);
    }

    void hidingTabsAndHead()
    {
        ThreeTabs t;
        QVERIFY(QTest::qWaitForWindowExposed(&t.widget));
        t.widget.setCurrenTab(1);
        // Hiding a tab hides its button alone: it stays checked, stays the current index and keeps
        // its page shown.
        t.widget.setTabVisible(1, false);
        QVERIFY(!t.button(1)->isVisible());
        QVERIFY(t.button(1)->isChecked());
        QCOMPARE(t.widget.currentTabIndex(), 1);
        QVERIFY(t.pages[1]->isVisible());
        t.widget.setTabVisible(1, true);
        QVERIFY(t.button(1)->isVisible());

        auto* bar = t.widget.findChild<BtnTabBar*>();
        // Hiding the head likewise leaves the current page in view.
        t.widget.setHeadVisible(false);
        QVERIFY(!bar->isVisible());
        QVERIFY(t.pages[1]->isVisible());
        t.widget.setHeadVisible(true);
        QVERIFY(bar->isVisible());
    }

    void nullPageKeepsIndexes()
    {
        BtnTabWidget w;
        QWidget* first = new QWidget;
        // A null page still takes index 0. If it were skipped, index 1 would no longer lead to the
        // page added second.
        w.addTab(QStringLiteral("A"), QStringLiteral("a"), nullptr, 80);
        w.addTab(QStringLiteral("B"), QStringLiteral("b"), first, 80);
        w.setCurrenTab(1);
        QCOMPARE(w.currentTabIndex(), 1);
        QCOMPARE(w.findChild<QStackedLayout*>()->currentWidget(), first);
    }

    // The clear button depends on the trimmed text: blanks, tabs and newlines alone count as
    // empty, though the edit keeps them.
    void clearButtonFollowsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clearShown");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("tab and newline") << "\t\n" << false;
        QTest::newRow("padded word") << "  cam " << true;
        QTest::newRow("one char") << "x" << true;
    }

    void clearButtonFollowsText()
    {
        QFETCH(QString, text);
        QFETCH(bool, clearShown);
        SearchLineEdit edit;
        edit.resize(280, 36);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        auto* clear = edit.findChild<QPushButton*>(QStringLiteral("clearBtn"));
        auto* search = edit.findChild<QPushButton*>(QStringLiteral("searchBtn"));
        QVERIFY(clear && search);
        // Hidden before anything is typed, while the search button is shown from the start.
        QVERIFY(!clear->isVisible());
        edit.insert(text); // as typed, control characters included
        QCOMPARE(edit.text(), text);
        QCOMPARE(clear->isVisible(), clearShown);
        QVERIFY(search->isVisible());
        if (clearShown) {
            // Both at the right end, the clear button left of the search button.
            QVERIFY(clear->geometry().right() < search->geometry().left());
            // right() is the last column inside a widget, so a 5-pixel gap puts it at width - 1 -
            // 5, for example 274 in an edit 280 wide.
            QCOMPARE(search->geometry().right(), edit.width() - 1 - 5);
            // Clearing empties the text, and the button then hides itself through the same rule.
            QTest::mouseClick(clear, Qt::LeftButton);
            QVERIFY(edit.text().isEmpty());
            QVERIFY(!clear->isVisible());
        }
    }

    void searchEditSetup()
    {
        // The edit takes the colour while it is constructed, so the skin can be reset right after.
        // Resetting before the checks matters: a failed check leaves the function at once and the
        // changed colour would reach later tests.
        qvSkinMgr()->setColor(QStringLiteral("lineEditColor"), QStringLiteral("#010203"));
        SearchLineEdit edit;
        qvSkinMgr()->resetColors();
        QVERIFY(edit.styleSheet().startsWith(QStringLiteral("SearchLineEdit{ width: 280px; min-height: 36px;"
                                                            "background: #010203;")));
        QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(edit.textMargins(), QMargins(5, 0, 0, 0));
        QVERIFY(!edit.testAttribute(Qt::WA_MacShowFocusRect));
        auto* search = edit.findChild<QPushButton*>(QStringLiteral("searchBtn"));
        QCOMPARE(search->size(), QSize(20, 20));
        QVERIFY(search->styleSheet().contains(qvSkinMgr()->skinRoot() + "/client/default/CommonUI/search_act.png"));

        // The search button's clicks are not the box's signal.
        edit.show();
        // searchBtnClicked is not emitted for a click on the inner button.
        QSignalSpy spy(&edit, &SearchLineEdit::searchBtnClicked);
        QTest::mouseClick(search, Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
    }

    void iconLineEdit()
    {
        QLineEdit edit;
        edit.resize(200, 32);
        // The icon takes the edit as its parent and widens the edit's left text margin to its own
        // 30 pixels, so that typed text starts beside it.
        auto* icon = new IConLineEdit(QString(), &edit, QStringLiteral("user.png"));
        QCOMPARE(icon->parent(), &edit);
        QCOMPARE(icon->size(), QSize(30, 30));
        QCOMPARE(icon->minimumSize(), QSize(30, 30));
        QCOMPARE(icon->maximumSize(), QSize(30, 30));
        QCOMPARE(icon->focusPolicy(), Qt::NoFocus);
        QVERIFY(icon->isFlat());
        QCOMPARE(icon->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(edit.textMargins(), QMargins(30, 1, 1, 1));
        QCOMPARE(icon->styleSheet(),
                 QStringLiteral(".IConLineEdit{border-image: url(%1/client/default/CommonUI/"
                                "user.png);}")
                     .arg(qvSkinMgr()->skinRoot()));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QCOMPARE(icon->geometry().left(), 1); // the left end, inside the 1-pixel margin

        // No line edit: a plain parentless button, no crash.
        IConLineEdit loose(QStringLiteral("x"), nullptr, QStringLiteral("missing.png"));
        QVERIFY(!loose.parent());
    }

    // At scale 2 the text margin follows the button; an edit that has a layout keeps it and gets the icon.
    void iconLineEditScaledAndInLayout()
    {
        // The scale factor is global and is read when the icon is made, so it goes back to 1
        // before the first check can end the test. The button is 30 * 2 = 60 pixels wide.
        QvLogic::setScaleFactor(2.0);
        QLineEdit edit;
        auto* icon = new IConLineEdit(QString(), &edit, QStringLiteral("user.png"));
        QvLogic::setScaleFactor(1.0);
        QCOMPARE(icon->size(), QSize(60, 60));
        QCOMPARE(edit.textMargins().left(), icon->width());

        SearchLineEdit search;
        QLayout* own = search.layout();
        // Qt warns when a second layout is set on a widget that has one; from here on such a
        // warning fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("setLayout")));
        auto* searchIcon = new IConLineEdit(QString(), &search, QStringLiteral("user.png"));
        QCOMPARE(search.layout(), own);
        QVERIFY(own->indexOf(searchIcon) >= 0);
        // The search box starts with a left text margin of 5; the icon raises it to 30.
        QCOMPARE(search.textMargins().left(), 30);
        search.resize(280, 36);
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        // Placed by the box's own layout, the icon starts at 0 rather than at the 1 of a plain
        // edit.
        QCOMPARE(searchIcon->geometry().left(), 0);
        const QPushButton* find = search.findChild<QPushButton*>(QStringLiteral("searchBtn"));
        // The icon and the search button share one layout, so they must end up at opposite ends
        // without overlapping.
        QVERIFY(find->geometry().left() > searchIcon->geometry().right());
    }
};

QTEST_MAIN(TestBtnTabWidget)
#include "tst_btntabwidget.moc"
