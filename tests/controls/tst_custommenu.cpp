// The owner-drawn popup menu: placement, width, item behaviour, sub-menus, bad input.
#include "CustomMenuWidget.h"

#include "logic/LanguageMgr.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set in a child that ends with a menu still held by a static.
constexpr char kStaticChild[] = "QV_MENU_STATIC_CHILD";

// A row at most a screen wide shows a few thousand code units; measuring more is wasted work.
constexpr qsizetype kMeasuredUnitsBound = 10000;

// Sends a synthetic press straight to the target. sendEvent() returns when the handlers have run,
// and application-wide event filters see the event too, so a menu can notice a press on some other
// widget. The position is given in global coordinates and mapped to the target.
void press(QWidget* target, const QPoint& global, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent ev(QEvent::MouseButtonPress, QPointF(target->mapFromGlobal(global)), QPointF(global), button, button,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
}

// Presses the middle of the row. There is no release event: rows act on the press.
void pressItem(AdvancedMenuItem* item, Qt::MouseButton button = Qt::LeftButton)
{
    press(item, item->mapToGlobal(item->rect().center()), button);
}

// Stands in for the pointer moving onto the widget; the real cursor stays where it is.
void enter(QWidget* w)
{
    QEnterEvent ev(QPointF(5, 5), QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(w, &ev);
}

// The text's width on one line, measured apart from the menu's own code so the two can be
// compared. A line width of 1e7 keeps ordinary text from wrapping, and the result is rounded up:
// 41.2 becomes 42.
int naturalWidth(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e7);
    const int w = int(std::ceil(line.naturalTextWidth()));
    layout.endLayout();
    return w;
}

QString iconPath() { return qvSkinMgr()->skinRoot() + QStringLiteral("/client/default/PlayBackUI/checked.png"); }

// The common start for painted and expected images. They must agree in size, format and
// background, or comparing them would fail for reasons unrelated to the drawing.
QImage blankImage(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// What the row paints by itself, on a transparent image.
QImage paintedRow(AdvancedMenuItem* row)
{
    // Empty render flags leave out the window background and child widgets, so the image holds
    // just what the row's paint event draws.
    QImage image = blankImage(row->size());
    row->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// An unchecked, unhovered row with no icon to draw, painted from its whole text elided.
QImage expectedRow(AdvancedMenuItem* row, const QString& text, bool hasIcon)
{
    // Draws independently what the row should look like, for comparison pixel by pixel. Pen
    // colour, antialiasing and font size must match the row's own painting.
    QImage image = blankImage(row->size());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(QStringLiteral("#3A3A3A")));
    QFont font = row->font();
    // The row keeps its font's family and style, but the size is fixed at 14 pixels.
    font.setPixelSize(14);
    painter.setFont(font);
    // Beside an icon the text starts at x = 35 and is left-aligned: a row 200 wide leaves 165
    // pixels. Without one it is centred over the whole row. The text is elided to whichever width
    // applies.
    const QRect r = hasIcon ? QRect(35, 0, row->width() - 35, row->height()) : row->rect();
    painter.drawText(r, hasIcon ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width()));
    return image;
}

} // namespace

