/*
 * Room events and tip messages meet here in m_tipsReceived, which decides how a room is served.
 * Initialize observes the collection, whose added event hooks the shared m_roomSink to each room,
 * and that sink reports entering and leaving. Until the first tip, entered rooms collect in
 * m_entered and OnSystemMessage walks them; afterwards OnEnterRoom replays m_tips instead. Both
 * ways end in PushTip, the one place that talks to a room's strip.
 */
#include "sysmsg/roomtip/CRoomTopTipController.h"

#include <algorithm>
#include <string>

#include "platform/sdk/IGameRoom.h"
#include "platform/sdk/IMainServerRoomCollection.h"
#include "platform/sdk/IRoomStateComponent.h"

bool CRoomTopTipController::Initialize() {
    auto* collection = GetGlobalObject<IMainServerRoomCollection>(kMainServerRoomCollectionGlobalId);
    if (!collection || !m_subscriptions->collection.Observe(collection)) {
        LogError(u"cannot get global interface IMainServerRoomCollection!");
        return false;
    }
    LogTrace(u"register self as a handler to IMainServerRoomCollection");
    LogTrace(u"initialize successful");
    return true;
}

void CRoomTopTipController::Finalize() {
    // The rooms are the hall's and may outlive this object: their sinks go too.
    m_subscriptions.Reset();
    m_entered.clear();
    LogTrace(u"unregister self from IMainServerRoomCollection");
}

void CRoomTopTipController::OnRoomAdded(IGameRoom* room) {
    if (!room) return;
    LogTrace(u"register self as a handler to room severID= %d , roomID=%d", room->GetServerId(), room->GetRoomId());
    auto subscription = std::make_unique<ScopedSink<>>(&m_roomSink);
    // A room that cannot be observed gets no map entry, and its subscription object goes at the
    // end of this function.
    if (subscription->Observe(room)) m_subscriptions->rooms[room] = std::move(subscription);
}

void CRoomTopTipController::OnRoomRemoved(IGameRoom* room) {
    if (!room) return;
    LogTrace(u"unregister self from room severID= %d , roomID=%d", room->GetServerId(), room->GetRoomId());
    m_subscriptions->rooms.erase(room);
    // The room object goes after this event: no pointer to it may stay.
    Forget(room);
}

void CRoomTopTipController::OnEnterRoom(IGameRoom* room) {
    if (!room) return;
    // Once a tip has come, the room gets its list here and stays out of m_entered, so later tips
    // pass it by.
    if (m_tipsReceived) {
        PushAllTips(room);
        return;
    }
    m_entered.push_back(room);
}

void CRoomTopTipController::OnLeaveRoom(IGameRoom* room) { Forget(room); }

// Removes every entry of the room and does nothing for one that is not listed, such as a room
// entered after the first tip.
void CRoomTopTipController::Forget(IGameRoom* room) {
    m_entered.erase(std::remove(m_entered.begin(), m_entered.end(), room), m_entered.end());
}

void CRoomTopTipController::OnSystemMessage(const SystemMessageInfo* message) {
    if (!message) {
        LogError(u"receive a null SystemMessageInfo point!");
        return;
    }
    // Other types leave before the flag is set, so they do not change how rooms are served.
    if (message->nType != kType) return;
    m_tipsReceived = true;
    m_tips.push_back(*message);
    const SystemMessageInfo& tip = m_tips.back();
    // A strip may answer with a room event: walk the rooms as they stood.
    const std::vector<IGameRoom*> rooms = m_entered;
    // Each room is looked up again before use, as an earlier strip call may have made it leave or
    // vanish; a stale pointer is then only compared, not followed. A room that refuses the tip
    // does not stop the others.
    for (IGameRoom* room : rooms)
        if (std::find(m_entered.begin(), m_entered.end(), room) != m_entered.end()) (void)PushTip(room, tip);
    LogTrace(u"receive %d room top tips", static_cast<int32_t>(m_tips.size()));
}

RoomTopTipRecord CRoomTopTipController::RecordOf(const SystemMessageInfo& tip) {
    RoomTopTipRecord record;
    record.SetText<RoomTopTipRecord::Text>(tip.szContent);
    // The link flag follows the item count, not the text: one item with an empty address still
    // sets it.
    if (tip.shItemCount > 0) {
        record.SetText<RoomTopTipRecord::Url>(tip.items[0].strText2);
        record.Set<RoomTopTipRecord::HasLink>(1);
    }
    return record;
}

bool CRoomTopTipController::PushTip(IGameRoom* room, const SystemMessageInfo& tip) {
    if (!room) return false;
    auto* state = dynamic_cast<IRoomStateComponent*>(room->GetComponent(kRoomStateComponent));
    // A room without the state component counts as blocked. The state is asked anew for each tip,
    // and a refused tip is not queued for later.
    if (!state || state->IsTopTipBlocked() != 0) return false;
    auto* strip = dynamic_cast<IRoomAdvertisementDisplay*>(room->GetComponent(kRoomAdvertisementDisplayComponent));
    if (!strip) {
        LogError(u"cannot get the RoomAdvertisementDisplay object from room severID= %d , roomID=%d",
                 room->GetServerId(), room->GetRoomId());
        return false;
    }
    const RoomTopTipRecord record = RecordOf(tip);
    // The record is a local, so the pointer is good only during this call.
    strip->ShowTopTip(&record);
    return true;
}

void CRoomTopTipController::PushAllTips(IGameRoom* room) {
    bool done = true;
    // Stops at the first refusal; tips already shown stay on the strip, and the log then reports
    // failure for the room.
    for (const SystemMessageInfo& tip : m_tips)
        if (!(done = PushTip(room, tip))) break;
    if (done)
        LogTrace(u"push %d room top tips to room(severID= %d, roomID=%d) successful",
                 static_cast<int32_t>(m_tips.size()), room->GetServerId(), room->GetRoomId());
    else
        LogError(u"push top tip message to room(severID= %d, roomID=%d) failed", room->GetServerId(),
                 room->GetRoomId());
}
