/*
 * Links the hall to the social root's feed: confirm requests go out through the root's proxy, and
 * notices of the feed type come back from its dispatcher as an event. Requests pass only between a
 * successful Initialize and Finalize, which drops both listeners and the borrowed pointers.
 */
#include "social/opensns/COpenSNSSystem.h"

#include "platform/sdk/ISNSSystem.h"
#include "social/interfaces/CommonNoticeInfo.h"

COpenSNSSystem::~COpenSNSSystem() = default;

bool COpenSNSSystem::Initialize() {
    auto* root = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
    if (!root) {
        LogError(u"OpenSNSSystem::Initialize no social system");
        return false;
    }
    IOpenSNSSystemProxy* proxy = root->GetOpenSNSSystemProxy();
    ICommonNotifyDispatcher* dispatcher = root->GetCommonNotifyDispatcher();
    // These checks come before the Finalize below, so a failed lookup leaves an earlier connection
    // working.
    if (!proxy || !dispatcher) {
        LogError(u"OpenSNSSystem::Initialize the social system has no feed proxy or no notice dispatcher");
        return false;
    }
    Finalize();  // a second initialise follows the root's objects of now
    if (!m_proxy.Observe(ProducerOf(proxy)) || !m_dispatcher.Observe(ProducerOf(dispatcher))) {
        LogError(u"OpenSNSSystem::Initialize the feed proxy or the notice dispatcher takes no listener");
        // The proxy may already be observed when the dispatcher refuses, so both are undone.
        Finalize();
        return false;
    }
    m_pProxy = proxy;
    m_pDispatcher = dispatcher;
    return true;
}

void COpenSNSSystem::Finalize() {
    m_proxy.Reset();
    m_dispatcher.Reset();
    m_pProxy = nullptr;
    m_pDispatcher = nullptr;
}

void COpenSNSSystem::ConfirmAddFeed(const void* request) {
    // Before Initialize or after Finalize the request is dropped silently.
    if (request && m_pProxy) m_pProxy->RequestConfirmAddFeed(request);
}

void COpenSNSSystem::OnNotice(const void* notice) {
    if (!notice) return;
    // The dispatcher hands on whole notice records.
    const auto* info = static_cast<const CommonNoticeInfo*>(notice);
    if (info->Get<CommonNoticeInfo::Type>() == CommonNoticeInfo::kTypeFeed)
        FireEvent(&IOpenSNSSystemEvent::OnFeedNotice, info);
}
