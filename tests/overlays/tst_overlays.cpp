// What the client lays over a video window: the elapsed-time badges, the auto-hiding tool
// bar and the start tip.
#include "AutoHideToolBar.h"
#include "RecordLabel.h"
#include "VideoWndTip.h"
#include "controls/ElapsedClock.h"
#include "controls/ElapsedTicker.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "tests/support/ImageInk.h"
#include "tests/support/ScaleFactor.h"

#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <climits>
#include <functional>
#include <memory>

namespace {

// One face for both badges, whose members differ only in name.
struct Badge {
    // Owns the badge. The functions below keep the bare pointer to it, so they may be called only
    // while this Badge lives. Moving the Badge is fine, as the widget stays where it is on the
    // heap.
    std::unique_ptr<QWidget> widget;
    std::function<void()> start, end, pause, resume;
    std::function<int()> time;
    // The bare slot name, as invokeMethod() expects it, with no parentheses.
    const char* tickSlot;

    // Both badge classes fit through this template: W is deduced from the member pointers, and
    // each pointer is bound to the new widget. After that the tests need not know which class they
    // hold.
    template<typename W>
    static Badge make(void (W::*start)(), void (W::*end)(), void (W::*pause)(), void (W::*resume)(), int (W::*time)(),
                      const char* tickSlot)
    {
        auto* w = new W;
        Badge b;
        b.widget.reset(w);
        b.start = [w, start] { (w->*start)(); };
        b.end = [w, end] { (w->*end)(); };
        b.pause = [w, pause] { (w->*pause)(); };
        b.resume = [w, resume] { (w->*resume)(); };
        b.time = [w, time] { return (w->*time)(); };
        b.tickSlot = tickSlot;
        return b;
    }

    // Any kind other than "record" gives the intercom badge.
    static Badge make(const QString& kind)
    {
        if (kind == QLatin1String("record"))
            return make(&RecordLabel::startRecord, &RecordLabel::endRecord, &RecordLabel::pauseRecording,
                        &RecordLabel::resumeRecording, &RecordLabel::recordTime, "recording");
        return make(&IntercomLabel::startIntercom, &IntercomLabel::endIntercom, &IntercomLabel::pauseIntercoming,
                    &IntercomLabel::resumeIntercoming, &IntercomLabel::intercomTime, "intercoming");
    }
    QTimer* timer() const { return widget->findChild<QTimer*>(); }
    // The tick timer fires, ms after the previous reading of the clock.
    void tickAfter(qint64& clock, qint64 ms) const
    {
        // The clock moves first, because the slot reads it to work out the count. Calling the slot
        // by hand spares the test the real seconds, and an unknown slot name makes invokeMethod()
        // fail.
        clock += ms;
        QVERIFY(QMetaObject::invokeMethod(widget.get(), tickSlot));
    }
};

// Paints into an image without showing the widget. The black fill matters, because a new QImage
// holds undefined pixels and parts the widget doesn't paint would otherwise differ between runs.
QImage render(QWidget* w)
{
    QImage img(w->size(), QImage::Format_ARGB32);
    img.fill(Qt::black);
    w->render(&img);
    return img;
}

// Replaces the process-wide elapsed clock with a number the test moves by hand, and puts the
// previous clock back at the end. Create it before the badge, so that the badge is built, read and
// destroyed while the fake time is in force.
struct FakeClock {
    qint64 now = 1'000'000;
    QvElapsedClock::Clock previous;
    FakeClock()
    {
        // The installed function refers to this object, so the object must not be copied or moved
        // while it is the clock.
        previous = QvElapsedClock::setClock([this] { return now; });
    }
    ~FakeClock() { QvElapsedClock::setClock(previous); }
};

void sendEnter(QWidget* w)
{
    // sendEvent() delivers at once, so a test can check the effect on its next line without
    // running the event loop.
    QEnterEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &e);
}

// Shows the host away from the pointer, so the platform sends it no enter of its own.
bool showHost(QWidget& host)
{
    QCursor::setPos(0, 0);
    host.move(200, 150);
    host.show();
    return QTest::qWaitForWindowExposed(&host);
}

