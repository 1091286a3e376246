// The check-box header, the round avatar button and the two-way switch.
#include "CheckBoxHeaderView.h"
#include "CircularAvatarButton.h"
#include "SegmentedControl.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "tests/support/ScaleFactor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// These values are compared exactly with rendered pixels, so each probed point has to sit in a
// flat area of its picture. CheckedColor and Accent hold the same value, but the first is looked
// for only in the header and the second only on the avatar's ring.
const QColor CheckedColor(QStringLiteral("#648FFB")); // the placeholder skin's pictures
const QColor UncheckedColor(QStringLiteral("#C0C4CC"));
const QColor UpColor(QStringLiteral("#FFD666"));
const QColor DownColor(QStringLiteral("#95DE64"));
const QColor Accent(QStringLiteral("#648FFB"));

// A three-column table whose horizontal header is the one under test.
struct HeaderTable {
    // Declared before the view so that it is destroyed after it; header is a plain pointer to a
    // child of the view.
    QStandardItemModel model {2, 3};
    QTableView view;
    CheckBoxHeaderView* header;
    explicit HeaderTable(bool checkable)
    {
        model.setHorizontalHeaderLabels({"Name", "Address", "Type"});
        header = new CheckBoxHeaderView(Qt::Horizontal, checkable, &view);
        view.setHorizontalHeader(header);
        view.setModel(&model);
        // Sections exist only once the model is set, so the widths come after setModel. Three
        // times 120 is 360 px, which leaves 60 px of the 420 px view for the vertical header and
        // the frame.
        for (int i = 0; i < 3; ++i)
            header->resizeSection(i, 120);
        header->setFixedHeight(32);
        view.resize(420, 200);
        view.show();
    }
    // Gives a viewport point at mid-height of the 32 px header, dx away from the section's middle.
    // Unscrolled, section 1 with dx -6 gives 120 + 60 - 6 = 174, so the point is (174, 16).
    QPoint inSection(int section, int dx = 0) const
    {
        return QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2 + dx, 16);
    }
    QImage grab() const { return header->viewport()->grab().toImage(); }
};

