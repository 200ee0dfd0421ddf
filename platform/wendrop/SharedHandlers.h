#pragma once
// Stand-ins of four of the social link's shared Wendrop.dll handlers: the messenger-friend groups,
// the cross-server queries, the report pushes and the game channel. The messenger-friend group and
// the cross-server handlers have a request operation ("SendRequest", recorded with the 8-byte or
// the 284-byte request); tests and the scenario drive them through TStandInProtocolHandler (Push,
// Answer, TimeOut). The scenario answers the messenger-friend groups with raw bytes: the answer
// record's first bytes, at most kTelluGroupAnswerSize, the rest zero. Its cross-server answers and
// report pushes have the short forms below. The fifth shared handler, the avatar save, is
// stood in for with the personal-resource handlers (hallsvc::CSaveAvatarProfileHandler).
#include <cstdint>
#include <vector>

#include "platform/sdk/IGameQuilletChannelProtocolHandler.h"
#include "platform/sdk/IGameQuilletChannelProtocolHandlerEvent.h"
#include "platform/sdk/ISNSNotifyReportProtocolHandler.h"
#include "platform/sdk/ISNSNotifyReportProtocolHandlerEvent.h"
#include "platform/sdk/ISNSQueryCrossSvrProtocolHandler.h"
#include "platform/sdk/ISNSQueryCrossSvrProtocolHandlerEvent.h"
#include "platform/sdk/ISNSRequestTelluGroupProtocolHandler.h"
#include "platform/sdk/ISNSRequestTelluGroupProtocolHandlerEvent.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop {

// The handlers' protocol ids are their own; the stand-ins only report them back (time-outs, the
// message id of a request handed to the social host).
constexpr uint32_t kRequestTelluGroupProtocolId = 0x2010;
constexpr uint32_t kQueryCrossSvrProtocolId = 0x2015;
constexpr uint32_t kNotifyReportProtocolId = 0x200c;
constexpr uint32_t kGameQuilletChannelProtocolId = 0x2038;

class CRequestTelluGroupHandler final
    : public TStandInProtocolHandler<ISNSRequestTelluGroupProtocolHandler, ISNSRequestTelluGroupProtocolHandlerEvent> {
public:
    CRequestTelluGroupHandler();
    bool SendRequest(const void* request, uint32_t timeoutMilliseconds) override;
    // Answers the oldest pending request with the record (padded with zeros, cut to its size).
    void AnswerFriendGroups(std::vector<uint8_t> answer, uint32_t delayMilliseconds = 0);
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

// The records of a raw cross-server answer, one after the other: u8 kind, u16 length (little-
// endian), that many bytes (at most the kind's record size; the record is padded with zeros).
enum class CrossSvrRawKind : uint8_t { kGroupCount = 1, kPlaymate = 2, kStatus = 3, kRank = 4 };

class CQueryCrossSvrHandler final
    : public TStandInProtocolHandler<ISNSQueryCrossSvrProtocolHandler, ISNSQueryCrossSvrProtocolHandlerEvent> {
public:
    CQueryCrossSvrHandler();
    bool SendRequest(const CrossSvrQueryRequest* request, uint32_t timeoutMilliseconds) override;
    // Delivers the raw records as one answer: begin, each record in order, end. Bytes with an
    // unknown kind, a record longer than its kind's or one cut short deliver nothing.
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
    // The same records as an answer that comes unasked (the scenario's pushes): nothing settles.
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override { return DeliverAnswerBytes(bytes); }
};

// The raw report push: the push's first 12 + 176 * n bytes (n, the entry count at 8, at most 1000)
// followed by its VIP-face part (i16 count, two bytes, the 8-byte pairs), which the stand-in moves
// to 176012 where the push carries it.
constexpr size_t kMaxRawReportEntries = 1000;
constexpr size_t kReportPushFaceOffset = 176012;

class CNotifyReportHandler final
    : public TStandInProtocolHandler<ISNSNotifyReportProtocolHandler, ISNSNotifyReportProtocolHandlerEvent> {
public:
    CNotifyReportHandler();
    // Pushes the whole report to every sink (the bytes are a copy the sinks may correct).
    void PushReport(std::vector<uint8_t> push);
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override;
};

// The whole report push of a raw one; empty when the raw bytes do not hold what they say.
std::vector<uint8_t> ExpandRawReportPush(const std::vector<uint8_t>& raw);

class CGameQuilletChannelHandler final
    : public TStandInProtocolHandler<IGameQuilletChannelProtocolHandler, IGameQuilletChannelProtocolHandlerEvent> {
public:
    CGameQuilletChannelHandler();
};

// Offers the four classes under "Wendrop.dll" in the factory's catalogue.
void RegisterSharedHandlers();

}  // namespace wendrop
