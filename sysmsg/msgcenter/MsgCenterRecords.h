#pragma once
// The message centre's records as the server sends them in the answer to the purpose request
// (type 21) and in its push (type 22). Both are read in place through RecordView and ByteReader;
// every count is the server's word and is bounded by the bytes delivered.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/Record.h"

namespace msgcenter {

// One message.
struct MsgCenterMessage : ByteRecord<20> {
    using MsgId = RecordField<int32_t, 0>;
    using ServiceTag = RecordField<uint32_t, 4>;
    using SubServiceTag = RecordField<uint32_t, 8>;
    using State = RecordField<uint32_t, 16>;
    static constexpr uint32_t kUnread = 1;
};
static_assert(sizeof(MsgCenterMessage) == 20, "MsgCenterMessage is 20 bytes");

// One sub-service: its tag and 64 bytes the hall reads (GetSubServiceInfo).
struct MsgCenterSubService {
    using SubServiceTag = RecordField<uint32_t, 0>;
    using Data = RecordBlock<4, 64>;
    static constexpr size_t kSize = 68;
};

// One service with up to 32 sub-services.
struct MsgCenterService : ByteRecord<2248> {
    static constexpr uint32_t kMaxSubServices = 32;
    using ServiceTag = RecordField<uint32_t, 0>;
    using SubTagNum = RecordField<uint32_t, 68>;
    static constexpr size_t kFirstSubService = 72;

    // The sub-services in use, at most 32.
    uint32_t SubServiceCount() const {
        const uint32_t n = Get<SubTagNum>();
        return n < kMaxSubServices ? n : kMaxSubServices;
    }
    uint32_t SubServiceTag(uint32_t i) const {
        uint32_t tag = 0;
        std::memcpy(&tag, data() + kFirstSubService + i * MsgCenterSubService::kSize, sizeof tag);
        return tag;
    }
    const uint8_t* SubServiceData(uint32_t i) const {
        return data() + kFirstSubService + i * MsgCenterSubService::kSize + MsgCenterSubService::Data::kOffset;
    }
};
static_assert(MsgCenterService::kFirstSubService + MsgCenterService::kMaxSubServices * MsgCenterSubService::kSize ==
                  MsgCenterService::kSize,
              "the sub-services end the service");

// The answer to the purpose request.
struct PurposeAnswer {
    static constexpr uint32_t kMaxServices = 32;
    using ServiceTag = RecordField<uint32_t, 264>;
    using MsgTypeNum = RecordField<int16_t, 268>;
    static constexpr size_t kFirstService = 272;
    using MsgNum = RecordField<int16_t, 72208>;
    static constexpr size_t kFirstMessage = 72212;
    static constexpr size_t kSize = kFirstMessage;  // the head, without the messages
};
static_assert(PurposeAnswer::kFirstService + PurposeAnswer::kMaxServices * MsgCenterService::kSize ==
                  PurposeAnswer::MsgNum::kOffset,
              "the message count follows the services");

// The push of changed messages.
struct PurposePush {
    using MsgNum = RecordField<int16_t, 4>;
    static constexpr size_t kFirstMessage = 8;
    static constexpr size_t kSize = kFirstMessage;
};

}  // namespace msgcenter
