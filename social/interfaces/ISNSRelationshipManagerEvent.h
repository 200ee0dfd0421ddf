#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct UpdateFailInfo;
struct UpdateSuccessInfo;
struct AddFriendRequestInfo;

// Events of the relationship manager (ISNSRelationshipManager). Records are valid during the call.
class ISNSRelationshipManagerEvent : public IEvent {
public:
    // The groups are known (also after each upload of the recent list).
    virtual void OnFetchRelationshipSuccess() = 0;
    virtual void OnUpdateRelationshipFail(const UpdateFailInfo* info) = 0;
    virtual void OnUpdateRelationshipSuccess(const UpdateSuccessInfo* info) = 0;
    virtual void OnNotifyAddFriend(const AddFriendRequestInfo* info) = 0;
    // A playmate entered (true) or left (false) the recent group.
    virtual void OnGroupChanged(uint32_t uin, bool added) = 0;
    // Summary of a batch of moves from the messenger group.
    virtual void OnAddFromTelluFriendResult(int16_t succeeded, int16_t failed) = 0;

protected:
    ~ISNSRelationshipManagerEvent() = default;
};