// Counts the moves and resizes a widget is told of.
struct GeometryEvents : QObject {
    int moves = 0;
    int resizes = 0;
    // Installs itself as a filter on the widget. Its counts start at this point, so a placement
    // made earlier isn't included.
    explicit GeometryEvents(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        moves += e->type() == QEvent::Move;
        resizes += e->type() == QEvent::Resize;
        // Lets the event go on to the widget, so watching doesn't change its behaviour.
        return false;
    }
};

void sendLeave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Covers three kinds of overlay. The badges run on a fake clock with ticks sent by hand, the tool
// bar on mouse events sent to its host, and the tip on sizes worked out from its own font. Real
// time plays hardly any part, so the expected values are exact.
class TestOverlays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The skin manager is shared by all tests, so colours and roots set by one are undone here,
    // even after a failed check.
    void cleanup()
    {
        qvSkinMgr()->setSkinRoot(QString());
        qvSkinMgr()->resetColors();
    }

    void timeFormat_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00:00";
        QTest::newRow("one second") << 1 << "00:00:01";
        QTest::newRow("a minute") << 60 << "00:01:00";
        QTest::newRow("1 h 1 min 1 s") << 3661 << "01:01:01";
        QTest::newRow("last two-digit hour") << 359'999 << "99:59:59";
        // Hours grow to a third digit and neither wrap nor stop at 99. The row before it is the
        // largest two-digit value: 99 * 3600 + 59 * 60 + 59 = 359999.
        QTest::newRow("100 hours") << 360'000 << "100:00:00";
    }

    void timeFormat()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(ElapsedTicker::format(seconds), text);
    }

    void badgeCounts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("seconds");
        for (const char* kind : {"record", "intercom"}) {
            QTest::addRow("%s 1 s", kind) << kind << qint64(1000) << 1;
            // 360,000,000 ms are 360,000 s. A badge that added one second per tick would show 1
            // here.
            QTest::addRow("%s 100 h in one late tick", kind) << kind << qint64(360'000'000) << 360'000;
            // Ticks a little early or late show the nearest second.
            QTest::addRow("%s early tick", kind) << kind << qint64(59'980) << 60;
            // 59,020 ms is nearest to 59 s, while the 59,980 ms of the row above is nearest to 60
            // s. Cutting off the fraction would give 59 for both.
            QTest::addRow("%s late tick", kind) << kind << qint64(59'020) << 59;
        }
    }

    // The count follows the time passed, not the number of ticks that reached the badge.
    void badgeCounts()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, elapsedMs);
        QFETCH(int, seconds);
        FakeClock clock;
        Badge b = Badge::make(kind);
        QCOMPARE(b.widget->size(), QSize(84, 24));
        QVERIFY(b.widget->isHidden());
        QCOMPARE(b.time(), 0);
        b.start();
        QVERIFY(b.timer()->isActive());
        QCOMPARE(b.timer()->interval(), 1000);
        // Starting runs the timer but shows nothing yet. The first tick makes the badge visible,
        // as checked below.
        QVERIFY(b.widget->isHidden());
        b.tickAfter(clock.now, elapsedMs);
        QCOMPARE(b.time(), seconds);
        QVERIFY(!b.widget->isHidden());

        // A long count of punctual ticks does not fall behind either.
        for (int i = 0; i < 7200; ++i)
            b.tickAfter(clock.now, 1000);
        QCOMPARE(b.time(), seconds + 7200);
    }

    void badgeLifecycle_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("record") << "record";
        QTest::newRow("intercom") << "intercom";
    }

    // Takes one badge through start, pause, resume, end and start again. The expected counts build
    // on each other, so a step can't be moved or dropped without changing the numbers after it.
    void badgeLifecycle()
    {
        QFETCH(QString, kind);
        FakeClock clock;
        Badge b = Badge::make(kind);
        b.start();
        b.tickAfter(clock.now, 1000);
        b.tickAfter(clock.now, 1000);
        QCOMPARE(b.time(), 2);

        // Starting a running badge neither resets nor restarts the count.
        b.start();
        b.tickAfter(clock.now, 1000);
        QCOMPARE(b.time(), 3);

        // Paused: frozen and still shown, however long the pause.
        b.pause();
        QVERIFY(!b.timer()->isActive());
        // These 50 s must not count. One second after the resume the badge shows 4, so resuming
        // has to measure from its own moment and not from the last tick.
        clock.now += 50'000;
        QCOMPARE(b.time(), 3);
        QVERIFY(!b.widget->isHidden());
        b.resume();
        b.tickAfter(clock.now, 1000);
        QCOMPARE(b.time(), 4);
        b.resume(); // running: no change
        b.tickAfter(clock.now, 1000);
        QCOMPARE(b.time(), 5);

        // Ended: hidden, the count kept; resuming counts on but stays hidden.
        b.end();
        QVERIFY(b.widget->isHidden());
        QVERIFY(!b.timer()->isActive());
        QCOMPARE(b.time(), 5);
        // The time between end and resume is left out in the same way: 5 s were kept and the 2 s
        // after the resume make 7.
        clock.now += 10'000;
        b.resume();
        b.tickAfter(clock.now, 2000);
        QCOMPARE(b.time(), 7);
        QVERIFY(b.widget->isHidden());

        // A start after a pause counts from zero, shown again at its first second.
        b.pause();
        b.start();
        QCOMPARE(b.time(), 0);
        b.tickAfter(clock.now, 1000);
        QCOMPARE(b.time(), 1);
        QVERIFY(!b.widget->isHidden());
    }

    void badgePaint()
    {
        FakeClock clock;
        // The intercom picture is read once: a skin without it afterwards changes nothing.
        QTemporaryDir skin;
        // The skin holds nothing but the intercom picture, in one solid colour that can be
        // recognised by single pixels.
        QDir().mkpath(skin.filePath(QStringLiteral("client/default/LiveUI")));
        QImage solid(16, 16, QImage::Format_ARGB32);
        solid.fill(QColor(QStringLiteral("#123456")));
        QVERIFY(solid.save(skin.filePath(QStringLiteral("client/default/LiveUI/intercoming.png"))));
        qvSkinMgr()->setSkinRoot(skin.path());
        // Both badges are built while the picture exists. The root is then switched to an empty
        // folder, so a badge that reads the file when painting would have nothing to draw.
        RecordLabel record;
        IntercomLabel intercom;
        QTemporaryDir empty;
        qvSkinMgr()->setSkinRoot(empty.path());
        const QColor background(qvSkinMgr()->themeColor());

        // Set after the badge was built and reset straight after rendering, so the green pixel
        // below can only come from a colour looked up during that paint.
        qvSkinMgr()->setColor(QStringLiteral("recordLabel"), QStringLiteral("#00FF00"));
        const QImage dot = render(&record);
        qvSkinMgr()->resetColors();
        QCOMPARE(dot.pixelColor(40, 3), background);
        // The left edge has the third theme colour, while a point above the text has the plain
        // background.
        QCOMPARE(dot.pixelColor(0, 12), QColor(qvSkinMgr()->themeThirdColor()));
        QCOMPARE(dot.pixelColor(13, 12), QColor(QStringLiteral("#00FF00"))); // read at paint time

        const QImage picture = render(&intercom);
        // The 16 x 16 picture starts at (2, 6), so its last pixel is (17, 21). The two points
        // after these lie just right of it and just above it, and must show the background.
        QCOMPARE(picture.pixelColor(2, 6), QColor(QStringLiteral("#123456")));
        QCOMPARE(picture.pixelColor(17, 21), QColor(QStringLiteral("#123456")));
        QCOMPARE(picture.pixelColor(18, 12), background);
        QCOMPARE(picture.pixelColor(13, 2), background);

        // The text goes in the area right of the dot, and it changes as the count does.
        const QRect textArea(20, 0, 60, 24);
        // The picture before any count. Copying only the text area keeps the dot and the border
        // out of the comparison.
        const QImage blank = render(&record).copy(textArea);
        record.startRecord();
        clock.now += 1000;
        QVERIFY(QMetaObject::invokeMethod(&record, "recording"));
        const QImage one = render(&record).copy(textArea);
        QVERIFY(one != blank);
        clock.now += 1000;
        QVERIFY(QMetaObject::invokeMethod(&record, "recording"));
        QVERIFY(render(&record).copy(textArea) != one);
    }

    // At either factor the dot or the microphone and the text sit where the design puts them in
    // the scaled badge: the dot and the picture scaled with it, the text in the area right of them,
    // vertically centred. The text's font follows the platform's, as every font does.
    void badgePartsScale_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("kind");
        for (const double factor : {1.0, 2.0}) {
            const QByteArray f = "x" + QByteArray::number(factor) + " ";
            QTest::newRow(f + "record") << factor << QStringLiteral("record");
            QTest::newRow(f + "intercom") << factor << QStringLiteral("intercom");
        }
    }
    void badgePartsScale()
    {
        QFETCH(double, factor);
        QFETCH(QString, kind);
        // Must precede the badge, which takes its size from the factor when built. It stays in
        // force until the function ends.
        const ScaleFactorScope restore(factor);
        // Scales corner and size separately, because QRect's right and bottom are the last pixels
        // inside, and doubling those would be off by one. QRect(10, 9, 6, 6) at factor 2 gives
        // QRect(20, 18, 12, 12).
        const auto atFactor = [factor](const QRect& r) { return QRect(r.topLeft() * factor, r.size() * factor); };
        const auto describe = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        FakeClock clock;
        QTemporaryDir skin;
        QDir().mkpath(skin.filePath(QStringLiteral("client/default/LiveUI")));
        QImage solid(16, 16, QImage::Format_ARGB32);
        solid.fill(QColor(0, 0, 0xFF));
        QVERIFY(solid.save(skin.filePath(QStringLiteral("client/default/LiveUI/intercoming.png"))));
        qvSkinMgr()->setSkinRoot(skin.path());
        SkinMgr* colours = qvSkinMgr();
        // White ground and border, black text and a blue mark let the checks below tell the parts
        // apart by colour alone.
        colours->setColor(QStringLiteral("themeColor"), QStringLiteral("#FFFFFF"));
        colours->setColor(QStringLiteral("themeThirdColor"), QStringLiteral("#FFFFFF"));
        colours->setColor(QStringLiteral("oneLevelTextColor"), QStringLiteral("#000000"));
        colours->setColor(QStringLiteral("recordLabel"), QStringLiteral("#0000FF"));
        Badge b = Badge::make(kind);
        QCOMPARE(b.widget->size(), QSize(84, 24) * factor);
        // Rendered before the start, with the same colours and size, so that the only difference
        // from the next image is what counting changed.
        const QImage blank = render(b.widget.get());
        b.start();
        b.tickAfter(clock.now, 1000);
        const QImage shown = render(b.widget.get());

        // The dot or picture: every blue pixel, the dot antialiased at its rim.
        QImage mark = shown;
        for (int y = 0; y < mark.height(); ++y)
            for (int x = 0; x < mark.width(); ++x) {
                const QRgb p = mark.pixel(x, y);
                // Blue must exceed the stronger of red and green by more than 60. Pure blue gives
                // 255, white and black give 0. A half-covered rim pixel of (128, 128, 255) gives
                // 127 and counts; a faint one of (220, 220, 255) gives 35 and doesn't.
                const bool blue = qBlue(p) - qMax(qRed(p), qGreen(p)) > 60;
                mark.setPixel(x, y, blue ? qRgb(0, 0, 0xFF) : qRgb(0xFF, 0xFF, 0xFF));
            }
        const QRect drawn = inkBounds(mark, qRgb(0xFF, 0xFF, 0xFF));
        const QRect design = kind == QLatin1String("record") ? QRect(10, 9, 6, 6) : QRect(2, 6, 16, 16);
        const QRect place = atFactor(design);
        // The mark must stay inside its place, and may be up to 2 px smaller in each direction
        // because the faint rim pixels were dropped.
        QVERIFY2(place.contains(drawn) && drawn.width() >= place.width() - 2 && drawn.height() >= place.height() - 2,
                 qPrintable(describe(drawn)));

        // The text: what the count changed.
        QImage changed(shown.size(), QImage::Format_RGB32);
        // Sets each pixel, black where the two images agree and red where they differ, so the
        // bounds of the red part are those of the changed text.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                changed.setPixel(x, y, shown.pixel(x, y) == blank.pixel(x, y) ? qRgb(0, 0, 0) : qRgb(0xFF, 0, 0));
        const QRect text = inkBounds(changed, qRgb(0, 0, 0));
        const QRect area = atFactor(QRect(20, 0, 60, 24));
        // The text has to begin within 3 px of the area's left edge and have its middle within 1
        // px of the area's. Its width is left open, since that depends on the platform's font.
        QVERIFY2(area.contains(text) && text.left() <= area.left() + 3
                     && qAbs(text.center().y() - area.center().y()) <= 1,
                 qPrintable(describe(text)));
    }

    void barPlacement_data()
    {
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("corner");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("geometry");
        // The host is 400 x 300 and the default height is 30, so the bar starts at y = 300 - 30 =
        // 270. The next row's height of 44 gives 256.
        QTest::newRow("bottom") << false << false << 30 << QRect(0, 270, 400, 30);
        QTest::newRow("bottom, taller") << false << false << 44 << QRect(0, 256, 400, 44);
        // The corner flag has an effect only together with top.
        QTest::newRow("corner alone is the bottom") << false << true << 30 << QRect(0, 270, 400, 30);
        QTest::newRow("top") << true << false << 40 << QRect(0, 0, 400, 40);
        // In the corner the bar is a fixed 20 x 20 square at x = 400 - 20 = 380, and the height of
        // 50 is ignored.
        QTest::newRow("top corner") << true << true << 50 << QRect(380, 0, 20, 20);
        // A negative height is refused, not clamped to 0, so the default of 30 remains.
        QTest::newRow("negative height refused") << false << false << -5 << QRect(0, 270, 400, 30);
        QTest::newRow("INT_MIN height refused") << true << false << INT_MIN << QRect(0, 0, 400, 30);
        // A height beyond the host's is limited to it: 300, which moves the top to y = 0.
        QTest::newRow("no taller than the host") << false << false << INT_MAX << QRect(0, 0, 400, 300);
    }

    void barPlacement()
    {
        QFETCH(bool, top);
        QFETCH(bool, corner);
        QFETCH(int, height);
        QFETCH(QRect, geometry);
        AutoHideSupportWidget host;
        // The host is the bar's parent and deletes it, so no test here deletes a bar.
        auto* bar = new AutoHideToolBar(&host);
        bar->setTitle(top, corner);
        // 30 is the default, so those rows leave the setter out and test the height the bar starts
        // with.
        if (height != 30)
            bar->setToolBarMaxHeight(height);
        QSignalSpy sizes(&host, &AutoHideSupportWidget::sizeChanged);
        host.resize(400, 300);
        QVERIFY(showHost(host));
        // Looks at the last emission only, as showing the host may resize it more than once.
        QCOMPARE(sizes.last().first().toSize(), QSize(400, 300));
        // Placed at the host's first resize, but hidden until the mouse comes.
        QCOMPARE(bar->geometry(), geometry);
        QVERIFY(!bar->isVisible());
        // Without mouse tracking a widget gets moves only while a button is pressed, and the bar
        // would not appear on a plain hover.
        QVERIFY(host.hasMouseTracking());
    }

    // Follows one bar through moves, leave, enter and a resize. The signal carries true when the
    // bar hides and false when it shows, and it is sent only when that state changes.
    void barFollowsMouse()
    {
        AutoHideSupportWidget host;
        auto* bar = new AutoHideToolBar(&host);
        host.resize(400, 300);
        QVERIFY(showHost(host));
        QSignalSpy hides(bar, &AutoHideToolBar::toolBarIsHided);
        QSignalSpy moved(&host, &AutoHideSupportWidget::mouseMoved);
        QSignalSpy entered(&host, &AutoHideSupportWidget::mouseEntered);
        QSignalSpy left(&host, &AutoHideSupportWidget::mouseLeaved);

        QTest::mouseMove(&host, QPoint(200, 100));
        QVERIFY(moved.size() >= 1);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->geometry(), QRect(0, 270, 400, 30));
        QCOMPARE(hides.size(), 1);
        QCOMPARE(hides.last().first().toBool(), false);
        // Further moves over a shown bar say nothing.
        QTest::mouseMove(&host, QPoint(210, 110));
        QCOMPARE(hides.size(), 1);

        sendLeave(&host);
        QCOMPARE(left.size(), 1);
        QVERIFY(!bar->isVisible());
        QCOMPARE(hides.last().first().toBool(), true);
        sendLeave(&host); // already hidden: nothing
        QCOMPARE(hides.size(), 2);

        // Taken as a difference, because the simulated moves above may already have caused enter
        // events.
        const int entries = entered.size();
        sendEnter(&host);
        QCOMPARE(entered.size(), entries + 1);
        QVERIFY(bar->isVisible());
        QCOMPARE(hides.size(), 3);

        // The bar follows the host's new size while it follows the mouse.
        host.resize(500, 200);
        // The new place is y = 200 - 30 = 170 over the full width of 500, taken at once without
        // another mouse event.
        QCOMPARE(bar->geometry(), QRect(0, 170, 500, 30));
        QVERIFY(bar->isVisible());
    }

    void barAlwaysShown()
    {
        AutoHideSupportWidget host;
        auto* bar = new AutoHideToolBar(&host);
        // Set before the first resize, which is the moment the bar gets its place and, in this
        // mode, becomes visible.
        bar->setShow(true);
        host.resize(400, 300);
        QVERIFY(showHost(host));
        QVERIFY(bar->isVisible()); // shown from the first resize
        QSignalSpy hides(bar, &AutoHideToolBar::toolBarIsHided);
        sendEnter(&host);
        sendLeave(&host);
        QVERIFY(bar->isVisible());
        QTest::mouseMove(&host, QPoint(100, 100));
        QVERIFY(bar->isVisible());
        // The requested state is still told.
        QCOMPARE(hides.size(), 3);
        QCOMPARE(hides.at(0).first().toBool(), false);
        QCOMPARE(hides.at(1).first().toBool(), true);
        QCOMPARE(hides.at(2).first().toBool(), false);
    }

    void barStopAutoHide()
    {
        AutoHideSupportWidget host;
        auto* bar = new AutoHideToolBar(&host);
        host.resize(400, 300);
        QVERIFY(showHost(host));
        QSignalSpy hides(bar, &AutoHideToolBar::toolBarIsHided);

        // Freezing also shows the bar if it was hidden, which is reported once.
        bar->stopAutoHide(true);
        QVERIFY(bar->isVisible());
        QCOMPARE(hides.size(), 1);
        QCOMPARE(hides.last().first().toBool(), false);
        // Frozen: the mouse and the host's size leave it alone.
        sendLeave(&host);
        host.resize(600, 400);
        QVERIFY(bar->isVisible());
        // Still the place for 400 x 300, although the host now measures 600 x 400.
        QCOMPARE(bar->geometry(), QRect(0, 270, 400, 30));
        QCOMPARE(hides.size(), 1);

        // Ending the freeze changes nothing by itself. The next leave hides the bar and catches up
        // with the host's size: y = 400 - 30 = 370 and a width of 600.
        bar->stopAutoHide(false);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->geometry(), QRect(0, 270, 400, 30));
        sendLeave(&host);
        QVERIFY(!bar->isVisible());
        QCOMPARE(bar->geometry(), QRect(0, 370, 600, 30)); // placed for the host's size it was told last
        QCOMPARE(hides.size(), 2);
    }

    // Showing and hiding at the same host size leaves the bar's geometry alone. Qt drops an
    // equal geometry itself, but every setGeometry marks the widget as placed (WA_Moved,
    // WA_Resized): cleared after the first placement, the marks tell a geometry re-applied.
    void barNoNeedlessMoves()
    {
        AutoHideSupportWidget host;
        auto* bar = new AutoHideToolBar(&host);
        host.resize(400, 300);
        QVERIFY(showHost(host));
        QTest::mouseMove(&host, QPoint(200, 100));
        QVERIFY(bar->isVisible());
        // The first placement has happened by now and set both marks. Clearing them earlier would
        // let it set them again and fail the checks below.
        bar->setAttribute(Qt::WA_Moved, false);
        bar->setAttribute(Qt::WA_Resized, false);
        GeometryEvents events(bar);
        for (int i = 0; i < 3; ++i) {
            sendLeave(&host);
            QVERIFY(!bar->isVisible());
            sendEnter(&host);
            QVERIFY(bar->isVisible());
        }
        QCOMPARE(bar->geometry(), QRect(0, 270, 400, 30));
        QCOMPARE(events.moves + events.resizes, 0);
        QVERIFY(!bar->testAttribute(Qt::WA_Moved));
        QVERIFY(!bar->testAttribute(Qt::WA_Resized));

        // A host of another size does move it.
        host.resize(500, 300);
        // The host's height is unchanged, so y stays 270 and only the width grows. This shows that
        // the marks really react when a geometry is applied.
        QCOMPARE(bar->geometry(), QRect(0, 270, 500, 30));
        QVERIFY(bar->testAttribute(Qt::WA_Resized));
    }

    void barIdleTicks()
    {
        AutoHideSupportWidget host;
        auto* bar = new AutoHideToolBar(&host);
        host.resize(400, 300);
        QVERIFY(showHost(host));
        QTest::mouseMove(&host, QPoint(100, 100));
        QVERIFY(bar->isVisible());
        // The idle slot is called by hand in place of waiting for the timer. Four calls in a row
        // are not enough to hide the bar.
        for (int i = 0; i < 4; ++i)
            QVERIFY(QMetaObject::invokeMethod(bar, "onNoActionTimer"));
        QTest::mouseMove(&host, QPoint(110, 100)); // a move starts the count again
        for (int i = 0; i < 4; ++i)
            QVERIFY(QMetaObject::invokeMethod(bar, "onNoActionTimer"));
        // Eight calls have been made in all, but only four since the last move, so the bar is
        // still there. The next one is the fifth in a row and hides it.
        QVERIFY(bar->isVisible());
        QVERIFY(QMetaObject::invokeMethod(bar, "onNoActionTimer"));
        QVERIFY(!bar->isVisible());
    }

    void tipParts_data()
    {
        QTest::addColumn<QSize>("iconSize");
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<QSize>("shownIcon");
        QTest::newRow("text only") << QSize() << QString() << QSize();
        // Icons are brought to a height of 48 with their proportions kept: 100 x 50 becomes 96 x
        // 48, and in the next row 24 x 24 grows to 48 x 48. An invalid size stands for no icon.
        QTest::newRow("icon, wide") << QSize(100, 50) << QString() << QSize(96, 48);
        QTest::newRow("icon and button") << QSize(24, 24) << "Start" << QSize(48, 48);
        QTest::newRow("button only") << QSize() << "Start" << QSize();
    }

    void tipParts()
    {
        QFETCH(QSize, iconSize);
        QFETCH(QString, buttonText);
        QFETCH(QSize, shownIcon);
        QWidget window;
        window.resize(600, 400);
        auto* tip = new VideoWndTip(&window);
        tip->resize(400, 240);
        // Shown before the text is set, because isVisible() is false for any part whose window is
        // hidden.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPixmap icon;
        if (iconSize.isValid()) {
            icon = QPixmap(iconSize);
            icon.fill(Qt::green);
        }
        tip->setText(QStringLiteral("No video"), icon, buttonText);
        // Matched by position: the icon label is the tip's first label and the text label its
        // second, so the order in which the tip creates them matters here and in tipFontChoice().
        const QList<QLabel*> labels = tip->findChildren<QLabel*>();
        QLabel* iconLabel = labels.at(0);
        QLabel* textLabel = labels.at(1);
        auto* button = tip->findChild<QPushButton*>();
        QCOMPARE(textLabel->text(), QStringLiteral("No video"));
        QVERIFY(textLabel->wordWrap());
        QCOMPARE(iconLabel->isVisible(), shownIcon.isValid());
        if (shownIcon.isValid())
            QCOMPARE(iconLabel->pixmap().size(), shownIcon);
        // The button appears only when it is given a text, and a click on it is passed on as
        // startPlayClicked.
        QCOMPARE(button->isVisible(), !buttonText.isEmpty());
        QSignalSpy clicked(tip, &VideoWndTip::startPlayClicked);
        if (!buttonText.isEmpty()) {
            QCOMPARE(button->text(), buttonText);
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(clicked.size(), 1);
        }
    }

    void tipFontChoice_data()
    {
        QTest::addColumn<int>("room"); // label width relative to the text
        QTest::addColumn<int>("pixelSize");
        // Room 2 is wider than the text at 15 px, 1 lies between its widths at 13 and 15 px, and 0
        // is narrower than both.
        QTest::newRow("fits at 15 px") << 2 << 15;
        QTest::newRow("fits at 13 px only") << 1 << 13;
        QTest::newRow("fits at neither") << 0 << 13;
    }

    // Chosen from the text's width at 15 px, so repeated resizes do not flip the size.
    void tipFontChoice()
    {
        QFETCH(int, room);
        QFETCH(int, pixelSize);
        const QString text = QStringLiteral("The channel is offline, check the network cable of the camera");
        QWidget window;
        window.resize(1200, 400);
        auto* tip = new VideoWndTip(&window);
        tip->setText(text, QPixmap(), QString());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel* label = tip->findChildren<QLabel*>().at(1);
        // Starts from the label's own font and changes only the size, so that the widths are
        // measured in the family the tip uses.
        QFont f = label->font();
        f.setPixelSize(15);
        const int at15 = QFontMetrics(f).horizontalAdvance(text);
        f.setPixelSize(13);
        const int at13 = QFontMetrics(f).horizontalAdvance(text);
        // Keeps the middle width clear of both limits. With widths of 400 and 460 px it is 430,
        // far enough from either for the extra pixel in the loop not to cross.
        QVERIFY(at15 - at13 > 20);
        const int labelWidth = room == 2 ? at15 + 10 : room == 1 ? (at13 + at15) / 2 : at13 - 10;

        const QString sheet = QStringLiteral("color:#FFFFFF; font-size:%1px;").arg(pixelSize);
        for (int step = 0; step < 4; ++step) {
            // The label is 40 px narrower than the tip. Alternating the width by 1 px forces a new
            // choice at each step, made while the label already has the chosen font. Measuring in
            // that font could make 13 px text seem to fit at 15.
            tip->resize(labelWidth + 40 + step % 2, 200);
            QCOMPARE(label->width(), labelWidth + step % 2);
            QCOMPARE(label->styleSheet(), sheet);
            // At 13 px the full text is always in the tool tip, even when it fits. At 15 px there
            // is none.
            QCOMPARE(label->toolTip(), pixelSize == 15 ? QString() : text);
        }
        // Measured in the font the label now has: 13 px text that fits there is whole.
        QCOMPARE(tip->isTextFullyVisible(), room >= 1);
    }
};

// Widgets and pixmaps need a GUI application, which this macro creates before the tests run.
QTEST_MAIN(TestOverlays)
#include "tst_overlays.moc"
