#include "trees/SnapshotLoader.h"

#include "controls/QvLogging.h"
#include "controls/RegularFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QPainterPath>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
constexpr int CornerRadius = 12;
// The pictures kept, in kilobytes: bound by their bytes, not their count, so that every card
// on screen keeps its picture; this holds several 4K screens full of cards. The least recently
// painted go first; an entry without a picture counts as one kilobyte.
constexpr int CacheKilobytes = 96 * 1024;
constexpr int BytesPerKilobyte = 1024;
// Reads waiting for a reader: the newest run first, and beyond this the oldest are dropped
// (their cards were scrolled past; a paint asks again). More than the cards a 4K screen shows
// at the smallest card size.
constexpr int MaxQueued = 256;
// How stale a picture may be before a paint has its file looked at again.
constexpr qint64 RecheckMs = 1000;
// Two readers keep the first screen of cards quick without taking the machine.
constexpr int ReaderThreads = 2;
// No camera's snapshot is larger; a larger file is not read.
constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;
// What one decode may make, in pixels per pixel drawn: the JPEG decoder scales down by at most
// 8 in its DCT, so an 8K snapshot still fits over the smallest card.
constexpr qint64 DecodePixelsPerAreaPixel = 32;
// Segments looked at before a JPEG's frame header; a file with more is taken as one not
// decoded scaled.
constexpr int MaxHeaderSegments = 64;
// Aspect ratios further apart than this leave only a sliver of the picture on the card.
constexpr double MaxAspectMismatch = 16.0;
// How long exit() waits for the reads that run; each is bounded by the file and decode sizes.
constexpr int ExitWaitMs = 5000;

// The readers of every card delegate: made on first use, and ended while the application
// ends (before its GUI goes), waiting for the reads that run; none runs after it.
struct ReaderPool {
    QMutex mutex;
    QThreadPool* pool = nullptr;
    std::atomic<bool> closing {false};
    std::atomic<int> running {0};
};

// Set while this thread runs a read: exit() may be called from inside one (a message handler
// that ends the process on a decoder's warning), and a reader must not wait for itself.
thread_local bool t_reading = false;

// Never destroyed: a reader may still run while exit() tears the statics down.
ReaderPool& readerPool()
{
    static ReaderPool* const readers = new ReaderPool;
    return *readers;
}

// Closes the pool: queued reads are dropped and running ones stop at their next step. True
// when none runs any more within the wait (-1: for as long as it takes); a pool still busy is
// left to the process's end, not deleted under its threads.
bool stopReaders(int waitMs)
{
    ReaderPool& rp = readerPool();
    rp.closing = true;
    QThreadPool* pool = nullptr;
    {
        QMutexLocker lock(&rp.mutex);
        std::swap(pool, rp.pool);
    }
    if (!pool)
        return true;
    pool->clear();
    if (t_reading) {
        // Called by one of the readers: wait for the others only, and leave the pool to the
        // process's end.
        const QDeadlineTimer deadline(waitMs);
        while (rp.running.load() > 1 && !deadline.hasExpired())
            QThread::msleep(1);
        return false;
    }
    if (!pool->waitForDone(waitMs))
        return false;
    delete pool;
    return true;
}

// The application's end: another application may read again.
void closeReaders()
{
    stopReaders(-1);
    readerPool().closing = false;
}

// exit() without the application's end: run before the Qt globals made before the pool die
// (handlers and statics go in reverse order), so that no read is left decoding under them.
// The pool stays closed.
void stopReadersAtExit() { stopReaders(ExitWaitMs); }

// Null once the application is gone (or before it is made): nothing is read then.
QThreadPool* readers()
{
    ReaderPool& rp = readerPool();
    QMutexLocker lock(&rp.mutex);
    if (!rp.pool && !rp.closing && QCoreApplication::instance()) {
        rp.pool = new QThreadPool;
        rp.pool->setMaxThreadCount(ReaderThreads);
        qAddPostRoutine(closeReaders);
        static const bool atExit = std::atexit(stopReadersAtExit) == 0;
        Q_UNUSED(atExit)
    }
    return rp.pool;
}

// A device id names a file of the picture folder only when it cannot climb out of it.
bool isSafeFileName(const QString& guid)
{
    return !guid.isEmpty() && !guid.contains(QLatin1Char('/')) && !guid.contains(QLatin1Char('\\'))
        && !guid.contains(QLatin1String("..")) && !guid.contains(QLatin1Char(':'));
}

constexpr int MaxDctScale = 8;

