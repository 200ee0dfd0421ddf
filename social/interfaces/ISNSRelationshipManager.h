#pragma once
// The player's relationships on the social server: the playmate groups, the messenger friends,
// the recent playmates, moves between groups and the answers to add-friend requests. Its
// producer part reports ISNSRelationshipManagerEvent. Operations in slot order after
// ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;
class ISNSPlaymate;
class ISNSPlaymateProvider;
struct UpdateRelationshipRequest;
struct AckAddFriendAnswer;

constexpr uint32_t kSNSRelationshipManagerClassId = 0x9079;

// UpdateRelationship's *result.
constexpr int32_t kUpdateSent = -1;             // sent (not batched, or batched again)
constexpr int32_t kUpdateSentInBatch = 0;       // sent and added to the batch
constexpr int32_t kUpdateNotSent = 1;           // not sent: no session or no handler
constexpr int32_t kUpdateToRecentGroup = 2;     // refused: the target is the recent group
constexpr int32_t kUpdateAlreadyInGroup = 3;    // refused: already in the target group
constexpr int32_t kUpdateRefusedByHandler = 4;  // not sent: the handler refused the record

class ISNSRelationshipManager : public ILogicObject {
public:
    virtual bool Initialize(IQuilletProtocolHandlerHost* host) = 0;
    virtual void Finalize() = 0;
    virtual ISNSPlaymate* FindPlaymate(uint32_t uin) = 0;
    // The groups with an index (the messenger group is not counted).
    virtual uint16_t GetGroupCount() = 0;
    virtual ISNSPlaymateProvider* GetProviderByIndex(uint16_t index) = 0;
    virtual ISNSPlaymateProvider* GetProviderByGroupId(uint16_t groupId) = 0;
    virtual bool IsInGroup(uint16_t groupId, uint32_t uin) = 0;
    virtual void BeginUpdateRelationship() = 0;
    // *result is one of the kUpdate codes above. Answers whether the move was sent.
    virtual bool UpdateRelationship(const UpdateRelationshipRequest* request, int32_t* result) = 0;
    virtual void EndUpdateRelationship() = 0;
    virtual void AckAddFriend(const AckAddFriendAnswer* answer) = 0;
    virtual ~ISNSRelationshipManager() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
