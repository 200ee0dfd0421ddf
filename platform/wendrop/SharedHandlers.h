#pragma once
// Stand-ins of four of the social link's shared Wendrop.dll handlers: the messenger-friend groups,
// the cross-server queries, the report pushes and the game channel. Their interfaces have no
// request operation yet; tests and the scenario drive them through TStandInProtocolHandler
// (Push, Answer, TimeOut). The fifth shared handler, the avatar save, is stood in for with the
// personal-resource handlers (hallsvc::CSaveAvatarProfileHandler).
#include <cstdint>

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
