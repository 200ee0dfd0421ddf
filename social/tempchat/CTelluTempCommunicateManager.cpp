/*
 * Opens a chat with a player through the messenger and handles the limit on such chats.
 * StartTempCommunicate checks the messenger and the peer's relationship, asks the server for a
 * signature and starts a timer; OnSignatureAnswer then hands the signature to the messenger or
 * shows why it failed. One chat at a time is being opened: m_busy and m_peerUin mark it, and both
 * the answer and the timeout end it through EndRequest. Initialize has to come first, as it
 * supplies the handlers and the player's own UIN. The limit calls are independent of that state
 * and report through events.
 */
#include "social/tempchat/CTelluTempCommunicateManager.h"

#include <optional>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IMessengerService.h"
#include "platform/sdk/IMsgBoxHelper.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/IStatReportCenter.h"
#include "platform/shell32/UrlOpener.h"
#include "platform/tessaly2/Clock.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/RelationshipRecords.h"
#include "social/interfaces/TempTalkLimitResult.h"
#include "social/tempchat/TempChatWire.h"

namespace {

constexpr const char16_t* kWendrop = u"Wendrop.dll";
constexpr const char16_t* kSection = u"SNSSystem";
constexpr const char16_t* kConditionKey = u"TempComCondition";
constexpr const char16_t* kDownloadUrlKey = u"TelluDownloadURL";
constexpr uint32_t kUrlUnits = 1024;  // 1023 characters
constexpr uint32_t kTextUnits = 512;

// String ids.
constexpr uint32_t kCaptionText = 37338;
constexpr uint32_t kDownloadText = 37383;
constexpr uint32_t kNotReadyText = 37384;
constexpr uint32_t kFailedText = 36958;
constexpr uint32_t kRefusedByPeerText = 36960;

// The server's refusal whose fixed message is kRefusedByPeerText.
constexpr int16_t kResultRefusedByPeer = 4;
constexpr int32_t kQuestionOk = 1;
// Goes to the log in place of the condition when there is no relationship manager to ask.
constexpr int32_t kNoRelationships = -1;

// The condition's bits in the order they are tested, with the group each one asks about.
struct ConditionBit {
    int32_t bit;
    uint16_t group;
};
// The first entry that matches decides, so the order shows in the usage report. With condition 0x5
// and a peer who is in both group 1 and group 2, group 1 is the one remembered.
constexpr ConditionBit kConditionBits[] = {
    {0x2, kTelluFriendGroupId}, {0x1, 1}, {0x4, 2}, {0x8, 3}, {0x10, 4},
};

}  // namespace

// The timer and the open boxes go with their holders.
CTelluTempCommunicateManager::~CTelluTempCommunicateManager() = default;

// Null arguments are refused before anything is stored. All three handlers are created before the
// first one enters the host, so a failed creation leaves the host untouched. The own UIN is read
// once, here, and stays 0 without a manager; requests carry it and signature answers are matched
// against it.
bool CTelluTempCommunicateManager::Initialize(ISNSRelationshipManager* relationshipManager,
                                              IQuilletProtocolHandlerHost* host) {
    if (!relationshipManager || !host) return false;
    m_pRelationships = relationshipManager;
    m_pHost = host;
    if (!CreateScopedHandler(kWendrop, kSNSReqSignatureHandlerClassId, m_signature) ||
        !CreateScopedHandler(kWendrop, kSetTelluTempTalkLimitHandlerClassId, m_setLimit) ||
        !CreateScopedHandler(kWendrop, kQueryTelluTempTalkLimitHandlerClassId, m_queryLimit)) {
        LogError(u"TelluTempCommunicateManager::Initialize its handlers could not be created");
        return false;
    }
    if (!m_signature.InsertInto(host) || !m_setLimit.InsertInto(host) || !m_queryLimit.InsertInto(host)) {
        LogError(u"TelluTempCommunicateManager::Initialize the handlers could not be put into the host");
        return false;
    }
    IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    m_ownUin = manager ? manager->GetUin() : 0;
    return true;
}

void CTelluTempCommunicateManager::Finalize() {
    // Each handler leaves the host, loses its sink and goes, one after the other.
    m_signature.LeaveHost();
    // Only after LeaveHost, so that the host never keeps a handler that has been released.
    m_signature.Reset();
    m_setLimit.LeaveHost();
    m_setLimit.Reset();
    m_queryLimit.LeaveHost();
    m_queryLimit.Reset();
}