// JPEG markers: the frame headers are 0xC0..0xCF but for 0xC4 (Huffman tables), 0xC8
// (reserved) and 0xCC (arithmetic conditioning).
constexpr uchar MarkerLead = 0xFF;
constexpr uchar StartOfImage = 0xD8;
constexpr uchar BaselineFrame = 0xC0;
constexpr uchar ExtendedFrame = 0xC1;
constexpr uchar FirstFrame = 0xC0;
constexpr uchar LastFrame = 0xCF;
constexpr uchar HuffmanTables = 0xC4;
constexpr uchar Reserved = 0xC8;
constexpr uchar ArithmeticConditioning = 0xCC;
constexpr uchar StartOfScan = 0xDA;
constexpr uchar EndOfImage = 0xD9;

// True only for a sequential Huffman-coded JPEG (baseline or extended), which the decoder
// scales in its DCT a few rows at a time. A progressive, lossless, arithmetic-coded or
// hierarchical one keeps stores of the whole picture whatever the size it is read at; a
// header that cannot be followed counts as such. The device is left where it was.
bool scaledInDecoder(QIODevice* device)
{
    if (device->isSequential())
        return false;
    const qint64 start = device->pos();
    bool sequential = false;
    char head[4];
    qint64 at = start;
    if (device->read(head, 2) == 2 && uchar(head[0]) == MarkerLead && uchar(head[1]) == StartOfImage) {
        at += 2;
        for (int segment = 0; segment < MaxHeaderSegments; ++segment) {
            if (!device->seek(at) || device->read(head, 4) != 4 || uchar(head[0]) != MarkerLead)
                break;
            const uchar marker = uchar(head[1]);
            if (marker == MarkerLead) {
                ++at; // fill byte
                continue;
            }
            if (marker >= FirstFrame && marker <= LastFrame && marker != HuffmanTables && marker != Reserved
                && marker != ArithmeticConditioning) {
                sequential = marker == BaselineFrame || marker == ExtendedFrame;
                break;
            }
            if (marker == StartOfScan || marker == EndOfImage || marker == StartOfImage)
                break;
            const int length = (uchar(head[2]) << 8) | uchar(head[3]);
            if (length < 2)
                break;
            at += 2 + length;
        }
    }
    device->seek(start);
    return sequential;
}

// The power of two up to 8 by which the JPEG decoder scales a cut in its DCT.
int dctScale(const QSize& cut, const QSize& area)
{
    const int ratio = std::min(cut.width() / area.width(), cut.height() / area.height());
    int scale = 1;
    while (scale < MaxDctScale && scale * 2 <= ratio)
        scale *= 2;
    return scale;
}
} // namespace

namespace SnapshotShape {
QPainterPath pictureArea(const QRectF& a)
{
    QPainterPath path;
    path.moveTo(a.topLeft());
    path.lineTo(a.topRight());
    path.lineTo(a.bottomRight() - QPointF(0, CornerRadius));
    path.quadTo(a.bottomRight(), a.bottomRight() - QPointF(CornerRadius, 0));
    path.lineTo(a.bottomLeft() + QPointF(CornerRadius, 0));
    path.quadTo(a.bottomLeft(), a.bottomLeft() - QPointF(0, CornerRadius));
    path.lineTo(a.topLeft());
    path.closeSubpath();
    return path;
}
} // namespace SnapshotShape

struct SnapshotLoader::Entry {
    // The picture area asked for last.
    QSize area;
    QPixmap pixmap;
    // The area the picture and the file facts below were made for.
    QSize madeFor;
    // What the last read saw of the file: -1 when there was no picture.
    qint64 fileSize = -1;
    QDateTime modified;
    qint64 checkedAt = 0;
    bool pending = false;
};

// What the loader and its readers share; a reader outliving the loader only finds it gone.
struct SnapshotLoader::Shared {
    struct Request {
        QString key;
        QString path;
        QSize area;
        qint64 knownSize = -1;
        QDateTime knownTime;
    };
    struct Result {
        QString key;
        QSize area;
        bool unchanged = false;
        QImage image;
        qint64 fileSize = -1;
        QDateTime modified;
    };
    QMutex mutex;
    SnapshotLoader* owner = nullptr;
    // Newest at the back.
    std::deque<Request> queue;
    int workers = 0;
    std::vector<Result> done;
    std::atomic<bool> cancelled {false};

    bool stopping() const { return cancelled.load() || readerPool().closing.load(); }
};