// Most tests build a menu, fit it with adjustWidth(), open it with showAt() and send events
// straight to rows. Several also read counters that the menu and its rows publish as properties of
// named child objects.
class TestCustomMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The language is global and some tests change it, so it is set back even after a failure.
    void cleanup() { qvLanguageMgr()->setCurCode(QStringLiteral("en_US")); }

    // Each row gives an anchor, a menu size, a screen and the expected top-left corner. A menu
    // that fits opens at the anchor. One that does not flips to the other side of the anchor, and
    // the result is then held to the screen's left and top.
    void placement_data()
    {
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("expected");
        const QRect hd(0, 0, 1920, 1080); // right() 1919, bottom() 1079
        const QSize menu(200, 300);
        QTest::newRow("room everywhere") << QPoint(100, 100) << menu << hd << QPoint(100, 100);
        // 1800 + 200 goes past the last column, so the menu ends at the anchor instead: 1800 - 200
        // = 1600. The limit is x + width > right(): 1720 + 200 = 1920 flips, while 1719 + 200 =
        // 1919 stays.
        QTest::newRow("near right flips") << QPoint(1800, 100) << menu << hd << QPoint(1600, 100);
        QTest::newRow("right edge on last column flips") << QPoint(1720, 100) << menu << hd << QPoint(1520, 100);
        QTest::newRow("one column short stays") << QPoint(1719, 100) << menu << hd << QPoint(1719, 100);
        // Flipping gives 150 - 200 = -50, left of the screen, so x becomes 0.
        QTest::newRow("flip would cross left") << QPoint(150, 10) << menu << QRect(0, 0, 300, 1080) << QPoint(0, 10);
        // The same rule downwards: 900 + 300 exceeds 1079, so y becomes 600. At 780 the sum is
        // 1080 and it flips, at 779 it stays.
        QTest::newRow("near bottom flips") << QPoint(100, 900) << menu << hd << QPoint(100, 600);
        QTest::newRow("bottom edge on last row flips") << QPoint(100, 780) << menu << hd << QPoint(100, 480);
        QTest::newRow("one row short stays") << QPoint(100, 779) << menu << hd << QPoint(100, 779);
        QTest::newRow("flip lands on top") << QPoint(100, 300) << menu << QRect(0, 0, 1920, 400) << QPoint(100, 0);
        // Neither direction has room: 200 + 300 passes the bottom and 200 - 300 passes the top.
        // The menu then rests against the bottom, 399 - 300 = 99.
        QTest::newRow("flip would cross top") << QPoint(100, 200) << menu << QRect(0, 0, 1920, 400) << QPoint(100, 99);
        // Resting against the bottom would give 199 - 300 = -101, so the top edge wins and y is 0.
        QTest::newRow("taller than screen") << QPoint(100, 100) << menu << QRect(0, 0, 1920, 200) << QPoint(100, 0);
        QTest::newRow("both corners") << QPoint(1900, 1000) << menu << hd << QPoint(1700, 700);
        // Screens left of or above the primary one have negative coordinates, so the edges must
        // come from the rectangle and not from 0. Here -100 + 200 = 100 is past right() = -1, and
        // the flip gives -300.
        const QRect leftMonitor(-1920, 0, 1920, 1080); // right() -1
        QTest::newRow("left monitor, right edge") << QPoint(-100, 100) << menu << leftMonitor << QPoint(-300, 100);
        QTest::newRow("left monitor, room") << QPoint(-1910, 100) << menu << leftMonitor << QPoint(-1910, 100);
        QTest::newRow("left of left monitor clamps") << QPoint(-2000, 100) << menu << leftMonitor << QPoint(-1920, 100);
        const QRect upperMonitor(0, -1080, 1920, 1080); // bottom() -1
        QTest::newRow("upper monitor, bottom edge") << QPoint(100, -100) << menu << upperMonitor << QPoint(100, -400);
        QTest::newRow("upper monitor, too tall")
            << QPoint(100, -100) << QSize(200, 400) << QRect(0, -300, 1920, 300) << QPoint(100, -300);
        // 2100 - 200 = 1900 would land on the neighbouring screen, so x is held at this screen's
        // left edge, 1920.
        QTest::newRow("right monitor, flip crosses left")
            << QPoint(2100, 100) << menu << QRect(1920, 0, 300, 1080) << QPoint(1920, 100);
        QTest::newRow("above top clamps") << QPoint(100, -50) << menu << hd << QPoint(100, 0);
        // Anchors and sizes at the ends of int place like any other, without overflowing.
        QTest::newRow("anchor at INT_MAX")
            << QPoint(INT_MAX, INT_MAX) << menu << hd << QPoint(INT_MAX - 200, INT_MAX - 300);
        QTest::newRow("anchor at INT_MIN") << QPoint(INT_MIN, INT_MIN) << menu << hd << QPoint(0, 0);
        // Adding such a size to the anchor as plain int can overflow. Both axes find no room and
        // end at the screen's top-left corner.
        QTest::newRow("size at INT_MAX") << QPoint(-50, 100) << QSize(INT_MAX, INT_MAX) << hd << QPoint(0, 0);
    }

    void placement()
    {
        QFETCH(QPoint, anchor);
        QFETCH(QSize, size);
        QFETCH(QRect, screen);
        QFETCH(QPoint, expected);
        // The screen is passed in as a rectangle, so no real monitor of that shape is needed and
        // the menu is not shown.
        CustomMenuWidget menu;
        QCOMPARE(menu.calculateOptimalPosition(anchor, size, screen), expected);
    }

    // A shown menu that grows by more rows keeps its geometry within int, moving back only
    // where it would end past it.
    void growthStaysWithinInt_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("movesBack");
        QTest::newRow("ordinary position") << QPoint(100, 100) << false;
        QTest::newRow("far end of int") << QPoint(INT_MAX, INT_MAX) << true;
        QTest::newRow("far right only") << QPoint(INT_MAX, 100) << true;
    }

    void growthStaysWithinInt()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, movesBack);
        CustomMenuWidget menu;
        menu.addItem(QStringLiteral("One"));
        menu.adjustWidth();
        menu.adjustSize();
        // Computed in 64 bits and cut so that the one-row menu just fits: a menu 100 wide asked
        // for at INT_MAX starts at INT_MAX - 100. An ordinary position such as 100 is left alone.
        const QPoint start(int(qMin(qint64(at.x()), qint64(INT_MAX) - menu.width())),
                           int(qMin(qint64(at.y()), qint64(INT_MAX) - menu.height())));
        menu.move(start);
        menu.show();
        QCOMPARE(menu.pos(), start);
        const QSize before = menu.size();
        for (int i = 0; i < 3; ++i)
            menu.addItem(QStringLiteral("A much longer row than the first, number %1").arg(i));
        menu.adjustWidth();
        // Each added row is at least 40 pixels high. The height follows through the event loop, so
        // it is waited for, while the width is already set by adjustWidth().
        QTRY_VERIFY(menu.height() >= before.height() + 3 * 40);
        QVERIFY(menu.width() > before.width());
        // Summed in 64 bits, or the check itself could overflow.
        QVERIFY(qint64(menu.x()) + menu.width() <= INT_MAX);
        QVERIFY(qint64(menu.y()) + menu.height() <= INT_MAX);
        if (!movesBack) {
            QCOMPARE(menu.pos(), start);
            return;
        }
        // Moved back just as far as the new size needs, and on the overflowing axis alone: in the
        // row "far right only" y stays at its start.
        QCOMPARE(menu.x(), INT_MAX - menu.width());
        QCOMPARE(menu.y(), at.y() == INT_MAX ? INT_MAX - menu.height() : start.y());
    }

    // A hidden menu near the end of int that a caller resized past it: the next fit moves it
    // back, and it still opens on the screen.
    void resizedPastTheEndOfInt()
    {
        CustomMenuWidget menu;
        menu.addItem(QStringLiteral("One"));
        // From INT_MAX - 50 a size of 300 by 400 ends beyond int, so the rectangle's right and
        // bottom would wrap to negative numbers and lie before its left and top.
        menu.move(INT_MAX - 50, INT_MAX - 50);
        menu.resize(300, 400);
        menu.adjustWidth();
        const QRect g = menu.geometry();
        QVERIFY(g.right() >= g.left() && g.bottom() >= g.top());
        // bottom() is y + height - 1, so a menu moved back to y = INT_MAX - height ends at INT_MAX
        // - 1.
        QCOMPARE(g.bottom(), INT_MAX - 1);
        menu.showAt(QPoint(10, 10));
        QCOMPARE(menu.pos(), QPoint(10, 10));
    }

    void showAtOffScreenUsesPrimary()
    {
        CustomMenuWidget menu;
        menu.addItem(QStringLiteral("One"));
        menu.adjustWidth();
        // No screen contains this point. The primary screen is used then, and its left and top
        // edges hold the menu.
        const QPoint nowhere(-50000, -50000);
        QVERIFY(!QGuiApplication::screenAt(nowhere));
        menu.showAt(nowhere);
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());

        // On a screen, the screen's own rectangle is used.
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        menu.close();
        // At the last column and row both axes flip, so the menu ends at the anchor.
        menu.showAt(avail.bottomRight());
        QCOMPARE(menu.pos(), avail.bottomRight() - QPoint(menu.width(), menu.height()));
    }

    // A row with an icon gets extra room that depends on the language: 20 pixels for zh_CN and 40
    // for the others, zh_TW included.
    void optimalWidth_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("iconAllowance");
        QTest::newRow("zh_CN") << "zh_CN" << 20;
        QTest::newRow("en_US") << "en_US" << 40;
        QTest::newRow("zh_TW") << "zh_TW" << 40;
    }

    void optimalWidth()
    {
        QFETCH(QString, language);
        QFETCH(int, iconAllowance);
        qvLanguageMgr()->setCurCode(language);

        CustomMenuWidget menu;
        // An empty menu is as wide as the 20-pixel floor plus the 40 pixels added around the
        // widest row.
        QCOMPARE(menu.calculateOptimalWidth(), 60);

        const QString shortText = QStringLiteral("Go");
        const QString longText = QStringLiteral("A much longer entry");
        menu.addItem(shortText, iconPath());
        // Text, 6 pixels, and the icon's room. A text 18 wide in English makes 18 + 6 + 40 = 64,
        // and the menu 64 + 40 = 104.
        const int shortWidth = naturalWidth(shortText, menu.font()) + 6 + iconAllowance;
        QCOMPARE(menu.calculateOptimalWidth(), qMax(20, shortWidth) + 40);

        AdvancedMenuItem* plain = menu.addItem(longText);
        const int longWidth = naturalWidth(longText, menu.font()) + 6;
        // The widest row decides, and a row without an icon adds just the 6 pixels to its text.
        QCOMPARE(menu.calculateOptimalWidth(), qMax(qMax(20, shortWidth), longWidth) + 40);

        menu.adjustWidth();
        QCOMPARE(menu.width(), menu.calculateOptimalWidth());
        // Rows are fitted to the menu's width, not to their own text.
        QCOMPARE(plain->width(), menu.width());

        // An empty text still counts as at least the 20-pixel floor.
        CustomMenuWidget blank;
        blank.addItem(QString());
        QCOMPARE(blank.calculateOptimalWidth(), 60);
    }

    void normalItemClosesAndChecksOnlyItself()
    {
        CustomMenuWidget menu;
        AdvancedMenuItem* a = menu.addItem(QStringLiteral("Half"), iconPath());
        AdvancedMenuItem* b = menu.addItem(QStringLiteral("Normal"), iconPath());
        AdvancedMenuItem* c = menu.addItem(QStringLiteral("Double"), iconPath());
        AdvancedMenuItem* plain = menu.addItem(QStringLiteral("Not checkable"));
        // setCheckable() lets a normal row carry a check mark but does not change how it behaves:
        // a press still closes the menu. That differs from the rows made by addCheckableItem().
        for (AdvancedMenuItem* it : {a, b, c})
            it->setCheckable(true);
        a->setChecked(true);
        QVERIFY(!plain->isChecked());
        menu.adjustWidth();
        menu.showAt(QPoint(50, 50));
        QVERIFY(menu.isVisible());

        // The pointer type has to be known by name for string-based and queued connections.
        QVERIFY(QMetaType::fromName("AdvancedMenuItem*").isValid());
        QSignalSpy clicked(&menu, &CustomMenuWidget::itemClicked);
        QSignalSpy texts(&menu, &CustomMenuWidget::itemClickedText);
        // Queued delivery needs the registered argument type.
        QList<AdvancedMenuItem*> queued;
        connect(
            &menu, &CustomMenuWidget::itemClicked, &menu, [&queued](AdvancedMenuItem* it) { queued.append(it); },
            Qt::QueuedConnection);
        // A normal row reports itself through itemClicked, and itemClickedText stays silent.
        pressItem(b);
        QVERIFY(!menu.isVisible());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().value<AdvancedMenuItem*>(), b);
        QCOMPARE(texts.count(), 0);
        // The direct spy has its value already; the queued slot runs once the event loop turns.
        QTRY_COMPARE(queued, QList<AdvancedMenuItem*> {b});
        QVERIFY(!a->isChecked());
        QVERIFY(b->isChecked());
        QVERIFY(!c->isChecked());

        // Clicking the checked one again keeps it checked.
        menu.showAt(QPoint(50, 50));
        pressItem(b);
        QVERIFY(b->isChecked());

        // A normal row that is not checkable never becomes checked.
        menu.showAt(QPoint(50, 50));
        pressItem(plain);
        QVERIFY(!menu.isVisible());
        QVERIFY(!plain->isChecked());
        // Pressing a row that cannot be checked still takes the mark from the one that had it.
        QVERIFY(!b->isChecked());
    }

    void checkableItemTogglesAndStaysOpen()
    {
        CustomMenuWidget menu;
        // Rows made this way toggle independently, leave the menu open and report their text
        // through itemClickedText instead of itemClicked.
        AdvancedMenuItem* motion = menu.addCheckableItem(QStringLiteral("Motion"), true);
        AdvancedMenuItem* person = menu.addCheckableItem(QStringLiteral("Person"), false);
        menu.adjustWidth();
        menu.showAt(QPoint(50, 50));
        QSignalSpy texts(&menu, &CustomMenuWidget::itemClickedText);
        QSignalSpy clicked(&menu, &CustomMenuWidget::itemClicked);
        QSignalSpy toggled(person, &AdvancedMenuItem::toggled);

        // Motion stays checked: there is no exclusive choice among these rows. toggled carries the
        // new state.
        pressItem(person);
        QVERIFY(menu.isVisible());
        QVERIFY(person->isChecked());
        QVERIFY(motion->isChecked());
        QCOMPARE(texts.count(), 1);
        QCOMPARE(texts.first().first().toString(), QStringLiteral("Person"));
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.first().first().toBool(), true);
        QCOMPARE(clicked.count(), 0);

        pressItem(person);
        QVERIFY(!person->isChecked());
        QCOMPARE(toggled.last().first().toBool(), false);
        QCOMPARE(texts.count(), 2);

        // Only the left button acts.
        pressItem(person, Qt::RightButton);
        QCOMPARE(texts.count(), 2);
        QVERIFY(!person->isChecked());
    }

    void subMenuPresses()
    {
        CustomMenuWidget menu;
        // The two menus are separate windows with no parent between them; the sub-menu row is
        // their only link here.
        CustomMenuWidget sub;
        menu.addItem(QStringLiteral("Top"));
        AdvancedMenuItem* opener = menu.addSubMenuItem(QStringLiteral("More"), &sub);
        AdvancedMenuItem* inner = sub.addCheckableItem(QStringLiteral("Inner"), false);
        menu.adjustWidth();
        sub.adjustWidth();
        menu.showAt(QPoint(100, 100));

        enter(opener);
        QVERIFY(sub.isVisible());
        // The sub-menu opens beside the row, overlapping the menu by 5 pixels and raised by 5.
        // With the row at the menu's left edge, a menu at x = 100 and 120 wide puts it at 215.
        QCOMPARE(sub.pos(), menu.mapToGlobal(opener->pos()) + QPoint(menu.width() - 5, -5));

        // A press inside the open sub-menu keeps the parent open.
        pressItem(inner);
        // The inner row lies outside the parent's rectangle, so the parent has to take its open
        // sub-menu into account before closing on an outside press.
        QVERIFY(menu.isVisible());
        QVERIFY(sub.isVisible());
        QVERIFY(inner->isChecked());

        // A press outside both closes the parent, whose hiding closes the sub-menu.
        QWidget elsewhere;
        elsewhere.setGeometry(600, 500, 50, 50);
        elsewhere.show();
        // The press is sent to an unrelated widget, so the menu can learn of it only by watching
        // the application's events.
        press(&elsewhere, QPoint(620, 520));
        QVERIFY(!menu.isVisible());
        QVERIFY(!sub.isVisible());

        // Hovering another sub-menu row closes the first sub-menu.
        CustomMenuWidget other;
        other.addItem(QStringLiteral("X"));
        // Rows can still be added to a menu that has been open before; it is fitted again below.
        AdvancedMenuItem* second = menu.addSubMenuItem(QStringLiteral("Other"), &other);
        menu.adjustWidth();
        menu.showAt(QPoint(100, 100));
        enter(opener);
        QVERIFY(sub.isVisible());
        enter(second);
        QVERIFY(!sub.isVisible());
        QVERIFY(other.isVisible());
        // Closing the parent takes along whichever sub-menu is open at that moment.
        menu.close();
        QVERIFY(!other.isVisible());
    }

    void pressInsideMenuKeepsIt()
    {
        CustomMenuWidget menu;
        menu.addItem(QStringLiteral("Row"));
        menu.adjustWidth();
        menu.showAt(QPoint(100, 100));
        // Two pixels in from the corner there is no row, as the layout leaves 5 pixels at the top.
        // The press still counts as inside the menu.
        press(&menu, menu.geometry().topLeft() + QPoint(2, 2));
        QVERIFY(menu.isVisible());
    }

    void disabledItemIgnoresInput()
    {
        CustomMenuWidget menu;
        AdvancedMenuItem* item = menu.addItem(QStringLiteral("Locked"), iconPath());
        item->setCheckable(true);
        // The row keeps its own enabled state and the QWidget stays enabled, as the qualified call
        // below confirms. Qt therefore goes on delivering events, and the row itself has to ignore
        // them.
        item->setEnabled(false);
        QCOMPARE(item->cursor().shape(), Qt::ForbiddenCursor);
        QVERIFY(item->QWidget::isEnabled());
        menu.adjustWidth();
        menu.showAt(QPoint(100, 100));

        QSignalSpy hover(item, &AdvancedMenuItem::hoverEntered);
        QSignalSpy clicked(item, &AdvancedMenuItem::clicked);
        enter(item);
        QCOMPARE(hover.count(), 0);
        // Pixel (8, 20) lies in the area that takes the hover colour, so a different colour there
        // means no highlight was drawn.
        QVERIFY(item->grab().toImage().pixelColor(8, 20) != QColor(QStringLiteral("#EAEDEF")));
        pressItem(item);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!item->isChecked());
        QVERIFY(menu.isVisible());

        item->setEnabled(true);
        QCOMPARE(item->cursor().shape(), Qt::PointingHandCursor);
        enter(item);
        // The first enter was ignored, so this one is the first to be reported.
        QCOMPARE(hover.count(), 1);
        QCOMPARE(item->grab().toImage().pixelColor(8, 20), QColor(QStringLiteral("#EAEDEF")));
    }

    void paintsCheckMarkAndFrame()
    {
        CustomMenuWidget menu;
        AdvancedMenuItem* item = menu.addItem(QStringLiteral("Speed"), iconPath());
        item->setCheckable(true);
        item->setChecked(true);
        menu.adjustWidth();
        menu.showAt(QPoint(100, 100));
        const QImage img = item->grab().toImage();
        // The placeholder check mark is a filled square in the accent colour.
        QCOMPARE(img.pixelColor(item->width() - 22, 20), QColor(QStringLiteral("#648FFB")));
        const QImage frame = menu.grab().toImage();
        QCOMPARE(frame.pixelColor(2, frame.height() / 2).alpha(), 0); // outside the inset frame
        // At the top the frame already covers the second pixel, while at the left side it is still
        // transparent.
        QCOMPARE(frame.pixelColor(menu.width() / 2, 2), QColor(Qt::white));
    }

    void badInput()
    {
        CustomMenuWidget menu;
        QVBoxLayout* layout = menu.getLayout();
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins(), QMargins(0, 5, 0, 5));
        QCOMPARE(layout->spacing(), 2);
        // The cast picks the overload that takes a ready-made row; a null row is ignored and adds
        // nothing to the layout.
        menu.addItem(static_cast<AdvancedMenuItem*>(nullptr));
        QCOMPARE(layout->count(), 0);

        // A sub-menu row without a sub-menu is still a row. Hovering and pressing it further down
        // must simply do nothing harmful.
        AdvancedMenuItem* orphan = menu.addSubMenuItem(QStringLiteral("Nothing"), nullptr);
        AdvancedMenuItem* missing = menu.addItem(QStringLiteral("No picture"), QStringLiteral("/no/such/icon.png"));
        missing->setCheckable(true);
        missing->setChecked(true);
        menu.addSeparator();
        // Two rows and the separator; the null row did not count.
        QCOMPARE(layout->count(), 3);
        // A null choice takes the mark from all rows.
        menu.setCheckedItem(nullptr);
        QVERIFY(!missing->isChecked());
        menu.adjustWidth();
        menu.showAt(QPoint(10, 10));
        enter(orphan);
        pressItem(orphan);
        menu.grab();

        // A sub-menu destroyed while open is forgotten, not dereferenced.
        auto* sub = new CustomMenuWidget;
        sub->addItem(QStringLiteral("Gone"));
        menu.showAt(QPoint(10, 10));
        AdvancedMenuItem* opener = menu.addSubMenuItem(QStringLiteral("Gone soon"), sub);
        menu.adjustWidth();
        enter(opener);
        QVERIFY(sub->isVisible());
        delete sub;
        // With its sub-menu gone the menu still handles an outside press, and afterwards hovering
        // the row whose sub-menu no longer exists.
        press(&menu, QPoint(5000, 5000));
        QVERIFY(!menu.isVisible());
        menu.showAt(QPoint(10, 10));
        enter(opener);
        menu.close();

        // An empty menu shows at its minimum width.
        CustomMenuWidget empty;
        empty.adjustWidth();
        empty.showAt(QPoint(10, 10));
        // 60 is the 20-pixel floor plus 40, the same as the measured width of an empty menu.
        QCOMPARE(empty.width(), 60);
        empty.grab();
    }

    // The client deletes the menu from its itemClicked handler, or a menu with its sub-menu open as a child.
    void deletedFromItsOwnSignals()
    {
        auto* menu = new CustomMenuWidget;
        AdvancedMenuItem* item = menu->addItem(QStringLiteral("Delete me"));
        menu->adjustWidth();
        menu->showAt(QPoint(50, 50));
        QPointer<CustomMenuWidget> guard(menu);
        // A direct connection, so the menu is destroyed in the middle of its own emission. The
        // code that emitted must not touch the menu or the row once the signal returns; the guard
        // is already null when pressItem() comes back.
        connect(menu, &CustomMenuWidget::itemClicked, menu, [menu] { delete menu; });
        pressItem(item);
        QVERIFY(!guard);
    }

    // A handler of any of the row's or the menu's signals deletes the row or the menu; the
    // press or hover that emitted it returns, and the menu goes on without the row.
    void deletedFromAnySignal_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("deleteMenu");
        // Lists which signals each kind of row gives rise to. Every pair runs twice, deleting the
        // row or the menu: 13 pairs, 26 cases.
        const QList<QPair<QString, QStringList>> kinds {
            {QStringLiteral("normal"), {"clicked", "hoverEntered", "itemClicked"}},
            {QStringLiteral("normal made checkable"), {"clicked", "toggled", "hoverEntered", "itemClicked"}},
            {QStringLiteral("checkable"), {"clicked", "toggled", "hoverEntered", "itemClickedText"}},
            {QStringLiteral("sub-menu"), {"clicked", "hoverEntered"}},
        };
        // A variable can be called signals only where Qt's keyword macros are switched off;
        // otherwise the word is replaced by an access specifier.
        for (const auto& [kind, signals] : kinds)
            for (const QString& signal : signals)
                for (const bool deleteMenu : {false, true})
                    QTest::addRow("%s row, %s deletes the %s", qPrintable(kind), qPrintable(signal),
                                  deleteMenu ? "menu" : "row")
                        << kind << signal << deleteMenu;
    }
    void deletedFromAnySignal()
    {
        QFETCH(QString, kind);
        QFETCH(QString, signal);
        QFETCH(bool, deleteMenu);
        CustomMenuWidget sub;
        sub.addItem(QStringLiteral("Inner"));
        auto* menu = new CustomMenuWidget;
        // Captured by reference: doom sets menu to null after deleting it, so the guard then
        // deletes a null pointer, which does nothing.
        const auto cleanUp = qScopeGuard([&menu] { delete menu; });
        AdvancedMenuItem* other = menu->addItem(QStringLiteral("Other"));
        AdvancedMenuItem* row = kind == QLatin1String("checkable") ? menu->addCheckableItem(QStringLiteral("Row"))
            : kind == QLatin1String("sub-menu")                    ? menu->addSubMenuItem(QStringLiteral("Row"), &sub)
                                                                   : menu->addItem(QStringLiteral("Row"));
        if (kind == QLatin1String("normal made checkable"))
            row->setCheckable(true);
        menu->adjustWidth();
        menu->showAt(QPoint(50, 50));
        QPointer<CustomMenuWidget> menuGuard(menu);
        QPointer<AdvancedMenuItem> rowGuard(row);
        int fired = 0;
        const auto doom = [&] {
            ++fired;
            if (deleteMenu) {
                delete menu;
                menu = nullptr;
            } else {
                // Taken through the guard, so a second call would delete null and not a freed row.
                // The count below would still reveal it.
                delete rowGuard.data();
            }
        };
        const QByteArray name = signal.toLatin1();
        if (name == "clicked")
            connect(row, &AdvancedMenuItem::clicked, this, doom);
        else if (name == "toggled")
            connect(row, &AdvancedMenuItem::toggled, this, doom);
        else if (name == "hoverEntered")
            connect(row, &AdvancedMenuItem::hoverEntered, this, doom);
        else if (name == "itemClicked")
            connect(menu, &CustomMenuWidget::itemClicked, this, doom);
        else
            connect(menu, &CustomMenuWidget::itemClickedText, this, doom);
        if (name == "hoverEntered")
            enter(row);
        else
            pressItem(row);
        // Exactly one emission: a second would mean the press went on after its row or menu was
        // gone.
        QCOMPARE(fired, 1);
        QVERIFY(!rowGuard);
        QCOMPARE(!menuGuard, deleteMenu);
        if (deleteMenu)
            return;
        // Delivers events still waiting after the row's removal before the menu is looked at
        // again.
        QCoreApplication::sendPostedEvents();
        // Only the other row is left in the layout, and the menu can be fitted, shown and painted
        // without the deleted one.
        QCOMPARE(menu->getLayout()->count(), 1);
        menu->adjustWidth();
        QCOMPARE(other->width(), menu->width());
        menu->showAt(QPoint(50, 50));
        menu->grab();
    }

    // A menu torn down with its open sub-menu: ourselves, a child, one further down.
    void deletedWithItsSubMenu_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("itself") << 0;
        QTest::newRow("child") << 1;
        QTest::newRow("grandchild") << 2;
    }
    void deletedWithItsSubMenu()
    {
        QFETCH(int, depth);
        auto* menu = new CustomMenuWidget;
        // At depth 0 the menu is its own sub-menu, the shortest possible loop for closing and
        // deletion.
        CustomMenuWidget* sub = menu;
        if (depth > 0) {
            // The grandchild hangs below a plain widget, so it is destroyed by that widget and not
            // directly by the menu.
            QWidget* owner = depth == 1 ? static_cast<QWidget*>(menu) : new QWidget(menu);
            sub = new CustomMenuWidget(owner);
            // As a popup it is a window of its own although it has a parent. The parent still
            // deletes it.
            sub->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
            sub->addItem(QStringLiteral("Inner"));
        }
        AdvancedMenuItem* opener = menu->addSubMenuItem(QStringLiteral("More"), sub);
        menu->adjustWidth();
        menu->showAt(QPoint(50, 50));
        enter(opener);
        QVERIFY(sub->isVisible());
        QPointer<CustomMenuWidget> subGuard(sub);
        // The open sub-menu is destroyed as part of its parent's destruction, when the parent is
        // already partly torn down. Notices about it must not reach back into the parent.
        delete menu;
        QVERIFY(!subGuard);
    }

    // A menu of an open chain deleted: what it held open closes with it, and hiding the root
    // closes the rest, whichever menu went.
    void chainClosesAfterAMenuIsDeleted_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::newRow("middle") << 1;
        QTest::newRow("leaf") << 2;
    }
    void chainClosesAfterAMenuIsDeleted()
    {
        QFETCH(int, deleted);
        // No menu owns another here, so each can be deleted alone. The scope guard deletes what is
        // left in the list.
        QList<CustomMenuWidget*> chain {new CustomMenuWidget, new CustomMenuWidget, new CustomMenuWidget};
        const auto cleanUp = qScopeGuard([&chain] { qDeleteAll(chain); });
        QList<AdvancedMenuItem*> openers;
        for (int i = 0; i < 3; ++i) {
            chain[i]->addItem(QStringLiteral("Row %1").arg(i));
            if (i < 2)
                openers << chain[i]->addSubMenuItem(QStringLiteral("More"), chain[i + 1]);
            chain[i]->adjustWidth();
        }
        chain[0]->showAt(QPoint(50, 50));
        // Opens the chain link by link: the root opens the middle menu, which opens the leaf.
        enter(openers[0]);
        enter(openers[1]);
        for (CustomMenuWidget* m : std::as_const(chain))
            QVERIFY(m->isVisible());
        // takeAt() also removes the menu from the list, so the guard does not delete it twice.
        // With the middle one gone, the root has no link to the leaf, which must nevertheless be
        // closed.
        delete chain.takeAt(deleted);
        chain[0]->close();
        for (CustomMenuWidget* m : std::as_const(chain))
            QVERIFY(!m->isVisible());
        // The rest still open and close as before.
        chain[0]->showAt(QPoint(50, 50));
        // With the leaf gone, chain[1] is still the middle menu and can be opened again. With the
        // middle gone, the root's row has nothing to open.
        if (deleted == 2) {
            enter(openers[0]);
            QVERIFY(chain[1]->isVisible());
        }
        chain[0]->close();
        QVERIFY(!chain.last()->isVisible());
    }

    // Very long rows: the menu is held to the screen it opens on and its rows elide.
    void widthHeldToScreen()
    {
        CustomMenuWidget menu;
        const QString row(20000, QLatin1Char('W'));
        for (int i = 0; i < 4; ++i)
            menu.addItem(row, i % 2 ? iconPath() : QString());
        QVERIFY(menu.calculateOptimalWidth() > 100000); // the measure itself is unbounded
        // calculateOptimalWidth() reports what the text needs; adjustWidth() is the step that cuts
        // it to the available screen width.
        menu.adjustWidth();
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int limit = screen->availableGeometry().width();
        QCOMPARE(menu.width(), limit);
        menu.showAt(screen->availableGeometry().topLeft());
        QVERIFY(menu.width() <= limit);
        // Rows wider than the menu would be clipped instead of elided, so their widths are checked
        // too.
        for (AdvancedMenuItem* item : menu.findChildren<AdvancedMenuItem*>())
            QCOMPARE(item->width(), menu.width());
        QCOMPARE(menu.grab().width(), menu.width());

        // A short menu keeps its measured width.
        CustomMenuWidget small;
        small.addItem(QStringLiteral("Short"));
        small.adjustWidth();
        QCOMPARE(small.width(), small.calculateOptimalWidth());
    }

    // Fitting a menu of very long rows to the screen measures about what a screen-wide row can
    // show of each text, and only once.
    void fitMeasuresWhatShows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("widerThanScreen");
        QTest::newRow("200 000 characters") << QString(200000, QLatin1Char('W')) << true;
        // Combining marks take no room of their own, so this long text is about one letter wide. A
        // cut based on width alone would never be reached, and the number of units has to be
        // bounded as well.
        QTest::newRow("one letter under 199 999 marks") << QLatin1Char('a') + QString(199999, QChar(0x0301)) << false;
        // Hebrew, Latin and digits together, 13 units repeated 15000 times, so what is measured
        // has to cope with reordering.
        QTest::newRow("mixed directions") << QStringLiteral("door שלום 12 ").repeated(15000) << true;
    }
    void fitMeasuresWhatShows()
    {
        QFETCH(QString, text);
        QFETCH(bool, widerThanScreen);
        constexpr int kRows = 20;
        CustomMenuWidget menu;
        for (int i = 0; i < kRows; ++i)
            menu.addItem(text, i % 2 ? iconPath() : QString());
        menu.adjustWidth();
        // A second fit with nothing changed must reuse the stored widths; measured again, the
        // units would be added to the count.
        menu.adjustWidth();
        const int limit = QGuiApplication::primaryScreen()->availableGeometry().width();
        QVERIFY(menu.width() <= limit);
        if (widerThanScreen)
            QCOMPARE(menu.width(), limit);
        // The menu keeps its row widths in a child object of this name, which publishes how many
        // code units were measured.
        const QObject* widths = menu.findChild<QObject*>(QStringLiteral("qv_rowWidths"));
        QVERIFY(widths);
        const qsizetype measured = widths->property("measuredUnits").toLongLong();
        // 20 rows at 10000 units each allow 200000 in total, against 4 million units in the rows
        // of the first case.
        QVERIFY2(measured <= kRows * kMeasuredUnitsBound, qPrintable(QString::number(measured)));
    }

    // The width follows rows added after a measure, a new font and a new language, as a menu
    // measured afresh does.
    void widthFollowsRowsFontAndLanguage()
    {
        // Builds a new menu with the same rows and font, so its answer cannot come from a stored
        // width.
        const auto fresh = [](const QStringList& rows, const QFont& font) {
            CustomMenuWidget m;
            m.setFont(font);
            for (const QString& r : rows)
                m.addItem(r, iconPath());
            return m.calculateOptimalWidth();
        };
        CustomMenuWidget menu;
        QStringList rows {QStringLiteral("Short")};
        menu.addItem(rows.last(), iconPath());
        menu.adjustWidth();
        QCOMPARE(menu.width(), fresh(rows, menu.font()));
        rows << QStringLiteral("A row much longer than the first one");
        // A row handed in after the fit: the menu's width follows without another call to
        // adjustWidth().
        menu.addItem(new AdvancedMenuItem(rows.last(), iconPath()));
        QCOMPARE(menu.width(), fresh(rows, menu.font()));
        QFont big = menu.font();
        big.setPixelSize(40);
        // Stored widths belong to one font, so a change of font has to make them invalid.
        menu.setFont(big);
        QCOMPARE(menu.calculateOptimalWidth(), fresh(rows, big));
        qvLanguageMgr()->setCurCode(QStringLiteral("zh_CN"));
        const int chinese = menu.calculateOptimalWidth();
        QCOMPARE(chinese, fresh(rows, big));
        qvLanguageMgr()->setCurCode(QStringLiteral("en_US"));
        // Each row has an icon, so the switch from 20 to 40 pixels of icon room widens the menu by
        // exactly 20.
        QCOMPARE(menu.calculateOptimalWidth(), chinese + 20);
    }

    // A row the caller deletes leaves the menu at once: its width is no longer counted, nor is
    // the row fitted or checked again, and the other rows keep working.
    void rowDeletedByItsCaller_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("measuredFirst");
        QTest::newRow("row made by the menu, measured") << 0 << true;
        QTest::newRow("row made by the menu, never measured") << 0 << false;
        QTest::newRow("row handed in") << 1 << true;
        QTest::newRow("checkable row") << 2 << true;
        QTest::newRow("sub-menu row") << 3 << true;
    }
    void rowDeletedByItsCaller()
    {
        QFETCH(int, kind);
        QFETCH(bool, measuredFirst);
        const QString wide = QStringLiteral("A row far wider than any other row of this menu");
        CustomMenuWidget sub;
        CustomMenuWidget menu;
        AdvancedMenuItem* kept = menu.addItem(QStringLiteral("Kept"), iconPath());
        // Each way of adding a row is tried, since each has to leave the menu able to notice the
        // deletion. For kind 1 the caller makes the row and hands it in below.
        AdvancedMenuItem* doomed = kind == 0 ? menu.addItem(wide, iconPath())
            : kind == 1                      ? new AdvancedMenuItem(wide, iconPath())
            : kind == 2                      ? menu.addCheckableItem(wide, true)
                                             : menu.addSubMenuItem(wide, &sub);
        if (kind == 1)
            menu.addItem(doomed);
        if (measuredFirst)
            menu.adjustWidth();
        // Deleted directly and without telling the menu, which must drop the row and its width by
        // itself.
        delete doomed;
        // As many rows as were measured: the new one is measured, the gone one not counted.
        AdvancedMenuItem* later = menu.addItem(QStringLiteral("Later"), iconPath());
        menu.adjustWidth();
        // The expected width comes from a menu that never had the wide row.
        CustomMenuWidget fresh;
        fresh.addItem(QStringLiteral("Kept"), iconPath());
        fresh.addItem(QStringLiteral("Later"), iconPath());
        QCOMPARE(menu.calculateOptimalWidth(), fresh.calculateOptimalWidth());
        QCOMPARE(menu.width(), fresh.calculateOptimalWidth());
        QCOMPARE(later->width(), menu.width());
        QCOMPARE(menu.getLayout()->count(), 2);

        kept->setCheckable(true);
        later->setCheckable(true);
        // The mark moves from one remaining row to the other at the press, which walks over the
        // menu's rows and must not meet the deleted one.
        menu.setCheckedItem(kept);
        menu.showAt(QPoint(50, 50));
        QSignalSpy clicked(&menu, &CustomMenuWidget::itemClicked);
        pressItem(later);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().value<AdvancedMenuItem*>(), later);
        QVERIFY(!menu.isVisible());
        QVERIFY(later->isChecked());
        QVERIFY(!kept->isChecked());

        // Deleted from its own click: the menu still closes, and forgets it.
        menu.showAt(QPoint(50, 50));
        // The handler deletes the row during its own click. The menu still has to finish closing,
        // without using that row.
        connect(&menu, &CustomMenuWidget::itemClicked, &menu, [](AdvancedMenuItem* row) { delete row; });
        pressItem(kept);
        QVERIFY(!menu.isVisible());
        // Only the row called Later is left, and it can still be checked and fitted.
        QCOMPARE(menu.getLayout()->count(), 1);
        menu.setCheckedItem(later);
        menu.adjustWidth();
        QCOMPARE(later->width(), menu.width());
    }

    // A row's text, however long, draws as its whole text elided to the row, again after the
    // row's width or font changes.
    void longRowsDrawTheirTextElided_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasIcon");
        const QString latin = QStringLiteral("Camera ") + QString(200000, QLatin1Char('W'));
        QTest::newRow("200 000 characters") << latin << false;
        QTest::newRow("200 000 characters beside an icon") << latin << true;
        QTest::newRow("words") << QStringLiteral("front door ").repeated(20000) << false;
        QTest::newRow("right to left") << QStringLiteral("שלום עולם ").repeated(20000) << true;
        // One emoji and one letter make three code units, and the emoji takes two of them.
        // Shortening the text between those two would leave half a character.
        QTest::newRow("surrogate pairs") << QString::fromUtf16(u"\U0001F600x").repeated(100000) << false;
        QTest::newRow("fits whole") << QStringLiteral("Short row") << false;
        // The 2000 leading characters have no width. Cutting the text after a number of units
        // without looking at what shows would lose the visible word.
        QTest::newRow("zero-width run before the text")
            << QString(2000, QChar(0x200B)) + QStringLiteral("VISIBLE") << false;
    }
    void longRowsDrawTheirTextElided()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasIcon);
        CustomMenuWidget menu;
        // A path to no file: the row is laid out for its icon, which draws nothing.
        AdvancedMenuItem* row = menu.addItem(text, hasIcon ? QStringLiteral("/no/such/icon.png") : QString());
        menu.adjustWidth();
        menu.showAt(QPoint(0, 0));
        // Rules out that the comparison below succeeds merely because both images are empty.
        QVERIFY(paintedRow(row) != blankImage(row->size()));
        QCOMPARE(paintedRow(row), expectedRow(row, text, hasIcon));
        // Repaints at one width and font elide once, and measure about what the row can show.
        for (int i = 0; i < 5; ++i)
            row->repaint();
        const QObject* elided = row->findChild<QObject*>(QStringLiteral("qv_elidedRowText"));
        // The row keeps its elided text in a child object of this name, along with counters for
        // the work done.
        QVERIFY(elided);
        QCOMPARE(elided->property("elisions").toInt(), 1);
        // The text's own length is the tighter limit for short rows: "Short row" may cost at most
        // its 9 units.
        QVERIFY(elided->property("measuredUnits").toLongLong() <= qMin<qsizetype>(text.size(), kMeasuredUnitsBound));
        // A third of the width makes the stored elision wrong, and so does the bold font further
        // down. Each has to lead to a new one.
        row->setFixedWidth(row->width() / 3);
        QCOMPARE(paintedRow(row), expectedRow(row, text, hasIcon));
        QFont bold = row->font();
        bold.setBold(true);
        row->setFont(bold);
        QCOMPARE(paintedRow(row), expectedRow(row, text, hasIcon));
    }

    // A row's icon is read once per path and size, never opened when it is not a regular file
    // (a FIFO would block the paint), refused when absurd, and drawn as the file's own picture.
    void iconReadOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("icon of its drawn size") << "small" << true;
        QTest::newRow("icon larger than drawn") << "larger" << true;
        QTest::newRow("fifo") << "fifo" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("not a picture") << "garbage" << false;
        QTest::newRow("absurd picture") << "absurd" << false;
    }
    void iconReadOnce()
    {
        QFETCH(QString, kind);
        QFETCH(bool, drawn);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("icon.png"));
        // Draws blocks 3 pixels wide and 2 high in two colours: at x = 4, y = 1 the sum is 1 + 0,
        // which gives red. Such a fine pattern shows a shift or a different scaling, which a
        // single colour would hide.
        const auto picture = [&path](int side) {
            QImage image(side, side, QImage::Format_ARGB32);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    image.setPixelColor(x, y, (x / 3 + y / 2) % 2 ? QColor(Qt::red) : QColor(Qt::blue));
            return image.save(path);
        };
        if (kind == QLatin1String("small"))
            QVERIFY(picture(20));
        else if (kind == QLatin1String("larger"))
            QVERIFY(picture(64));
        else if (kind == QLatin1String("absurd"))
            QVERIFY(QImage(2100, 2100, QImage::Format_Mono).save(path)); // small file, 4.4 M pixels
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("icon.png")));
        else if (kind == QLatin1String("garbage")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray(4096, 'x')) == 4096);
        }
        // Anyone who opens the FIFO to read lets this writer in, and the reader out again.
        std::atomic<bool> painting {true};
        std::atomic<bool> opened {false};
        std::thread watch;
        if (kind == QLatin1String("fifo")) {
            watch = std::thread([&] {
                while (painting.load()) {
                    // Opening a FIFO for writing without blocking fails as long as nobody has it
                    // open for reading. Success therefore proves that the paint opened it, and the
                    // writer also frees a reader that would otherwise block for good.
                    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) {
                        opened = true;
                        ::close(fd);
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
        }
        CustomMenuWidget menu;
        AdvancedMenuItem* row = menu.addItem(QStringLiteral("Row"), path);
        // Checked, so that painting the row needs the check mark's picture as well as the icon.
        row->setCheckable(true);
        row->setChecked(true);
        menu.adjustWidth();
        menu.showAt(QPoint(0, 0));
        QImage first;
        for (int i = 0; i < 5; ++i)
            first = paintedRow(row);
        // Has to come before join(), or the watching thread would never leave its loop.
        painting = false;
        if (watch.joinable())
            watch.join();
        // Checked after the join: a failing check returns from the function, and destroying a
        // thread that is still joinable ends the process.
        QVERIFY(!opened);
        const QObject* pixmaps = row->findChild<QObject*>(QStringLiteral("qv_rowPixmaps"));
        QVERIFY(pixmaps);
        // Two reads in total, however often the row was painted. A file that cannot be drawn is
        // not tried again either.
        QCOMPARE(pixmaps->property("reads").toInt(), 2); // the icon and the check mark
        // As the file's own picture drawn into the icon's place, or nothing there.
        QImage expected = blankImage(QSize(20, 20));
        if (drawn) {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.drawPixmap(QRect(0, 0, 20, 20), QPixmap(path));
        }
        // The icon's place is 20 by 20 pixels at x = 10, centred vertically: in a row 40 high it
        // starts at y = 10. For files that cannot be drawn this area must stay transparent.
        QCOMPARE(first.copy(QRect(10, (row->height() - 20) / 2, 20, 20)), expected);
    }

    // A client's global holds the menu, and the process ends without destroying the
    // application: the menu goes during static destruction, after what the library made on
    // first use, and the process still ends cleanly.
    void destroyedAtStaticDestruction()
    {
        // The test starts its own program a second time with this variable set. The child takes
        // this branch and never returns from it; the parent goes on below.
        if (qEnvironmentVariableIsSet(kStaticChild)) {
            // Made before anything the menu makes on first use, so destroyed after it.
            static std::unique_ptr<CustomMenuWidget> held;
            held = std::make_unique<CustomMenuWidget>();
            held->addItem(QStringLiteral("One"), iconPath());
            held->addCheckableItem(QStringLiteral("Two"), true);
            // Hidden: Qt's own statics are gone by then, and hiding a shown window uses them.
            held->adjustWidth();
            held->grab();
            // Printed and flushed before the exit, so the parent can tell that the child got this
            // far.
            std::printf("menu held to the end\n");
            std::fflush(stdout);
            // std::exit() runs the destructors of statics but does not unwind main(), so the
            // application object living there is not destroyed.
            std::exit(0);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kStaticChild), QStringLiteral("1"));
        // The application is never destroyed there, so what it holds is not freed: this is
        // about ending at all.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + ":detect_leaks=0");
        QProcess child;
        child.setProcessEnvironment(env);
        // Error output is merged in, so a failure message below shows all that the child printed.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Naming the test function makes the child run this test alone.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("destroyedAtStaticDestruction")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        // A crash during static destruction shows up as an abnormal exit. Exit code 0 alone would
        // not prove that the child took its branch, which is why the text is looked for too.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("menu held to the end"), output.constData());
    }

    void zeroWidthFloodIsCut()
    {
        // Nothing of the run shows, so measuring it all would be wasted on every fit and paint.
        const QString text = QStringLiteral("a") + QString(1000000, QChar(0x200B)) + QStringLiteral("end");
        CustomMenuWidget menu;
        AdvancedMenuItem* row = menu.addItem(text);
        menu.adjustWidth();
        menu.showAt(QPoint(0, 0));
        row->grab();
        const QObject* elided = row->findChild<QObject*>(QStringLiteral("qv_elidedRowText"));
        QVERIFY(elided);
        // The bound is 100000 units, a tenth of the run, for fitting, showing and painting
        // together.
        QVERIFY(elided->property("measuredUnits").toLongLong() <= 10 * kMeasuredUnitsBound);
    }

    void hiddenMenuIgnoresPresses()
    {
        auto* menu = new CustomMenuWidget;
        // If the hidden menu reacted to the outside press by closing, this attribute would delete
        // it, and the guard would show that.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<CustomMenuWidget> guard(menu);
        QWidget elsewhere;
        elsewhere.show();
        press(&elsewhere, QPoint(1, 1));
        // Such a deletion would be deferred, so it is carried out here before the guard is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard);
        delete menu;
    }
};

QTEST_MAIN(TestCustomMenu)
#include "tst_custommenu.moc"
