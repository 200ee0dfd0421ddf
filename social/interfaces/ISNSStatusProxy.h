#pragma once
// The playmates' presence: status pushes of the social server, relation flags set or cleared on
// the server, the reset at a kick and the profile of a playmate who comes online without a social
// nick. Owned by the cross query, which relays its ISNSStatusProxyEvent. Operations in slot
// order after ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;
class ISNSRelationshipManager;
class ISNSCrossQueryProxy;

constexpr uint32_t kSNSStatusProxyClassId = 0x9091;

class ISNSStatusProxy : public ILogicObject {
public:
    // All three are borrowed and must outlive Finalize.
    virtual bool Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationships,
                            ISNSCrossQueryProxy* crossQuery) = 0;
    virtual bool Finalize() = 0;
    // Sets (add) or clears one relation flag of the playmate on the server.
    virtual void SetFlag(uint32_t uin, uint32_t flag, bool add) = 0;
    virtual ~ISNSStatusProxy() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
