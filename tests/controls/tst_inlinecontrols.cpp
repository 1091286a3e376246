// The header-only helpers: eliding label, wrapping label, tool-tip menu, context-menu filter.
#include "CustomLabel.h"
#include "tests/support/ImageInk.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QtTest>

namespace {

// Exposes the text that FunctionLabel paints.
struct WrapProbe : FunctionLabel {
    using FunctionLabel::wrappedText;
};

// Delivers the event synchronously, so the handler has run when this returns. The result is what
// the receiver's event handling reports: the tests check it even where no tip is expected, so a
// widget must take the event in both cases.
bool sendToolTip(QWidget* w, const QPoint& pos)
{
    QHelpEvent ev(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    return QApplication::sendEvent(w, &ev);
}

} // namespace

// Qt Test runs the private slots one by one, feeds a slot from the rows of its _data twin and
// calls cleanup after each run. The tool tip is shared by the whole application, which is why it
// must be gone before the next test starts.
class TestInlineControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        QToolTip::hideText();
        // hideText() takes the tip down after a short delay, so its visibility is polled instead
        // of read once.
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void customLabelElidesOnResize()
    {
        const QString full = QStringLiteral("Front door camera, second floor");
        CustomLabel label;
        QVERIFY(label.hasMouseTracking());
        QVERIFY(label.text().isEmpty());
        // Measured in the label's own font, so the widths below follow the platform: 20 pixels
        // more must fit, a half or a third must not.
        const int fullWidth = label.fontMetrics().horizontalAdvance(full);
        label.resize(fullWidth + 20, 24);
        label.setText(full);
        label.show();
        // A hidden widget gets its resize event late, on being shown. Once the label is visible,
        // resize() delivers the event at once and the text can be read straight after it.
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QCOMPARE(label.text(), full);
        QVERIFY(sendToolTip(&label, QPoint(5, 5)));
        QVERIFY(!QToolTip::isVisible());

        // No setText() here: the resize alone has to elide. text() then returns the shortened
        // text, while the label still needs the full one for its tip and for widening again.
        label.resize(fullWidth / 2, 24);
        QVERIFY(label.text() != full);
        // U+2026 is the single ellipsis character that Qt puts in when it elides, not three full
        // stops.
        QVERIFY(label.text().endsWith(QChar(0x2026)));
        QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= fullWidth / 2);
        QVERIFY(sendToolTip(&label, QPoint(5, 5)));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), full);

        // Widening removes the elision, and the tool tip with it.
        label.resize(fullWidth + 20, 24);
        QCOMPARE(label.text(), full);
        QVERIFY(sendToolTip(&label, QPoint(5, 5)));
        QTRY_VERIFY(!QToolTip::isVisible());

        // Setting the same text again elides against the width it has now.
        label.setFixedWidth(fullWidth / 3);
        label.setText(full);
        QVERIFY(label.text().endsWith(QChar(0x2026)));
        label.setText(QString());
        QVERIFY(label.text().isEmpty());
    }

    // Rows give the area as a sample text and a line count, not in pixels, so they hold for
    // whatever font the test machine has.
    void functionLabelWraps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widthOf"); // the area is as wide as this text
        QTest::addColumn<int>("lines"); // the area is this many lines high
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits") << "aaa bbb"
                              << "aaa bbb" << 3 << "aaa bbb";
        QTest::newRow("wraps") << "aaa bbb ccc"
                               << "aaa bbb" << 3 << "aaa bbb\nccc";
        // The break comes before a word that is too wide even when the line is still empty. That
        // leaves an empty first line, the word on the second and "ab" on the third, just filling
        // the three lines.
        QTest::newRow("over-wide first word") << "Supercalifragilistic ab"
                                              << "ab" << 3 << "\nSupercalifragilistic\nab";
        // One of the two blanks stays at the end of the first line and the other gives way to the
        // break, so a run of blanks is not collapsed.
        QTest::newRow("double blank") << "aa  bb"
                                      << "aa " << 3 << "aa \nbb";
        QTest::newRow("double blank fits") << "aa  bb"
                                           << "aa  bb" << 3 << "aa  bb";
        // Boundary case: two lines of text in an area exactly two lines high still count as
        // fitting, so nothing is elided.
        QTest::newRow("exact height") << "aaa bbb ccc"
                                      << "aaa bbb" << 2 << "aaa bbb\nccc";
        QTest::newRow("empty") << ""
                               << "x" << 1 << "";
    }

    void functionLabelWraps()
    {
        QFETCH(QString, text);
        QFETCH(QString, widthOf);
        QFETCH(int, lines);
        QFETCH(QString, expected);
        const QFontMetrics fm(QApplication::font());
        // For the row "wraps" this is the width of "aaa bbb" by three line heights: "ccc" no
        // longer fits beside the first two words and moves down.
        const QRect area(0, 0, fm.horizontalAdvance(widthOf), lines * fm.height());
        QCOMPARE(WrapProbe::wrappedText(text, fm, area), expected);
    }

    // Four words at the width of two need two lines, but the area has one. The text must be cut
    // with an ellipsis, and the ellipsis has to fit within the width too.
    void functionLabelElidesWhenTooHigh()
    {
        const QFontMetrics fm(QApplication::font());
        const QString text = QStringLiteral("aaa bbb ccc ddd");
        const QRect area(0, 0, fm.horizontalAdvance(QStringLiteral("aaa bbb")), fm.height());
        const QString shown = WrapProbe::wrappedText(text, fm, area);
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(fm.horizontalAdvance(shown) <= area.width());
    }

    void functionLabelPaintsOverWideWordOnSecondLine()
    {
        FunctionLabel label;
        QCOMPARE(label.alignment(), Qt::AlignTop | Qt::AlignHCenter);
        label.setStyleSheet(QStringLiteral("FunctionLabel{background: white; color: black;}"));
        const QFontMetrics fm(label.font());
        label.setText(QStringLiteral("Supercalifragilistic ab"));
        // Four line heights leave room for the three lines that are expected: an empty one, the
        // long word and "ab". The ink must therefore start about one line down and end by the
        // third; the 2 pixels in the checks are tolerance.
        label.resize(fm.horizontalAdvance(QStringLiteral("ab")) + 4, fm.height() * 4);
        const QRect ink = inkBounds(label.grab().toImage(), QColor(Qt::white).rgb());
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.top() >= fm.height() - 2, "the first line should be empty");
        QVERIFY(ink.bottom() < fm.height() * 3 + 2);
    }

    void menuMinimumWidth()
    {
        CustomMenu menu(nullptr, QStringLiteral("Device"));
        QCOMPARE(menu.title(), QStringLiteral("Device"));
        QVERIFY(menu.testAttribute(Qt::WA_StyledBackground));
        QCOMPARE(menu.styleSheet(),
                 QStringLiteral("QMenu { border: 1px solid %1; }").arg(qvSkinMgr()->menuBorderColor()));
        // With no actions at all the width is the floor of 120, and the short "ab" added next does
        // not lift it.
        menu.updateActionWith();
        QCOMPARE(menu.minimumWidth(), 120);
        menu.addAction(QStringLiteral("ab"));
        menu.updateActionWith();
        QCOMPARE(menu.minimumWidth(), 120);

        // Widest text + icon + 20 + 40; a 16-pixel icon stays 16 for a requested 20 x 20.
        QPixmap pm(16, 16);
        pm.fill(Qt::red);
        const QString wide = QStringLiteral("Remote configuration of the device");
        menu.addAction(QIcon(pm), wide);
        menu.addAction(QStringLiteral("Rename"));
        menu.updateActionWith();
        const int textWidth = QFontMetrics(menu.font()).boundingRect(wide).width();
        // Guards the next check: above 80 the sum is more than 80 + 16 + 20 + 40 = 156, so the
        // floor of 120 cannot be what is compared.
        QVERIFY(textWidth > 80);
        QCOMPARE(menu.minimumWidth(), textWidth + 16 + 20 + 40);

        // An icon larger than 20 counts as 20.
        QPixmap big(64, 64);
        big.fill(Qt::blue);
        // A fresh menu, so that its width depends on the large icon alone. For a text 200 wide the
        // first menu gets 276 and this one 280.
        CustomMenu other;
        other.addAction(QIcon(big), wide);
        other.updateActionWith();
        QCOMPARE(other.minimumWidth(), textWidth + 20 + 20 + 40);
    }

    void menuToolTipsOnlyForCutActions()
    {
        CustomMenu menu;
        QAction* longA = menu.addAction(QStringLiteral("A very long action text that cannot fit, first"));
        longA->setToolTip(QStringLiteral("first tip"));
        QAction* longB = menu.addAction(QStringLiteral("A very long action text that cannot fit, second"));
        longB->setToolTip(QStringLiteral("second tip"));
        QAction* shortA = menu.addAction(QStringLiteral("Short"));
        shortA->setToolTip(QStringLiteral("short tip"));
        // Cuts both long texts but leaves room for "Short", which gives the test cut and fitting
        // actions in one menu.
        menu.setFixedWidth(120);
        // popup() returns at once, where exec() would block, so the test can go on sending events
        // to the open menu.
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // Action rectangles keep their natural width; aim at their left end, inside the menu.
        const auto at = [&menu](QAction* a) { return QPoint(20, menu.actionGeometry(a).center().y()); };
        // Proves the aim first: if the point missed the action, the tool-tip checks below would
        // say nothing.
        QCOMPARE(menu.actionAt(at(longB)), longB);

        QVERIFY(sendToolTip(&menu, at(longA)));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("first tip"));

        // Resting on the same action does not show it anew.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QVERIFY(sendToolTip(&menu, at(longA) + QPoint(3, 0)));
        QCoreApplication::processEvents();
        QVERIFY(!QToolTip::isVisible());

        QVERIFY(sendToolTip(&menu, at(longB)));
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("second tip"));
        QVERIFY(QToolTip::isVisible());

        // A fitting action hides the tip and shows none of its own.
        QVERIFY(sendToolTip(&menu, at(shortA)));
        QTRY_VERIFY(!QToolTip::isVisible());

        // Back to a cut action, then off every action.
        QVERIFY(sendToolTip(&menu, at(longA)));
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(sendToolTip(&menu, QPoint(-5, -5)));
        QTRY_VERIFY(!QToolTip::isVisible());
        menu.close();
    }

    // A new action at the address of a cleared one is a new hover: its tool tip shows.
    void menuToolTipAfterClear()
    {
        CustomMenu menu;
        menu.setFixedWidth(120);
        // Raw storage for one QAction. Building both actions in it gives them the same address,
        // which a heap allocation could not promise.
        alignas(QAction) unsigned char slot[sizeof(QAction)];
        const QString text = QStringLiteral("A very long action text that cannot fit in the menu");
        auto* first = new (slot) QAction(text, &menu);
        first->setToolTip(QStringLiteral("first tip"));
        menu.addAction(first);
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QPoint at(20, menu.actionGeometry(first).center().y());
        QVERIFY(sendToolTip(&menu, at));
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("first tip"));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());

        // The destructor takes the action out of the menu and out of its parent's children, so the
        // address is free for the next one.
        first->~QAction();
        auto* second = new (slot) QAction(text, &menu);
        second->setToolTip(QStringLiteral("second tip"));
        menu.addAction(second);
        // The old point still serves: the second action is now the menu's single entry and takes
        // the first one's place.
        QVERIFY(sendToolTip(&menu, at));
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("second tip"));
        menu.close();
        // The action is a child of menu but does not come from the heap. It must be gone before
        // menu is destroyed, or the menu would call delete on the storage in slot.
        second->~QAction();
    }

    void filterSwallowsContextMenu()
    {
        QLineEdit edit;
        LineEditEventFilter filter;
        QVERIFY(!filter.parent());
        edit.installEventFilter(&filter);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&edit, &menuEvent);
        // The standard menu of a line edit would be the active popup here. The typing that follows
        // shows that the filter lets key events through.
        QVERIFY(!QApplication::activePopupWidget());
        QTest::keyClicks(&edit, QStringLiteral("abc"));
        QCOMPARE(edit.text(), QStringLiteral("abc"));
    }

    void metaObjectsComeFromTheHeader()
    {
        CustomLabel label;
        FunctionLabel function;
        CustomMenu menu;
        LineEditEventFilter filter;
        QCOMPARE(QString::fromLatin1(label.metaObject()->className()), QStringLiteral("CustomLabel"));
        QVERIFY(function.inherits("QLabel"));
        QVERIFY(qobject_cast<QMenu*>(&menu));
        QCOMPARE(QString::fromLatin1(filter.metaObject()->className()), QStringLiteral("LineEditEventFilter"));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestInlineControls)
#include "tst_inlinecontrols.moc"
