/*
 * Sends championship requests through three network handlers, keeps a fourth for pushes, and
 * passes incoming records to the room they name. Initialize creates the handlers and puts them
 * into the given host; a request made before that or after Finalize is dropped silently. For an
 * incoming record, HandToRoom reads the room id, looks the room up and calls the component method
 * that fits the record's kind.
 */
#include "social/championship/CChampionShipInfoAdapterProxy.h"

#include "platform/sdk/IGameRoom.h"
#include "platform/sdk/IMainServerRoomCollection.h"
#include "platform/sdk/IRoomChampionshipComponent.h"

namespace {
constexpr const char16_t* kWendrop = u"Wendrop.dll";
}  // namespace

CChampionShipInfoAdapterProxy::~CChampionShipInfoAdapterProxy() = default;

bool CChampionShipInfoAdapterProxy::Initialize(IQuilletProtocolHandlerHost* host) {
    if (!host) {
        LogError(u"ChampionShipInfoAdapterProxy::Initialize no handler host");
        return false;
    }
    m_host = host;
    auto create = [&](auto& handler, uint32_t classId) {
        if (CreateScopedHandler(kWendrop, classId, handler)) return true;
        LogError(u"ChampionShipInfoAdapterProxy::Initialize no handler 0x%x", classId);
        return false;
    };
    // All four are created before the first is inserted, so a failed creation puts nothing new
    // into the host. Handlers already made stay held until Finalize.
    if (!create(m_info, kReqChampionshipInfoHandlerClassId) ||
        !create(m_control, kReqChampionshipControlHandlerClassId) ||
        !create(m_matchInfo, kSyncChampionshipMatchInfoHandlerClassId) ||
        !create(m_notify, kReceiveChampionshipNotifyInfoHandlerClassId))
        return false;
    auto insert = [&](auto& handler, uint32_t classId) {
        // A handler already in this host counts as done, so Initialize can be repeated after a
        // refusal without inserting it twice.
        if (handler.Host() == host || handler.InsertInto(host)) return true;
        LogError(u"ChampionShipInfoAdapterProxy::Initialize the host refused handler 0x%x", classId);
        return false;
    };
    return insert(m_info, kReqChampionshipInfoHandlerClassId) &&
           insert(m_control, kReqChampionshipControlHandlerClassId) &&
           insert(m_matchInfo, kSyncChampionshipMatchInfoHandlerClassId) &&
           insert(m_notify, kReceiveChampionshipNotifyInfoHandlerClassId);
}

void CChampionShipInfoAdapterProxy::Finalize() {
    auto finish = [](auto& handler) {
        // Leaving comes first, while the handler still exists to be taken out of the host.
        handler.LeaveHost();
        handler.Reset();
    };
    finish(m_info);
    finish(m_control);
    finish(m_matchInfo);
    finish(m_notify);
    m_host = nullptr;
}

void CChampionShipInfoAdapterProxy::ReqChampionshipInfo(const void* request, uint32_t word) {
    // The send's result is dropped, so the caller is not told whether the request left.
    if (request && m_info) (void)m_info->SendRequest(request, word, kSendTimeoutMilliseconds);
}

void CChampionShipInfoAdapterProxy::ReqChampionshipControl(const void* request, uint32_t word) {
    if (request && m_control) (void)m_control->SendRequest(request, word, kSendTimeoutMilliseconds);
}

void CChampionShipInfoAdapterProxy::SyncChampionshipMatchInfo(const void* request, uint32_t word) {
    if (request && m_matchInfo) (void)m_matchInfo->SendRequest(request, word, kSendTimeoutMilliseconds);
}

void CChampionShipInfoAdapterProxy::HandToRoom(ChampionshipRecordKind kind, const void* record, uint32_t length) {
    if (!record) return;
    uint32_t roomId = 0;
    // The kind decides where the id lies: for a notice it is at the very start, for the two
    // answers at offset 36.
    if (!ReadChampionshipRoomId(kind, record, length, &roomId)) {
        LogError(u"ChampionShipInfoAdapterProxy::HandToRoom a record of %u bytes ends before its room id", length);
        return;
    }
    // Looked up for each record rather than kept, so no pointer to the collection can go stale
    // between records.
    auto* rooms = GetGlobalObject<IMainServerRoomCollection>(kMainServerRoomCollectionGlobalId);
    if (!rooms) {
        LogError(u"ChampionShipInfoAdapterProxy::HandToRoom no room collection");
        return;
    }
    // The player may have left the room since: the record then has no one to go to.
    IGameRoom* room = rooms->FindRoomById(roomId);
    // A missing room, a missing component and one of another type all end up as null here.
    auto* component =
        room ? dynamic_cast<IRoomChampionshipComponent*>(room->GetComponent(kRoomChampionshipComponent)) : nullptr;
    if (!component) return;
    switch (kind) {
        case ChampionshipRecordKind::kInfo:
            component->OnChampionshipInfo(record, length);
            break;
        case ChampionshipRecordKind::kNotify:
            component->OnChampionshipNotify(record, length);
            break;
        case ChampionshipRecordKind::kMatchInfo:
            component->OnMatchInfo(record, length);
            break;
    }
}
