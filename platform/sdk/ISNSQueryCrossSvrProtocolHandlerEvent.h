#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

struct GroupCountRecord;
struct PlaymateInfo;
struct StatusRecord;
struct CrossSvrRankRecord;

// Sink of the cross-server query handler (0x2002015). An answer arrives as begin, records, end;
// the records are valid during the call only and may be null.
class ISNSQueryCrossSvrProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnGroupCountRecord(const GroupCountRecord* record) = 0;
    virtual void OnQueryAnswerBegin() = 0;
    virtual void OnPlaymateRecord(const PlaymateInfo* record) = 0;
    virtual void OnPlaymateStatus(const StatusRecord* record) = 0;
    virtual void OnRankRecord(const CrossSvrRankRecord* record) = 0;
    virtual void OnQueryAnswerEnd() = 0;

protected:
    ~ISNSQueryCrossSvrProtocolHandlerEvent() = default;
};

// The size of each record as the handler delivers it (a shorter record on the wire is padded with
// zeros): the group count, the playmate's base data, the status and the rank with ten game values.
constexpr uint32_t kCrossSvrGroupCountRecordSize = 6;
constexpr uint32_t kCrossSvrPlaymateRecordSize = 176;
constexpr uint32_t kCrossSvrStatusRecordSize = 128;
constexpr uint32_t kCrossSvrRankRecordSize = 132;