// Paints the widget on white without its window background, so a pixel the widget leaves alone
// stays white. The image is made at one pixel per widget unit, and the widget need not be shown
// first.
QImage render(QWidget* w)
{
    QImage img(w->size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

} // namespace

// QtTest runs each private slot as a test and pairs it with the slot of the same name plus _data,
// so the two must be renamed together. The names given to QFETCH must match those given to
// addColumn.
class TestSmallControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headerClicks_data()
    {
        QTest::addColumn<bool>("checkable");
        QTest::newRow("with box") << true;
        QTest::newRow("without box") << false;
    }

    void headerClicks()
    {
        QFETCH(bool, checkable);
        HeaderTable t(checkable);
        QVERIFY(QTest::qWaitForWindowExposed(&t.view));
        QSignalSpy clicks(t.header, &CheckBoxHeaderView::checkBoxClicked);
        QVERIFY(!t.header->isChecked());

        // Anywhere in section 0, on the box or beside it where the text runs.
        QTest::mouseClick(t.header->viewport(), Qt::LeftButton, {}, t.inSection(0));
        QTest::mouseClick(t.header->viewport(), Qt::LeftButton, {}, t.inSection(0, -50));
        QTest::mouseClick(t.header->viewport(), Qt::LeftButton, {}, t.inSection(0, 40));
        // A click in section 1 must add nothing, which is why the count below is 3 and not 4.
        QTest::mouseClick(t.header->viewport(), Qt::LeftButton, {}, t.inSection(1));
        if (checkable) {
            QCOMPARE(clicks.size(), 3);
            // The state starts unchecked and each click flips it, giving true, false, true. The
            // signal carries the new state, and the last one agrees with isChecked().
            QCOMPARE(clicks.at(0).first().toBool(), true);
            QCOMPARE(clicks.at(1).first().toBool(), false);
            QCOMPARE(clicks.at(2).first().toBool(), true);
            QVERIFY(t.header->isChecked());
        } else {
            QCOMPARE(clicks.size(), 0);
            // Without a box the header also refuses a state set from code.
            t.header->setChecked(true);
            QVERIFY(!t.header->isChecked());
        }
    }

    void headerBoxPaint()
    {
        HeaderTable t(true);
        QVERIFY(QTest::qWaitForWindowExposed(&t.view));
        const QPoint box = t.inSection(0, -6) + QPoint(0, -5); // inside the 16 x 16 box, off its letter
        QCOMPARE(t.grab().pixelColor(box), UncheckedColor);

        // Repainted in place: a client's saved column widths see no resize.
        QSignalSpy resized(t.header, &QHeaderView::sectionResized);
        QSignalSpy clicks(t.header, &CheckBoxHeaderView::checkBoxClicked);
        t.header->setChecked(true);
        QVERIFY(t.header->isChecked());
        // Takes a fresh grab on each try, so a repaint that arrives late still counts.
        QTRY_COMPARE(t.grab().pixelColor(box), CheckedColor);
        // Setting the value it already has is included on purpose: the zero counts below cover all
        // three setChecked calls. Only a click by the user may emit checkBoxClicked.
        t.header->setChecked(true);
        t.header->setChecked(false);
        QTRY_COMPARE(t.grab().pixelColor(box), UncheckedColor);
        QCOMPARE(resized.size(), 0);
        QCOMPARE(clicks.size(), 0);
        QVERIFY(!t.header->isSectionHidden(0));

        // The other sections carry no box.
        const QImage img = t.grab();
        // The same offset from the middle as in section 0, so a box drawn here too would be hit.
        const QPoint besideText = t.inSection(1, -6) + QPoint(0, -5);
        QVERIFY(img.pixelColor(besideText) != CheckedColor && img.pixelColor(besideText) != UncheckedColor);
    }

    void headerSortIndicator_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("order");
        QTest::addColumn<QColor>("drawn");
        QTest::newRow("section 2 descending") << 2 << int(Qt::DescendingOrder) << DownColor;
        QTest::newRow("section 1 ascending") << 1 << int(Qt::AscendingOrder) << UpColor;
        // An invalid colour stands for no picture at all, so the loop in the test then expects
        // neither colour in any of the three sections.
        QTest::newRow("section 0 never") << 0 << int(Qt::DescendingOrder) << QColor();
    }

    void headerSortIndicator()
    {
        QFETCH(int, section);
        QFETCH(int, order);
        QFETCH(QColor, drawn);
        HeaderTable t(true);
        t.header->setSortIndicatorShown(true);
        t.header->setSortIndicator(section, Qt::SortOrder(order));
        QVERIFY(QTest::qWaitForWindowExposed(&t.view));
        const QImage img = t.grab();
        for (int s = 0; s < 3; ++s) {
            // The 9 x 5 picture at (left + 5, top + 2).
            const QPoint at(t.header->sectionViewportPosition(s) + 5 + 4, 2 + 2);
            const QColor c = img.pixelColor(at);
            if (s == section && drawn.isValid())
                QCOMPARE(c, drawn);
            else
                QVERIFY2(c != UpColor && c != DownColor, qPrintable(QString::number(s)));
        }
    }

    void avatarSizeAndClicks()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* avatar = new CircularAvatarButton;
        // The layout hands the button to the window, which deletes it. The 300 x 200 window offers
        // far more room than the button needs, so the size check below shows that the layout
        // cannot stretch it.
        layout->addWidget(avatar);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(avatar->size(), QSize(36, 36));
        QCOMPARE(avatar->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(avatar->hasMouseTracking());

        QSignalSpy clicked(avatar, &CircularAvatarButton::clicked);
        QTest::mouseClick(avatar, Qt::LeftButton, {}, QPoint(18, 18));
        QCOMPARE(clicked.size(), 1);
        QTest::mouseClick(avatar, Qt::RightButton, {}, QPoint(18, 18));
        QCOMPARE(clicked.size(), 1);
        QTest::mousePress(avatar, Qt::LeftButton, {}, QPoint(18, 18));
        // x = 60 is beyond the 36 px width: a press inside that is released outside is no click.
        QTest::mouseRelease(avatar, Qt::LeftButton, {}, QPoint(60, 18));
        QCOMPARE(clicked.size(), 1);
    }

    void avatarRing()
    {
        CircularAvatarButton avatar;
        avatar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&avatar));
        const QPoint onRing(1, 18);
        QVERIFY(render(&avatar).pixelColor(onRing) != Accent);

        QTest::mouseMove(&avatar, QPoint(18, 18));
        QCOMPARE(render(&avatar).pixelColor(onRing), Accent);
        // Sent by hand, so the test does not depend on where the real pointer goes. sendEvent
        // delivers it before returning and does not take ownership, so a stack object will do.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&avatar, &leave);
        QVERIFY(render(&avatar).pixelColor(onRing) != Accent);
        // The ring was dark after the leave event, so here the press alone has to light it.
        QTest::mousePress(&avatar, Qt::LeftButton, {}, QPoint(18, 18));
        QCOMPARE(render(&avatar).pixelColor(onRing), Accent);
        QTest::mouseRelease(&avatar, Qt::LeftButton, {}, QPoint(18, 18));
        QCOMPARE(render(&avatar).pixelColor(onRing), Accent); // until the mouse leaves
    }

    // A wide picture keeps its middle square, shown as a 30 px disc inside the margin.
    void avatarPicture()
    {
        // The middle square covers x 100 to 199, the green band. Squeezing the whole picture into
        // the disc instead of cropping it would bring red and blue to the sides.
        QPixmap bands(300, 100);
        QPainter p(&bands);
        p.fillRect(0, 0, 100, 100, Qt::red);
        p.fillRect(100, 0, 100, 100, Qt::green);
        p.fillRect(200, 0, 100, 100, Qt::blue);
        // Painting must be finished before the pixmap is handed on.
        p.end();
        CircularAvatarButton avatar;
        const QImage empty = render(&avatar);
        avatar.setAvatar(QPixmap());
        QCOMPARE(render(&avatar), empty); // no placeholder
        avatar.setAvatar(bands);
        const QImage img = render(&avatar);
        for (const QPoint& inside : {QPoint(5, 18), QPoint(18, 18), QPoint(31, 18), QPoint(18, 5), QPoint(18, 31)})
            QCOMPARE(img.pixelColor(inside), QColor(Qt::green));
        // (4, 4) lies within the disc's 30 px bounding square but about 19 px from the centre,
        // past the radius of 15, so it shows that the corners are cut. (1, 18) is in the margin,
        // where no ring is lit yet.
        for (const QPoint& outside : {QPoint(4, 4), QPoint(32, 32), QPoint(1, 18)})
            QCOMPARE(img.pixelColor(outside), QColor(Qt::white));
    }

    // The disc and its ring scale with the button: centred, inside the scaled margin.
    void avatarScales_data() { addScaleFactorRows(); }
    void avatarScales()
    {
        QFETCH(double, factor);
        // Set before the button is built, since its size is checked straight after construction,
        // and destroyed after it.
        const ScaleFactorScope restore(factor);
        // The pixel sums below need a whole factor; 1.5 would be cut to 1.
        const int f = int(factor);
        QPixmap green(64, 64);
        green.fill(Qt::green);
        CircularAvatarButton avatar;
        QCOMPARE(avatar.size(), QSize(36, 36) * f);
        avatar.setAvatar(green);
        const QImage img = render(&avatar);
        // Starts null and grows to the bounding box of every pixel that is not white. With a
        // factor of 2 it must end as 60 x 60 at (6, 6) in a 72 px image.
        QRect disc;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != QColor(Qt::white))
                    disc |= QRect(x, y, 1, 1);
        QCOMPARE(disc, QRect(3 * f, 3 * f, 30 * f, 30 * f));

        avatar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&avatar));
        QTest::mouseMove(&avatar, avatar.rect().center());
        const QImage lit = render(&avatar);
        // 35 * f - 1 mirrors x = f: at a factor of 2 the columns run from 0 to 71, and 69 is as
        // far from the right edge as 2 is from the left.
        for (const QPoint& onRing : {QPoint(f, 18 * f), QPoint(35 * f - 1, 18 * f), QPoint(18 * f, f)})
            QCOMPARE(lit.pixelColor(onRing), Accent);
    }

    void segmentSizes_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("short texts") << "A"
                                     << "B";
        QTest::newRow("right longer") << "List"
                                      << "Thumbnails of every channel";
        QTest::newRow("left longer") << "Thumbnails of every channel"
                                     << "List";
    }

    void segmentSizes()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        SegmentedControl control(left, right);
        auto* leftBtn = control.findChild<QPushButton*>(QStringLiteral("leftBtn"));
        auto* rightBtn = control.findChild<QPushButton*>(QStringLiteral("rightBtn"));
        QVERIFY(leftBtn && rightBtn);
        QCOMPARE(leftBtn->text(), left);
        QCOMPARE(rightBtn->text(), right);
        const QFontMetrics fm = leftBtn->fontMetrics();
        // Both halves take the width of the longer text plus 24, but never less than 50. A text
        // 160 px wide gives two buttons of 184 and a control fixed at 368, whichever side holds
        // it.
        const int w = qMax(50, qMax(fm.horizontalAdvance(left), fm.horizontalAdvance(right)) + 24);
        QCOMPARE(leftBtn->size(), QSize(w, 31));
        QCOMPARE(rightBtn->size(), QSize(w, 31));
        QCOMPARE(control.minimumWidth(), 2 * w);
        QCOMPARE(control.maximumWidth(), 2 * w);
        QVERIFY(leftBtn->isChecked());
        QCOMPARE(control.currentIndex(), 0);
        // Pins the length of the sheet in characters, so an edit that changes the length has to
        // change this number too.
        QCOMPARE(leftBtn->styleSheet().size(), 711);
        QCOMPARE(rightBtn->styleSheet(), leftBtn->styleSheet());
    }

    void segmentReports()
    {
        SegmentedControl control(QStringLiteral("Live"), QStringLiteral("Playback"));
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        auto* leftBtn = control.findChild<QPushButton*>(QStringLiteral("leftBtn"));
        auto* rightBtn = control.findChild<QPushButton*>(QStringLiteral("rightBtn"));
        auto* timer = control.findChild<QTimer*>();
        QSignalSpy spy(&control, &SegmentedControl::indexChanged);
        // Reads the spy without clearing it, so each expected list below holds every report since
        // the start of the test.
        auto reported = [&spy] {
            QList<int> out;
            for (const QList<QVariant>& args : spy)
                out.append(args.first().toInt());
            return out;
        };
        // Ends the interval without waiting. The timer is stopped first so that it cannot also
        // fire by itself, and timeout is invoked by name because QTimer keeps it as a private
        // signal.
        auto expire = [timer] {
            timer->stop();
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        };

        // One click: told at once, nothing later.
        QTest::mouseClick(rightBtn, Qt::LeftButton);
        QCOMPARE(reported(), QList<int> {1});
        QCOMPARE(control.currentIndex(), 1);
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 1000);
        expire();
        QCOMPARE(reported(), QList<int> {1});

        // A burst: the first at once, the last when the burst is over, none between.
        QTest::mouseClick(rightBtn, Qt::LeftButton); // already checked: still reported
        QVERIFY(rightBtn->isChecked());
        QTest::mouseClick(leftBtn, Qt::LeftButton);
        QTest::mouseClick(rightBtn, Qt::LeftButton);
        QCOMPARE(reported(), (QList<int> {1, 1}));
        QVERIFY(timer->isActive());
        // The left click is dropped and the final right one is reported, even though 1 was also
        // the last value told. The second expiry finds nothing pending and adds nothing.
        expire();
        QCOMPARE(reported(), (QList<int> {1, 1, 1}));
        expire();
        QCOMPARE(reported(), (QList<int> {1, 1, 1}));

        // Each click in the burst restarts the full interval.
        QTest::mouseClick(leftBtn, Qt::LeftButton);
        QTest::mouseClick(rightBtn, Qt::LeftButton);
        // start(10) also sets the interval to 10, so reading 1000 after the next click proves that
        // the click restarted the timer in full.
        timer->start(10); // as though the interval were nearly over
        QTest::mouseClick(leftBtn, Qt::LeftButton);
        QCOMPARE(timer->interval(), 1000);
        QCOMPARE(control.currentIndex(), 0);
        expire();
        // The first 0 came at once and the second at expiry; the 1 clicked in between never shows.
        QCOMPARE(reported(), (QList<int> {1, 1, 1, 0, 0}));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSmallControls)
#include "tst_smallcontrols.moc"
