// Painting a popup menu whose rows hold very long texts: 20 rows of 200 000 characters, half
// of them with an icon, the menu held to the screen's width. Set against a reference of the
// same menu whose rows hold only what is shown of those texts (a few hundred characters).
// The menu shown (placed, laid out and painted) and painted again; rounds interleave the two;
// medians.
#include "CustomMenuWidget.h"
#include "bench/BenchSupport.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr int Rounds = 5;
constexpr int Rows = 20;
constexpr int LongText = 200000;
// Far more than a screen-wide row shows at the menu's 14 px font.
constexpr int ShownText = 600;

QString iconPath() { return qvSkinMgr()->skinRoot() + QStringLiteral("/client/default/PlayBackUI/checked.png"); }

std::unique_ptr<CustomMenuWidget> makeMenu(int length)
{
    auto menu = std::make_unique<CustomMenuWidget>();
    for (int i = 0; i < Rows; ++i) {
        QString text = QStringLiteral("Row %1 ").arg(i);
        text += QString(length - text.size(), QLatin1Char('W'));
        menu->addItem(text, i % 2 ? iconPath() : QString());
    }
    menu->adjustWidth();
    return menu;
}

qint64 show(CustomMenuWidget& menu)
{
    return BenchSupport::timed([&] { menu.showAt(QGuiApplication::primaryScreen()->availableGeometry().topLeft()); });
}

// A paint of the whole menu with its rows, as the window system asks for one: the mean of a
// few.
qint64 paint(CustomMenuWidget& menu)
{
    constexpr int Paints = 10;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < Paints; ++i)
        menu.grab();
    return t.nsecsElapsed() / Paints;
}
} // namespace

class BenchMenuPaint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void longRows()
    {
        std::vector<qint64> shown, again, refShown, refAgain;
        int width = 0;
        for (int round = 0; round < Rounds; ++round) {
            const std::unique_ptr<CustomMenuWidget> menu = makeMenu(LongText);
            width = menu->width();
            shown.push_back(show(*menu));
            again.push_back(paint(*menu));
            const std::unique_ptr<CustomMenuWidget> ref = makeMenu(ShownText);
            refShown.push_back(show(*ref));
            refAgain.push_back(paint(*ref));
        }
        const double f = BenchSupport::medianMs(shown), a = BenchSupport::medianMs(again);
        const double rf = BenchSupport::medianMs(refShown), ra = BenchSupport::medianMs(refAgain);
        std::printf("| %d rows of %d characters, menu %d px wide | paint (ms) | reference (ms) | ratio |\n"
                    "|---|---|---|---|\n",
                    Rows, LongText, width);
        std::printf("| shown | %.1f | %.1f | %.2fx |\n", f, rf, f / rf);
        std::printf("| repaint | %.1f | %.1f | %.2fx |\n", a, ra, a / ra);
    }
};

QTEST_MAIN(BenchMenuPaint)
#include "bench_menu_paint.moc"
