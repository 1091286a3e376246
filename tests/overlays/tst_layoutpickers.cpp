// The live view's split-screen layout row and layout menu.
#include "CamViewWidget.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/LogCapture.h"

#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Kept in the order in which the row creates its buttons, because the tests match these names by
// index with findChildren() and with the layout values in rowClicks().
const char* const RowNames[] = {"CamViewBtn_1", "CamViewBtn_4", "CamViewBtn_9", "CamViewBtn_16", "CamViewBtn_25"};

// Returns the names of all checked buttons, so comparing with a list of one name also proves that
// the others are unchecked.
QStringList checkedNames(QWidget* w)
{
    QStringList out;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isChecked())
            out.append(b->objectName());
    return out;
}

// Unpacks the first argument of each emission as the layout enum and returns plain ints, which can
// be compared with the values in the tables.
QList<int> emitted(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& args : spy)
        out.append(int(qvariant_cast<ZT_VIEW_LAYOUT_TYPE>(args.at(0))));
    return out;
}

// One expected menu entry: the picture names it in failure messages, count is the text on its
// label, label is that label's place at scale factor 1, and value is what a click emits.
struct MenuEntry {
    const char* picture;
    const char* count;
    QRect label;
    int value;
};

// In the menu's creation order, since button, count label and entry are matched by index. The
// values don't follow that order: the two six-pane entries emit 3 and then 2. There are 11
// default, 7 wide and 8 corridor entries, the 26 used below.
const MenuEntry MenuEntries[] = {
    {"living_screen_one.png", "1", {13, 92, 28, 28}, 0},
    {"living_screen_four.png", "4", {76, 92, 28, 28}, 1},
    {"living_screen6_1.png", "6", {138, 92, 28, 28}, 3},
    {"living_screen6_3.png", "6", {200, 92, 28, 28}, 2},
    {"living_screen_eight.png", "8", {265, 92, 28, 28}, 5},
    {"living_screen_nice.png", "9", {327, 92, 28, 28}, 6},
    {"living_screen13.png", "13", {13, 147, 28, 28}, 7},
    {"living_screen_sixteen.png", "16", {76, 147, 28, 28}, 8},
    {"living_screen_twenty-five.png", "25", {138, 147, 28, 28}, 10},
    {"living_screen_thirty-six.png", "36", {200, 147, 28, 28}, 11},
    {"living_screen_sixty-four.png", "64", {264, 147, 28, 28}, 13},
    {"wide_screen_two.png", "2", {18, 247, 30, 30}, 22},
    {"wide_screen_three.png", "3", {68, 247, 30, 30}, 23},
    {"wide_screen_six.png", "6", {118, 247, 30, 30}, 24},
    {"wide_screen_seven.png", "7", {170, 247, 30, 30}, 25},
    {"wide_screen_eight.png", "8", {222, 247, 30, 30}, 26},
    {"wide_screen_nine.png", "9", {273, 247, 30, 30}, 27},
    {"wide_screen_twelve.png", "12", {323, 247, 30, 30}, 28},
    {"corridor_screen_three.png", "3", {15, 350, 30, 30}, 29},
    {"corridor_screen_four.png", "4", {60, 350, 30, 30}, 30},
    {"corridor_screen_five.png", "5", {105, 350, 30, 30}, 31},
    {"corridor_screen_seven.png", "7", {148, 350, 30, 30}, 32},
    {"corridor_screen_nine.png", "9", {192, 350, 30, 30}, 33},
    {"corridor_screen_ten.png", "10", {237, 350, 30, 30}, 34},
    {"corridor_screen_twelve.png", "12", {283, 350, 30, 30}, 35},
    {"corridor_screen_sixteen.png", "16", {327, 350, 30, 30}, 36},
};

} // namespace

