#pragma once
// Stand-ins of the Wendrop.dll handlers of presence and invitations: the relation flags
// (0x200200f), the status pushes (0x2002001), the invitations sent (0x200200d) and the invitation
// pushes (0x200200e). Requests are recorded (see TStandInProtocolHandler) as "SendRequest" with
// the record's bytes. Answers and pushes are raw bytes, handed to the sinks as they are, length
// and all; a status push reaches them as begin, the record, end. Tests and the hall program's
// scenario give them alike:
//
//   setFlag->AnswerBytesAfter(0, answer);   // OnSetFlagResult(answer, length)
//   status->PushBytesAfter(0, record);      // OnNotifyStatusBegin, OnNotifyStatus, OnNotifyStatusEnd
//   notify->PushBytesAfter(0, push);        // OnNotifyInvite(push, length)
#include <cstdint>
#include <vector>

#include "platform/sdk/ISNSInviteProtocolHandler.h"
#include "platform/sdk/ISNSInviteProtocolHandlerEvent.h"
#include "platform/sdk/ISNSNotifyInviteProtocolHandler.h"
#include "platform/sdk/ISNSNotifyInviteProtocolHandlerEvent.h"
#include "platform/sdk/ISNSNotifyStatusProtocolHandler.h"
#include "platform/sdk/ISNSNotifyStatusProtocolHandlerEvent.h"
#include "platform/sdk/ISNSSetFlagProtocolHandler.h"
#include "platform/sdk/ISNSSetFlagProtocolHandlerEvent.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop {

class CSetFlagHandler final
    : public TStandInProtocolHandler<ISNSSetFlagProtocolHandler, ISNSSetFlagProtocolHandlerEvent> {
public:
    CSetFlagHandler();
    int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CNotifyStatusHandler final
    : public TStandInProtocolHandler<ISNSNotifyStatusProtocolHandler, ISNSNotifyStatusProtocolHandlerEvent> {
public:
    CNotifyStatusHandler();
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override;
};

class CInviteHandler final : public TStandInProtocolHandler<ISNSInviteProtocolHandler, ISNSInviteProtocolHandlerEvent> {
public:
    CInviteHandler();
    int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override;
};

class CNotifyInviteHandler final
    : public TStandInProtocolHandler<ISNSNotifyInviteProtocolHandler, ISNSNotifyInviteProtocolHandlerEvent> {
public:
    CNotifyInviteHandler();
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override;
};

// Offers the four classes under "Wendrop.dll" in the protocol-handler catalogue.
void RegisterStatusInviteHandlers();

}  // namespace wendrop
