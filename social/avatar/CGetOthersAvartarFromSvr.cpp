#include "social/avatar/CGetOthersAvartarFromSvr.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IProfileTextService.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/tessaly2/Clock.h"
#include "social/avatar/OthersAvatarWire.h"

namespace {
constexpr const char16_t* kWendrop = u"Wendrop.dll";
constexpr const char16_t* kSection = u"SNSSystem";
constexpr const char16_t* kConnectTimeoutKey = u"RequestOthersAvartarConnectTimeout";
constexpr const char16_t* kMaxFailTimesKey = u"MaxRequestOthersAvartarConnectFailTimes";
}  // namespace

CGetOthersAvartarFromSvr::~CGetOthersAvartarFromSvr() {
    m_handler.Reset();
    FreeCache();
}

// --- Start and end -------------------------------------------------------------------------------

bool CGetOthersAvartarFromSvr::Initialize() {
    if (!CreateScopedHandler(kWendrop, kRequestOthersAvatarProfileClassId, m_handler)) {
        LogError(u"GetOthersAvartarFromSvr::Initialize the avatar handler could not be created");
        return false;
    }
    if (auto* service = GetGlobalObject<IObject>(kProfileTextServiceGlobalId))
        m_handler->SetProfileTextService(service);
    auto* social = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
    if (!social) {
        LogError(u"GetOthersAvartarFromSvr::Initialize no social system");
        return false;
    }
    m_pHost = social->GetQuilletProtocolHandlerHost();
    if (!m_pHost) {
        LogError(u"GetOthersAvartarFromSvr::Initialize the social system has no handler host");
        return false;
    }
    const bool registered = m_handler.Host() == m_pHost || m_handler.InsertInto(m_pHost);
    if (!registered) LogError(u"GetOthersAvartarFromSvr::Initialize the host refused the avatar handler");
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId)) {
        store->GetInt(kSection, kConnectTimeoutKey, &m_connectTimeout, kDefaultConnectTimeout);
        store->GetInt(kSection, kMaxFailTimesKey, &m_maxConnectFailTimes, kDefaultMaxConnectFailTimes);
    }
    LogTrace(u"[SNSSystem].RequestOthersAvartarConnectTimeout = %d", m_connectTimeout);
    LogTrace(u"[SNSSystem].MaxRequestOthersAvartarConnectFailTimes = %d", m_maxConnectFailTimes);
    return registered;
}

void CGetOthersAvartarFromSvr::Finalize() {
    m_handler.Reset();
    m_pHost = nullptr;
    m_pending.clear();
    m_request.Set<OthersAvatarRequest::Uin>(0);
    FreeCache();
}

void CGetOthersAvartarFromSvr::FreeCache() {
    for (auto& [uin, copy] : m_cache) {
        LogTrace(u"删除了%u的Avartar对象", uin);
        copy->~AvatarProfileInfo();
        (void)FreeMemory(copy);
    }
    m_cache.clear();
}

// --- Asking --------------------------------------------------------------------------------------

const AvatarProfileInfo* CGetOthersAvartarFromSvr::GetOthersAvartarInfo(uint32_t uin) {
    if (uin == 0 || IsPending(uin)) return nullptr;
    if (auto it = m_cache.find(uin); it != m_cache.end()) {
        LogTrace(u"【GetOthersAvartarInfo】%s返回玩伴：%u的Avartar信息。", u"同步", uin);
        return it->second;
    }
    m_pending.push_back({uin, tessaly2::GetTickCount()});
    m_request.Set<OthersAvatarRequest::Uin>(uin);
    m_request.Set<OthersAvatarRequest::Time>(static_cast<uint32_t>(tessaly2::GetWallTime()));
    m_request.Set<OthersAvatarRequest::One>(1);
    if (m_handler && m_request.Get<OthersAvatarRequest::Uin>() != 0) {
        LogTrace(u"【OnConnectSuccess】向Svr请求玩伴：%u的Avartar信息", uin);
        if (!m_handler->SendRequest(kRequestTimeoutMilliseconds, m_request.data())) {
            // Nothing went out, so no answer will free the UIN: it may be asked for again at once.
            LogError(u"GetOthersAvartarFromSvr::GetOthersAvartarInfo the handler refused the request for %u", uin);
            RemovePending(uin);
            m_request.Set<OthersAvatarRequest::Uin>(0);
        }
    }
    LogTrace(u"【GetOthersAvartarInfo】%s返回玩伴：%u的Avartar信息。", u"异步", uin);
    return nullptr;
}

