/*
 * Brings up the social objects through a builder it owns, keeps borrowed pointers to them and
 * passes group, friend and panel requests on. Initialize fills the pointers, and Finalize clears
 * them before the builder destroys the objects. The UI manager and the game proxy are left out of
 * Initialize and made when first needed. A request whose object is absent answers false, null or
 * zero, so callers need not check the state first.
 */
#include "social/system/CSNSSystem.h"

#include <array>

#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "social/interfaces/IChampionShipInfoAdapterProxy.h"
#include "social/interfaces/IMissionSystemProxy.h"
#include "social/interfaces/IOpenSNSSystemProxy.h"
#include "social/interfaces/IQuickGameQuery.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ISNSSysMsgManager.h"
#include "social/interfaces/ISNSTelluFriendProvider.h"
#include "social/interfaces/ISNSUIManager.h"
#include "social/interfaces/ITelluTempCommunicateManager.h"
#include "social/interfaces/IUnLockBeanProxy.h"
#include "social/interfaces/RelationshipRecords.h"

namespace {

// The move record at the head of the zero-filled block the relationship manager is handed.
struct UpdateRelationshipBlock {
    UpdateRelationshipRequest request;
    // Pads the record to the full block: a record of n bytes leaves 312 - n zero bytes here.
    std::array<uint8_t, CSNSSystem::kUpdateRequestBlockSize - sizeof(UpdateRelationshipRequest)> rest{};
};
// Also catches padding that the compiler might add between or after the two members.
static_assert(sizeof(UpdateRelationshipBlock) == CSNSSystem::kUpdateRequestBlockSize, "the block is 312 bytes");

}  // namespace

// Finalize may already have been called, so it has to bear running twice.
CSNSSystem::~CSNSSystem() { (void)Finalize(); }

bool CSNSSystem::Initialize() {
    // A repeated call keeps the builder, which answers the objects it already has and tries again
    // only those that failed.
    if (!m_builder) {
        ISNSBuilder* builder = nullptr;
        if (!CreateModuleObject(kModuleName, kSNSBuilderClassId, builder)) return false;
        m_builder.Reset(HostContext(), builder);
    }
    ISNSBuilder* builder = m_builder.get();
    // Every step runs even when an earlier one failed; the builder refuses what lacks its inputs.
    m_host = builder->CreateQuilletProtocolHandlerHost();
    // Without a host this and the later steps are refused in turn, so the answer is false even
    // though the host is not part of it.
    m_relationships = builder->CreateRelationshipManager(m_host);
    m_friendProvider = builder->CreateTelluFriendProvider(m_host);
    m_crossQuery = builder->CreateSNSCrossQuery(m_host, m_relationships);
    // Only success is remembered; the builder keeps the object.
    const bool sysMsg = builder->CreateSNSSysMsgManager(m_crossQuery) != nullptr;
    m_quickGame = builder->CreateQuickGameQuery(m_host);
    m_lockedCurrency = builder->CreateUnLockBeanProxy(m_host);
    m_tempChat = builder->CreateTelluTempCommunicateManager(m_host, m_relationships);
    m_mission = builder->CreateMissionSystemProxy(m_host);
    m_feed = builder->CreateOpenSNSSystemProxy(m_host);
    m_notices = builder->CreateCommonNotifyDispatcher(m_host);
    m_championship = builder->CreateChampionShipInfoAdapterProxy(m_host);

    if (m_relationships) (void)m_relationshipObservation.Observe(m_relationships);

    // The handler host and the temporary chat do not decide the answer.
    return m_relationships && sysMsg && m_friendProvider && m_crossQuery && m_quickGame && m_lockedCurrency &&
           m_mission && m_feed && m_notices && m_championship;
}

