#pragma once
// What walks the messenger friends' groups (the messenger-friends picker): a plain interface, its
// first operation a real one. ISNSTelluFriendProvider::EnumerateGroups calls, each block only
// with a count above 0: BeginGroups, AddGroup per group, EndGroups; BeginFriends, AddFriend per
// group membership, EndFriends; and, then or later, BeginNicks, SetFriendNick per friend with a
// nick, EndNicks. Texts are valid during the call only. The iterator must outlive the provider's
// use of it: nicks arriving later go to the last iterator given.
#include <cstdint>

class ITelluFriendGroupIterator {
public:
    virtual void BeginGroups() = 0;
    virtual void AddGroup(uint8_t number, const char16_t* name) = 0;
    virtual void EndGroups() = 0;
    virtual void BeginFriends() = 0;
    virtual void AddFriend(uint32_t uin, uint8_t groupNumber) = 0;
    virtual void EndFriends() = 0;
    virtual void BeginNicks() = 0;
    virtual void SetFriendNick(uint32_t uin, const char16_t* nick, uint16_t faceId) = 0;
    virtual void EndNicks() = 0;

protected:
    ~ITelluFriendGroupIterator() = default;
};
