#pragma once
// The player's messenger friends as the social server reports them: the plain UIN list (asked
// for once the hall is ready) and, on demand, the messenger's groups, each friend's memberships
// and each friend's nick and face. Operations in slot order after ILogicObject's; then the
// destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "social/interfaces/TelluFriendItem.h"

class IQuilletProtocolHandlerHost;
class ITelluFriendGroupIterator;

constexpr uint32_t kSNSTelluFriendProviderClassId = 0x908c;

class ISNSTelluFriendProvider : public ILogicObject {
public:
    // The host is borrowed; true when the nick handler is bound and the shared group handler found.
    virtual bool Initialize(IQuilletProtocolHandlerHost* host) = 0;
    virtual void Finalize() = 0;
    // The number of friend UINs.
    virtual int32_t GetFriendCount() = 0;
    // Writes min(max, count - index) items from index on and answers that number; 0 for a null
    // out, an index outside the list or max < 1.
    virtual int32_t GetFriends(int32_t index, TelluFriendItem* out, int32_t max) = 0;
    // Delivers groups, friends and nicks to the iterator, at once when known, else after the
    // server's answer; the iterator is kept (borrowed) for nicks that arrive later.
    virtual void EnumerateGroups(ITelluFriendGroupIterator* iterator) = 0;
    // Lets go of the iterator when it is the one kept, so that nothing reaches it once its owner
    // is gone; any other iterator is ignored.
    virtual void ForgetIterator(ITelluFriendGroupIterator* iterator) = 0;
    virtual ~ISNSTelluFriendProvider() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
