#pragma once
#include "CalendarTable.h"

#include <QMutex>
#include <QString>
#include <QThread>
#include <cstdint>
#include <string>
#include <vector>

// Asks one channel's device which days of one month hold recordings. The device
// queries of all workers run one after another (recordQueryMutex).
class HttpGetRecordDaysThread : public QThread {
    Q_OBJECT

public:
    HttpGetRecordDaysThread(CTreeNodeInfo* node, int year, int month, int tab, uint32_t flag);

    // The node's device name, as read when the worker was made.
    QString nodeName() const;

    // [start, end] of a month in UTC seconds since the epoch; false for an invalid month.
    static bool monthRange(int year, int month, uint32_t* start, uint32_t* end);

Q_SIGNALS:
    // Emitted from the worker thread; the days belong to the worker.
    void sig_getRecordDays(std::vector<QV::PALYBACK_DATA>* m_vNodeInfoDays);

protected:
    void run() override;

private:
    void queryNodeRecordDays(CTreeNodeInfo* node);
    void queryRecordDate(uint32_t start, uint32_t end, const std::string& devId, int channel);

    CTreeNodeInfo* m_node;
    int32_t m_year;
    int32_t m_month;
    std::vector<QV::PALYBACK_DATA> m_days;
    int32_t m_tab;
    uint32_t m_flag;
    // Read from the node on the starting thread: the client may delete a node once it has
    // left the search, so neither the worker nor the result handler reads it later.
    int m_channelNo = -1;
    std::string m_devId;
    QString m_nodeName;
};

// Serialises the record-day queries of all workers.
QMutex& recordQueryMutex();