// Both settings are read where they are used: the player may change them while the hall runs.
int32_t CTelluTempCommunicateManager::ReadCondition() {
    // Starts at the default so that a missing store still yields a usable condition.
    int32_t condition = kDefaultCondition;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(kSection, kConditionKey, &condition, kDefaultCondition);
    return condition;
}

std::u16string CTelluTempCommunicateManager::ReadDownloadUrl() {
    auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    if (!store) return kDefaultDownloadUrl;
    char16_t url[kUrlUnits] = {};
    (void)store->GetStringDefault(kSection, kDownloadUrlKey, url, kUrlUnits, kDefaultDownloadUrl);
    // The string returned below is built up to the first zero, so the buffer must end in one even
    // if the store filled it completely.
    url[kUrlUnits - 1] = 0;
    return url;
}

// --- Opening a chat -------------------------------------------------------------------------------

bool CTelluTempCommunicateManager::StartTempCommunicate(uint32_t peerUin, HWND ownerWindow) {
    // Kept for the question boxes, which may open before any request is sent; AskQuestion uses the
    // main window when this is null.
    m_ownerWindow = ownerWindow;
    // A second request would overwrite m_peerUin, and the answer to the first one could then no
    // longer be matched.
    if (m_busy) {
        LogError(u"ErrorProcess IsConnecting UIN:%u", m_peerUin);
        return false;
    }
    IMessengerService* messenger = Messenger();
    if (peerUin == m_ownUin || !messenger) return false;
    if (!messenger->IsMessengerPresent()) {
        ShowDownloadPrompt();
        return false;
    }
    // A player who does not want to wait for the messenger has been answered.
    if (!messenger->IsMessengerReady() && !AskQuestion(kNotReadyText)) return true;
    // CheckCondition fills this in only when it fails, for the log line.
    int32_t value = 0;
    if (!CheckCondition(peerUin, &value)) {
        LogError(u"ErrorProcessRelationship Condition:%d", value);
        return false;
    }
    // Empty before Initialize and after Finalize.
    if (!m_signature) return false;
    const tempchat::SignatureRequest request =
        tempchat::MakeSignatureRequest(m_ownUin, tessaly2::GetTickCount(), peerUin);
    const int32_t sent =
        m_signature->SendRequest(request.data(), static_cast<uint32_t>(request.size()), kRequestTimeoutMilliseconds);
    // Created for the first chat and kept; later chats start the same timer again.
    if (!m_timer) {
        ITimeout2* timer = nullptr;
        if (CreateTimeout(timer) && timer) m_timer.Reset(timer);
    }
    if (m_timer)
        (void)m_timer->Start(kAnswerWaitMilliseconds, &m_timerSink, kAnswerTimerId, nullptr);
    else
        LogError(u"TelluTempCommunicateManager::StartTempCommunicate no timer: the wait has no end");
    // From here on OnSignatureAnswer accepts an answer, and only one for this peer.
    m_busy = true;
    m_peerUin = peerUin;
    return sent != 0;
}

IMessengerService* CTelluTempCommunicateManager::Messenger() {
    // Looked up on first use. A null result is not kept, so the next call tries again.
    // OnSignatureAnswer uses the stored pointer directly, as a chat being opened has already
    // passed through here.
    if (!m_pMessenger) m_pMessenger = GetGlobalObject<IMessengerService>(kMessengerServiceGlobalId);
    return m_pMessenger;
}

// True if the peer is in at least one group whose bit is set. With condition 0x3 the messenger
// friends are asked about first, then group 1, and groups 2 to 4 not at all. Condition 0 lets
// nobody through.
bool CTelluTempCommunicateManager::CheckCondition(uint32_t peerUin, int32_t* value) {
    if (!m_pRelationships) {
        *value = kNoRelationships;
        return false;
    }
    const int32_t condition = ReadCondition();
    for (const ConditionBit& entry : kConditionBits) {
        if (!(condition & entry.bit) || !m_pRelationships->IsInGroup(entry.group, peerUin)) continue;
        if (entry.group != kTelluFriendGroupId) m_matchedGroup = entry.group;
        return true;
    }
    *value = condition;
    return false;
}

