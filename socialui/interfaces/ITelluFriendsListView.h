#pragma once
// One page of the messenger-friends picker (class 0x908a): a messenger group's friends as rows of
// a skinned list on a multi-list page, each with a check box; a friend already among the friends
// is checked and locked. Operations in slot order after ILogicObject's; then the destructor and
// the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class ISkinList;
class ISkinMultiList;

constexpr uint32_t kTelluFriendsListViewClassId = 0x908a;

// The UINs OK adds, each once, at most kMaxCheckedFriends.
constexpr uint32_t kMaxCheckedFriends = 1023;
struct CheckedFriendList {
    uint32_t count = 0;
    uint32_t uins[kMaxCheckedFriends] = {};
};

class ITelluFriendsListView : public ILogicObject {
public:
    // The multi-list is borrowed; the page at `listIndex` takes the list.
    virtual bool Initialize(ISkinMultiList* multiList, uint8_t groupNumber, int32_t listIndex) = 0;
    virtual void Uninitialize() = 0;
    virtual int32_t GetGroupIndex() = 0;
    virtual ISkinList* GetSkinList() = 0;
    // Checked and locked as `state` says, for a listed UIN only (false otherwise).
    virtual bool SetFriendChecked(uint32_t uin, bool state) = 0;
    // The same, adding the row first when the UIN is not listed.
    virtual void SetFriendCheckedOrAdd(uint32_t uin, bool state) = 0;
    // Fills a listed row's name (cut to 39 characters) and face.
    virtual void AddFriend(uint32_t uin, const char16_t* name, uint16_t faceId) = 0;
    // Appends each checked, unlocked UIN not yet in the list; false once the list is full.
    virtual bool GetCheckedFriends(CheckedFriendList* list) = 0;
    virtual ~ITelluFriendsListView() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
