#pragma once
// Stand-ins of two push-only Wendrop.dll handlers of the social link: the messenger-friend nicks
// (0x2002013) and the common notices (0x200202d). Tests push whole records through the handlers'
// own operations; the hall program's scenario pushes raw bytes: the record's first bytes, at most
// its size, the rest zero.
//   friend-nick push  kTelluFriendNickPushSize bytes (ISNSNotifyTelluFriendNickProtocolHandler.h)
//   common notice     kCommonNoticeRecordSize bytes (INotifyCommonNoticeProtocolHandler.h)
//
//   auto* notices = wendrop::FindLatest<wendrop::CNotifyCommonNoticeHandler>(kNotifyCommonNoticeHandlerClassId);
//   notices->PushNotice(record);   // OnNotifyCommonNotice at the next pump
#include <cstdint>
#include <vector>

#include "platform/sdk/INotifyCommonNoticeProtocolHandler.h"
#include "platform/sdk/INotifyCommonNoticeProtocolHandlerEvent.h"
#include "platform/sdk/ISNSNotifyTelluFriendNickProtocolHandler.h"
#include "platform/sdk/ISNSNotifyTelluFriendNickProtocolHandlerEvent.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop {

constexpr uint32_t kNotifyTelluFriendNickProtocolId = 0x2013;
constexpr uint32_t kNotifyCommonNoticeProtocolId = 0x202d;

class CNotifyTelluFriendNickHandler final
    : public TStandInProtocolHandler<ISNSNotifyTelluFriendNickProtocolHandler,
                                     ISNSNotifyTelluFriendNickProtocolHandlerEvent> {
public:
    CNotifyTelluFriendNickHandler();
    // The record is padded with zeros (or cut) to its size.
    void PushFriendNick(std::vector<uint8_t> record, uint32_t delayMilliseconds = 0);
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override;
};

class CNotifyCommonNoticeHandler final
    : public TStandInProtocolHandler<INotifyCommonNoticeProtocolHandler, INotifyCommonNoticeProtocolHandlerEvent> {
public:
    CNotifyCommonNoticeHandler();
    // The record is padded with zeros (or cut) to its size.
    void PushNotice(std::vector<uint8_t> record, uint32_t delayMilliseconds = 0);
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override;
};

// Offers the two classes under "Wendrop.dll" in the protocol-handler catalogue.
void RegisterNoticeHandlers();

}  // namespace wendrop
