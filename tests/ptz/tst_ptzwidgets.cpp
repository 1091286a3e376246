// The pad, the lens rows, the speed slider and the button factories.
#include "tests/support/SiteBuilder.h"

#include "ptz/VPtzWidgets.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "tests/support/ScaleFactor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedLayout>
#include <QtTest>
#include <memory>

namespace {
QImage iconImage(const QPushButton* b)
{
    return b->icon().pixmap(b->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}
QImage skinImage(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }
} // namespace

class TestPtzWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Site::reset(); }

    void padButtonRects_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("up") << 1.0 << 8 << QRect(57, 7, 20, 20);
        QTest::newRow("down") << 1.0 << 2 << QRect(57, 107, 20, 20);
        QTest::newRow("left") << 1.0 << 4 << QRect(7, 57, 20, 20);
        QTest::newRow("right") << 1.0 << 6 << QRect(107, 57, 20, 20);
        QTest::newRow("up-left") << 1.0 << 7 << QRect(21, 21, 20, 20);
        QTest::newRow("up-right") << 1.0 << 9 << QRect(92, 21, 20, 20);
        QTest::newRow("down-left") << 1.0 << 1 << QRect(21, 92, 20, 20);
        QTest::newRow("down-right") << 1.0 << 3 << QRect(92, 92, 20, 20);
        // Radius, size and centre scale together: the same ring in a 268 px pad.
        QTest::newRow("up x2") << 2.0 << 8 << QRect(114, 14, 40, 40);
        QTest::newRow("right x2") << 2.0 << 6 << QRect(214, 114, 40, 40);
        QTest::newRow("up-left x2") << 2.0 << 7 << QRect(43, 43, 40, 40);
        QTest::newRow("down-right x2") << 2.0 << 3 << QRect(184, 184, 40, 40);
    }
    void padButtonRects()
    {
        QFETCH(double, factor);
        QFETCH(int, direction);
        QFETCH(QRect, rect);
        const ScaleFactorScope restore(factor);
        QWidget* none = nullptr;
        VPtzDirectPanel pad(none);
        QVERIFY(!pad.parent());
        QCOMPARE(pad.size(), QSize(134, 134) * factor);
        QPushButton* b = nullptr;
        const auto buttons = pad.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 8);
        for (QPushButton* c : buttons)
            if (c->property("direction").toInt() == direction)
                b = c;
        QVERIFY(b);
        QCOMPARE(b->geometry(), rect);
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(b->styleSheet().contains(QStringLiteral("CommonUI/ptz%1_nor.png").arg(direction)));
        QVERIFY(b->styleSheet().contains(QStringLiteral("custom_color/red/ptz%1_press.png").arg(direction)));
        QVERIFY(!b->styleSheet().contains(QStringLiteral("./skin/"))); // patched to the skin root
    }

    void padRing()
    {
        qvSkinMgr()->setColor(QStringLiteral("ptzCircleLineColor"), QStringLiteral("#FF0000"));
        qvSkinMgr()->setColor(QStringLiteral("ptzCircleBackgroundColor"), QStringLiteral("#0000FF"));
        QWidget* none = nullptr;
        VPtzDirectPanel pad(none);
        for (QPushButton* b : pad.findChildren<QPushButton*>())
            b->hide();
        const QImage img = pad.grab().toImage();
        // Outer ring at radius 65 and inner ring at 26 on the horizontal through the centre.
        const auto red = [&](int x, int y) {
            const QColor c = img.pixelColor(x, y);
            return c.red() > 150 && c.blue() < 100;
        };
        QVERIFY(red(67 + 65, 67) || red(67 + 64, 67));
        QVERIFY(red(67 - 26, 67) || red(67 - 25, 67));
        QCOMPARE(img.pixelColor(67 + 45, 67 - 3).blue(), 255); // the ring is filled
        QVERIFY(img.pixelColor(1, 1) != QColor(0, 0, 255)); // outside the ring
    }

    void padPressRelease()
    {
        QWidget* none = nullptr;
        VPtzDirectPanel pad(none);
        pad.show();
        QSignalSpy spy(&pad, &VPtzDirectPanel::directBtnOperated);
        QPushButton* left = pad.findChild<QPushButton*>(QStringLiteral("direction4"));
        QTest::mousePress(left, Qt::LeftButton);
        QTest::mouseRelease(left, Qt::LeftButton);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0), (QVariantList {4, true}));
        QCOMPARE(spy.at(1), (QVariantList {4, false}));
        pad.directBtnPress(); // no sender: nothing
        pad.directBtnRelease();
        QCOMPARE(spy.count(), 2);
    }

    // A held arrow or lens button on a panel that hides comes up once.
    void hiddenWhileHeld()
    {
        QWidget host;
        QWidget* none = nullptr;
        auto* pad = new VPtzDirectPanel(none);
        VPtzSlider* slider = new VPtzSlider(1, 10, 4, none);
        auto* zoom = new VPtzAdjustPanel(QStringLiteral("Zoom"), QStringLiteral("Zoom-"), QStringLiteral("Zoom+"), none,
                                         slider);
        auto* layout = createHBoxLayout();
        layout->addWidget(pad);
        layout->addWidget(zoom);
        host.setLayout(layout);
        host.show();
        QSignalSpy padSpy(pad, &VPtzDirectPanel::directBtnOperated);
        QSignalSpy zoomSpy(zoom, &VPtzAdjustPanel::btnOperated);
        QPushButton* up = pad->findChild<QPushButton*>(QStringLiteral("direction8"));
        QPushButton* plus = zoom->findChild<QPushButton*>(QStringLiteral("plus"));
        QTest::mousePress(up, Qt::LeftButton);
        QTest::mousePress(plus, Qt::LeftButton);
        host.hide();
        QCOMPARE(padSpy.count(), 2);
        QCOMPARE(padSpy.at(1), (QVariantList {8, false}));
        QCOMPARE(zoomSpy.count(), 2);
        QCOMPARE(zoomSpy.at(1), (QVariantList {true, false, 4}));
        QVERIFY(!up->isDown());
        // The pointer's late release is not sent again.
        host.show();
        QTest::mouseRelease(up, Qt::LeftButton);
        QTest::mouseRelease(plus, Qt::LeftButton);
        pad->releaseHeld();
        zoom->releaseHeld();
        QCOMPARE(padSpy.count(), 2);
        QCOMPARE(zoomSpy.count(), 2);
        delete slider;
    }

    // The pointer or the keyboard lets go of a held button in ways where Qt sends no
    // released(): focus leaves it (Tab, another window comes up), or the release lands
    // off the button with no move before it. The stop must still go out, once.
    void heldButtonLosesGrip_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("focus to another widget") << 0;
        QTest::newRow("window deactivated") << 1;
        QTest::newRow("released off the button") << 2;
        QTest::newRow("popup takes the focus") << 3;
        QTest::newRow("row disabled") << 4; // a load that finds no iris
    }
    void heldButtonLosesGrip()
    {
        QFETCH(int, how);
        QWidget host;
        QWidget* none = nullptr;
        auto* pad = new VPtzDirectPanel(none);
        VPtzSlider* slider = new VPtzSlider(1, 10, 4, none);
        auto* zoom = new VPtzAdjustPanel(QStringLiteral("Zoom"), QStringLiteral("Zoom-"), QStringLiteral("Zoom+"), none,
                                         slider);
        auto* other = new QPushButton(QStringLiteral("other"));
        auto* layout = createHBoxLayout();
        layout->addWidget(pad);
        layout->addWidget(zoom);
        layout->addWidget(other);
        host.setLayout(layout);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QSignalSpy padSpy(pad, &VPtzDirectPanel::directBtnOperated);
        QSignalSpy zoomSpy(zoom, &VPtzAdjustPanel::btnOperated);
        QPushButton* up = pad->findChild<QPushButton*>(QStringLiteral("direction8"));
        QPushButton* plus = zoom->findChild<QPushButton*>(QStringLiteral("plus"));
        for (QPushButton* b : {up, plus}) {
            QTest::mousePress(b, Qt::LeftButton);
            if (how == 0) {
                other->setFocus(Qt::TabFocusReason);
            } else if (how == 1 || how == 3) {
                QFocusEvent out(QEvent::FocusOut, how == 1 ? Qt::ActiveWindowFocusReason : Qt::PopupFocusReason);
                QApplication::sendEvent(b, &out);
            } else if (how == 4) {
                b->parentWidget()->setEnabled(false);
            }
            QVERIFY(!b->isDown() || how == 2);
            // The popup keeps the release; the others reach the button.
            if (how != 3)
                QTest::mouseRelease(b, Qt::LeftButton, {}, how == 2 ? QPoint(-30, -30) : QPoint());
            QCoreApplication::processEvents();
            QVERIFY(!b->isDown());
        }
        QCOMPARE(padSpy.count(), 2);
        QCOMPARE(padSpy.at(1), (QVariantList {8, false}));
        QCOMPARE(zoomSpy.count(), 2);
        QCOMPARE(zoomSpy.at(1), (QVariantList {true, false, 4}));
        // Nothing left to release afterwards.
        host.hide();
        QCOMPARE(padSpy.count(), 2);
        QCOMPARE(zoomSpy.count(), 2);
        delete slider;
    }

    void adjustRows()
    {
        QWidget* none = nullptr;
        VPtzSlider* slider = new VPtzSlider(1, 10, 7, none);
        VPtzAdjustPanel iris(QStringLiteral("Iris"), QStringLiteral("Iris close"), QStringLiteral("Iris open"), none,
                             slider);
        VPtzAdjustPanel zoom(QStringLiteral("Zoom"), QStringLiteral("Zoom-"), QStringLiteral("Zoom+"), none, slider);
        VPtzAdjustPanel other(QStringLiteral("Other"), QStringLiteral("a"), QStringLiteral("b"), none, slider);
        SkinMgr* skin = qvSkinMgr();
        const auto pic = [skin](const char* f) {
            return skinImage(skin->getPixmap(QStringLiteral("CommonUI"), QLatin1String(f)));
        };

        auto* irisIcon = iris.findChild<QPushButton*>(QStringLiteral("icon"));
        QVERIFY(irisIcon);
        QVERIFY(!irisIcon->isEnabled());
        QCOMPARE(irisIcon->toolTip(), QStringLiteral("Iris open"));
        QCOMPARE(iconImage(iris.findChild<QPushButton*>(QStringLiteral("minus"))), pic("button-less-dis.png"));
        QCOMPARE(iconImage(iris.findChild<QPushButton*>(QStringLiteral("plus"))), pic("button-add-dis.png"));
        QCOMPARE(iconImage(irisIcon), pic("ptz_iris.png"));

        auto* zoomIcon = zoom.findChild<QLabel*>(QStringLiteral("icon"));
        QVERIFY(zoomIcon);
        QCOMPARE(zoomIcon->toolTip(), QStringLiteral("Zoom"));
        QVERIFY(zoomIcon->styleSheet().contains(QStringLiteral("CommonUI/ptz_zoom.png")));
        QCOMPARE(iconImage(zoom.findChild<QPushButton*>(QStringLiteral("minus"))), pic("button-less.png"));
        QCOMPARE(zoom.findChild<QPushButton*>(QStringLiteral("plus"))->toolTip(), QStringLiteral("Zoom+"));
        QVERIFY(!other.findChild<QWidget*>(QStringLiteral("icon")));
        QCOMPARE(other.findChildren<QPushButton*>().size(), 2);

        zoom.show();
        QSignalSpy spy(&zoom, &VPtzAdjustPanel::btnOperated);
        QPushButton* plus = zoom.findChild<QPushButton*>(QStringLiteral("plus"));
        QTest::mousePress(plus, Qt::LeftButton);
        QTest::mouseRelease(plus, Qt::LeftButton);
        QPushButton* minus = zoom.findChild<QPushButton*>(QStringLiteral("minus"));
        slider->setValue(2);
        QTest::mouseClick(minus, Qt::LeftButton);
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.at(0), (QVariantList {true, true, 7}));
        QCOMPARE(spy.at(1), (QVariantList {true, false, 7}));
        QCOMPARE(spy.at(2), (QVariantList {false, true, 2}));
        QCOMPARE(spy.at(3), (QVariantList {false, false, 2}));
        delete slider;
    }

    // At factor 2 the lens row's buttons and gaps both double.
    void adjustRowAtFactorTwo()
    {
        const ScaleFactorScope restore(2.0);
        QWidget* none = nullptr;
        auto slider = std::make_unique<VPtzSlider>(1, 10, 5, none);
        VPtzSlider* s = slider.get();
        VPtzAdjustPanel zoom(QStringLiteral("Zoom"), QStringLiteral("Zoom-"), QStringLiteral("Zoom+"), none, s);
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        const QWidget* minus = zoom.findChild<QWidget*>(QStringLiteral("minus"));
        const QWidget* icon = zoom.findChild<QWidget*>(QStringLiteral("icon"));
        const QWidget* plus = zoom.findChild<QWidget*>(QStringLiteral("plus"));
        QCOMPARE(minus->size(), QSize(40, 40));
        QCOMPARE(icon->geometry().left() - minus->geometry().right() - 1, 28);
        QCOMPARE(plus->geometry().left() - icon->geometry().right() - 1, 28);
    }

    void slider()
    {
        QWidget* none = nullptr;
        VPtzSlider s(1, 10, 5, none);
        QSignalSpy spy(&s, &VPtzSlider::setSpeedValue);
        auto* inner = s.findChild<QSlider*>();
        QCOMPARE(s.height(), 30);
        QCOMPARE(inner->minimum(), 1);
        QCOMPARE(inner->maximum(), 10);
        QCOMPARE(s.value(), 5);
        inner->setValue(6);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 6);
        QCOMPARE(s.findChild<QLabel*>(QStringLiteral("speedValue"))->text(), QStringLiteral("6"));
        s.setRange(0, 10);
        s.setValue(12); // moved into the range
        QCOMPARE(s.value(), 10);
        s.setRange(0, 3);
        QCOMPARE(s.value(), 3);
        QCOMPARE(spy.count(), 3);
    }

    // The groove and handle are as thick as the scaled slider wants them: the filled and the
    // open part of the groove each 6 design pixels high, the handle 10 wide inside its border.
    void sliderGrooveScales_data() { addScaleFactorRows(); }
    void sliderGrooveScales()
    {
        QFETCH(double, factor);
        const ScaleFactorScope restore(factor);
        QWidget* none = nullptr;
        VPtzSlider s(1, 10, 5, none);
        QvLogic::setMyFixedSize(&s, 250, 20);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        auto* inner = s.findChild<QSlider*>();
        const QImage img = inner->grab().toImage();
        const auto run = [&img](const QColor& colour, bool vertical, int at) {
            int n = 0;
            const int length = vertical ? img.height() : img.width();
            for (int i = 0; i < length; ++i)
                n += QColor(vertical ? img.pixel(at, i) : img.pixel(i, at)) == colour;
            return n;
        };
        const QColor filled(qvSkinMgr()->volumeAddLabel());
        const QColor open(qvSkinMgr()->volumeSubPageLabel());
        QCOMPARE(run(filled, true, img.width() / 8), int(6 * factor));
        QCOMPARE(run(open, true, img.width() * 7 / 8), int(6 * factor));
        QCOMPARE(run(QColor(qvSkinMgr()->volumeHandleLabel()), false, img.height() / 2), int(10 * factor));
    }

    void iconButtonPictures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("path");
        QTest::newRow("del") << "ptz_del.png"
                             << "/client/custom_color/red/ptz_del.png";
        QTest::newRow("add") << "ptz_add.png"
                             << "/client/custom_color/green/ptz_add.png";
        QTest::newRow("call") << "ptz_call.png"
                              << "/client/default/CommonUI/ptz_call.png";
    }
    void iconButtonPictures()
    {
        QFETCH(QString, file);
        QFETCH(QString, path);
        QWidget parent;
        qvSkinMgr()->setColor(QStringLiteral("ptzBtnBackgroundColor"), QStringLiteral("#123456"));
        QPushButton* solid = makePtzIconButton(file, QStringLiteral("Tip"), QSize(22, 22), &parent, false);
        QPushButton* clear = makePtzIconButton(file, QStringLiteral("Tip"), QSize(22, 22), &parent, true);
        QCOMPARE(solid->parent(), &parent);
        QCOMPARE(solid->size(), QSize(22, 22));
        QCOMPARE(solid->toolTip(), QStringLiteral("Tip"));
        QCOMPARE(solid->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(solid->styleSheet().startsWith(QStringLiteral("QPushButton{background:#123456;")));
        QVERIFY(clear->styleSheet().startsWith(QStringLiteral("QPushButton{background:transparent;")));
        const QPixmap expected = qvSkinMgr()->getCurPathPixmap(path);
        QVERIFY(!expected.isNull());
        QCOMPARE(solid->iconSize(), expected.size());
        QCOMPARE(iconImage(solid), skinImage(expected));
    }

    void imageButtons()
    {
        QWidget parent;
        QPushButton* b
            = makePtzImageButton(QStringLiteral("url(./skin/client/default/CommonUI/ptz_oneclick_focus_disable.png)"),
                                 QStringLiteral("url(./skin/client/default/CommonUI/ptz_oneclick_focus.png)"),
                                 QStringLiteral("One Key Focus"), QSize(84, 32), &parent, false);
        const QString sheet = b->styleSheet();
        QVERIFY(sheet.contains(QStringLiteral("image:url(%1/client/default/CommonUI/ptz_oneclick_focus_disable.png);}")
                                   .arg(qvSkinMgr()->skinRoot())));
        QVERIFY(sheet.contains(
            QStringLiteral("QPushButton:disabled{image:url(%1/client/default/CommonUI/ptz_oneclick_focus.png);}")
                .arg(qvSkinMgr()->skinRoot())));
        QCOMPARE(b->size(), QSize(84, 32));
        QPushButton* track = makeHumanTrackButton(QStringLiteral("Humanoid tracking"), QSize(84, 32), &parent, false);
        QVERIFY(track->styleSheet().contains(QStringLiteral("custom_color/red/ptz_humantrack_press.png")));
        QVERIFY(!track->styleSheet().contains(QStringLiteral("./skin/")));
        QCOMPARE(track->toolTip(), QStringLiteral("Humanoid tracking"));
    }

    void layouts()
    {
        std::unique_ptr<QLayout> h(createHBoxLayout());
        std::unique_ptr<QLayout> s(createStackedLayout());
        for (QLayout* l : {h.get(), s.get()}) {
            QVERIFY(!l->parent());
            QCOMPARE(l->contentsMargins(), QMargins());
            QCOMPARE(l->spacing(), 0);
        }
    }
};

QTEST_MAIN(TestPtzWidgets)
#include "tst_ptzwidgets.moc"