// Covers two ways to choose a layout that behave differently. The row stores the choice in the
// shared parameters and keeps one button checked, while the menu only emits it. Both take their
// state from shared managers when built, so tests set these first.
class TestLayoutPickers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The parameters and the skin root are shared by the whole process, so what one test stored
    // would otherwise decide which button the next one finds checked.
    void cleanup()
    {
        qvParamsMgr()->clear();
        qvSkinMgr()->setSkinRoot(QString());
    }

    void rowShowsStoredLayout_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("1 pane") << 0 << QStringList {"CamViewBtn_1"};
        QTest::newRow("4 panes") << 1 << QStringList {"CamViewBtn_4"};
        QTest::newRow("9 panes") << 6 << QStringList {"CamViewBtn_9"};
        QTest::newRow("16 panes") << 8 << QStringList {"CamViewBtn_16"};
        QTest::newRow("25 panes") << 10 << QStringList {"CamViewBtn_25"};
        // Layouts the row has no button for, including 4, which the menu doesn't offer either, and
        // the negative -1. None of them may leave a button checked.
        for (int other : {2, 3, 5, 7, 11, 13, 22, 28, 29, 36, 4, -1})
            QTest::addRow("other %d", other) << other << QStringList();
    }

    void rowShowsStoredLayout()
    {
        QFETCH(int, stored);
        QFETCH(QStringList, checked);
        // Stored before the row is built, because the row picks its checked button while it is
        // constructed.
        qvParamsMgr()->setViewLayoutType(stored);
        CamViewWidget row;
        QCOMPARE(checkedNames(&row), checked);
        const QList<QPushButton*> buttons = row.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(buttons.at(i)->objectName(), QLatin1String(RowNames[i]));
            QVERIFY(buttons.at(i)->isCheckable());
            QCOMPARE(buttons.at(i)->size(), QSize(24, 24));
        }
    }

    void rowClicks()
    {
        qvParamsMgr()->setViewLayoutType(1);
        CamViewWidget row;
        row.resize(300, 40);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QSignalSpy spy(&row, &CamViewWidget::sig_ViewLayoutClicked);
        auto button = [&row](const char* name) { return row.findChild<QPushButton*>(QLatin1String(name)); };

        QTest::mouseClick(button("CamViewBtn_16"), Qt::LeftButton);
        QCOMPARE(checkedNames(&row), QStringList {"CamViewBtn_16"});
        QCOMPARE(qvParamsMgr()->getViewLayoutType(), 8);
        QCOMPARE(emitted(spy), QList<int> {8});

        // The active layout clicked again stays checked; stored and told again.
        {
            LogCapture log;
            // Changed behind the row's back, so that the 8 found below proves that the second
            // click wrote the value again. The button stays checked meanwhile, so the row doesn't
            // follow the store by itself.
            qvParamsMgr()->setViewLayoutType(-1);
            QTest::mouseClick(button("CamViewBtn_16"), Qt::LeftButton);
            QVERIFY(log.contains(QStringLiteral("\"CamViewBtn_16\" is checked: true")));
        }
        QCOMPARE(checkedNames(&row), QStringList {"CamViewBtn_16"});
        QCOMPARE(qvParamsMgr()->getViewLayoutType(), 8);
        QCOMPARE(emitted(spy), (QList<int> {8, 8}));

        // Paired by index with RowNames: the third button, CamViewBtn_9, stands for layout 6.
        const QList<int> values = {0, 1, 6, 8, 10};
        for (int i = 0; i < 5; ++i) {
            QTest::mouseClick(button(RowNames[i]), Qt::LeftButton);
            QCOMPARE(checkedNames(&row), QStringList {QLatin1String(RowNames[i])});
            QCOMPARE(qvParamsMgr()->getViewLayoutType(), values.at(i));
            // Two emissions came before the loop, so click i brings the count to 3 + i. The last
            // one makes it 7, the number expected again after the calls that must do nothing.
            QCOMPARE(spy.size(), 3 + i);
            QCOMPARE(emitted(spy).last(), values.at(i));
        }

        // Called other than by a button of the row: nothing happens.
        QPushButton stranger;
        // The slot can be reached by a button outside the row and, below, by a direct call with no
        // sender. Both must leave the store, the signal and the checked button alone.
        connect(&stranger, &QPushButton::clicked, &row, &CamViewWidget::onViewLayoutClicked);
        stranger.click();
        row.onViewLayoutClicked();
        QCOMPARE(spy.size(), 7);
        QCOMPARE(checkedNames(&row), QStringList {"CamViewBtn_25"});
    }

    void menuEntries()
    {
        // Any stored value will do as long as it is compared again after the clicks: the last
        // entry clicked emits 36, so an 8 still in the store shows that the menu wrote nothing.
        qvParamsMgr()->setViewLayoutType(8);
        CamViewMenu menu;
        QSignalSpy spy(&menu, &CamViewMenu::sig_ViewLayoutClicked);
        menu.popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));

        auto* frame = menu.findChild<QFrame*>();
        QVERIFY(frame);
        QCOMPARE(frame->size(), QSize(370, 380));
        QCOMPARE(menu.actions().size(), 1);
        const QList<QPushButton*> buttons = frame->findChildren<QPushButton*>();
        const QList<QLabel*> counts = frame->findChildren<QLabel*>(QStringLiteral("lab_CamView"));
        QCOMPARE(buttons.size(), 26);
        QCOMPARE(counts.size(), 26);
        for (int i = 0; i < 26; ++i) {
            const MenuEntry& e = MenuEntries[i];
            QPushButton* btn = buttons.at(i);
            QCOMPARE(btn->objectName(), QStringLiteral("CamViewBtn"));
            // Unlike the row, the menu doesn't mark the active layout, so its buttons must not
            // stay pressed.
            QVERIFY(!btn->isCheckable());
            QVERIFY(btn->text().isEmpty());
            QCOMPARE(btn->iconSize(), QSize(28, 28));
            QVERIFY2(!btn->icon().pixmap(28, 28).isNull(), e.picture);
            QCOMPARE(counts.at(i)->text(), QLatin1String(e.count));
            QCOMPARE(counts.at(i)->geometry(), e.label);
            QCOMPARE(counts.at(i)->alignment(), Qt::AlignCenter);

            // click() needs no mouse position and doesn't go through the popup's own mouse
            // handling, so only the button's signal is tested.
            btn->click();
            QCOMPARE(spy.size(), i + 1);
            QCOMPARE(emitted(spy).last(), e.value);
        }
        // The menu neither stores the choice nor closes itself.
        QCOMPARE(qvParamsMgr()->getViewLayoutType(), 8);
        QVERIFY(menu.isVisible());
        // A direct call has no sending button, so no 27th emission may follow.
        menu.onViewLayoutClicked();
        QCOMPARE(spy.size(), 26);
    }

    // At factor 2 the page is the one of factor 1 at twice the size: everything inside it, and
    // no two parts meet that do not meet at factor 1 (where each count sits on its picture).
    void menuGeometryScales()
    {
        // The factor is global. The guard puts it back even when a failed check leaves the
        // function early.
        const auto restore = qScopeGuard([] { QvLogic::setScaleFactor(1.0); });
        // Pairs of indices, not of pointers: the menu of factor 1 is gone when factor 2 is
        // checked, but its parts are created in the same order.
        QSet<QPair<int, int>> meetAtOne;
        // Factor 1 must come first, as it fills the set that factor 2 is judged by.
        for (const double factor : {1.0, 2.0}) {
            QvLogic::setScaleFactor(factor);
            CamViewMenu menu;
            menu.popup(QPoint(10, 10));
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            auto* frame = menu.findChild<QFrame*>();
            QCOMPARE(frame->size(), QSize(370, 380) * factor);
            const QList<QWidget*> parts = frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            // 26 buttons, 26 count labels and 3 titles, all direct children of the page.
            QCOMPARE(parts.size(), 26 + 26 + 3);
            // Puts the smaller index first, so a pair has one key whichever way round it is asked:
            // parts 30 and 4 give (4, 30) both times.
            const auto pair = [&parts](const QWidget* a, const QWidget* b) {
                const int i = int(parts.indexOf(const_cast<QWidget*>(a)));
                const int j = int(parts.indexOf(const_cast<QWidget*>(b)));
                return qMakePair(qMin(i, j), qMax(i, j));
            };
            if (factor == 1.0)
                for (const QWidget* a : parts)
                    for (const QWidget* b : parts)
                        if (a != b && a->geometry().intersects(b->geometry()))
                            meetAtOne.insert(pair(a, b));
            // The callback names the overlaps to accept. At factor 2, anything that didn't already
            // overlap at factor 1 is reported.
            const QStringList faults = LayoutFaults::of(
                frame, [&](const QWidget* a, const QWidget* b) { return meetAtOne.contains(pair(a, b)); });
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("x%1: ").arg(factor) + faults.join(QLatin1Char('\n'))));
        }
    }

    // The row names its pictures literally; the menu's follow the active skin.
    void skinPaths()
    {
        // A skin with a single menu picture. If the menu follows the active root, only the button
        // for that picture, index 16 in MenuEntries, gets an icon and the other 25 stay empty.
        QTemporaryDir skin;
        QVERIFY(skin.isValid());
        QDir().mkpath(skin.filePath(QStringLiteral("client/default/CommonUI")));
        QImage picture(28, 28, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels until it is filled.
        picture.fill(Qt::red);
        QVERIFY(picture.save(skin.filePath(QStringLiteral("client/default/CommonUI/wide_screen_nine.png"))));
        // Must be set before the row and the menu are built, since they are not told of a later
        // change here.
        qvSkinMgr()->setSkinRoot(skin.path());

        CamViewWidget row;
        QVERIFY(row.styleSheet().contains(
            QStringLiteral("QPushButton#CamViewBtn_9{border-image:url(./skin/client/default/LiveUI/"
                           "screen_normal_9.png);}")));
        QVERIFY(row.styleSheet().contains(QStringLiteral("QPushButton#CamViewBtn_25:checked{border-image:url(./skin/"
                                                         "client/default/LiveUI/screen_active_25.png);}")));
        QVERIFY(!row.styleSheet().contains(skin.path()));

        CamViewMenu menu;
        const QList<QPushButton*> buttons = menu.findChildren<QPushButton*>();
        for (int i = 0; i < 26; ++i)
            QCOMPARE(!buttons.at(i)->icon().pixmap(28, 28).isNull(), i == 16);
        const QImage shown = buttons.at(16)->icon().pixmap(28, 28).toImage();
        QCOMPARE(shown.pixelColor(14, 14), QColor(Qt::red));
    }

    void menuTitles_data()
    {
        QTest::addColumn<int>("pixelSize");
        // Says whether the first title must be wider than 400 px. The other two are judged by
        // their measured width alone.
        QTest::addColumn<bool>("cut");
        QTest::newRow("ordinary font") << 12 << false;
        QTest::newRow("font too large for 400 px") << 60 << true;
    }

    void menuTitles()
    {
        QFETCH(int, pixelSize);
        QFETCH(bool, cut);
        const QFont before = QApplication::font();
        QFont font = before;
        font.setPixelSize(pixelSize);
        // The large font applies only while the menu is built and is put back before the first
        // check, so a failure can't leave it on for later tests. The measurements below use the
        // local copy.
        QApplication::setFont(font);
        CamViewMenu menu;
        QApplication::setFont(before);

        const QList<QLabel*> titles = menu.findChildren<QLabel*>(QStringLiteral("camViewTitle"));
        const QStringList texts = {"Default split screen", "Wide Mode", "Corridor Mode"};
        QCOMPARE(titles.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QLabel* title = titles.at(i);
            QCOMPARE(title->toolTip(), texts.at(i));
            QCOMPARE(title->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
            const bool longer = QFontMetrics(font).horizontalAdvance(texts.at(i)) > 400;
            if (longer) {
                // A cut title ends in the ellipsis character. With that one character removed, the
                // rest must be the beginning of the full text, and the tool tip still holds all of
                // it.
                QVERIFY(title->text().endsWith(QChar(0x2026)));
                QVERIFY(texts.at(i).startsWith(title->text().chopped(1)));
            } else {
                QCOMPARE(title->text(), texts.at(i));
            }
            if (i == 0)
                QCOMPARE(longer, cut);
        }
    }
};

QTEST_MAIN(TestLayoutPickers)
#include "tst_layoutpickers.moc"