// Takes the newest waiting read until none is left.
class SnapshotLoader::Worker : public QRunnable {
public:
    explicit Worker(std::shared_ptr<Shared> shared)
        : m_shared(std::move(shared))
    { }

    // A worker dropped before it ran still gives its place back.
    ~Worker() override
    {
        if (!m_counted)
            return;
        QMutexLocker lock(&m_shared->mutex);
        --m_shared->workers;
    }

    void run() override
    {
        for (;;) {
            Shared::Request request;
            {
                QMutexLocker lock(&m_shared->mutex);
                if (m_shared->stopping() || m_shared->queue.empty()) {
                    --m_shared->workers;
                    m_counted = false;
                    return;
                }
                request = std::move(m_shared->queue.back());
                m_shared->queue.pop_back();
            }
            ++readerPool().running;
            t_reading = true;
            Shared::Result r = read(request);
            t_reading = false;
            --readerPool().running;
            QMutexLocker lock(&m_shared->mutex);
            if (m_shared->stopping() || !m_shared->owner)
                continue;
            const bool first = m_shared->done.empty();
            m_shared->done.push_back(std::move(r));
            // One hand-over for every result that comes in before the GUI thread takes them.
            if (first)
                QMetaObject::invokeMethod(m_shared->owner, &SnapshotLoader::collect, Qt::QueuedConnection);
        }
    }

private:
    Shared::Result read(const Shared::Request& request) const
    {
        Shared::Result r;
        r.key = request.key;
        r.area = request.area;
        // Looked at before it is opened, so that no pipe or device is opened at all.
        const QFileInfo info(request.path);
        if (!info.isFile())
            return r;
        r.fileSize = info.size();
        r.modified = info.lastModified();
        if (request.knownSize >= 0 && r.fileSize == request.knownSize && r.modified == request.knownTime) {
            r.unchanged = true;
            return r;
        }
        if (m_shared->stopping())
            return r;
        QFile file;
#ifdef Q_OS_UNIX
        qint64 size = 0;
        bool notRegular = false;
        const int fd = RegularFile::openForReading(QFile::encodeName(request.path), &size, &notRegular);
        if (fd < 0) {
            if (notRegular)
                qCDebug(lcTrees).noquote() << "snapshot is not a regular file:" << request.path;
            return r;
        }
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return r;
        }
#else
        file.setFileName(request.path);
        if (!file.open(QIODevice::ReadOnly))
            return r;
        const qint64 size = file.size();
#endif
        // Said once each: the file is read again only when its size or time changes.
        if (size > MaxFileBytes) {
            qCDebug(lcTrees).noquote() << "snapshot too large:" << request.path << size << "bytes";
            return r;
        }
        // A loader that went meanwhile gets nothing more done for it.
        if (m_shared->stopping())
            return r;
        const QImage scaled = readScaled(&file, request.area);
        // Nor is one fitted once the process ends.
        if (m_shared->stopping())
            return r;
        r.image = fitted(scaled, request.area);
        if (r.image.isNull())
            qCDebug(lcTrees).noquote() << "snapshot not readable or not drawable:" << request.path;
        return r;
    }

    std::shared_ptr<Shared> m_shared;
    bool m_counted = true;
};

SnapshotLoader::SnapshotLoader(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
    , m_entries(CacheKilobytes)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
    m_clock.start();
}

SnapshotLoader::~SnapshotLoader()
{
    m_shared->cancelled = true;
    QMutexLocker lock(&m_shared->mutex);
    m_shared->owner = nullptr;
    m_shared->queue.clear();
}

namespace {
// The picture scaled to cover the area, and where the area's top left falls on it: centred as
// QRect::center() places it, the middle pixel rounding towards the top left.
struct Cover {
    QSize size;
    QPoint visible;
    double sx = 0;
    double sy = 0;
};

Cover coverOf(const QSize& full, const QSize& area)
{
    Cover c;
    c.size = full.scaled(area, Qt::KeepAspectRatioByExpanding);
    c.visible = QPoint(c.size.width() / 2 - (area.width() - 1) / 2, c.size.height() / 2 - (area.height() - 1) / 2);
    c.sx = double(c.size.width()) / full.width();
    c.sy = double(c.size.height()) / full.height();
    return c;
}
} // namespace

