#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct SelfDetailEditInfo;

// Events of the own detail panel's data side.
class IPlayerDetailPanelMainLogicEvent : public IEvent {
public:
    // An import produced a valid record; it lives only during the call.
    virtual void OnLoadSocialSpaceDataSucc(const SelfDetailEditInfo* record) = 0;
    virtual void OnLoadSocialSpaceDataFailed() = 0;
    virtual void OnSaveStarted() = 0;
    // The own-player manager's result and flags; 0x10010 and 0 when a save was already running;
    // 0 and 0 when nothing differed and nothing was sent.
    virtual void OnChangeAvatarInfoResult(uint32_t result, uint32_t flags) = 0;

protected:
    ~IPlayerDetailPanelMainLogicEvent() = default;
};