void CTelluTempCommunicateManager::ShowDownloadPrompt() {
    // The address is read only after the player agreed.
    if (!AskQuestion(kDownloadText)) return;
    // The address comes from the store: it is opened as a web page and nothing else.
    if (!shell32::OpenUrl(ReadDownloadUrl(), shell32::kShowNormal))
        LogError(u"TelluTempCommunicateManager::ShowDownloadPrompt the download page could not be opened");
}

// --- Answers --------------------------------------------------------------------------------------

void CTelluTempCommunicateManager::OnSignatureAnswer(const void* bytes, uint32_t length) {
    // A null buffer is read as length 0, so it ends up in the "too short" branch instead of being
    // dereferenced.
    const std::optional<tempchat::SignatureAnswer> answer = tempchat::ReadSignatureAnswer(bytes, bytes ? length : 0);
    if (!answer) {
        LogError(u"TelluTempCommunicateManager::OnReqSNSSignatureResult an answer of %u bytes is too short", length);
        return;
    }
    // Only the answer to the chat being opened, for this player, counts.
    if (!m_pMessenger || !m_busy || answer->serviceTag != tempchat::kChatServiceTag || answer->ownUin != m_ownUin ||
        answer->peerUin != m_peerUin)
        return;
    // Copied first because EndRequest sets m_peerUin to 0, and the logs and the usage report below
    // still need it.
    const uint32_t peer = m_peerUin;
    EndRequest();
    LogTrace(u"OnReqSNSSignatureResult ResultID:%d PeerUIN:%u", static_cast<int32_t>(answer->result), peer);
    if (answer->result == 0) {
        // The server agreed, but a signature without an end in its field is not passed on; the
        // player sees the general failure text and no usage is reported.
        if (!answer->signedOk) {
            LogError(
                u"TelluTempCommunicateManager::OnReqSNSSignatureResult the signature does not end within its "
                u"field PeerUIN:%u",
                peer);
            ShowInformation(Text(kFailedText));
            return;
        }
        // The signature is a credential: only its length goes to the log.
        LogTrace(u"OnReqSNSSignatureResult signature of %u characters",
                 static_cast<uint32_t>(answer->signature.size()));
        (void)m_pMessenger->OpenTempChat(answer->signature.c_str(), answer->value);
        ReportUsage(peer, answer->result);
        return;
    }
    // Refusals are reported too, with the server's result code.
    ReportUsage(peer, answer->result);
    LogError(u"ErrorProcess ServerReturn ResultID:%d PeerUIN:%u ServiceTag:%d", static_cast<int32_t>(answer->result),
             peer, static_cast<int32_t>(answer->serviceTag));
    // The server's own text comes first. Without one, result 4 shows string 36960 and every other
    // failure 36958.
    if (!answer->errorText.empty())
        ShowInformation(answer->errorText);
    else
        ShowInformation(Text(answer->result == kResultRefusedByPeer ? kRefusedByPeerText : kFailedText));
}

void CTelluTempCommunicateManager::OnTimeout(uint32_t timerId) {
    (void)timerId;
    // Ends the wait before the box appears, so a new chat is not refused as busy because of this
    // one, and an answer arriving late is dropped.
    EndRequest();
    LogError(u"ErrorProcess LocalTimeOut");
    ShowInformation(Text(kFailedText));
}

// Shared end of a request. Clearing m_busy makes OnSignatureAnswer ignore late or repeated
// answers, and stopping the timer keeps the failure box from following an answer that did arrive.
void CTelluTempCommunicateManager::EndRequest() {
    m_busy = false;
    m_peerUin = 0;
    if (m_timer) m_timer->Stop();
}

void CTelluTempCommunicateManager::ReportUsage(uint32_t peerUin, int32_t result) {
    IStatReportCenter* centre = GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (!centre) return;
    // The group is the one CheckCondition remembered.
    const tempchat::ChatUsageReport report = tempchat::MakeChatUsageReport(peerUin, m_matchedGroup, result);
    (void)centre->ReportData(report.data());
}

// --- Limits ---------------------------------------------------------------------------------------

