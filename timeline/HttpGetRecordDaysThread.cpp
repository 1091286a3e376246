#include "timeline/HttpGetRecordDaysThread.h"
#include "controls/QvLogging.h"

#include "logic/DeviceSdk.h"
#include "logic/QvLogic.h"

#include <QDateTime>
#include <QDebug>
#include <QMutexLocker>

static_assert(sizeof(QV::PALYBACK_DATA) == 16, "PALYBACK_DATA is a node pointer and a date");

QMutex& recordQueryMutex()
{
    static QMutex mutex;
    return mutex;
}

HttpGetRecordDaysThread::HttpGetRecordDaysThread(CTreeNodeInfo* node, int year, int month, int tab, uint32_t flag)
    : m_node(node)
    , m_year(year)
    , m_month(month)
    , m_tab(tab)
    , m_flag(flag)
{
    if (node) {
        const __tagPnNodeParam param = node->GetNodeParam();
        m_channelNo = param.nChannel;
        m_devId = param.strDevGuid.toStdString();
        m_nodeName = param.strName;
    }
}

QString HttpGetRecordDaysThread::nodeName() const { return m_nodeName; }

bool HttpGetRecordDaysThread::monthRange(int year, int month, uint32_t* start, uint32_t* end)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return false;
    const QDateTime from(first, QTime(0, 0, 0), Qt::UTC);
    const QDateTime to(QDate(year, month, first.daysInMonth()), QTime(23, 59, 59), Qt::UTC);
    if (start)
        *start = uint32_t(from.toSecsSinceEpoch());
    if (end)
        *end = uint32_t(to.toSecsSinceEpoch());
    return true;
}

void HttpGetRecordDaysThread::run()
{
    if (isInterruptionRequested()) {
        qCDebug(lcTimeline) << "Thread was interrupted before start.";
        return;
    }
    if (isInterruptionRequested()) {
        qCDebug(lcTimeline) << "Thread interrupted during execution.";
        return;
    }
    queryNodeRecordDays(m_node);
}

void HttpGetRecordDaysThread::queryNodeRecordDays(CTreeNodeInfo* node)
{
    if (!node || m_channelNo < 0)
        return;
    uint32_t start = 0;
    uint32_t end = 0;
    if (!monthRange(m_year, m_month, &start, &end))
        return;
    queryRecordDate(start, end, m_devId, m_channelNo);
}

void HttpGetRecordDaysThread::queryRecordDate(uint32_t start, uint32_t end, const std::string& devId, int channel)
{
    QMutexLocker lock(&recordQueryMutex());
    // Read the stop request once more when this worker's turn at the device has come: a channel
    // removed, or a calendar destroyed, while the worker waited must not cost a device query.
    if (isInterruptionRequested()) {
        qCDebug(lcTimeline) << "Thread was interrupted before start.";
        return;
    }

    RecordDateQuery query;
    query.channel = uint32_t(channel);
    query.flag = m_flag;
    query.kind = 19;
    query.startTime = start;
    query.endTime = end;
    std::list<int> days;

    IDeviceApi* api = QvLogic::m_ClientSdk ? QvLogic::m_ClientSdk->GetDeviceApi() : nullptr;
    const int result = api ? api->QueryRecordDate(devId.c_str(), &query, &days) : -1;
    if (result != 0) {
        qCDebug(lcTimeline).noquote() << QStringLiteral("Error QueryRecordDate channelNum %1").arg(channel);
        return;
    }
    for (int day : days)
        m_days.push_back(QV::PALYBACK_DATA {m_node, QDate(m_year, m_month, day)});
    Q_EMIT sig_getRecordDays(&m_days);
}
