#pragma once
// Stand-ins of the Wendrop.dll handlers of the offline messages: the fetch (0x2002033) and its push
// (0x2002034), the message-centre request (0x2002035) and its push (0x2002036), and the
// do-not-remind request (0x2002039), whose answer nobody hears. Requests are recorded as
// "SendRequest" with the record's bytes; answers and pushes are raw bytes, handed to the sinks as
// they are, length and all. Tests and the hall program's scenario give them alike:
//
//   fetch->AnswerBytesAfter(0, answer);   // OnFetchOfflineMessage(answer, length)
//   purposes->PushBytesAfter(0, push);    // OnNotifyOfflineMsgPurpose(push, length)
#include <cstdint>

#include "platform/sdk/IFetchOfflineMessageProtocolHandler.h"
#include "platform/sdk/IFetchOfflineMessageProtocolHandlerEvent.h"
#include "platform/sdk/INotifyOfflineMessageProtocolHandler.h"
#include "platform/sdk/INotifyOfflineMessageProtocolHandlerEvent.h"
#include "platform/sdk/INotifyOfflineMsgPurposeProtocolHandler.h"
#include "platform/sdk/INotifyOfflineMsgPurposeProtocolHandlerEvent.h"
#include "platform/sdk/IReqNoLongerRemindProtocolHandler.h"
#include "platform/sdk/IReqOfflineMessagePurposeProtocolHandler.h"
#include "platform/sdk/IReqOfflineMessagePurposeProtocolHandlerEvent.h"
#include "platform/wendrop/RelationshipHandlers.h"

namespace wendrop {

class CFetchOfflineMessageHandler final
    : public TRawRelationshipHandler<IFetchOfflineMessageProtocolHandler, IFetchOfflineMessageProtocolHandlerEvent,
                                     &IFetchOfflineMessageProtocolHandlerEvent::OnFetchOfflineMessage,
                                     RawKind::kAnswer> {
public:
    CFetchOfflineMessageHandler() : TRawRelationshipHandler(kFetchOfflineMessageHandlerClassId, 0x2033) {}
    int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override {
        if (refuseSends) return 0;
        return RecordBytes(record, length, timeoutMilliseconds);
    }
    bool refuseSends = false;  // a link that takes no request: nothing is recorded
};

class CNotifyOfflineMessageHandler final
    : public TRawRelationshipHandler<INotifyOfflineMessageProtocolHandler, INotifyOfflineMessageProtocolHandlerEvent,
                                     &INotifyOfflineMessageProtocolHandlerEvent::OnNotifyOfflineMessage,
                                     RawKind::kPush> {
public:
    CNotifyOfflineMessageHandler() : TRawRelationshipHandler(kNotifyOfflineMessageHandlerClassId, 0x2034) {}
};

class CReqOfflineMessagePurposeHandler final
    : public TRawRelationshipHandler<
          IReqOfflineMessagePurposeProtocolHandler, IReqOfflineMessagePurposeProtocolHandlerEvent,
          &IReqOfflineMessagePurposeProtocolHandlerEvent::OnReqOfflineMessagePurpose, RawKind::kAnswer> {
public:
    CReqOfflineMessagePurposeHandler() : TRawRelationshipHandler(kReqOfflineMessagePurposeHandlerClassId, 0x2035) {}
    int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override {
        return RecordBytes(record, length, timeoutMilliseconds);
    }
};

class CNotifyOfflineMsgPurposeHandler final
    : public TRawRelationshipHandler<
          INotifyOfflineMsgPurposeProtocolHandler, INotifyOfflineMsgPurposeProtocolHandlerEvent,
          &INotifyOfflineMsgPurposeProtocolHandlerEvent::OnNotifyOfflineMsgPurpose, RawKind::kPush> {
public:
    CNotifyOfflineMsgPurposeHandler() : TRawRelationshipHandler(kNotifyOfflineMsgPurposeHandlerClassId, 0x2036) {}
};

// Its answer has no operation of its own: the module does not listen to it.
class CReqNoLongerRemindHandler final
    : public TStandInProtocolHandler<IReqNoLongerRemindProtocolHandler, IQuilletProtocolHandlerEvent> {
public:
    CReqNoLongerRemindHandler() : TStandInProtocolHandler(kReqNoLongerRemindHandlerClassId, 0x2039) {}
    int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override {
        if (!record) return 0;
        return Record("SendRequest", record, length, timeoutMilliseconds) != 0;
    }
};

// Offers the five classes under "Wendrop.dll" in the protocol-handler catalogue.
void RegisterOfflineMessageHandlers();

}  // namespace wendrop
