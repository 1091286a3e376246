// The card delegate's snapshots, each case in a process of its own so that its peak is its own:
// "tall" paints one card whose snapshot is a 1 x 12 000 JPEG of a few KB and lets the readers
// finish; "widths" paints one card (still and hovered) at every width from 200 to 1 400 px, as
// a dragged splitter does. Printed: the resident set before and after and its peak, in MB.
// "fling": a list of 1 500 cards with 4K snapshots scrolled from top to bottom in about half a
// second; printed: how long after the fling the cards on screen have their pictures.
#include "TreeItemDelegate.h"

#include "logic/AppdataPath.h"
#include "logic/ClientData.h"
#include "logic/QvLogic.h"
#include "logic/VideoModel.h"
#include "tests/support/SiteBuilder.h"
#include "tests/trees/TreesTestUtil.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {
constexpr int CardHeight = 143;
constexpr int MinWidth = 200;
constexpr int MaxWidth = 1400;
constexpr int SettleMs = 4000;

// A field of /proc/self/status, in MB.
double statusMb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

void paintCard(CardItemDelegate& cards, const QModelIndex& index, int width, bool hovered)
{
    paintItem(cards, index, QSize(width, CardHeight), hovered);
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// The cards on screen all show their (red) snapshot.
bool allShown(QListView& view)
{
    const QImage shot = view.viewport()->grab().toImage();
    bool any = false;
    for (int y = 0; y < shot.height(); y += 4) {
        const QModelIndex index = view.indexAt(QPoint(shot.width() / 2, y));
        const QRect r = view.visualRect(index);
        if (!index.isValid() || r.top() < 0 || r.bottom() >= shot.height() || r.height() < CardHeight)
            continue;
        any = true;
        const QColor c = shot.pixelColor(r.left() + 30, r.top() + 50);
        if (c.red() < 150 || c.green() > 80)
            return false;
    }
    return any;
}

int fling()
{
    constexpr int Cards = 1500;
    constexpr int Steps = 56;
    constexpr int FlingMs = 560;
    constexpr int GiveUpMs = 30000;
    QTemporaryDir home;
    AppdataPath::SetPath(home.path());
    QDir(home.path()).mkpath(QStringLiteral("Picture"));
    Site::reset();
    Site::liveSite(Cards, 1);
    VideoModel model;
    model.reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
    const QString picture = home.path() + QStringLiteral("/4k.jpg");
    // Red with the grain of a camera picture, so that decoding costs what a real one does.
    QImage photo(3840, 2160, QImage::Format_RGB32);
    QRandomGenerator grain(1);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int n = int(grain.bounded(40));
            line[x] = qRgb(180 + n, 20 + n / 2, 20 + n / 2);
        }
    }
    photo.save(picture, "JPG", 90);
    for (int d = 1; d <= Cards; ++d)
        QFile::link(picture, home.path() + QStringLiteral("/Picture/DEV-%1.jpg").arg(d));
    QWidget owner;
    QListView view;
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setModel(&model);
    auto* cards = new CardItemDelegate(&owner);
    cards->setView(&view);
    view.setItemDelegate(cards);
    view.resize(220, 800);
    view.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = view.verticalScrollBar();
    QElapsedTimer t;
    t.start();
    for (int step = 1; step <= Steps; ++step) {
        bar->setValue(bar->maximum() * step / Steps);
        view.viewport()->repaint();
        while (t.elapsed() < FlingMs * step / Steps)
            QCoreApplication::processEvents();
    }
    QElapsedTimer after;
    after.start();
    while (!allShown(view) && after.elapsed() < GiveUpMs) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    std::printf("fling   %d cards in %lld ms: the cards on screen had their pictures %lld ms later\n", Cards,
                (long long)(t.elapsed() - after.elapsed()), (long long)after.elapsed());
    AppdataPath::SetPath(QString());
    return 0;
}

int runCase(const QString& which)
{
    if (which == QLatin1String("fling"))
        return fling();
    QTemporaryDir home;
    AppdataPath::SetPath(home.path());
    QDir(home.path()).mkpath(QStringLiteral("Picture"));
    Site::reset();
    auto dev = Site::device(QStringLiteral("DEV-1"), QStringLiteral("Hall"), 102);
    auto ch = Site::channel(dev.get(), QStringLiteral("DEV-1-1"), QStringLiteral("Entrance"), 1);
    VideoModel model;
    model.reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
    const QModelIndex index = model.findByGUID(QStringLiteral("DEV-1-1"), false);
    QWidget owner;
    CardItemDelegate cards(&owner);
    const double before = statusMb("VmRSS:");
    if (which == QLatin1String("tall")) {
        QImage tall(1, 12000, QImage::Format_RGB32);
        tall.fill(QColor(200, 30, 30));
        tall.save(home.path() + QStringLiteral("/Picture/DEV-1.jpg"), "JPG");
        paintCard(cards, index, 220, false);
        settle(SettleMs);
        paintCard(cards, index, 220, false);
    } else {
        QImage photo(1920, 1080, QImage::Format_RGB32);
        photo.fill(QColor(30, 90, 140));
        photo.save(home.path() + QStringLiteral("/Picture/DEV-1.jpg"), "JPG");
        for (int w = MinWidth; w <= MaxWidth; ++w) {
            paintCard(cards, index, w, false);
            paintCard(cards, index, w, true);
            QCoreApplication::processEvents();
        }
        settle(SettleMs / 4);
    }
    std::printf("%-7s RSS before %7.1f MB, after %7.1f MB, peak %7.1f MB\n", qPrintable(which), before,
                statusMb("VmRSS:"), statusMb("VmHWM:"));
    AppdataPath::SetPath(QString());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        QApplication app(argc, argv);
        return runCase(QString::fromLocal8Bit(argv[1]));
    }
    for (const char* which : {"tall", "widths", "fling"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(which)});
        child.waitForFinished(-1);
    }
    return 0;
}
