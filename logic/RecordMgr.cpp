#include "logic/RecordMgr.h"

#include <algorithm>

namespace {
bool startsBefore(const ZtRecordElementParam& a, const ZtRecordElementParam& b) { return a.startTime < b.startTime; }

uint32_t toSecs(const QDateTime& t)
{
    const qint64 s = t.toSecsSinceEpoch();
    return s < 0 ? 0u : s > qint64(UINT32_MAX) ? UINT32_MAX : uint32_t(s);
}
} // namespace

RecordMgr::RecordMgr() = default;
RecordMgr::~RecordMgr() = default;

const QList<ZtRecordElementParam>* RecordMgr::segmentsOf(const QString& channelId) const
{
    auto it = m_recordMap.constFind(channelId);
    return it == m_recordMap.constEnd() ? nullptr : &it.value();
}

const QList<ZtRecordElementParam>* RecordMgr::currentSegments() const
{
    if (!m_currentChannel.isEmpty())
        return segmentsOf(m_currentChannel);
    return m_recordMap.isEmpty() ? nullptr : &m_recordMap.constBegin().value();
}

// Segments are sorted by start and do not overlap, so the only candidate is the
// last one starting at or before secs.
const ZtRecordElementParam* RecordMgr::segmentAt(const QList<ZtRecordElementParam>& list, uint32_t secs)
{
    auto it = std::upper_bound(list.cbegin(), list.cend(), secs,
                               [](uint32_t s, const ZtRecordElementParam& e) { return s < e.startTime; });
    if (it == list.cbegin())
        return nullptr;
    --it;
    return secs < it->stopTime ? &*it : nullptr;
}

bool RecordMgr::overlaps(const QList<ZtRecordElementParam>& list, uint32_t from, uint32_t to)
{
    if (from > to)
        std::swap(from, to);
    // First segment that ends after from; stops are sorted because segments do not overlap.
    auto it = std::upper_bound(list.cbegin(), list.cend(), from,
                               [](uint32_t s, const ZtRecordElementParam& e) { return s < e.stopTime; });
    return it != list.cend() && it->startTime <= to;
}

bool RecordMgr::channelRecordAt(__enumZtRecordType* type, __enumZtRecordMode* mode, uint32_t secs,
                                const char* channelGuid)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!channelGuid)
        return false;
    const auto* list = segmentsOf(QString::fromUtf8(channelGuid));
    const ZtRecordElementParam* e = list ? segmentAt(*list, secs) : nullptr;
    if (!e)
        return false;
    if (type)
        *type = e->recordType;
    if (mode)
        *mode = e->recordMode;
    return true;
}

bool RecordMgr::recordAt(__enumZtRecordType* type, __enumZtRecordMode* mode, uint32_t secs, bool bCurrentChannel)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const ZtRecordElementParam* e = nullptr;
    if (bCurrentChannel) {
        if (const auto* list = currentSegments())
            e = segmentAt(*list, secs);
    } else {
        for (auto it = m_recordMap.cbegin(); !e && it != m_recordMap.cend(); ++it)
            e = segmentAt(it.value(), secs);
    }
    if (!e)
        return false;
    if (type)
        *type = e->recordType;
    if (mode)
        *mode = e->recordMode;
    return true;
}

bool RecordMgr::hasRecordIn(const QDateTime& from, const QDateTime& to, const char* channelGuid)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!channelGuid)
        return false;
    const auto* list = segmentsOf(QString::fromUtf8(channelGuid));
    return list && overlaps(*list, toSecs(from), toSecs(to));
}

bool RecordMgr::hasAnyRecordIn(const QDateTime& from, const QDateTime& to)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (auto it = m_recordMap.cbegin(); it != m_recordMap.cend(); ++it)
        if (overlaps(it.value(), toSecs(from), toSecs(to)))
            return true;
    return false;
}

void RecordMgr::beginRead()
{
    m_lock.lock();
    if (++m_readDepth == 1)
        m_reader.store(std::this_thread::get_id());
}

void RecordMgr::endRead()
{
    // Only the thread inside a bracket may close it: another thread's endRead (or an
    // unbalanced one) would unlock a lock it does not own.
    if (m_reader.load() != std::this_thread::get_id())
        return;
    if (--m_readDepth == 0)
        m_reader.store(std::thread::id());
    m_lock.unlock();
}

int RecordMgr::readDepth() const { return m_reader.load() == std::this_thread::get_id() ? m_readDepth : 0; }

int RecordMgr::checkRecordPlayTime(uint32_t secs)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const auto* list = currentSegments();
    if (!list || list->isEmpty())
        return 2;
    return segmentAt(*list, secs) ? 1 : 0;
}

QDateTime RecordMgr::findRecordTypeTime(const QDateTime& t, TimeLineDataMgrBase::FindType type)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const auto* list = currentSegments();
    if (!list || !t.isValid())
        return QDateTime();
    const uint32_t s = toSecs(t);
    if (type == FIND_NEXT) {
        auto it = std::upper_bound(list->cbegin(), list->cend(), s,
                                   [](uint32_t v, const ZtRecordElementParam& e) { return v < e.startTime; });
        return it == list->cend() ? QDateTime() : QDateTime::fromSecsSinceEpoch(it->startTime);
    }
    auto it = std::lower_bound(list->cbegin(), list->cend(), s,
                               [](const ZtRecordElementParam& e, uint32_t v) { return e.startTime < v; });
    if (it == list->cbegin())
        return QDateTime();
    --it;
    return QDateTime::fromSecsSinceEpoch(it->startTime);
}

QMap<QString, QList<ZtRecordElementParam>> RecordMgr::recordMap() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_recordMap;
}

void RecordMgr::setCurrentChannel(const QString& channelId)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_currentChannel = channelId;
}

QString RecordMgr::currentChannel() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_currentChannel.isEmpty() || m_recordMap.isEmpty())
        return m_currentChannel;
    return m_recordMap.firstKey();
}

void RecordMgr::addRecord(const QString& channelId, const ZtRecordElementParam& segment)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto& list = m_recordMap[channelId];
    list.insert(std::upper_bound(list.begin(), list.end(), segment, startsBefore), segment);
}

void RecordMgr::setRecords(const QString& channelId, QList<ZtRecordElementParam> segments)
{
    std::stable_sort(segments.begin(), segments.end(), startsBefore);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_recordMap.insert(channelId, std::move(segments));
}

void RecordMgr::clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_recordMap.clear();
}
