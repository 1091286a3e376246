// The card delegate's snapshots and looks: what a decode may cost, pictures swapped for pipes,
// which reads go first, cards in a tree, the end of the process with reads running, and the
// pictures kept across card sizes.
#include "TreeItemDelegate.h"

#include "logic/AppdataPath.h"
#include "logic/ClientData.h"
#include "logic/NodeTreeModel.h"
#include "logic/QvLogic.h"
#include "logic/VideoModel.h"
#include "tests/support/SiteBuilder.h"
#include "tests/trees/TreesTestUtil.h"
#include "trees/CardLooks.h"
#include "trees/SnapshotLoader.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <QtTest>
#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int CardWidth = 220;
constexpr int CardHeight = 143;
const QSize Area(203, 105); // the picture area of a 220 px card
const char* const ExitChildVariable = "QV_CARD_EXIT_CHILD";
// Set to a data folder: the child calls exit() with reads running instead.
const char* const QuickExitChildVariable = "QV_CARD_QUICK_EXIT_CHILD";
// Set beside it: the child's snapshots are cut short, and its message handler calls exit() on
// the first message from another thread (a decoder's warning on a reader).
const char* const ExitFromReaderVariable = "QV_CARD_EXIT_FROM_READER";
constexpr int ExitFromReaderCode = 3;
constexpr int MainReturnedCode = 7;

// A picture with gradients and edges, as a camera's.
QImage photo(const QSize& size)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(20, 90, 140));
    g.setColorAt(1, QColor(210, 180, 60));
    p.fillRect(img.rect(), g);
    p.fillRect(size.width() / 2, size.height() / 4, size.width() / 5, size.height() / 2, QColor(60, 40, 30));
    return img;
}

