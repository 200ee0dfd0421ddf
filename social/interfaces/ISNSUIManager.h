#pragma once
// The social user interface's main manager (class 0x9070): owns the social main panel. The social
// builder makes it when the panel is first wanted. Operations in slot order after ILogicObject's;
// later operations of the social user interface go after ShowMainPanel.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class ISNSCrossQuery;
class ISNSTelluFriendProvider;

constexpr uint32_t kSNSUIManagerClassId = 0x9070;

class ISNSUIManager : public ILogicObject {
public:
    // Keeps both (borrowed) and answers true.
    virtual bool Initialize(ISNSCrossQuery* crossQuery, ISNSTelluFriendProvider* friendProvider) = 0;
    // Destroys the main panel; called before the object is released.
    virtual void Uninitialize() = 0;
    // Makes the main panel on first use and shows it; true also when the panel could not be made.
    virtual bool ShowMainPanel() = 0;
    // Hides the main panel (and what floats beside it) when it exists.
    virtual void CloseMainPanel() = 0;
    virtual ~ISNSUIManager() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
