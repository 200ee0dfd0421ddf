#pragma once
// The hall's player-info data manager (global 0x70033): other players' profiles, fetched from the
// hall's servers on request. Every answer reaches every subscribed sink, whoever asked for it, so
// each listener compares the answer's UIN with the one it wants.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

// The 9400-byte profile record of a player; the module defines its layout.
struct AvatarProfileInfo;

constexpr uint32_t kPlayerInfoDataManagerGlobalId = 0x70033;

class IPlayerInfoDataManager : public IObject, public IEventProducer {
public:
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    // 7: asks for uin's profile; the answer comes later (possibly never) as
    // IPlayerInfoDataManagerEvent::OnGetPlayerInfo.
    virtual void RequestPlayerInfo(uint32_t uin) = 0;
    // 8: the playmate pane's second request; what the hall does with it is the hall's.
    virtual void RequestPlayerData8(uint32_t uin) = 0;

protected:
    ~IPlayerInfoDataManager() = default;
};

class IPlayerInfoDataManagerEvent : public IEvent {
public:
    // A profile arrived. The record belongs to the manager and is valid during the call only.
    virtual void OnGetPlayerInfo(const AvatarProfileInfo* record) = 0;

protected:
    ~IPlayerInfoDataManagerEvent() = default;
};
