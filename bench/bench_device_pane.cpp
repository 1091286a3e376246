// The device pane over 20 000 channels in 500 devices: a keystroke of the filter against a
// plain fixed-string proxy over the same model and view, clearing the filter against the
// model reset alone; and a card painting a 1920 x 1080 snapshot against a card painting an
// already scaled picture. Medians in the same run; ratios are what the goals bound.
#include "QvVideoTreeView.h"
#include "TreeItemDelegate.h"

#include "logic/AppdataPath.h"
#include "logic/ClientData.h"
#include "logic/QvLogic.h"
#include "logic/VideoModel.h"
#include "tests/support/SiteBuilder.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int Devices = 500;
constexpr int ChannelsPerDevice = 40;
constexpr int Rounds = 9;

double medianMs(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return ns.empty() ? 0 : ns[ns.size() / 2] / 1e6;
}

// Runs work and then lets the view lay out and paint, as one keystroke's cost.
qint64 timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    QCoreApplication::processEvents();
    return t.nsecsElapsed();
}

const QStringList Keystrokes
    = {QStringLiteral("C"),           QStringLiteral("Ca"),          QStringLiteral("Cam"),
       QStringLiteral("Camera 1"),    QStringLiteral("Camera 12"),   QStringLiteral("Camera 123"),
       QStringLiteral("Camera 123-"), QStringLiteral("Camera 123-4")};
} // namespace

class BenchDevicePane : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filterTwentyThousandChannels()
    {
        Site::reset();
        Site::liveSite(Devices, ChannelsPerDevice);
        VideoModel* model = qvVideoModel();
        CTreeNodeInfo* root = qvClientData()->GetPreviewTree();
        model->reSetDeviceTreeNode(root);

        QvVideoTreeView pane(false, false, true, false, false);
        pane.setStyleSheet(QStringLiteral("QListView::item { height: 40px; }"));
        pane.resize(220, 800);
        pane.show();
        QCoreApplication::processEvents();

        // The reference: a plain proxy with the same filter over the same model, in the same view.
        QWidget refHost;
        refHost.setStyleSheet(QStringLiteral("QListView::item { height: 40px; }"));
        auto* refView = new TreeTableView;
        refView->setParent(&refHost);
        refView->setMouseTracking(true);
        refView->setUniformItemSizes(true);
        refView->setItemDelegate(new TreeItemDelegate(false, &refHost));
        refView->resize(220, 800);
        QSortFilterProxyModel ref;
        ref.setFilterCaseSensitivity(Qt::CaseInsensitive);
        ref.setRecursiveFilteringEnabled(true);
        refView->setModel(&ref);
        refHost.resize(220, 800);
        refHost.show();

        std::vector<qint64> paneKeys, refKeys, paneClear, resetAlone;
        for (int round = 0; round < Rounds; ++round) {
            ref.setSourceModel(nullptr);
            for (const QString& text : Keystrokes)
                paneKeys.push_back(timed([&] { pane.setFilter(text); }));
            paneClear.push_back(timed([&] { pane.setFilter(QString()); }));
            resetAlone.push_back(timed([&] { model->reSetDeviceTreeNode(root); }));

            ref.setSourceModel(model);
            QCoreApplication::processEvents();
            for (const QString& text : Keystrokes)
                refKeys.push_back(timed([&] { ref.setFilterFixedString(text); }));
            ref.setFilterFixedString(QString());
            QCoreApplication::processEvents();
        }
        const double pk = medianMs(paneKeys), rk = medianMs(refKeys);
        const double pc = medianMs(paneClear), ra = medianMs(resetAlone);
        std::printf("rows %d (%d channels in %d devices), %d rounds of %d keystrokes\n", model->rowCount(),
                    Devices * ChannelsPerDevice, Devices, Rounds, int(Keystrokes.size()));
        std::printf("| measure | pane (ms) | reference (ms) | ratio | goal |\n|---|---|---|---|---|\n");
        std::printf("| keystroke (median) | %.2f | %.2f plain proxy | %.2fx | 1.2x |\n", pk, rk, pk / rk);
        std::printf("| clearing the filter (median) | %.2f | %.2f model reset alone | %.2fx | 1.5x |\n", pc, ra,
                    pc / ra);
    }

    void cardWithSnapshot()
    {
        QTemporaryDir home;
        AppdataPath::SetPath(home.path());
        Site::reset();
        auto dev = Site::device(QStringLiteral("SNAP-1"), QStringLiteral("NVR"));
        auto withPicture = Site::channel(dev.get(), QStringLiteral("SNAP-1-1"), QStringLiteral("Entrance"), 1);
        auto noPicture = Site::channel(Site::device(QStringLiteral("NONE-1"), QStringLiteral("NVR")).get(),
                                       QStringLiteral("NONE-1-1"), QStringLiteral("Yard"), 1);
        VideoModel model;
        model.reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
        QWidget owner;
        CardItemDelegate cards(&owner);

        QImage snapshot(1920, 1080, QImage::Format_RGB32);
        QPainter sp(&snapshot);
        QLinearGradient g(0, 0, 1920, 1080);
        g.setColorAt(0, Qt::darkCyan);
        g.setColorAt(1, Qt::darkYellow);
        sp.fillRect(snapshot.rect(), g);
        sp.end();
        QVERIFY(snapshot.save(home.path() + QStringLiteral("/Picture/SNAP-1.jpg"), "JPG", 90));

        QImage target(220, 143 * 12, QImage::Format_ARGB32_Premultiplied);
        const auto paintCard = [&](const QModelIndex& index, int slot, bool hovered) {
            QPainter p(&target);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 143 * slot, 220, 143);
            option.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
            cards.paint(&p, option, index);
        };
        const QModelIndex snap = model.findByGUID(withPicture->GetNodeGuid(), false);
        const QModelIndex plain = model.findByGUID(noPicture->GetNodeGuid(), false);

        QElapsedTimer first;
        first.start();
        paintCard(snap, 0, false);
        const double firstMs = first.nsecsElapsed() / 1e6;
        paintCard(plain, 0, false);

        std::vector<qint64> withSnap, scaled, frame;
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            paintCard(snap, i % 12, false);
            withSnap.push_back(t.nsecsElapsed());
            t.restart();
            paintCard(plain, i % 12, false);
            scaled.push_back(t.nsecsElapsed());
        }
        for (int i = 0; i < 60; ++i) {
            QElapsedTimer t;
            t.start();
            for (int slot = 0; slot < 12; ++slot)
                paintCard(snap, slot, slot == i % 12);
            frame.push_back(t.nsecsElapsed());
        }
        const double ws = medianMs(withSnap), sc = medianMs(scaled), fr = medianMs(frame);
        std::printf(
            "| card with a 1920 x 1080 snapshot (median) | %.3f | %.3f already scaled picture | %.2fx | 1.3x |\n", ws,
            sc, ws / sc);
        std::printf("| first paint of the snapshot (read and scaled once) | %.2f | | | |\n", firstMs);
        std::printf("| 12 cards, one hovered, per frame (median) | %.2f | 16.7 one 60 Hz frame | %.2fx | |\n", fr,
                    fr / 16.7);
        AppdataPath::SetPath(QString());
    }
};

QTEST_MAIN(BenchDevicePane)
#include "bench_device_pane.moc"
