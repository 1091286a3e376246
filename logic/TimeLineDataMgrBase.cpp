#include "logic/TimeLineDataMgrBase.h"

TimeLineDataMgrBase::~TimeLineDataMgrBase() = default;
bool TimeLineDataMgrBase::channelRecordAt(__enumZtRecordType*, __enumZtRecordMode*, uint32_t, const char*)
{
    return false;
}
bool TimeLineDataMgrBase::recordAt(__enumZtRecordType*, __enumZtRecordMode*, uint32_t, bool) { return false; }
bool TimeLineDataMgrBase::hasRecordIn(const QDateTime&, const QDateTime&, const char*) { return false; }
bool TimeLineDataMgrBase::hasAnyRecordIn(const QDateTime&, const QDateTime&) { return false; }
void TimeLineDataMgrBase::beginRead() { }
void TimeLineDataMgrBase::endRead() { }