bool CTelluTempCommunicateManager::SetTempTalkLimit(uint32_t, uint32_t, uint32_t limit) {
    // The first two arguments are not used. True means that the handler was there; whether the
    // request went out is not reported.
    if (!m_setLimit) return false;
    const tempchat::LimitRequest request = tempchat::MakeLimitRequest(m_ownUin, limit);
    (void)m_setLimit->SendRequest(request.data(), static_cast<uint32_t>(request.size()), kRequestTimeoutMilliseconds);
    return true;
}

// Sends the same kind of record as setting a limit, with 0 in the limit's place, through its own
// handler. The return value again says only that the handler exists.
bool CTelluTempCommunicateManager::QueryTempTalkLimit(uint32_t, uint32_t) {
    if (!m_queryLimit) return false;
    const tempchat::LimitRequest request = tempchat::MakeLimitRequest(m_ownUin, 0);
    (void)m_queryLimit->SendRequest(request.data(), static_cast<uint32_t>(request.size()), kRequestTimeoutMilliseconds);
    return true;
}

void CTelluTempCommunicateManager::OnSetLimitAnswer(const void* bytes, uint32_t length) {
    const std::optional<tempchat::SetLimitAnswer> answer = tempchat::ReadSetLimitAnswer(bytes, bytes ? length : 0);
    if (!answer) {
        LogError(u"TelluTempCommunicateManager::OnSetTempTalkLimitResult an answer of %u bytes is too short", length);
        return;
    }
    // A failure is shown to the player, but the event below still fires, so listeners learn of
    // both outcomes: value is 0 for success and the server's code otherwise.
    if (answer->result != 0) {
        LogError(u"ErrorProcess SetLimit ResultID:%d", static_cast<int32_t>(answer->result));
        ShowInformation(answer->errorText.empty() ? Text(kFailedText) : answer->errorText);
    }
    TempTalkLimitResult result;
    result.value = answer->result;
    FireEvent(&ITelluTempCommunicateManagerEvent::OnSetTempTalkLimitResult, &result, 1);
}

void CTelluTempCommunicateManager::OnQueryLimitAnswer(const void* bytes, uint32_t length) {
    const std::optional<tempchat::QueryLimitAnswer> answer = tempchat::ReadQueryLimitAnswer(bytes, bytes ? length : 0);
    if (!answer) {
        LogError(u"TelluTempCommunicateManager::OnQueryTempTalkLimitResult an answer of %u bytes is too short", length);
        return;
    }
    // Unlike a failed set, a failed query is only logged: no box and no event, so a listener must
    // not count on an answer to each query.
    if (answer->result != 0) {
        LogError(u"QueryTelluTempCommunicateLimit Failed Result:%d", static_cast<int32_t>(answer->result));
        return;
    }
    TempTalkLimitResult result;
    // Here value carries the limit itself, not a result code as in the set event.
    result.value = static_cast<int32_t>(answer->limit);
    FireEvent(&ITelluTempCommunicateManagerEvent::OnQueryTempTalkLimitResult, &result, 1);
}

// --- Boxes and texts ------------------------------------------------------------------------------

bool CTelluTempCommunicateManager::AskQuestion(uint32_t textId) {
    IMsgBoxHelper* helper = nullptr;
    // Without a box the question counts as answered with no, so no download page opens and no chat
    // starts.
    if (!CreateUIStyleObject(helper) || !helper) return false;
    const std::u16string text = Text(textId);
    const std::u16string caption = Text(kCaptionText);
    HWND owner = m_ownerWindow ? m_ownerWindow : GetMainWindowHandle();
    const int32_t answer = helper->ShowConfirmBox(text.c_str(), caption.c_str(), owner, 0, 0);
    (void)ReleaseObject(helper);
    // Anything other than OK, such as closing the box, is a no.
    return answer == kQuestionOk;
}

void CTelluTempCommunicateManager::ShowInformation(const std::u16string& text) {
    (void)ShowMessageBox(text.c_str(), GetMainRootView(), MB_ICONINFORMATION, MB_OK, 0, nullptr, 0);
}

std::u16string CTelluTempCommunicateManager::Text(uint32_t stringId) {
    // Holds up to 511 characters and the terminator. It starts zeroed, so a load that writes
    // nothing gives an empty text.
    char16_t buffer[kTextUnits] = {};
    LoadResString(buffer, stringId, kTextUnits);
    return buffer;
}
