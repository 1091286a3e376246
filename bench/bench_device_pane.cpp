// The device pane over 20 000 channels in 500 devices: a keystroke of the filter against a
// plain recursive fixed-string proxy over an equal QStandardItemModel in a plain QListView, and
// clearing the filter against the model reset alone. Cards over 60 channels in 20 devices with
// 1920 x 1080 snapshots: the GUI thread's time for the first pass through them, and a
// viewport and a scroll step against a plain QStyledItemDelegate drawing the same pixmaps and
// texts. Rounds interleave pane and reference; medians in the same run.
#include "QvVideoTreeView.h"
#include "TreeItemDelegate.h"
#include "bench/BenchSupport.h"

#include "logic/AppdataPath.h"
#include "logic/ClientData.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "logic/VideoModel.h"
#include "tests/support/SiteBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <ctime>

namespace {
constexpr int Devices = 500;
constexpr int ChannelsPerDevice = 40;
constexpr int Rounds = 9;
constexpr int CardDevices = 20;
constexpr int CardsPerDevice = 3;
constexpr int CardHeight = 143;

using BenchSupport::medianMs;
using BenchSupport::timed;

// CPU time of the calling thread: the GUI thread's own work, not its waits.
qint64 threadNs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Runs the event loop for ms, blocked while nothing comes in: pictures that arrive are painted.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

const QStringList Keystrokes
    = {QStringLiteral("C"),           QStringLiteral("Ca"),          QStringLiteral("Cam"),
       QStringLiteral("Camera 1"),    QStringLiteral("Camera 12"),   QStringLiteral("Camera 123"),
       QStringLiteral("Camera 123-"), QStringLiteral("Camera 123-4")};

CTreeNodeInfo* nodeOf(const QModelIndex& index)
{
    const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(index.model());
    const QModelIndex source = proxy ? proxy->mapToSource(index) : index;
    return static_cast<CTreeNodeInfo*>(source.internalPointer());
}

// The reference card: the same snapshot, button, name and id drawn the plain way, with
// pictures made beforehand at the drawn size.
class PlainCards : public QStyledItemDelegate {
public:
    explicit PlainCards(QHash<QString, QPixmap> pictures)
        : m_pictures(std::move(pictures))
        , m_button(qvSkinMgr()->getPixmap(QStringLiteral("LiveUI"), QStringLiteral("devlist_setting.png")))
    {
        m_idFont = QFont(QStringLiteral("Microsoft Yahei"));
        m_idFont.setPointSize(8);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CTreeNodeInfo* node = nodeOf(index);
        return QSize(option.rect.width(), node && node->GetTreeNodeType() == TREE_NODE_TYPE_CHANNEL ? CardHeight : 0);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CTreeNodeInfo* node = nodeOf(index);
        if (!node || node->GetTreeNodeType() != TREE_NODE_TYPE_CHANNEL)
            return;
        const QString guid = node->GetNodeParam().strDevGuid;
        const QRect card = option.rect.adjusted(8, 4, -8, -4);
        painter->save();
        painter->drawPixmap(card.left() + 1, card.top() + 30, m_pictures.value(guid));
        painter->drawPixmap(QRect(card.right() - 24, card.top() + 7, 16, 16), m_button);
        painter->setPen(Qt::black);
        painter->drawText(QRect(card.left() + 10, card.top() + 3, card.width() - 24, 28),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, 140));
        painter->setPen(Qt::white);
        painter->setFont(m_idFont);
        painter->drawText(QRect(card.left() + 12, card.bottom() - 24, card.width() - 24, 20),
                          Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ID: %1").arg(guid));
        painter->restore();
    }

private:
    QHash<QString, QPixmap> m_pictures;
    QPixmap m_button;
    QFont m_idFont;
};

// Passes painting on to another delegate and adds up the time it takes.
class TimedDelegate : public QStyledItemDelegate {
public:
    explicit TimedDelegate(QAbstractItemDelegate* inner)
        : m_inner(inner)
    { }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return m_inner->sizeHint(option, index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const qint64 start = threadNs();
        m_inner->paint(painter, option, index);
        ns += threadNs() - start;
    }
    mutable qint64 ns = 0;

private:
    QAbstractItemDelegate* m_inner;
};

QImage snapshot(int seed)
{
    QImage img(1920, 1080, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 1920, 1080);
    g.setColorAt(0, QColor::fromHsv(seed * 17 % 360, 160, 120));
    g.setColorAt(1, QColor::fromHsv(seed * 41 % 360, 120, 220));
    p.fillRect(img.rect(), g);
    p.setBrush(QColor(240, 240, 230));
    p.drawEllipse(QPoint(300 + seed * 60, 500), 260, 200);
    p.fillRect(1200, 200, 400, 600, QColor(60, 40, 30));
    return img;
}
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
        const QString rowHeight = QStringLiteral("QListView::item { height: 40px; }");

