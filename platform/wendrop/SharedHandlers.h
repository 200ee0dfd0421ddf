#pragma once
// Stand-ins of four of the social link's shared Wendrop.dll handlers: the messenger-friend groups,
// the cross-server queries, the report pushes and the game channel. Only the messenger-friend
// group handler has a request operation yet ("SendRequest", recorded with the 8-byte request);
// tests and the scenario drive them through TStandInProtocolHandler (Push, Answer, TimeOut). The
// scenario answers the messenger-friend groups with raw bytes: the answer record's first bytes,
// at most kTelluGroupAnswerSize, the rest zero. The fifth shared handler, the avatar save, is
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

class CQueryCrossSvrHandler final
    : public TStandInProtocolHandler<ISNSQueryCrossSvrProtocolHandler, ISNSQueryCrossSvrProtocolHandlerEvent> {
public:
    CQueryCrossSvrHandler();
};

class CNotifyReportHandler final
    : public TStandInProtocolHandler<ISNSNotifyReportProtocolHandler, ISNSNotifyReportProtocolHandlerEvent> {
public:
    CNotifyReportHandler();
};

class CGameQuilletChannelHandler final
    : public TStandInProtocolHandler<IGameQuilletChannelProtocolHandler, IGameQuilletChannelProtocolHandlerEvent> {
public:
    CGameQuilletChannelHandler();
};

// Offers the four classes under "Wendrop.dll" in the factory's catalogue.
void RegisterSharedHandlers();

}  // namespace wendrop