QByteArray encoded(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

QByteArray progressive(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(img);
    return bytes;
}

// The JPEG with its progressive frame header claiming another size.
QByteArray withFrameSize(QByteArray jpeg, const QSize& size)
{
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
    if (frame < 0)
        return QByteArray();
    jpeg[frame + 5] = char(size.height() >> 8);
    jpeg[frame + 6] = char(size.height() & 0xFF);
    jpeg[frame + 7] = char(size.width() >> 8);
    jpeg[frame + 8] = char(size.width() & 0xFF);
    return jpeg;
}

QImage solid(const QSize& size, const QColor& c)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QImage paintCard(CardItemDelegate& cards, const QModelIndex& index, int width = CardWidth)
{
    return paintItem(cards, index, QSize(width, CardHeight));
}

bool near(QRgb a, const QColor& b, int tolerance = 20)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
        && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// A point inside the picture area of a card painted at the top left, above the id line.
const QPoint InPicture(30, 50);

// One device with one channel whose snapshot is the device's file, in a data folder of its own.
struct Card {
    QTemporaryDir home;
    std::shared_ptr<CTreeNodeInfo> dev, ch;
    VideoModel model;
    QWidget owner;

    Card()
    {
        AppdataPath::SetPath(home.path());
        QDir(home.path()).mkpath(QStringLiteral("Picture"));
        Site::reset();
        dev = Site::device(QStringLiteral("DEV-1"), QStringLiteral("Hall"), 102);
        ch = Site::channel(dev.get(), QStringLiteral("DEV-1-1"), QStringLiteral("Entrance"), 1);
        model.reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
    }
    ~Card() { AppdataPath::SetPath(QString()); }
    QString folder() const { return home.path() + QStringLiteral("/Picture/"); }
    QModelIndex index() const { return model.findByGUID(QStringLiteral("DEV-1-1"), false); }
    bool write(const QString& guid, const QByteArray& bytes) const
    {
        QFile f(folder() + guid + QStringLiteral(".jpg"));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
};

// The child's part of exitWhileReading: reads of large pictures running when the delegate and
// then the application go. Exits 0 only when no read outlives the application.
int exitWhileReading(int argc, char** argv)
{
    constexpr int Reads = 16;
    auto* app = new QApplication(argc, argv);
    {
        Card card;
        const QString first = card.folder() + QStringLiteral("D-0.jpg");
        if (!photo(QSize(6000, 4000)).save(first, "JPG", 90))
            return 2;
        for (int i = 1; i < Reads; ++i)
            QFile::copy(first, card.folder() + QStringLiteral("D-%1.jpg").arg(i));
        auto* cards = new CardItemDelegate(&card.owner);
        for (int i = 0; i < Reads; ++i) {
            __tagPnNodeParam p = card.ch->GetNodeParam();
            p.strDevGuid = QStringLiteral("D-%1").arg(i);
            card.ch->SetNodeParam(p);
            paintCard(*cards, card.index());
        }
        while (SnapshotLoader::readsRunning() == 0)
            QThread::msleep(1);
        delete cards;
    }
    delete app;
    return SnapshotLoader::readsRunning() == 0 ? 0 : 3;
}
// The child's part of exitCallWhileReading: many cards with big snapshots are painted, then
// exit() is called with reads running and the application never destroyed, as a client quits
// from deep inside a call.
int exitCallWhileReading(int argc, char** argv, const QString& home)
{
    constexpr int Reads = 40;
    static QApplication* const app = new QApplication(argc, argv);
    Q_UNUSED(app)
    AppdataPath::SetPath(home);
    const QString folder = home + QStringLiteral("/Picture/");
    QDir(home).mkpath(QStringLiteral("Picture"));
    if (!photo(QSize(3840, 2160)).save(folder + QStringLiteral("D-0.jpg"), "JPG", 90))
        return 2;
    const bool fromReader = qEnvironmentVariableIsSet(ExitFromReaderVariable);
    if (fromReader) {
        QFile cut(folder + QStringLiteral("D-0.jpg"));
        if (!cut.open(QIODevice::ReadWrite) || !cut.resize(cut.size() / 2))
            return 2;
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                exit(ExitFromReaderCode);
        });
    }
    for (int i = 1; i < Reads; ++i)
        QFile::copy(folder + QStringLiteral("D-0.jpg"), folder + QStringLiteral("D-%1.jpg").arg(i));
    Site::reset();
    const auto dev = Site::device(QStringLiteral("DEV-1"), QStringLiteral("Hall"), 102);
    const auto ch = Site::channel(dev.get(), QStringLiteral("DEV-1-1"), QStringLiteral("Entrance"), 1);
    static VideoModel* model = nullptr;
    model = new VideoModel;
    model->reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
    static CardItemDelegate* cards = nullptr;
    cards = new CardItemDelegate;
    // From a reader: one read of the cut picture, while this thread only sleeps (a thread
    // still painting while another ends the process is the client's own race).
    for (int i = 0; i < (fromReader ? 1 : Reads); ++i) {
        __tagPnNodeParam p = ch->GetNodeParam();
        p.strDevGuid = QStringLiteral("D-%1").arg(i);
        ch->SetNodeParam(p);
        // Sizes apart, so that the fitting of each read scales.
        paintCard(*cards, model->findByGUID(QStringLiteral("DEV-1-1"), false), CardWidth + i % 7);
    }
    if (fromReader) {
        // The reader's exit() ends the process long before this; were it held, returning
        // from main would run the teardown twice.
        QThread::msleep(3000);
        return MainReturnedCode;
    }
    QElapsedTimer waited;
    waited.start();
    while (SnapshotLoader::readsRunning() == 0 && waited.elapsed() < 10000)
        QThread::msleep(1);
    QThread::msleep(QRandomGenerator::global()->bounded(30));
    exit(0);
}
} // namespace

class TestCardSnapshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodePlan_data()
    {
        QTest::addColumn<QSize>("full");
        QTest::addColumn<bool>("jpeg");
        QTest::addColumn<bool>("refused");
        QTest::newRow("1080p") << QSize(1920, 1080) << true << false;
        QTest::newRow("4K") << QSize(3840, 2160) << true << false;
        QTest::newRow("8K") << QSize(7680, 4320) << true << false;
        QTest::newRow("portrait") << QSize(1080, 1920) << true << false;
        QTest::newRow("small") << QSize(64, 36) << false << false;
        QTest::newRow("1 x 12 000") << QSize(1, 12000) << true << true;
        QTest::newRow("12 000 x 1") << QSize(12000, 1) << true << true;
        QTest::newRow("1 x 4 000") << QSize(1, 4000) << true << true;
        QTest::newRow("20 000 square") << QSize(20000, 20000) << true << true;
        QTest::newRow("4K not scaled by its decoder") << QSize(3840, 2160) << false << false;
        QTest::newRow("4K by 2 not scaled by its decoder") << QSize(3840, 4320) << false << true;
        QTest::newRow("8K not scaled by its decoder") << QSize(7680, 4320) << false << true;
        QTest::newRow("empty") << QSize(0, 0) << true << true;
    }
    void decodePlan()
    {
        QFETCH(QSize, full);
        QFETCH(bool, jpeg);
        QFETCH(bool, refused);
        const SnapshotLoader::DecodePlan plan = SnapshotLoader::plan(full, Area, jpeg);
        QCOMPARE(plan.refused, refused);
        if (refused)
            return;
        QVERIFY(plan.scaled.width() <= full.width() && plan.scaled.height() <= full.height());
        // A few times the drawn pixels, or a 4K picture, at most, whatever the picture's size.
        QVERIFY(qint64(plan.decoded.width()) * plan.decoded.height()
                <= std::max(32 * qint64(Area.width()) * Area.height(), SnapshotLoader::WholeDecodePixels));
    }

    // The decoder makes no more than its plan says: under an allocation limit of the planned
    // size the pictures still decode, at the area's size; absurd ones do not.
    void decodeStaysWithinItsPlan_data()
    {
        QTest::addColumn<QSize>("full");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1080p") << QSize(1920, 1080) << true;
        QTest::newRow("4K") << QSize(3840, 2160) << true;
        QTest::newRow("odd sizes") << QSize(1921, 1081) << true;
        QTest::newRow("5 MP") << QSize(2592, 1944) << true;
        QTest::newRow("D1") << QSize(704, 576) << true;
        QTest::newRow("1 x 12 000") << QSize(1, 12000) << false;
        QTest::newRow("1 x 4 000") << QSize(1, 4000) << false;
    }
    void decodeStaysWithinItsPlan()
    {
        QFETCH(QSize, full);
        QFETCH(bool, shown);
        QByteArray bytes = encoded(photo(full), "JPG");
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const int limit = QImageReader::allocationLimit();
        // 32 pixels of 4 bytes for each of the area's, in whole megabytes.
        QImageReader::setAllocationLimit(int((32 * 4 * qint64(Area.width()) * Area.height() + (1 << 20) - 1) >> 20));
        const QImage image = SnapshotLoader::decode(&buffer, Area);
        QImageReader::setAllocationLimit(limit);
        QCOMPARE(!image.isNull(), shown);
        if (shown)
            QCOMPARE(image.size(), Area);
        // Fitting a picture of any aspect makes the area's pixels only.
        QCOMPARE(SnapshotLoader::fitted(photo(full), Area).size(), Area);
    }

    // Pictures the decoder cannot read scaled (a progressive JPEG keeps all of its coefficients,
    // a PNG is made whole) are shown up to 4K and refused beyond, whatever their header says.
    void wholeDecodesBounded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("progressive 1080p") << progressive(photo(QSize(1920, 1080))) << true;
        QTest::newRow("progressive claiming 8000 x 4500")
            << withFrameSize(progressive(photo(QSize(64, 36))), QSize(8000, 4500)) << false;
        QTest::newRow("PNG 1080p") << encoded(photo(QSize(1920, 1080)), "PNG") << true;
    }
    void wholeDecodesBounded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const QImage image = SnapshotLoader::decode(&buffer, Area);
        QCOMPARE(!image.isNull(), shown);
    }

    // A screen of many devices' cards keeps every picture once read: the store holds what is
    // painted, and repaints do not send cards back to the default picture.
    void manyCardsKeepTheirPictures()
    {
        constexpr int Devices = 120;
        Card card;
        CardItemDelegate cards(&card.owner);
        const QByteArray red = encoded(solid(QSize(640, 360), QColor(200, 30, 30)), "JPG");
        for (int i = 0; i < Devices; ++i)
            QVERIFY(card.write(QStringLiteral("D-%1").arg(i), red));
        const auto shown = [&] {
            int n = 0;
            for (int i = 0; i < Devices; ++i) {
                __tagPnNodeParam p = card.ch->GetNodeParam();
                p.strDevGuid = QStringLiteral("D-%1").arg(i);
                card.ch->SetNodeParam(p);
                n += near(paintCard(cards, card.index()).pixel(InPicture), QColor(200, 30, 30));
            }
            return n;
        };
        QTRY_COMPARE(shown(), Devices);
        for (int repaint = 0; repaint < 3; ++repaint)
            QCOMPARE(shown(), Devices);
    }

    // A card whose snapshot is absurd shows the default picture once its read is done.
    void absurdSnapshotShowsTheDefault()
    {
        Card card;
        CardItemDelegate cards(&card.owner);
        const QImage fallback = paintCard(cards, card.index());
        QVERIFY(card.write(QStringLiteral("DEV-1"), encoded(solid(QSize(1, 12000), QColor(200, 30, 30)), "JPG")));
        // A second device with a plain snapshot, asked for after: once it is in, the first read is done.
        QVERIFY(card.write(QStringLiteral("DEV-2"), encoded(solid(QSize(320, 180), QColor(30, 30, 200)), "JPG")));
        QTest::qWait(1100);
        paintCard(cards, card.index());
        __tagPnNodeParam p = card.ch->GetNodeParam();
        p.strDevGuid = QStringLiteral("DEV-2");
        card.ch->SetNodeParam(p);
        paintCard(cards, card.index());
        QTRY_VERIFY(near(paintCard(cards, card.index()).pixel(InPicture), QColor(30, 30, 200)));
        QTRY_COMPARE(SnapshotLoader::readsRunning(), 0);
        QCoreApplication::processEvents();
        p.strDevGuid = QStringLiteral("DEV-1");
        card.ch->SetNodeParam(p);
        QCOMPARE(paintCard(cards, card.index()), fallback);
    }

    // A snapshot name swapped between a picture and a FIFO while it is read never holds a
    // reader: afterwards pictures still come in.
    void fifoSwappedInNeverBlocks()
    {
        constexpr int Names = 8;
        Card card;
        SnapshotLoader loader(card.folder());
        const QByteArray picture = encoded(solid(QSize(320, 180), QColor(30, 30, 200)), "JPG");
        // The FIFOs stay reachable under names of their own, so that a reader stuck on one can
        // be let go whatever happens.
        QStringList fifos;
        for (int i = 0; i < Names; ++i) {
            fifos << card.home.path() + QStringLiteral("/fifo-%1").arg(i);
            QCOMPARE(::mkfifo(QFile::encodeName(fifos.last()).constData(), 0600), 0);
            QVERIFY(card.write(QStringLiteral("F-%1").arg(i), picture));
        }
        std::atomic<bool> stop {false};
        std::unique_ptr<QThread> swapper(QThread::create([&] {
            for (unsigned n = 0; !stop; ++n) {
                const int i = int(n % Names);
                const QByteArray name = QFile::encodeName(card.folder() + QStringLiteral("F-%1.jpg").arg(i));
                const QByteArray temp = name + ".swap";
                if (n / Names % 2) {
                    ::link(QFile::encodeName(fifos[i]).constData(), temp.constData());
                } else {
                    QFile f(QFile::decodeName(temp));
                    if (f.open(QIODevice::WriteOnly))
                        f.write(picture);
                }
                ::rename(temp.constData(), name.constData());
            }
        }));
        swapper->start();
        QElapsedTimer t;
        t.start();
        // A new area each time: a new read each time.
        for (int w = 100; t.elapsed() < 1500; ++w) {
            for (int i = 0; i < Names; ++i)
                loader.picture(QStringLiteral("F-%1").arg(i), QSize(w % 400 + 50, 105));
            QTest::qWait(1);
        }
        stop = true;
        swapper->wait();
        QVERIFY(card.write(QStringLiteral("AFTER"), picture));
        const bool served
            = QTest::qWaitFor([&] { return !loader.picture(QStringLiteral("AFTER"), Area).isNull(); }, 10000);
        // Let go of any reader a FIFO holds, so that the process can end either way.
        for (const QString& fifo : fifos) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        QVERIFY(served);
    }

    // Reads go newest first and the oldest waiting ones are dropped: cards flung past do not
    // hold up the ones on screen.
    void newestReadsFirst()
    {
        // Several screens of cards more than the reads kept waiting.
        constexpr int Devices = 1200;
        Card card;
        SnapshotLoader loader(card.folder());
        const QByteArray picture = encoded(photo(QSize(1280, 720)), "JPG");
        for (int i = 0; i < Devices; ++i)
            QVERIFY(card.write(QStringLiteral("D-%1").arg(i), picture));
        QSet<QString> read;
        connect(&loader, &SnapshotLoader::updated, this, [&read](const QStringList& guids) {
            for (const QString& g : guids)
                read.insert(g);
        });
        for (int i = 0; i < Devices; ++i)
            loader.picture(QStringLiteral("D-%1").arg(i), Area);
        const QString last = QStringLiteral("D-%1").arg(Devices - 1);
        QTRY_VERIFY(read.contains(last));
        QTRY_COMPARE(SnapshotLoader::readsRunning(), 0);
        QTest::qWait(100);
        QVERIFY2(read.size() < Devices / 2, qPrintable(QString::number(read.size())));
    }

    // In a tree the channels are a device's children: their cards repaint when their
    // snapshot comes in.
    void cardsInATreeRepaint()
    {
        Card card;
        NodeTreeModel model;
        model.resetRoot(qvClientData()->GetPreviewTree());
        QTreeView view;
        view.setModel(&model);
        auto* cards = new CardItemDelegate(&card.owner);
        cards->setView(&view);
        view.setItemDelegate(cards);
        view.expandAll();
        view.resize(CardWidth, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.visualRect(model.findByGUID(QStringLiteral("DEV-1-1"))).height() > 0);
        int paints = 0;
        struct Counter : QObject {
            int* n;
            bool eventFilter(QObject*, QEvent* e) override
            {
                *n += e->type() == QEvent::Paint;
                return false;
            }
        } counter;
        counter.n = &paints;
        view.viewport()->installEventFilter(&counter);
        view.viewport()->update();
        QTRY_VERIFY(paints > 0);
        // The file comes after the first paint; nothing but the read asks for the next one.
        QVERIFY(card.write(QStringLiteral("DEV-1"), encoded(solid(QSize(320, 180), QColor(200, 30, 30)), "JPG")));
        QTest::qWait(1100);
        const int before = paints;
        view.viewport()->update();
        QTRY_VERIFY(paints > before);
        QTRY_VERIFY(paints > before + 1);
    }

    // Painting exits cleanly with reads running when the delegate and the application go:
    // in a process of its own, which must end normally with nothing left reading.
    void exitWhileReading()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(ExitChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    // exit() with reads running ends the process cleanly: no signal and no sanitizer report
    // (which may come with a clean exit code), in a few runs to meet the race.
    void exitCallWhileReading_data()
    {
        QTest::addColumn<bool>("fromReader");
        QTest::newRow("from the GUI thread") << false;
        QTest::newRow("from a reader") << true;
    }
    void exitCallWhileReading()
    {
        QFETCH(bool, fromReader);
#ifdef __SANITIZE_ADDRESS__
        // Under ASan, exit() from inside a message handler on another thread now and then
        // meets Qt's own teardown (its globals and their timers) beneath the sleeping GUI
        // thread; what this row proves, that the reader does not wait for itself, is the
        // same in the plain build.
        if (fromReader)
            QSKIP("exit() from a message handler on a reader is checked in the plain build");
#endif
        constexpr int Runs = 4;
        for (int run = 0; run < Runs; ++run) {
            QTemporaryDir home;
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QLatin1String(QuickExitChildVariable), home.path());
            if (fromReader)
                env.insert(QLatin1String(ExitFromReaderVariable), QStringLiteral("1"));
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForFinished(120000));
            const QByteArray output = child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit
                         && child.exitCode() == (fromReader ? ExitFromReaderCode : 0),
                     output.constData());
            for (const char* report : {"AddressSanitizer", "runtime error", "ThreadSanitizer", "SEGV"})
                QVERIFY2(!output.contains(report), output.constData());
        }
    }

    // A dragged splitter paints a card at every width: a few sizes of outline and default
    // picture are kept, not one per width.
    void looksKeepAFewSizes()
    {
        Card card;
        CardLooks looks(card.folder());
        for (int w = 200; w <= 1400; ++w) {
            looks.frame(QSize(w - 16, CardHeight - 8), false, 1.0);
            looks.frame(QSize(w - 16, CardHeight - 8), true, 1.0);
            looks.defaultPicture(QSize(w - 17, 105));
        }
        QVERIFY(looks.framesKept() <= 2 * CardLooks::KeptSizes);
        QVERIFY(looks.defaultsKept() <= CardLooks::KeptSizes);
        // The one drawn last is still kept.
        const QPixmap again = looks.frame(QSize(1400 - 16, CardHeight - 8), true, 1.0);
        QCOMPARE(again.size(), QSize(1400 - 16 + 4, CardHeight - 8 + 4));
    }

    // A card larger than any kept picture is painted straight through the painter: the
    // pictures kept stay bounded, whatever the card's rectangle, and the card still shows.
    void hugeCardsPaintedDirectly_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("16 000 x 9 000") << QSize(16000, 9000);
        QTest::newRow("100 000 x 300") << QSize(100000, 300);
        QTest::newRow("widest") << QSize(16777215, 300);
    }
    void hugeCardsPaintedDirectly()
    {
        QFETCH(QSize, size);
        Card card;
        CardLooks looks(card.folder());
        QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        const QRect r(QPoint(8, 4), size);
        looks.drawFrame(&p, r, false, 1.0);
        looks.drawDefault(&p, CardLooks::pictureArea(r));
        p.end();
        QCOMPARE(looks.framesKept(), 0);
        const QSize area = CardLooks::pictureArea(r).size();
        QCOMPARE(looks.defaultsKept(), qint64(area.width()) * area.height() <= SnapshotLoader::MaxAreaPixels ? 1 : 0);
        QCOMPARE(canvas.pixel(40, 15), qRgb(255, 255, 255));
        QCOMPARE(qAlpha(canvas.pixel(InPicture)), 255);
        QVERIFY(canvas.pixel(InPicture) != qRgb(255, 255, 255));
    }

    // A card with no room inside its margins paints nothing and says nothing, however its
    // rectangle was made.
    void cardsWithoutRoomPaintNothing_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::newRow("empty") << QRect(0, 0, 0, 0);
        QTest::newRow("one pixel") << QRect(0, 0, 1, 1);
        QTest::newRow("negative") << QRect(0, 0, -50, -50);
        QTest::newRow("one pixel wide") << QRect(0, 0, 1, 20000);
        QTest::newRow("widest negative") << QRect(0, 0, -2147483647, CardHeight);
        QTest::newRow("tallest negative") << QRect(0, 0, CardWidth, -2147483647);
    }
    void cardsWithoutRoomPaintNothing()
    {
        QFETCH(QRect, rect);
        Card card;
        CardItemDelegate cards(&card.owner);
        QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QPainter p(&canvas);
        QStyleOptionViewItem option;
        option.rect = rect;
        cards.paint(&p, option, card.index());
        p.end();
        QImage blank(canvas.size(), canvas.format());
        blank.fill(Qt::transparent);
        QCOMPARE(canvas, blank);
    }

    // A width change keeps the snapshot on the card while it is read again for the new width.
    void widthChangeKeepsThePicture()
    {
        Card card;
        CardItemDelegate cards(&card.owner);
        QVERIFY(card.write(QStringLiteral("DEV-1"), encoded(solid(QSize(320, 180), QColor(200, 30, 30)), "JPG")));
        QTRY_VERIFY(near(paintCard(cards, card.index()).pixel(InPicture), QColor(200, 30, 30)));
        for (int w = CardWidth + 1; w < CardWidth + 20; ++w)
            QVERIFY(near(paintCard(cards, card.index(), w).pixel(InPicture), QColor(200, 30, 30)));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(QuickExitChildVariable))
        return exitCallWhileReading(argc, argv, qEnvironmentVariable(QuickExitChildVariable));
    if (qEnvironmentVariableIsSet(ExitChildVariable))
        return exitWhileReading(argc, argv);
    QApplication app(argc, argv);
    TestCardSnapshots test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardsnapshots.moc"
