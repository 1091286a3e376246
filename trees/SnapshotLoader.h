#pragma once
// The card delegate's snapshot pictures: read from the picture folder on pool threads, decoded
// at the size they are drawn and cut to the picture area's rounded bottom, then kept on the GUI
// thread. A paint only looks a picture up; it never touches the file system.
#include <QCache>
#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;
class QPainterPath;
class QRectF;

namespace SnapshotShape {
// The picture area's outline: square top corners, rounded bottom ones.
QPainterPath pictureArea(const QRectF& area);
} // namespace SnapshotShape

class SnapshotLoader : public QObject {
    Q_OBJECT
public:
    explicit SnapshotLoader(const QString& folder, QObject* parent = nullptr);
    // Reads still running stop at their next step and are dropped; the application's end
    // waits for them.
    ~SnapshotLoader() override;

    // The device's snapshot, or a null pixmap while it is first read or when there is none.
    // Starts a read the first time, when the area changed (the picture made for the old area
    // is returned meanwhile) and a look at the file's size and time when the last look is
    // older than a second. Reads asked for last run first; the oldest waiting ones are dropped.
    QPixmap picture(const QString& devGuid, const QSize& area);

    // The part of a picture of size full that covers area when scaled to fill it, centred.
    static QRect coverSource(const QSize& full, const QSize& area);
    // True for a picture that cannot be drawn sensibly over the area: empty, or of an aspect
    // so far from the area's that almost all of it would be cut away.
    static bool isAbsurd(const QSize& full, const QSize& area);
    // The largest picture made for a card, in device pixels; no snapshot is read for a larger
    // picture area.
    static constexpr qint64 MaxAreaPixels = qint64(1) << 21;
    // Pixels a decode may make whatever the area: a 4K picture read whole (one the decoder
    // cannot scale: a progressive JPEG, a PNG) still shows on the smallest card.
    static constexpr qint64 WholeDecodePixels = 3840 * 2160;
    // How a picture of size full is decoded for the area: the size it is read at, the largest
    // image the decoder makes on the way (scaledInDecoder: a sequential JPEG, scaled in its
    // DCT), and whether it is refused, for an absurd picture or one beyond a few times the
    // area's pixels (or WholeDecodePixels, if more, for one read whole).
    struct DecodePlan {
        QSize scaled;
        QSize decoded;
        bool refused = true;
    };
    static DecodePlan plan(const QSize& full, const QSize& area, bool scaledInDecoder);
    // The snapshot in the device as the card draws it (see fitted). Null when the plan
    // refuses it or it cannot be read.
    static QImage decode(QIODevice* device, const QSize& area);
    // The picture as the card draws it: its covering part scaled to the area, cut to its shape.
    static QImage fitted(const QImage& image, const QSize& area);

    // Reads running in any loader at this moment.
    static int readsRunning();

Q_SIGNALS:
    // The pictures of these devices changed; cards showing them should be repainted.
    void updated(const QStringList& devGuids);

private:
    struct Entry;
    struct Shared;
    class Worker;

    // The snapshot read at its plan's size, not yet fitted; null when refused or unreadable.
    static QImage readScaled(QIODevice* device, const QSize& area);
    // What an entry counts for in m_entries: its picture's kilobytes.
    static int costOf(const Entry& entry);
    void start(const QString& devGuid, Entry* entry);
    void collect();

    QString m_folder;
    // By device id, bound by the pictures' bytes.
    QCache<QString, Entry> m_entries;
    QElapsedTimer m_clock;
    std::shared_ptr<Shared> m_shared;
};