QRect SnapshotLoader::coverSource(const QSize& full, const QSize& area)
{
    if (full.isEmpty() || area.isEmpty())
        return QRect();
    const Cover c = coverOf(full, area);
    const int left = std::clamp(int(std::floor(c.visible.x() / c.sx)), 0, full.width() - 1);
    const int top = std::clamp(int(std::floor(c.visible.y() / c.sy)), 0, full.height() - 1);
    const int right = std::clamp(int(std::ceil((c.visible.x() + area.width()) / c.sx)), left + 1, full.width());
    const int bottom = std::clamp(int(std::ceil((c.visible.y() + area.height()) / c.sy)), top + 1, full.height());
    return QRect(left, top, right - left, bottom - top);
}

bool SnapshotLoader::isAbsurd(const QSize& full, const QSize& area)
{
    if (full.isEmpty() || area.isEmpty())
        return true;
    const double ratio = (double(full.width()) / full.height()) / (double(area.width()) / area.height());
    return std::max(ratio, 1.0 / ratio) > MaxAspectMismatch;
}

SnapshotLoader::DecodePlan SnapshotLoader::plan(const QSize& full, const QSize& area, bool scaledInDecoder)
{
    DecodePlan p;
    if (isAbsurd(full, area))
        return p;
    // Read at the size that covers the area (never larger than the picture); the aspect bound
    // keeps that within a few times the area.
    const QSize cover = full.scaled(area, Qt::KeepAspectRatioByExpanding);
    p.scaled = cover.width() < full.width() ? cover : full;
    // The JPEG decoder scales in its DCT first; other decoders make the whole picture.
    const int scale = scaledInDecoder ? dctScale(full, p.scaled) : 1;
    p.decoded = QSize((full.width() + scale - 1) / scale, (full.height() + scale - 1) / scale);
    // A picture read whole may be as large as a 4K one even on the smallest card.
    const qint64 areaBound = DecodePixelsPerAreaPixel * qint64(area.width()) * area.height();
    p.refused = qint64(p.decoded.width()) * p.decoded.height()
        > (scaledInDecoder ? areaBound : std::max(areaBound, WholeDecodePixels));
    return p;
}

QImage SnapshotLoader::decode(QIODevice* device, const QSize& area) { return fitted(readScaled(device, area), area); }

QImage SnapshotLoader::readScaled(QIODevice* device, const QSize& area)
{
    if (!device || area.isEmpty() || qint64(area.width()) * area.height() > MaxAreaPixels)
        return QImage();
    const bool scalable = scaledInDecoder(device);
    QImageReader reader(device);
    const QSize full = reader.size();
    const bool jpeg = scalable && reader.format() == "jpeg" && reader.supportsOption(QImageIOHandler::ScaledSize);
    const DecodePlan p = plan(full, area, jpeg);
    if (p.refused)
        return QImage();
    if (p.scaled != full)
        reader.setScaledSize(p.scaled);
    const QImage image = reader.read();
    return image.size() == p.scaled ? image : QImage();
}

namespace {
// Samples per pixel side when the rounded corners' coverage is worked out.
constexpr int CornerSamples = 16;
using CornerCoverage = std::array<quint8, CornerRadius * CornerRadius>;

// How much of each pixel of a bottom corner lies inside the picture area's outline, by column
// from the card's side and row from its bottom. The corner's curve, a quadratic one from the
// side to the bottom with its control point at the corner, is sqrt(dx/R) + sqrt(dy/R) = 1.
// Worked out by arithmetic, not painted: fitting runs on pool threads, and at the process's
// end too, when the paint engine's globals may be gone.
const CornerCoverage& cornerCoverage()
{
    static const CornerCoverage coverage = [] {
        CornerCoverage c {};
        for (int row = 0; row < CornerRadius; ++row)
            for (int col = 0; col < CornerRadius; ++col) {
                int inside = 0;
                for (int sy = 0; sy < CornerSamples; ++sy)
                    for (int sx = 0; sx < CornerSamples; ++sx) {
                        const double dx = col + (sx + 0.5) / CornerSamples;
                        const double dy = row + (sy + 0.5) / CornerSamples;
                        inside += std::sqrt(dx / CornerRadius) + std::sqrt(dy / CornerRadius) >= 1.0;
                    }
                c[row * CornerRadius + col]
                    = quint8((inside * 255 + CornerSamples * CornerSamples / 2) / (CornerSamples * CornerSamples));
            }
        return c;
    }();
    return coverage;
}

QRgb covered(QRgb premultiplied, int coverage)
{
    const auto part = [coverage](int v) { return (v * coverage + 127) / 255; };
    return qRgba(part(qRed(premultiplied)), part(qGreen(premultiplied)), part(qBlue(premultiplied)),
                 part(qAlpha(premultiplied)));
}

// Cuts the picture's bottom corners round, as the outline of the picture area has them.
void roundBottomCorners(QImage& image)
{
    const CornerCoverage& coverage = cornerCoverage();
    const int w = image.width();
    const int h = image.height();
    for (int row = 0; row < std::min(CornerRadius, h); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(h - 1 - row));
        for (int col = 0; col < std::min(CornerRadius, w); ++col) {
            const int c = coverage[row * CornerRadius + col];
            line[col] = covered(line[col], c);
            line[w - 1 - col] = covered(line[w - 1 - col], c);
        }
    }
}
} // namespace

