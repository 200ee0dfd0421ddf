#pragma once
// Stand-ins of the Wendrop.dll handlers of the relationship traffic: the fetch of the groups
// (0x2002004), the two update initiates (0x2002006, 0x2002014), the add-friend answer
// (0x200200a), the recent-playmates report (0x200200b), the three update pushes (0x2002009 add
// friend, 0x2002007 success, 0x2002008 fail) and the notice subscribe and unsubscribe (0x200202e,
// 0x200202f). Requests are recorded (see TStandInProtocolHandler) as "SendRequest", with the
// record's bytes, or with the words as arguments where the operation takes words. Answers and
// pushes are raw bytes, handed to the sinks as they are, length and all; tests and the hall
// program's scenario give them alike:
//
//   fetch->AnswerBytesAfter(0, answer);   // OnFetchRelationshipResult(answer, length)
//   success->PushBytesAfter(0, push);     // OnNotifyUpdateSuccess(push, length)
#include <cstdint>
#include <vector>

#include "platform/sdk/INoticeSubscribeProtocolHandler.h"
#include "platform/sdk/INoticeSubscribeProtocolHandlerEvent.h"
#include "platform/sdk/INoticeUnSubscribeProtocolHandler.h"
#include "platform/sdk/INoticeUnSubscribeProtocolHandlerEvent.h"
#include "platform/sdk/ISNSFetchProtocolHandler.h"
#include "platform/sdk/ISNSFetchProtocolHandlerEvent.h"
#include "platform/sdk/ISNSReportProtocolHandler.h"
#include "platform/sdk/ISNSReportProtocolHandlerEvent.h"
#include "platform/sdk/ISNSUpdateAckWithVerifyProtocolHandler.h"
#include "platform/sdk/ISNSUpdateAckWithVerifyProtocolHandlerEvent.h"
#include "platform/sdk/ISNSUpdateInitiateProtocolHandler.h"
#include "platform/sdk/ISNSUpdateInitiateProtocolHandlerEvent.h"
#include "platform/sdk/ISNSUpdateNotifyFailProtocolHandler.h"
#include "platform/sdk/ISNSUpdateNotifyFailProtocolHandlerEvent.h"
#include "platform/sdk/ISNSUpdateNotifySuccessProtocolHandler.h"
#include "platform/sdk/ISNSUpdateNotifySuccessProtocolHandlerEvent.h"
#include "platform/sdk/ISNSUpdateNotifyWithVerifyProtocolHandler.h"
#include "platform/sdk/ISNSUpdateNotifyWithVerifyProtocolHandlerEvent.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop {

// Raw bytes reach one operation of the handler's events: its answer or its push.
enum class RawKind { kAnswer, kPush };

template <class Interface, class Event, void (Event::*Operation)(const void*, uint32_t), RawKind Kind>
class TRawRelationshipHandler : public TStandInProtocolHandler<Interface, Event> {
public:
    TRawRelationshipHandler(uint32_t classId, uint32_t protocolId)
        : TStandInProtocolHandler<Interface, Event>(classId, protocolId) {}
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override {
        return Kind == RawKind::kAnswer ? Fire(bytes) : StandInHandlerCore::DeliverAnswerBytes(bytes);
    }
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override {
        return Kind == RawKind::kPush ? Fire(bytes) : StandInHandlerCore::DeliverPushBytes(bytes);
    }

protected:
    // The record of a request operation that takes one; false for null.
    bool RecordBytes(const void* record, uint32_t length, uint32_t timeoutMilliseconds) {
        if (!record) return false;
        return this->Record("SendRequest", record, length, timeoutMilliseconds) != 0;
    }

private:
    bool Fire(const std::vector<uint8_t>& bytes) {
        const uint32_t length = static_cast<uint32_t>(bytes.size());
        this->FireAll([&](Event& sink) { (sink.*Operation)(bytes.data(), length); });
        return true;
    }
};

class CFetchRelationshipHandler final
    : public TRawRelationshipHandler<ISNSFetchProtocolHandler, ISNSFetchProtocolHandlerEvent,
                                     &ISNSFetchProtocolHandlerEvent::OnFetchRelationshipResult, RawKind::kAnswer> {
public:
    CFetchRelationshipHandler() : TRawRelationshipHandler(kSNSFetchHandlerClassId, 0x2004) {}
    int32_t SendRequest(uint32_t uin, uint32_t timeoutMilliseconds) override {
        return Record("SendRequest", nullptr, 0, timeoutMilliseconds, {uin}) != 0;
    }
};

