#pragma once
// Stand-ins of the Wendrop.dll handlers of temporary chat: the chat signature (0x200201a), the
// set-limit (0x200201b) and the query-limit (0x200201c) requests. Requests are recorded (see
// TStandInProtocolHandler) as "SendRequest" with the record's bytes. Answers are raw bytes,
// handed to the sinks as they are, length and all. Tests and the hall program's scenario give
// them alike:
//
//   signature->AnswerBytesAfter(0, answer);   // OnReqSNSSignatureResult(answer, length)
//   setLimit->AnswerBytesAfter(0, answer);    // OnSetTelluTempTalkLimitResult(answer, length)
//   queryLimit->AnswerBytesAfter(0, answer);  // OnQueryTelluTempTalkLimitResult(answer, length)
#include <cstdint>
#include <vector>

#include "platform/sdk/IQueryTelluTempTalkLimitProtocolHandler.h"
#include "platform/sdk/IQueryTelluTempTalkLimitProtocolHandlerEvent.h"
#include "platform/sdk/ISNSReqSignatureProtocolHandler.h"
#include "platform/sdk/ISNSReqSignatureProtocolHandlerEvent.h"
#include "platform/sdk/ISetTelluTempTalkLimitProtocolHandler.h"
#include "platform/sdk/ISetTelluTempTalkLimitProtocolHandlerEvent.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop {

// A handler whose one request is a record and whose one answer is raw bytes for Answer.
template <class Interface, class Event, void (Event::*Answer)(const void*, uint32_t), uint32_t ClassId,
          uint32_t ProtocolId>
class TRecordRequestHandler final : public TStandInProtocolHandler<Interface, Event> {
public:
    TRecordRequestHandler() : TStandInProtocolHandler<Interface, Event>(ClassId, ProtocolId) {}
    int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override {
        if (!record) return 0;
        return this->Record("SendRequest", record, length, timeoutMilliseconds) != 0;
    }
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override {
        const uint32_t length = static_cast<uint32_t>(bytes.size());
        this->FireAll([&](Event& sink) { (sink.*Answer)(bytes.data(), length); });
        return true;
    }
};

// The handlers' protocol ids are their own; the stand-ins only report them back.
using CReqSignatureHandler =
    TRecordRequestHandler<ISNSReqSignatureProtocolHandler, ISNSReqSignatureProtocolHandlerEvent,
                          &ISNSReqSignatureProtocolHandlerEvent::OnReqSNSSignatureResult,
                          kSNSReqSignatureHandlerClassId, 0x201a>;
using CSetTempTalkLimitHandler =
    TRecordRequestHandler<ISetTelluTempTalkLimitProtocolHandler, ISetTelluTempTalkLimitProtocolHandlerEvent,
                          &ISetTelluTempTalkLimitProtocolHandlerEvent::OnSetTelluTempTalkLimitResult,
                          kSetTelluTempTalkLimitHandlerClassId, 0x201b>;
using CQueryTempTalkLimitHandler =
    TRecordRequestHandler<IQueryTelluTempTalkLimitProtocolHandler, IQueryTelluTempTalkLimitProtocolHandlerEvent,
                          &IQueryTelluTempTalkLimitProtocolHandlerEvent::OnQueryTelluTempTalkLimitResult,
                          kQueryTelluTempTalkLimitHandlerClassId, 0x201c>;

// Offers the three classes under "Wendrop.dll" in the protocol-handler catalogue.
void RegisterTempChatHandlers();

}  // namespace wendrop
