/*
 * Binds one feed handler to the social host and passes confirm requests to it. Initialize must
 * have created the handler before a request can go out, and Finalize drops the handler before it
 * forgets the host.
 */
#include "social/opensns/COpenSNSSystemProxy.h"

#include "platform/sdk/IQuilletProtocolHandlerHost.h"

COpenSNSSystemProxy::~COpenSNSSystemProxy() = default;

bool COpenSNSSystemProxy::Initialize(IQuilletProtocolHandlerHost* host) {
    if (!host) {
        LogError(u"OpenSNSSystemProxy::Initialize no handler host");
        return false;
    }
    m_pHost = host;
    if (!CreateScopedHandler(u"Wendrop.dll", kRequestConfirmAddFeedHandlerClassId, m_feed)) {
        LogError(u"OpenSNSSystemProxy::Initialize no feed handler 0x%x", kRequestConfirmAddFeedHandlerClassId);
        return false;
    }
    // A handler that already sits in this host counts as success and is not inserted a second
    // time.
    if (m_feed.Host() == host) return true;
    const bool inserted = m_feed.InsertInto(host);
    if (!inserted) LogError(u"OpenSNSSystemProxy::Initialize the host refused the feed handler");
    return inserted;
}

void COpenSNSSystemProxy::Finalize() {
    m_feed.Reset();
    m_pHost = nullptr;
}

void COpenSNSSystemProxy::RequestConfirmAddFeed(const void* request) {
    // Without a handler the request is dropped, and the caller is not told.
    if (!request || !m_feed) return;
    (void)m_feed->SendRequest(request, kRequestTimeoutMilliseconds);
}
