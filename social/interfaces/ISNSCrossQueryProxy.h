#pragma once
// Builds and sends the social server's cross-server queries (online status, online counts, ranks)
// and keeps the queries of ranks in flight; every cross-server query of the module leaves through
// SendCrossQuery. Created and owned by the cross query. Operations in slot order after
// ILogicObject's; then the destructor and the register hook. Fires ISNSCrossQueryProxyEvent.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;
class ISNSPlaymate;
class ISNSRelationshipManager;
struct CrossSvrQueryRequest;

constexpr uint32_t kSNSCrossQueryProxyClassId = 0x908f;

class ISNSCrossQueryProxy : public ILogicObject {
public:
    // Both are borrowed and must outlive Finalize; answers whether the shared cross-server
    // handler was found.
    virtual bool Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager) = 0;
    virtual void Finalize() = 0;
    // The own rank: the rank when known, 0 when the player is not in the group, -1 while asked.
    virtual int16_t GetMyRank(int16_t group, int16_t gameType) = 0;
    // The playmate holding the rank when known here; else asks for the range and answers null.
    virtual ISNSPlaymate* GetPlaymateByRank(int16_t group, int16_t gameType, int16_t rank) = 0;
    virtual bool QueryRank(int16_t group, int16_t gameType) = 0;
    // Asks once per proxy (again after a send that failed).
    virtual bool QueryAllOnlineStatus() = 0;
    virtual bool QueryOnlineCount(int16_t group) = 0;
    // Writes the own UIN at offset 0 (and the face bit into masks that ask for base information,
    // see ProfileQueryMask.h) and sends; answers whether the handler took it.
    virtual bool SendCrossQuery(CrossSvrQueryRequest* request) = 0;
    virtual ~ISNSCrossQueryProxy() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
