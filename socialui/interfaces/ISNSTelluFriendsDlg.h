#pragma once
// The messenger-friends picker (class 0x9089): a skinned dialog with one page per messenger group,
// its friends with check boxes; OK adds every newly checked friend to the friends group. It is
// the iterator the messenger-friend provider fills. Operations in slot order after ILogicObject's;
// then the destructor and the register hook.
//
//   picker->Initialize(frame, relationships, tellu);   // all borrowed, all required
//   picker->LoadFriendGroups();                        // fills the pages, shows at the end
//   picker->HideDialog();
//   picker->Uninitialize();
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

class ISNSRelationshipManager;
class ISNSTelluFriendProvider;

constexpr uint32_t kSNSTelluFriendsDlgClassId = 0x9089;

class ISNSTelluFriendsDlg : public ILogicObject {
public:
    virtual bool Initialize(HWND parent, ISNSRelationshipManager* relationships, ISNSTelluFriendProvider* tellu) = 0;
    virtual void Uninitialize() = 0;
    virtual void LoadFriendGroups() = 0;
    virtual void HideDialog() = 0;
    virtual ~ISNSTelluFriendsDlg() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