bool CGetOthersAvartarFromSvr::IsPending(uint32_t uin) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [uin](const Pending& p) { return p.uin == uin; });
}

void CGetOthersAvartarFromSvr::RemovePending(uint32_t uin) {
    m_pending.erase(
        std::remove_if(m_pending.begin(), m_pending.end(), [uin](const Pending& p) { return p.uin == uin; }),
        m_pending.end());
}

std::vector<uint32_t> CGetOthersAvartarFromSvr::PendingForTesting() const {
    std::vector<uint32_t> uins;
    for (const Pending& p : m_pending) uins.push_back(p.uin);
    return uins;
}

// --- Answers -------------------------------------------------------------------------------------

void CGetOthersAvartarFromSvr::OnResponseAvatarProfile(const void* answer, uint32_t length) {
    if (!answer) return;
    avatar::OthersAvatarAnswerHead head;
    if (!avatar::ReadOthersAvatarAnswer(answer, length, &head)) {
        LogError(u"GetOthersAvartarFromSvr::OnResponseAvatarProfile an answer of %u bytes is too short", length);
        return;
    }
    if (head.result != 0 || head.profileUin == 0) {
        LogError(u"【OnResponseAvatarProfile】失败了, ResponseUIN:%u, ResultID:%d, GameShowUIN:%u", head.responseUin,
                 static_cast<int32_t>(head.result), head.profileUin);
        RemovePending(head.responseUin);
        FireEvent(&IGetOthersAvartarFromSvrEvent::OnResponseAvatarProfileFail, head.responseUin, head.result);
        return;
    }
    const uint32_t uin = head.profileUin;
    RemovePending(uin);
    AvatarProfileInfo* copy = nullptr;
    if (auto it = m_cache.find(uin); it != m_cache.end()) {
        // A second answer for a cached profile refreshes the same block: listeners may hold it.
        copy = it->second;
    } else {
        void* block = nullptr;
        if (!AllocMemory(block, sizeof(AvatarProfileInfo)) || !block) {
            LogError(u"GetOthersAvartarFromSvr::OnResponseAvatarProfile no memory for the profile of %u", uin);
            return;
        }
        LogTrace(u"New了%u的Avartar信息", uin);
        copy = new (block) AvatarProfileInfo;
        m_cache.emplace(uin, copy);
    }
    std::memcpy(copy->data(), answer, sizeof(AvatarProfileInfo));
    LogTrace(u"【OnResponseAvatarProfile】异步通知从Svr拉取到了玩伴：%u的Avartar信息。", uin);
    FireEvent(&IGetOthersAvartarFromSvrEvent::OnResponseAvatarProfile, static_cast<const AvatarProfileInfo*>(copy));
    m_request.Set<OthersAvatarRequest::Uin>(0);
}

// The handler says a request went unanswered, not which: every UIN asked for at least a time-out
// ago is given up (the oldest, should none be that old), so that it can be asked for again.
void CGetOthersAvartarFromSvr::OnRequestTimeout() {
    if (m_pending.empty()) return;
    const uint32_t now = tessaly2::GetTickCount();
    std::vector<uint32_t> expired;
    for (const Pending& p : m_pending)
        if (now - p.sentTick >= kRequestTimeoutMilliseconds) expired.push_back(p.uin);
    if (expired.empty()) expired.push_back(m_pending.front().uin);
    for (uint32_t uin : expired) {
        LogError(u"GetOthersAvartarFromSvr::OnRequestTimeout no answer for %u, it may be asked for again", uin);
        RemovePending(uin);
        if (m_request.Get<OthersAvatarRequest::Uin>() == uin) m_request.Set<OthersAvatarRequest::Uin>(0);
    }
}
