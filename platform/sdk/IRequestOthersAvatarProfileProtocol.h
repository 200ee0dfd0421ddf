#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"
#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/Record.h"

// The handler of Wendrop.dll that fetches another player's avatar profile (0x2002011), owned by
// IGetOthersAvartarFromSvr and put into the social host. Sinks implement
// IRequestOthersAvatarProfileProtocolEvent.
class IRequestOthersAvatarProfileProtocol : public IQuilletProtocolHandler {
public:
    // The hall's profile text service (global 0x30011), borrowed.
    virtual void SetProfileTextService(IObject* service) = 0;
    // Tears the handler down before its release.
    virtual void Close() = 0;
    // The time-out comes first; request: an OthersAvatarRequest, copied during the call.
    virtual bool SendRequest(uint32_t timeoutMilliseconds, const void* request) = 0;

protected:
    ~IRequestOthersAvatarProfileProtocol() = default;
};

constexpr uint32_t kRequestOthersAvatarProfileClassId = 0x2002011;

struct OthersAvatarRequest : ByteRecord<12> {
    using Uin = RecordField<uint32_t, 0>;   // the player asked for; 0 when none is in flight
    using Time = RecordField<uint32_t, 4>;  // seconds since 1970, low 32 bits
    using One = RecordField<uint32_t, 8>;   // 1
};
static_assert(sizeof(OthersAvatarRequest) == 12, "OthersAvatarRequest is 12 bytes");

// The answer: a whole avatar profile record whose first words say whose it is.
struct OthersAvatarAnswerRecord {
    using Result = RecordField<uint32_t, 0>;  // 0: found
    using ResponseUin = RecordField<uint32_t, 4>;
    using ProfileUin = RecordField<uint32_t, 8>;
    static constexpr size_t kSize = 9400;
};
