#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The messenger-friend nick handler of Wendrop.dll (0x2002013): it only hears the server's pushes
// of friends' nicks and faces, which its sinks (ISNSNotifyTelluFriendNickProtocolHandlerEvent)
// receive.
class ISNSNotifyTelluFriendNickProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~ISNSNotifyTelluFriendNickProtocolHandler() = default;
};

constexpr uint32_t kNotifyTelluFriendNickHandlerClassId = 0x2002013;
// The push record: the i16 entry count at 8, then entries of 96 bytes whose fields sit at
// 16 + 96·j (u32 UIN), 20 + 96·j (u16 face id) and 26 + 96·j (the nick, terminated wide text).
constexpr uint32_t kTelluFriendNickEntrySize = 96;
constexpr uint32_t kTelluFriendNickEntryCapacity = 1024;
constexpr uint32_t kTelluFriendNickPushSize = 16 + kTelluFriendNickEntrySize * kTelluFriendNickEntryCapacity;
