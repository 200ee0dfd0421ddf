/*
 * Makes the notice handler, binds it to the given host and fires each notice on to the listeners
 * by the same pointer. After a failed insertion the handler is kept, so a later Initialize only
 * has to bind it.
 */
#include "social/notice/CCommonNotifyDispatcher.h"

#include "social/interfaces/CommonNoticeInfo.h"

static_assert(sizeof(CommonNoticeInfo) == kCommonNoticeRecordSize, "the handler delivers whole notice records");

CCommonNotifyDispatcher::~CCommonNotifyDispatcher() = default;

bool CCommonNotifyDispatcher::Initialize(IQuilletProtocolHandlerHost* host) {
    if (!host) {
        LogError(u"CommonNotifyDispatcher::Initialize no handler host");
        return false;
    }
    m_host = host;
    if (!CreateScopedHandler(u"Wendrop.dll", kNotifyCommonNoticeHandlerClassId, m_handler)) {
        LogError(u"CommonNotifyDispatcher::Initialize no notice handler 0x%x", kNotifyCommonNoticeHandlerClassId);
        return false;
    }
    // A repeated call with the same host succeeds without inserting the handler twice.
    if (m_handler.Host() == host) return true;
    const bool inserted = m_handler.InsertInto(host);
    if (!inserted) LogError(u"CommonNotifyDispatcher::Initialize the host refused the notice handler");
    return inserted;
}

void CCommonNotifyDispatcher::Finalize() {
    // The handler leaves the host before its reference is dropped.
    m_handler.LeaveHost();
    m_handler.Reset();
    m_host = nullptr;
}

void CCommonNotifyDispatcher::OnNotice(const void* notice) {
    FireEvent(&ICommonNotifyDispatcherEvent::OnNotifyCommonNotice, notice);
}