bool CSNSSystem::ShowSNSMainPanel() {
    // A failed attempt leaves the pointer null, so the next call tries again.
    if (!m_uiManager && m_builder) {
        ISNSBuilder* builder = m_builder.get();
        ISNSRelationshipManager* relationships = builder->CreateRelationshipManager(nullptr);  // only one made earlier
        IQuilletProtocolHandlerHost* host = builder->CreateQuilletProtocolHandlerHost();
        // Null when there is no relationship manager; the UI manager is still requested, with that
        // null passed to its Initialize.
        ISNSCrossQuery* crossQuery = builder->CreateSNSCrossQuery(host, relationships);
        ISNSTelluFriendProvider* friends = builder->CreateTelluFriendProvider(host);
        m_uiManager = builder->CreateSNSUIManager(crossQuery, friends);
    }
    return m_uiManager ? m_uiManager->ShowMainPanel() : false;
}

// Drops the pointers without releasing anything, as the builder owns the objects. The host is left
// out on purpose, for Finalize to clear later.
void CSNSSystem::ForgetObjects() {
    m_uiManager = nullptr;
    m_relationships = nullptr;
    m_friendProvider = nullptr;
    m_crossQuery = nullptr;
    m_quickGame = nullptr;
    m_lockedCurrency = nullptr;
    m_tempChat = nullptr;
    m_mission = nullptr;
    m_feed = nullptr;
    m_notices = nullptr;
    m_championship = nullptr;
}

bool CSNSSystem::Finalize() {
    // Observation ends first, while the relationship manager still exists.
    m_relationshipObservation.Reset();
    ForgetObjects();
    // The handler host is still handed out while the builder finalises the objects: their
    // handlers leave it only while the root answers it (ScopedHandler), and a handler left in the
    // host would be touched by the host's own Finalize after its owner released it.
    m_builder.Reset();
    m_host = nullptr;
    return true;
}

// Group ids are 16 bits wide here, so just the low half counts: 65537 asks about group 1.
bool CSNSSystem::IsInGroup(uint32_t group, uint32_t uin) {
    return m_relationships && m_relationships->IsInGroup(static_cast<uint16_t>(group), uin);
}

bool CSNSSystem::UpdateRelationship(uint32_t uin, uint16_t fromGroup, uint16_t toGroup) {
    if (!m_relationships || !m_builder) return false;
    // The proxy is needed only to exist; if it cannot be made, no request goes out.
    if (!m_builder->CreateSNSGameProxy(m_relationships)) return false;
    // Lives on the stack, so the pointer handed over is good only during the call.
    UpdateRelationshipBlock block;
    block.request.Set<UpdateRelationshipRequest::Uin>(uin);
    block.request.Set<UpdateRelationshipRequest::FromGroup>(fromGroup);
    block.request.Set<UpdateRelationshipRequest::ToGroup>(toGroup);
    int32_t result = -1;  // not looked at
    return m_relationships->UpdateRelationship(&block.request, &result);
}

ISNSPlaymateProvider* CSNSSystem::GetPlaymateProvider(uint16_t groupId) {
    return m_relationships ? m_relationships->GetProviderByGroupId(groupId) : nullptr;
}

// Without a provider the answer is 0 and the output buffer is left untouched.
int32_t CSNSSystem::GetTelluFriendByIndex(int32_t index, TelluFriendItem* out, int32_t size) {
    return m_friendProvider ? m_friendProvider->GetFriends(index, out, size) : 0;
}

int32_t CSNSSystem::GetTelluFriendCount() { return m_friendProvider ? m_friendProvider->GetFriendCount() : 0; }

void CSNSSystem::OnUpdateRelationshipSuccess(const UpdateSuccessInfo* info) {
    if (!info) return;
    // Listeners get the three values unpacked, so they do not depend on the record's lifetime.
    FireEvent(&ISNSSystemEvent::OnUpdateRelationshipSuccess, info->Get<UpdateSuccessInfo::Uin>(),
              info->Get<UpdateSuccessInfo::FromGroup>(), info->Get<UpdateSuccessInfo::ToGroup>());
}