QImage SnapshotLoader::fitted(const QImage& image, const QSize& area)
{
    if (image.isNull() || area.isEmpty())
        return QImage();
    // Only the covering part is scaled: the cost is the area's, whatever the picture's aspect.
    const QRect source = coverSource(image.size(), area);
    QImage part = source.size() == image.size() ? image : image.copy(source);
    if (part.size() != area)
        part = part.scaled(area, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage out = part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (out.size() != area)
        return QImage();
    roundBottomCorners(out);
    return out;
}

int SnapshotLoader::readsRunning() { return readerPool().running.load(); }

int SnapshotLoader::costOf(const Entry& entry)
{
    const QPixmap& pm = entry.pixmap;
    return 1 + int(qint64(pm.width()) * pm.height() * pm.depth() / 8 / BytesPerKilobyte);
}

QPixmap SnapshotLoader::picture(const QString& devGuid, const QSize& area)
{
    if (!isSafeFileName(devGuid) || area.isEmpty() || qint64(area.width()) * area.height() > MaxAreaPixels)
        return QPixmap();
    Entry* entry = m_entries.object(devGuid);
    if (!entry) {
        entry = new Entry;
        entry->area = area;
        m_entries.insert(devGuid, entry);
        start(devGuid, entry);
    } else if (entry->area != area) {
        // Read again for this area; the picture made for the old one is shown meanwhile.
        entry->area = area;
        start(devGuid, entry);
    } else if (!entry->pending && m_clock.elapsed() - entry->checkedAt >= RecheckMs) {
        start(devGuid, entry);
    }
    return entry->pixmap;
}

void SnapshotLoader::start(const QString& devGuid, Entry* entry)
{
    QThreadPool* pool = readers();
    if (!pool)
        return;
    // What was seen of the file tells an unchanged one only for the area it was read for.
    const bool known = entry->madeFor == entry->area;
    Shared::Request request {devGuid, m_folder + devGuid + QStringLiteral(".jpg"), entry->area,
                             known ? entry->fileSize : -1, known ? entry->modified : QDateTime()};
    QString dropped;
    bool another = false;
    {
        QMutexLocker lock(&m_shared->mutex);
        auto& queue = m_shared->queue;
        queue.erase(std::remove_if(queue.begin(), queue.end(),
                                   [&devGuid](const Shared::Request& q) { return q.key == devGuid; }),
                    queue.end());
        queue.push_back(std::move(request));
        if (int(queue.size()) > MaxQueued) {
            dropped = queue.front().key;
            queue.pop_front();
        }
        another = m_shared->workers < ReaderThreads;
        if (another)
            ++m_shared->workers;
    }
    entry->pending = true;
    if (!dropped.isEmpty())
        if (Entry* old = m_entries.object(dropped))
            old->pending = false;
    if (another)
        pool->start(new Worker(m_shared));
}

void SnapshotLoader::collect()
{
    std::vector<Shared::Result> done;
    {
        QMutexLocker lock(&m_shared->mutex);
        done.swap(m_shared->done);
    }
    QStringList changed;
    for (Shared::Result& r : done) {
        Entry* entry = m_entries.object(r.key);
        if (!entry) {
            entry = new Entry;
            entry->area = r.area;
            m_entries.insert(r.key, entry);
        }
        // A read for an older area: kept until the one for the new area is in.
        if (r.area == entry->area)
            entry->pending = false;
        entry->checkedAt = m_clock.elapsed();
        if (r.unchanged)
            continue;
        if (!entry->pixmap.isNull() || !r.image.isNull())
            changed.append(r.key);
        entry->pixmap = r.image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(r.image));
        entry->madeFor = r.area;
        entry->fileSize = r.fileSize;
        entry->modified = r.modified;
        // Counted again at its new size (one larger than the whole store is not kept).
        m_entries.insert(r.key, m_entries.take(r.key), costOf(*entry));
    }
    if (!changed.isEmpty())
        Q_EMIT updated(changed);
}
