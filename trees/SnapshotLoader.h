#pragma once
// The card delegate's snapshot pictures: read from the picture folder on pool threads, decoded
// at the size they are drawn and cut to the picture area's rounded bottom, then kept on the GUI
// thread. A paint only looks a picture up; it never touches the file system.
#include <QCache>
#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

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
    // Reads still running finish on their own and are dropped; nothing waits for them.
    ~SnapshotLoader() override;

    // The device's snapshot made for an area of this size, or a null pixmap while it is read
    // or when there is none. Starts a read the first time, and a look at the file's size and
    // time when the last look is older than a second.
    QPixmap picture(const QString& devGuid, const QSize& area);

    // The picture as the card draws it: scaled to cover the area, centred, cut to its shape.
    static QImage fitted(const QImage& image, const QSize& area);

Q_SIGNALS:
    // The pictures of these devices changed; cards showing them should be repainted.
    void updated(const QStringList& devGuids);

private:
    struct Entry;
    struct Shared;
    class Read;

    void start(const QString& devGuid, Entry* entry);
    void collect();

    QString m_folder;
    // By device id.
    QCache<QString, Entry> m_entries;
    QElapsedTimer m_clock;
    std::shared_ptr<Shared> m_shared;
};
