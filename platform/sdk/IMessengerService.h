#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's link to the player's messenger (global 0x22001), as far as the module calls it.
// Operations sit where the hall numbers them; 4 and 5 are operations the module does not use.
class IMessengerService : public IObject {
public:
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    // 6 and 7: the player card's messenger buttons. mode 0 with the room's two keys when the
    // card belongs to a room, else mode 1 with -1 and -1.
    virtual int32_t AddFriend(uint32_t uin, uint32_t mode, int32_t roomKeyA, int32_t roomKeyB) = 0;
    virtual int32_t ShowInfo(uint32_t uin, uint32_t mode, int32_t roomKeyA, int32_t roomKeyB) = 0;
    // Nonzero when the messenger is installed on this machine.
    virtual int32_t IsMessengerPresent() = 0;
    // Nonzero when the messenger runs and its user is logged in.
    virtual int32_t IsMessengerReady() = 0;
    // Opens a temporary chat with the signature the social server handed out for the pair and
    // the value that came with it. The signature is a secret: copied during the call, never logged.
    virtual int32_t OpenTempChat(const char16_t* signature, uint32_t value) = 0;

protected:
    ~IMessengerService() = default;
};

constexpr uint32_t kMessengerServiceGlobalId = 0x22001;
