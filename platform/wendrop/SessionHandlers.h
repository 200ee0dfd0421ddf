#pragma once
// Stand-ins of the three Wendrop.dll handlers of the social session: login (0x2002002), heartbeat
// (0x2002005) and logout (0x2002003). The first SendRequest gives the record, which the handler
// keeps; SendRequest() sends the kept record again. Both are recorded (see
// TStandInProtocolHandler), as "SendRequest" and "SendKeptRequest". Tests answer the login and
// push a logout through the handlers' own operations; the hall program's scenario does it with
// raw bytes:
//   login answer  4 bytes: i32 result (0 logged in, else refused with that result)
//   logout push   8 bytes: u32 uin, u32 reason
//
//   auto* login = wendrop::FindLatest<wendrop::CSessionLoginHandler>(kSessionLoginHandlerClassId);
//   login->AnswerLogin(0);          // OnLoginSucc at the next pump
//   logout->PushLogout(10001, 7);   // OnNotifyLogout(10001, 7) at the next pump
#include <cstdint>
#include <vector>

#include "platform/sdk/IQuilletSessionHeartProtocolHandlerEvent.h"
#include "platform/sdk/IQuilletSessionLoginProtocolHandlerEvent.h"
#include "platform/sdk/IQuilletSessionLogoutProtocolHandlerEvent.h"
#include "platform/sdk/IQuilletSessionProtocolHandler.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop {

constexpr size_t kSessionLoginAnswerSize = 4;
constexpr size_t kSessionLogoutPushSize = 8;

// The kept record and the two sends, shared by the three handlers.
template <class Event>
class TSessionHandler : public TStandInProtocolHandler<IQuilletSessionProtocolHandler, Event> {
public:
    TSessionHandler(uint32_t classId, uint32_t protocolId)
        : TStandInProtocolHandler<IQuilletSessionProtocolHandler, Event>(classId, protocolId) {}

    bool SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override {
        if (!record) return false;
        const auto* bytes = static_cast<const uint8_t*>(record);
        m_record.assign(bytes, bytes + length);
        m_timeout = timeoutMilliseconds;
        m_kept = true;
        return this->Record("SendRequest", m_record.data(), m_record.size(), m_timeout) != 0;
    }
    bool SendRequest() override {
        if (!m_kept) return false;
        return this->Record("SendKeptRequest", m_record.data(), m_record.size(), m_timeout) != 0;
    }

    bool HasKeptRecord() const { return m_kept; }
    const std::vector<uint8_t>& KeptRecord() const { return m_record; }

private:
    std::vector<uint8_t> m_record;
    uint32_t m_timeout = 0;
    bool m_kept = false;
};

class CSessionLoginHandler final : public TSessionHandler<IQuilletSessionLoginProtocolHandlerEvent> {
public:
    CSessionLoginHandler() : TSessionHandler(kSessionLoginHandlerClassId, 0) {}
    // Answers the oldest pending login after delayMilliseconds: result 0 is OnLoginSucc, any other
    // OnLoginFail(result).
    void AnswerLogin(int32_t result, uint32_t delayMilliseconds = 0);
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
    size_t RawRecordSize() const override { return kSessionLoginAnswerSize; }

private:
    void FireAnswer(int32_t result);
};

// The heartbeat has no answer of its own; an unanswered beat only times out.
class CSessionHeartHandler final : public TSessionHandler<IQuilletSessionHeartProtocolHandlerEvent> {
public:
    CSessionHeartHandler() : TSessionHandler(kSessionHeartHandlerClassId, 0) {}
};

class CSessionLogoutHandler final : public TSessionHandler<IQuilletSessionLogoutProtocolHandlerEvent> {
public:
    CSessionLogoutHandler() : TSessionHandler(kSessionLogoutHandlerClassId, 0) {}
    // The server logs a player out: OnNotifyLogout(uin, reason) after delayMilliseconds.
    void PushLogout(uint32_t uin, uint32_t reason, uint32_t delayMilliseconds = 0);
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override;
    size_t RawRecordSize() const override { return kSessionLogoutPushSize; }
};

// Offers the three classes under "Wendrop.dll" in the protocol-handler catalogue.
void RegisterSessionHandlers();

}  // namespace wendrop