// One class for both update initiates; the class id says which.
class CUpdateInitiateHandler final
    : public TRawRelationshipHandler<ISNSUpdateInitiateProtocolHandler, ISNSUpdateInitiateProtocolHandlerEvent,
                                     &ISNSUpdateInitiateProtocolHandlerEvent::OnUpdateInitiateResult,
                                     RawKind::kAnswer> {
public:
    explicit CUpdateInitiateHandler(uint32_t classId) : TRawRelationshipHandler(classId, classId & 0xffff) {}
    int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override {
        return RecordBytes(record, length, timeoutMilliseconds);
    }
};

class CUpdateAckWithVerifyHandler final
    : public TRawRelationshipHandler<
          ISNSUpdateAckWithVerifyProtocolHandler, ISNSUpdateAckWithVerifyProtocolHandlerEvent,
          &ISNSUpdateAckWithVerifyProtocolHandlerEvent::OnAckWithVerifyResult, RawKind::kAnswer> {
public:
    CUpdateAckWithVerifyHandler() : TRawRelationshipHandler(kSNSUpdateAckWithVerifyHandlerClassId, 0x200a) {}
    int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override {
        return RecordBytes(record, length, timeoutMilliseconds);
    }
};

class CRecentReportHandler final
    : public TRawRelationshipHandler<ISNSReportProtocolHandler, ISNSReportProtocolHandlerEvent,
                                     &ISNSReportProtocolHandlerEvent::OnReportResult, RawKind::kAnswer> {
public:
    CRecentReportHandler() : TRawRelationshipHandler(kSNSReportHandlerClassId, 0x200b) {}
    int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override {
        return RecordBytes(record, length, timeoutMilliseconds);
    }
};

class CUpdateNotifyWithVerifyHandler final
    : public TRawRelationshipHandler<
          ISNSUpdateNotifyWithVerifyProtocolHandler, ISNSUpdateNotifyWithVerifyProtocolHandlerEvent,
          &ISNSUpdateNotifyWithVerifyProtocolHandlerEvent::OnNotifyUpdateWithVerify, RawKind::kPush> {
public:
    CUpdateNotifyWithVerifyHandler() : TRawRelationshipHandler(kSNSUpdateNotifyWithVerifyHandlerClassId, 0x2009) {}
};

class CUpdateNotifySuccessHandler final
    : public TRawRelationshipHandler<
          ISNSUpdateNotifySuccessProtocolHandler, ISNSUpdateNotifySuccessProtocolHandlerEvent,
          &ISNSUpdateNotifySuccessProtocolHandlerEvent::OnNotifyUpdateSuccess, RawKind::kPush> {
public:
    CUpdateNotifySuccessHandler() : TRawRelationshipHandler(kSNSUpdateNotifySuccessHandlerClassId, 0x2007) {}
};

class CUpdateNotifyFailHandler final
    : public TRawRelationshipHandler<ISNSUpdateNotifyFailProtocolHandler, ISNSUpdateNotifyFailProtocolHandlerEvent,
                                     &ISNSUpdateNotifyFailProtocolHandlerEvent::OnNotifyUpdateFail, RawKind::kPush> {
public:
    CUpdateNotifyFailHandler() : TRawRelationshipHandler(kSNSUpdateNotifyFailHandlerClassId, 0x2008) {}
};

class CNoticeSubscribeHandler final
    : public TRawRelationshipHandler<INoticeSubscribeProtocolHandler, INoticeSubscribeProtocolHandlerEvent,
                                     &INoticeSubscribeProtocolHandlerEvent::OnSubscribeResult, RawKind::kAnswer> {
public:
    CNoticeSubscribeHandler() : TRawRelationshipHandler(kNoticeSubscribeHandlerClassId, 0x202e) {}
    int32_t SendRequest(uint32_t uin, uint32_t hallVersion) override {
        return Record("SendRequest", nullptr, 0, 0, {uin, hallVersion}) != 0;
    }
};

class CNoticeUnSubscribeHandler final
    : public TRawRelationshipHandler<INoticeUnSubscribeProtocolHandler, INoticeUnSubscribeProtocolHandlerEvent,
                                     &INoticeUnSubscribeProtocolHandlerEvent::OnUnSubscribeResult, RawKind::kAnswer> {
public:
    CNoticeUnSubscribeHandler() : TRawRelationshipHandler(kNoticeUnSubscribeHandlerClassId, 0x202f) {}
    int32_t SendRequest(uint32_t uin, uint32_t timeoutMilliseconds) override {
        return Record("SendRequest", nullptr, 0, timeoutMilliseconds, {uin}) != 0;
    }
};

// Offers the ten classes under "Wendrop.dll" in the protocol-handler catalogue.
void RegisterRelationshipHandlers();

}  // namespace wendrop