        QvVideoTreeView pane(false, false, true, false, false);
        pane.setStyleSheet(rowHeight);
        pane.resize(220, 800);
        pane.show();

        // The reference: the rows' texts in a QStandardItemModel, a plain proxy with recursive
        // fixed-string filtering, a plain list view (of one row height, as the pane's list).
        QStandardItemModel items;
        for (int r = 0; r < model->rowCount(); ++r)
            items.appendRow(new QStandardItem(model->index(r, 0).data().toString()));
        QSortFilterProxyModel ref;
        ref.setFilterCaseSensitivity(Qt::CaseInsensitive);
        ref.setRecursiveFilteringEnabled(true);
        ref.setSourceModel(&items);
        QListView refView;
        refView.setUniformItemSizes(true);
        refView.setStyleSheet(rowHeight);
        refView.setModel(&ref);
        refView.resize(220, 800);
        refView.show();
        QCoreApplication::processEvents();

        std::vector<qint64> paneKeys, refKeys, paneClear, resetAlone;
        for (int round = 0; round < Rounds; ++round) {
            for (const QString& text : Keystrokes) {
                paneKeys.push_back(timed([&] { pane.setFilter(text); }));
                refKeys.push_back(timed([&] { ref.setFilterFixedString(text); }));
            }
            paneClear.push_back(timed([&] { pane.setFilter(QString()); }));
            resetAlone.push_back(timed([&] { model->reSetDeviceTreeNode(root); }));
            ref.setFilterFixedString(QString());
            QCoreApplication::processEvents();
        }
        // The filters alone, views hidden: the pane's proxy against a plain recursive proxy over
        // the same VideoModel (the cost of keeping the rows above a match) and over the items.
        auto* paneProxy = qobject_cast<QSortFilterProxyModel*>(pane.findChild<TreeTableView*>()->model());
        QSortFilterProxyModel sameModel;
        sameModel.setFilterCaseSensitivity(Qt::CaseInsensitive);
        sameModel.setRecursiveFilteringEnabled(true);
        sameModel.setSourceModel(model);
        pane.hide();
        refView.hide();
        std::vector<qint64> paneAlone, refAlone, sameAlone;
        for (int round = 0; round < Rounds; ++round) {
            for (const QString& text : Keystrokes) {
                paneAlone.push_back(timed([&] { paneProxy->setFilterFixedString(text); }));
                refAlone.push_back(timed([&] { ref.setFilterFixedString(text); }));
                sameAlone.push_back(timed([&] { sameModel.setFilterFixedString(text); }));
            }
        }
        const double pa = medianMs(paneAlone), rfa = medianMs(refAlone), sa = medianMs(sameAlone);
        const double pk = medianMs(paneKeys), rk = medianMs(refKeys);
        const double pc = medianMs(paneClear), ra = medianMs(resetAlone);
        std::printf("rows %d (%d channels in %d devices), %d rounds of %d keystrokes\n", model->rowCount(),
                    Devices * ChannelsPerDevice, Devices, Rounds, int(Keystrokes.size()));
        std::printf("| measure | pane (ms) | reference (ms) | ratio | goal |\n|---|---|---|---|---|\n");
        std::printf("| keystroke (median) | %.2f | %.2f plain recursive proxy, QStandardItemModel, QListView | "
                    "%.2fx | |\n",
                    pk, rk, pk / rk);
        std::printf("| keystroke, filter alone, views hidden (median) | %.2f | %.2f plain recursive proxy over the "
                    "QStandardItemModel | %.2fx "
                    "| |\n",
                    pa, rfa, pa / rfa);
        std::printf("| keystroke, filter alone, views hidden (median) | %.2f | %.2f plain recursive proxy over the "
                    "same VideoModel | %.2fx | |\n",
                    pa, sa, pa / sa);
        std::printf("| clearing the filter (median) | %.2f | %.2f model reset alone | %.2fx | 1.5x |\n", pc, ra,
                    pc / ra);
    }

    void cards()
    {
        QTemporaryDir home;
        AppdataPath::SetPath(home.path());
        QDir(home.path()).mkpath(QStringLiteral("Picture"));
        Site::reset();
        Site::liveSite(CardDevices, CardsPerDevice);
        VideoModel* model = qvVideoModel();
        model->reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
        QHash<QString, QPixmap> pictures;
        for (int d = 1; d <= CardDevices; ++d) {
            const QString guid = QStringLiteral("DEV-%1").arg(d);
            const QImage img = snapshot(d);
            QVERIFY(img.save(home.path() + QStringLiteral("/Picture/") + guid + QStringLiteral(".jpg"), "JPG", 90));
            pictures.insert(
                guid,
                QPixmap::fromImage(img.scaled(203, 105, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                                       .copy(0, 4, 203, 105)));
        }

        // The first pass as the delegate sees it: every card painted once (starting the reads),
        // the pictures taken in, every card painted again (no view, no style sheet).
        double bareMs = 0;
        {
            // The fonts are matched once per process, by whatever draws with them first; the
            // client has drawn with them long before its first cards.
            QImage warm(64, 32, QImage::Format_RGB32);
            QPainter wp(&warm);
            for (int size : {8, 10}) {
                QFont f(QStringLiteral("Microsoft Yahei"));
                f.setPointSize(size);
                wp.setFont(f);
                wp.drawText(0, 20, QStringLiteral("ID: DEV-1 Device is offline"));
            }
            wp.setFont(QFont());
            wp.drawText(0, 20, QStringLiteral("Camera 1-1"));
        }
        {
            QWidget owner;
            auto* bare = new CardItemDelegate(&owner);
            QSortFilterProxyModel rows;
            rows.setSourceModel(model);
            QImage target(220, CardHeight, QImage::Format_RGB32);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 220, CardHeight);
            option.state = QStyle::State_Enabled;
            const auto paintAll = [&] {
                const qint64 start = threadNs();
                for (int r = 0; r < rows.rowCount(); ++r) {
                    QPainter p(&target);
                    bare->paint(&p, option, rows.index(r, 0));
                }
                return threadNs() - start;
            };
            qint64 ns = paintAll();
            const qint64 idleStart = threadNs();
            idle(300);
            ns += threadNs() - idleStart; // taking the pictures in
            ns += paintAll();
            bareMs = ns / 1e6;
        }

        // The first pass: a new pane in card mode shown, then paged to the end, each page
        // followed by 30 ms in which pictures may come in and be painted. The plain delegate
        // makes the same pass in a pane of its own.
        PlainCards plain(pictures);
        const auto firstPass = [&](QAbstractItemDelegate* instead, int* pages, double* paintMs) {
            auto* pane = new QvVideoTreeView(false, false, true, false, false);
            pane->onSwitchItemType();
            pane->resize(220, 800);
            auto* view = pane->findChild<TreeTableView*>();
            TimedDelegate timed(instead ? instead : view->itemDelegate());
            view->setItemDelegate(&timed);
            const qint64 start = threadNs();
            pane->show();
            QScrollBar* bar = view->verticalScrollBar();
            idle(30);
            *pages = 1;
            for (; bar->value() < bar->maximum(); ++*pages) {
                bar->setValue(bar->value() + bar->pageStep());
                idle(30);
            }
            idle(200);
            const double ms = (threadNs() - start) / 1e6;
            *paintMs = timed.ns / 1e6;
            delete pane;
            return ms;
        };
        int pages = 0;
        double cardPaintMs = 0, plainPaintMs = 0;
        const double firstPassMs = firstPass(nullptr, &pages, &cardPaintMs);
        const double refPassMs = firstPass(&plain, &pages, &plainPaintMs);

        // Viewports and scroll steps with every picture in, in one pane: the card delegate and
        // the plain one take turns in the same view.
        auto* pane = new QvVideoTreeView(false, false, true, false, false);
        pane->onSwitchItemType();
        pane->resize(220, 800);
        auto* view = pane->findChild<TreeTableView*>();
        QAbstractItemDelegate* cards = view->itemDelegate();
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane));
        QScrollBar* bar = view->verticalScrollBar();
        for (; bar->value() < bar->maximum(); bar->setValue(bar->value() + bar->pageStep()))
            idle(30);
        bar->setValue(0);
        idle(200);
        const auto use = [&](QAbstractItemDelegate* d) {
            view->setItemDelegate(d);
            QCoreApplication::processEvents();
        };
        std::vector<qint64> paneFrame, refFrame, paneStep, refStep;
        const auto frames = [&](std::vector<qint64>& out) {
            for (int i = 0; i < 10; ++i) {
                QElapsedTimer t;
                t.start();
                view->viewport()->repaint();
                out.push_back(t.nsecsElapsed());
            }
        };
        const auto steps = [&](std::vector<qint64>& out) {
            for (int i = 0; i < 10; ++i) {
                const int next = bar->value() + bar->singleStep();
                out.push_back(timed([&] { bar->setValue(next > bar->maximum() ? 0 : next); }));
            }
        };
        for (int round = 0; round < 20; ++round) {
            use(cards);
            frames(paneFrame);
            use(&plain);
            frames(refFrame);
        }
        for (int round = 0; round < 20; ++round) {
            const int at = bar->value();
            use(cards);
            steps(paneStep);
            use(&plain);
            bar->setValue(at);
            QCoreApplication::processEvents();
            steps(refStep);
        }
        use(cards);
        const double pf = medianMs(paneFrame), rf = medianMs(refFrame);
        const double ps = medianMs(paneStep), rs = medianMs(refStep);
        std::printf("cards: %d channels in %d devices, 1920 x 1080 snapshots, pane 220 x 800, %d pages\n",
                    CardDevices * CardsPerDevice, CardDevices, pages);
        std::printf("| measure | cards (ms) | reference (ms) | ratio | goal |\n|---|---|---|---|---|\n");
        std::printf("| first pass, the pane's GUI thread CPU | %.1f | %.1f plain delegate, pictures made "
                    "beforehand | +%.1f ms | |\n",
                    firstPassMs, refPassMs, firstPassMs - refPassMs);
        std::printf("| first pass, in the delegate's paint | %.1f | %.1f plain delegate | +%.1f ms | |\n", cardPaintMs,
                    plainPaintMs, cardPaintMs - plainPaintMs);
        std::printf("| first pass, 60 cards painted, pictures taken in, painted again | %.1f | | | 20 ms |\n", bareMs);
        std::printf("| viewport (median) | %.3f | %.3f plain delegate | %.2fx | 2x |\n", pf, rf, pf / rf);
        std::printf("| scroll step (median) | %.3f | %.3f plain delegate | %.2fx | |\n", ps, rs, ps / rs);
        delete pane;
        AppdataPath::SetPath(QString());
    }
};

QTEST_MAIN(BenchDevicePane)
#include "bench_device_pane.moc"
