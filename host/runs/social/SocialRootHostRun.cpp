/*
 * Creates the module's social root, registers it in the hall as the global social system,
 * initialises it and notes which of its parts exist. Start returns the root for other runs to use,
 * and Host gives out its handler host. Whatever borrows from the root must let go before Stop,
 * which finalises it, restores the earlier registration and releases it.
 */
#include "host/runs/social/SocialRootHostRun.h"

#include <utility>
#include <vector>

#include "host/runs/TourStep.h"
#include "platform/sdk/ISNSSystem.h"

namespace socialroot_host {

SocialRootRun::SocialRootRun(lumora::Hall& hall) : Step("social root"), m_hall(hall) {}

SocialRootRun::~SocialRootRun() { Stop(); }

// Null before a successful Start and again after Stop.
IQuilletProtocolHandlerHost* SocialRootRun::Host() const {
    return m_root ? m_root->GetQuilletProtocolHandlerHost() : nullptr;
}

ISNSSystem* SocialRootRun::Start() {
    // A second Start hands back the running root without creating or registering anything.
    if (m_root) return m_root;
    m_object = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSSystemClassId);
    m_root = tour::ModuleInterface<ISNSSystem>(m_object, kSNSSystemClassId);
    if (!m_root) {
        // An object may exist without offering the interface. It is released here because Stop
        // returns early when m_root is null.
        if (m_object) m_hall.Context().ReleaseObject(m_object, 0);
        m_object = nullptr;
        Note("the module made no social root");
        return nullptr;
    }
    // As the hall: registered first, so the objects the builder makes find the root.
    m_previous = m_hall.Objects().GetGlobalObject(kSNSSystemGlobalId);
    m_hall.Objects().RegisterGlobalObject(kSNSSystemGlobalId, m_object);
    // A false answer does not end the run: the root stays registered and is returned, and the list
    // below shows what is missing.
    m_initialized = m_root->Initialize();
    // True once the builder made every object its answer counts, the social tip manager among them.
    Note(m_initialized ? "Initialize answered true" : "Initialize answered false");
    const std::vector<std::pair<const char*, const void*>> made = {
        {"handler host", m_root->GetQuilletProtocolHandlerHost()},
        {"cross query", m_root->GetSNSCrossQuery()},
        {"quick-game query", m_root->GetQuickGameQuery()},
        {"locked-currency proxy", m_root->GetUnLockBeanProxy()},
        {"temporary chat", m_root->GetTelluTempCommunicateManager()},
        {"mission proxy", m_root->GetMissionSystemProxy()},
        {"feed proxy", m_root->GetOpenSNSSystemProxy()},
        {"common-notice dispatcher", m_root->GetCommonNotifyDispatcher()},
        {"championship proxy", m_root->GetChampionShipInfoAdapterProxy()},
    };
    std::string have, missing;
    // Each part's pointer is only tested for null; the names are joined with commas, such as
    // "handler host, cross query".
    for (const auto& [name, object] : made) {
        std::string& list = object ? have : missing;
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    Note("made: " + (have.empty() ? std::string("nothing") : have));
    if (!missing.empty()) Note("missing: " + missing);
    return m_root;
}

void SocialRootRun::Stop() {
    if (!m_root) return;
    // Finalize while the root is still registered: the handlers leave the host as their owners go.
    (void)m_root->Finalize();
    if (m_previous)
        m_hall.Objects().RegisterGlobalObject(kSNSSystemGlobalId, m_previous);
    else
        m_hall.Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    // Released only once the global id no longer leads to this object, so a lookup cannot find it
    // half gone.
    m_hall.Context().ReleaseObject(m_object, 0);
    m_object = nullptr;
    m_root = nullptr;
    m_previous = nullptr;
    Note("finalised and released");
}

}  // namespace socialroot_host
