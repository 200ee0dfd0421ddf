/*
 * Carries the server's offline messages to the system-message manager and sends the player's
 * requests the other way. Initialize makes the protocol handlers, puts them into the social root's
 * handler host and sends the first fetch; Finalize takes them out again. Answers and pushes come
 * back as raw bytes in the On methods, which wrap them in a SystemMessageInfo and call the
 * manager's ReceiveMessage. Fetch answers and offline pushes are split into records of type 20,
 * while the message centre's data goes on undivided as type 21 or 22.
 */
#include "sysmsg/manager/COfflineMessageHandler.h"

#include "ownplayer/records/TelluBaseUserInfo.h"
#include "platform/sdk/ILogin.h"
#include "platform/sdk/ISNSSystem.h"
#include "sysmsg/interfaces/NoLongerRemindRequest.h"

namespace {
constexpr const char16_t* kWendrop = u"Wendrop.dll";
}  // namespace

// Read from the login object for each request instead of being kept in a member.
uint32_t COfflineMessageHandler::OwnUin() const { return ReadLoginUin(GetGlobalObject<ILogin>(kLoginGlobalId)); }

// --- Start and end -------------------------------------------------------------------------------

bool COfflineMessageHandler::Initialize(ISystemMessageManager* manager) {
    // Both are tested before any member is set, so a refused call leaves the object as it was.
    auto* social = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
    if (!manager || !social) {
        LogError(u"OfflineMessageHandler::Initialize no manager or no social root");
        return false;
    }
    m_manager = manager;
    m_host = social->GetQuilletProtocolHandlerHost();
    if (!m_host) {
        LogError(u"OfflineMessageHandler::Initialize the social root hands out no handler host");
        return false;
    }
    // The chain stops at the first handler that cannot be made. Those made before it stay in their
    // members, here and on the later failures too, until Finalize releases them.
    const bool made = CreateScopedHandler(kWendrop, kFetchOfflineMessageHandlerClassId, m_fetch) &&
                      CreateScopedHandler(kWendrop, kNotifyOfflineMessageHandlerClassId, m_notify) &&
                      CreateScopedHandler(kWendrop, kReqOfflineMessagePurposeHandlerClassId, m_purpose) &&
                      CreateScopedHandler(kWendrop, kNotifyOfflineMsgPurposeHandlerClassId, m_purposePush) &&
                      CreateScopedHandler(kWendrop, kReqNoLongerRemindHandlerClassId, m_noLongerRemind);
    if (!made) {
        LogError(u"OfflineMessageHandler::Initialize a handler could not be made");
        return false;
    }
    // A handler that already sits in this host counts as inserted and is not put in a second time.
    auto insert = [this](auto& handler) { return handler.Host() == m_host || handler.InsertInto(m_host); };
    if (!insert(m_fetch) || !insert(m_notify) || !insert(m_purpose) || !insert(m_purposePush) ||
        !insert(m_noLongerRemind)) {
        LogError(u"OfflineMessageHandler::Initialize the handler host refused a handler");
        return false;
    }
    // The handlers are in place by now, so false here means only that the tip or the ad request
    // could not be sent.
    return FetchOfflineMessage();
}

void COfflineMessageHandler::Finalize() {
    // Each leaves the host before it loses its sink and is released.
    m_fetch.LeaveHost();
    m_fetch.Reset();
    m_notify.LeaveHost();
    m_notify.Reset();
    m_purpose.LeaveHost();
    m_purpose.Reset();
    m_purposePush.LeaveHost();
    m_purposePush.Reset();
    m_noLongerRemind.LeaveHost();
    m_noLongerRemind.Reset();
    m_host = nullptr;
}

// --- Requests --------------------------------------------------------------------------------------

bool COfflineMessageHandler::SendFetch(uint32_t uin, uint32_t kind) {
    // Without the fetch handler, as before Initialize, the answer is false and nothing is sent.
    if (!m_fetch) return false;
    const offline_wire::FetchRequest request(uin, kind);
    return m_fetch->SendRequest(request.data(), static_cast<uint32_t>(request.size()), kTimeoutMilliseconds) != 0;
}

// The message-centre requests go first and their results are ignored; the answer is true only when
// both the tip and the ad request were sent.
bool COfflineMessageHandler::FetchOfflineMessage() {
    const uint32_t uin = OwnUin();
    if (m_purpose) {
        const offline_wire::PurposeRequest vip(uin, kVipService, 0);
        const offline_wire::PurposeRequest portal(uin, kPortalService, 1);
        (void)m_purpose->SendRequest(vip.data(), static_cast<uint32_t>(vip.size()), kTimeoutMilliseconds);
        (void)m_purpose->SendRequest(portal.data(), static_cast<uint32_t>(portal.size()), kTimeoutMilliseconds);
    }
    // The ads only after the tips went out.
    const bool sent = SendFetch(uin, OfflineMessage::kOfflineTip) && SendFetch(uin, OfflineMessage::kRoundAd);
    LogTrace(u"[OfflineMsg]FetchOfflineMessage unUin: %u", uin);
    return sent;
}

// Initialize does not ask for these. The request differs from the tip and ad fetches only in its
// kind and uses the same handler.
bool COfflineMessageHandler::FetchBubbleTipMsg() {
    const uint32_t uin = OwnUin();
    const bool sent = SendFetch(uin, OfflineMessage::kBubbleTip);
    LogTrace(u"[OfflineMsg]FetchBubbleTipMsg unUin: %u", uin);
    return sent;
}

