#pragma once
#include "QvDefines.h"
#include "QvLogicGlobal.h"

#include <QDateTime>

// Recording lookups behind the time line; one query per pixel column, so they must be cheap.
class QVLOGIC_EXPORT TimeLineDataMgrBase {
public:
    enum FindType { FIND_PREV = 4, FIND_NEXT = 5 };

    virtual ~TimeLineDataMgrBase();
    virtual bool channelRecordAt(__enumZtRecordType* type, __enumZtRecordMode* mode, uint32_t secs,
                                 const char* channelGuid);
    virtual bool recordAt(__enumZtRecordType* type, __enumZtRecordMode* mode, uint32_t secs, bool bCurrentChannel);
    virtual bool hasRecordIn(const QDateTime& from, const QDateTime& to, const char* channelGuid);
    virtual bool hasAnyRecordIn(const QDateTime& from, const QDateTime& to);
    virtual void beginRead();
    virtual void endRead();
};
