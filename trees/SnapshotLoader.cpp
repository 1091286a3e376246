#include "trees/SnapshotLoader.h"

#include "controls/QvLogging.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRunnable>
#include <QThreadPool>
#include <atomic>
#include <vector>

namespace {
constexpr int CornerRadius = 12;
// Enough for every card a side bar shows at once, and a scroll page either side.
constexpr int CacheEntries = 48;
// How stale a picture may be before a paint has its file looked at again.
constexpr qint64 RecheckMs = 1000;
// Two readers keep the first screen of cards quick without taking the machine.
constexpr int ReaderThreads = 2;

// One pool for every card delegate, made on first use and never waited for: a read that
// hangs on a slow disk holds a pool thread, never the GUI thread.
QThreadPool* readers()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(ReaderThreads);
        return p;
    }();
    return pool;
}

// A device id names a file of the picture folder only when it cannot climb out of it.
bool isSafeFileName(const QString& guid)
{
    return !guid.isEmpty() && !guid.contains(QLatin1Char('/')) && !guid.contains(QLatin1Char('\\'))
        && !guid.contains(QLatin1String("..")) && !guid.contains(QLatin1Char(':'));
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
    // The picture area it is made for.
    QSize area;
    QPixmap pixmap;
    // What the last read saw of the file: -1 when there was no picture.
    qint64 fileSize = -1;
    QDateTime modified;
    qint64 checkedAt = 0;
    bool pending = false;
};

// What the loader and its reads share; a read outliving the loader only finds the owner gone.
struct SnapshotLoader::Shared {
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
    std::vector<Result> done;
    std::atomic<bool> cancelled {false};
};

class SnapshotLoader::Read : public QRunnable {
public:
    Read(std::shared_ptr<Shared> shared, QString key, QString path, QSize area, qint64 knownSize, QDateTime knownTime)
        : m_shared(std::move(shared))
        , m_key(std::move(key))
        , m_path(std::move(path))
        , m_area(area)
        , m_knownSize(knownSize)
        , m_knownTime(std::move(knownTime))
    { }

    void run() override
    {
        if (m_shared->cancelled.load())
            return;
        Shared::Result r = read();
        QMutexLocker lock(&m_shared->mutex);
        if (!m_shared->owner)
            return;
        const bool first = m_shared->done.empty();
        m_shared->done.push_back(std::move(r));
        // One hand-over for every result that comes in before the GUI thread takes them.
        if (first)
            QMetaObject::invokeMethod(m_shared->owner, &SnapshotLoader::collect, Qt::QueuedConnection);
    }

private:
    Shared::Result read() const
    {
        Shared::Result r;
        r.key = m_key;
        r.area = m_area;
        // Only a regular file: a pipe or a device under that name would block the reader.
        const QFileInfo info(m_path);
        if (!info.isFile())
            return r;
        r.fileSize = info.size();
        r.modified = info.lastModified();
        if (m_knownSize >= 0 && r.fileSize == m_knownSize && r.modified == m_knownTime) {
            r.unchanged = true;
            return r;
        }
        QImageReader reader(m_path);
        const QSize full = reader.size();
        // The JPEG decoder scales in its DCT: a 1080p snapshot is never decoded whole.
        const QSize drawn = full.scaled(m_area, Qt::KeepAspectRatioByExpanding);
        if (full.isValid() && !drawn.isEmpty() && drawn.width() < full.width())
            reader.setScaledSize(drawn);
        const QImage image = reader.read();
        if (image.isNull()) {
            // Said once: the file is read again only when its size or time changes.
            qCDebug(lcTrees).noquote() << "snapshot not readable:" << m_path << reader.errorString();
            return r;
        }
        r.image = fitted(image, m_area);
        return r;
    }

    std::shared_ptr<Shared> m_shared;
    QString m_key;
    QString m_path;
    QSize m_area;
    qint64 m_knownSize;
    QDateTime m_knownTime;
};

SnapshotLoader::SnapshotLoader(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
    , m_entries(CacheEntries)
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
}

QImage SnapshotLoader::fitted(const QImage& image, const QSize& area)
{
    if (image.isNull() || area.isEmpty())
        return QImage();
    QImage scaled = image;
    const QSize cover = image.size().scaled(area, Qt::KeepAspectRatioByExpanding);
    if (scaled.size() != cover)
        scaled = image.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage out(area, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipPath(SnapshotShape::pictureArea(QRectF(QPointF(0, 0), QSizeF(area))));
    // Centred as QRect::center() places it: the middle pixel rounds towards the top left.
    p.drawImage((area.width() - 1) / 2 - scaled.width() / 2, (area.height() - 1) / 2 - scaled.height() / 2, scaled);
    p.end();
    return out;
}

QPixmap SnapshotLoader::picture(const QString& devGuid, const QSize& area)
{
    if (!isSafeFileName(devGuid) || area.isEmpty())
        return QPixmap();
    Entry* entry = m_entries.object(devGuid);
    if (!entry) {
        entry = new Entry;
        entry->area = area;
        m_entries.insert(devGuid, entry);
        start(devGuid, entry);
    } else if (entry->area != area) {
        // Made for another width: read again for this one.
        *entry = Entry();
        entry->area = area;
        start(devGuid, entry);
    } else if (!entry->pending && m_clock.elapsed() - entry->checkedAt >= RecheckMs) {
        start(devGuid, entry);
    }
    return entry->pixmap;
}

void SnapshotLoader::start(const QString& devGuid, Entry* entry)
{
    entry->pending = true;
    const QString path = m_folder + devGuid + QStringLiteral(".jpg");
    readers()->start(new Read(m_shared, devGuid, path, entry->area, entry->fileSize, entry->modified));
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
        } else if (entry->area != r.area) {
            continue; // read for a width no longer drawn; the new read is on its way
        }
        entry->pending = false;
        entry->checkedAt = m_clock.elapsed();
        if (r.unchanged)
            continue;
        if (!entry->pixmap.isNull() || !r.image.isNull())
            changed.append(r.key);
        entry->pixmap = r.image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(r.image));
        entry->fileSize = r.fileSize;
        entry->modified = r.modified;
    }
    if (!changed.isEmpty())
        Q_EMIT updated(changed);
}