bool COfflineMessageHandler::ReqNoLongerRemind(NoLongerRemindRequest* request) {
    if (!request || !m_noLongerRemind) return false;
    const uint32_t uin = OwnUin();
    LogTrace(u"[OfflineMsg]ReqNoLongerRemind msgId: %d",
             static_cast<int32_t>(request->Get<NoLongerRemindRequest::MsgId>()));
    // Written into the caller's own record, over whatever stood there, and only after the checks
    // above: a refused request stays unchanged.
    request->Set<NoLongerRemindRequest::Constant>(32);
    request->Set<NoLongerRemindRequest::Uin>(uin);
    return m_noLongerRemind->SendRequest(request->data(), static_cast<uint32_t>(request->size()),
                                         kTimeoutMilliseconds) != 0;
}

// --- Answers and pushes ------------------------------------------------------------------------------

void COfflineMessageHandler::DeliverRecords(const char16_t* name, const void* bytes, uint32_t length,
                                            offline_wire::RecordList list) {
    // The count is read through the reader, so an answer too short to hold it is logged and
    // dropped.
    const ByteReader reader(bytes, length);
    int16_t count = 0;
    if (!reader.Read(list.countOffset, &count)) {
        LogError(u"OfflineMessageHandler::%s an answer of %u bytes holds no record count", name, length);
        return;
    }
    LogTrace(u"[OfflineMsg] %s MsgNum: %d", name, count);
    if (!m_manager) {
        LogError(u"[OfflineMsg] %s m_pSystemMessageManager is NULL", name);
        return;
    }
    // The count is the server's word: only the records the bytes hold are handed on.
    size_t records = count > 0 ? static_cast<size_t>(count) : 0;
    // The comparison keeps the unsigned subtraction from wrapping on a short answer. With 9000
    // bytes after the first record's offset, 9000 / 4156 gives 2: an announced count of 5 is cut
    // to 2 and the 688 bytes left over are ignored.
    const size_t held = length > list.firstRecord ? (length - list.firstRecord) / OfflineMessage::kSize : 0;
    if (records > held) {
        LogError(u"OfflineMessageHandler::%s %d records announced, %u bytes hold %u", name, count, length,
                 static_cast<uint32_t>(held));
        records = held;
    }
    // One message serves all the records; only its record pointer changes from turn to turn.
    SystemMessageInfo info;
    info.nType = kOfflineMessageType;
    info.nRawLength = static_cast<uint32_t>(OfflineMessage::kSize);
    for (size_t i = 0; i < records; ++i) {
        // Points into the answer's own bytes without a copy, so the record lasts no longer than
        // this call. The third record, i = 2, starts 8312 bytes after the first.
        info.pRawRecord = reader.Data() + list.firstRecord + i * OfflineMessage::kSize;
        m_manager->ReceiveMessage(&info);
    }
}

// Uses m_manager untested: both callers check it and the bytes first, and a new caller must do the
// same. The length is passed on unexamined, so whoever reads the bytes has to stay within
// nRawLength.
void COfflineMessageHandler::DeliverWhole(uint32_t type, const void* bytes, uint32_t length) {
    SystemMessageInfo info;
    info.nType = type;
    info.pRawRecord = bytes;
    info.nRawLength = length;
    m_manager->ReceiveMessage(&info);
}

void COfflineMessageHandler::OnFetchOfflineMessage(const void* answer, uint32_t length) {
    if (!answer) {
        LogError(u"[OfflineMsg] OnFetchOfflineMessage pstOfflineMessage is NULL");
        return;
    }
    // The list tells where the count and the first record lie in this kind of answer; the push
    // below passes its own.
    DeliverRecords(u"OnFetchOfflineMessage", answer, length, offline_wire::kFetchAnswer);
}

void COfflineMessageHandler::OnNotifyOfflineMessage(const void* push, uint32_t length) {
    if (!push) {
        LogError(u"[OfflineMsg] OnNotifyOfflineMessage pstOfflineMessage is NULL");
        return;
    }
    DeliverRecords(u"OnNotifyOfflineMessage", push, length, offline_wire::kOfflinePush);
}

void COfflineMessageHandler::OnReqOfflineMessagePurpose(const void* answer, uint32_t length) {
    LogTrace(u"[OfflineMsg] OnReqOfflineMessagePurpose");
    if (!answer) {
        LogError(u"[OfflineMsg] OnReqOfflineMessagePurpose pstOfflineMessageInfos is NULL");
        return;
    }
    if (!m_manager) {
        LogError(u"[OfflineMsg] OnReqOfflineMessagePurpose m_pSystemMessageManager is NULL");
        return;
    }
    DeliverWhole(kMsgCenterAnswerType, answer, length);
}

void COfflineMessageHandler::OnNotifyOfflineMsgPurpose(const void* push, uint32_t length) {
    LogTrace(u"[OfflineMsg] OnNotifyOfflineMsgPurpose");
    if (!push) {
        LogError(u"[OfflineMsg] OnNotifyOfflineMsgPurpose pstOfflineMsgPurpose is NULL");
        return;
    }
    if (!m_manager) {
        LogError(u"[OfflineMsg] OnNotifyOfflineMsgPurpose m_pSystemMessageManager is NULL");
        return;
    }
    // The type is what tells the receiving control that these bytes are a push and not an answer,
    // since the message is otherwise filled in the same way.
    DeliverWhole(kMsgCenterPushType, push, length);
}
