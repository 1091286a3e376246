#pragma once
#include "TimeLineDataMgrBase.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

// Recording segments of one video window, per channel id, kept sorted by start time.
class QVLOGIC_EXPORT RecordMgr : public TimeLineDataMgrBase {
public:
    RecordMgr();
    ~RecordMgr() override;

    bool channelRecordAt(__enumZtRecordType* type, __enumZtRecordMode* mode, uint32_t secs,
                         const char* channelGuid) override;
    // bCurrentChannel: ask only the window's channel, else any channel of the map.
    bool recordAt(__enumZtRecordType* type, __enumZtRecordMode* mode, uint32_t secs, bool bCurrentChannel) override;
    bool hasRecordIn(const QDateTime& from, const QDateTime& to, const char* channelGuid) override;
    bool hasAnyRecordIn(const QDateTime& from, const QDateTime& to) override;
    void beginRead() override;
    void endRead() override;

    // On the window's channel: 1 recording at secs, 0 none there but some elsewhere,
    // 2 the channel has nothing to play.
    int checkRecordPlayTime(uint32_t secs);
    // Start of the next (FIND_NEXT) or previous (FIND_PREV) recording, or an invalid time.
    QDateTime findRecordTypeTime(const QDateTime& t, TimeLineDataMgrBase::FindType type);

    // A snapshot taken under the lock: a refill on another thread never changes what the
    // caller holds (the map and its lists are shared until one side writes).
    QMap<QString, QList<ZtRecordElementParam>> recordMap() const;

    // Filling (the logic library's side). Segments may come in any order; those of one
    // channel are not expected to overlap. The window's channel is the one set here, or
    // the first of the map when none was set.
    void setCurrentChannel(const QString& channelId);
    QString currentChannel() const;
    void addRecord(const QString& channelId, const ZtRecordElementParam& segment);
    void setRecords(const QString& channelId, QList<ZtRecordElementParam> segments);
    void clear();

    // Depth of the calling thread's beginRead brackets; 0 on any other thread.
    int readDepth() const;

private:
    const QList<ZtRecordElementParam>* segmentsOf(const QString& channelId) const;
    const QList<ZtRecordElementParam>* currentSegments() const;
    static const ZtRecordElementParam* segmentAt(const QList<ZtRecordElementParam>& list, uint32_t secs);
    static bool overlaps(const QList<ZtRecordElementParam>& list, uint32_t from, uint32_t to);

    QMap<QString, QList<ZtRecordElementParam>> m_recordMap;
    QString m_currentChannel;
    mutable std::recursive_mutex m_lock;
    // Written only by the thread that holds m_lock inside beginRead/endRead.
    int m_readDepth = 0;
    std::atomic<std::thread::id> m_reader {};
};
