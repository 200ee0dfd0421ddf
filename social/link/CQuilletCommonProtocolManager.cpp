#include "social/link/CQuilletCommonProtocolManager.h"

#include "core/protocol/ScopedHandler.h"

namespace {
constexpr const char16_t* kHandlerModule = u"Wendrop.dll";

struct SharedHandlerRow {
    const char16_t* name;
    uint32_t classId;
};

// Creation order; the names are the ones users ask the host for.
constexpr SharedHandlerRow kRows[CQuilletCommonProtocolManager::kHandlerCount] = {
    {u"QUILLET_REQUEST_TELLU_GROUP_PROTOCOL", 0x2002010}, {u"QUILLET_QUERY_CROSS_SVR_PROTOCOL", 0x2002015},
    {u"QUILLET_NOTIFY_REPORT_PROTOCOL", 0x200200c},       {u"GAME_QUILLET_CHANNEL_PROTOCOL", 0x2002038},
    {u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", 0x2001005},
};
}  // namespace

CQuilletCommonProtocolManager::~CQuilletCommonProtocolManager() {
    // Released without Finalize: the host may be going away itself, so the handlers leave it only
    // while the social system still hands that host out; they go back to the factory either way.
    ReleaseHandlers(SocialSystemHandsOut(HostContext(), m_host));
}

bool CQuilletCommonProtocolManager::Initialize(IQuilletProtocolHandlerHost* host) {
    // Handlers bound to one host stay with it until Finalize: forgetting it would leave them there.
    for (const Slot& slot : m_slots) {
        if (slot.inserted && host != m_host) {
            LogError(u"QuilletCommonProtocolManager::Initialize bound to another host already");
            return false;
        }
    }
    m_host = host;
    if (!host) {
        LogError(u"QuilletCommonProtocolManager::Initialize no handler host");
        return false;
    }
    for (size_t i = 0; i < kHandlerCount; ++i) {
        Slot& slot = m_slots[i];
        if (slot.handler) continue;
        IQuilletProtocolHandler* handler = nullptr;
        if (!CreateProtocolHandler(kHandlerModule, kRows[i].classId, handler) || !handler) {
            // The handlers made so far stay; a later Initialize makes the rest.
            LogError(u"QuilletCommonProtocolManager::Initialize creating %s (0x%x) failed", kRows[i].name,
                     kRows[i].classId);
            return false;
        }
        slot.handler = handler;
    }
    for (size_t i = 0; i < kHandlerCount; ++i) {
        Slot& slot = m_slots[i];
        if (!slot.inserted) {
            slot.inserted = host->InsertQuilletProtocolHandler(slot.handler);
            if (!slot.inserted)
                LogError(u"QuilletCommonProtocolManager::Initialize the host refused %s", kRows[i].name);
        }
        m_byName[kRows[i].name] = slot.handler;
    }
    LogTrace(u"QuilletCommonProtocolManager::Initialize done");
    return true;
}

void CQuilletCommonProtocolManager::Finalize() {
    LogTrace(u"QuilletCommonProtocolManager::Finalize");
    ReleaseHandlers(true);
}

IQuilletProtocolHandler* CQuilletCommonProtocolManager::GetHandlerByName(std::u16string name) {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

void CQuilletCommonProtocolManager::ReleaseHandlers(bool leaveHost) {
    for (size_t i = 0; i < kHandlerCount; ++i) {
        Slot& slot = m_slots[i];
        IQuilletProtocolHandler* handler = slot.handler;
        if (!handler) continue;
        // Only a handler the host took is taken out again: asking for one it never had is an error there.
        if (slot.inserted && leaveHost && m_host) (void)m_host->RemoveQuilletProtocolHandler(handler);
        slot.inserted = false;
        m_byName.erase(kRows[i].name);
        slot.handler = nullptr;
        if (!ReleaseProtocolHandler(handler))
            LogError(u"QuilletCommonProtocolManager::Finalize releasing %s failed", kRows[i].name);
    }
}
