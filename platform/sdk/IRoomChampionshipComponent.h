#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kRoomChampionshipComponent = 60001;  // IGameRoom::GetComponent

// A room's championship component (60001): it takes the championship records of its room as the
// social link delivers them. Records are valid during the call and keep the protocol library's
// layout.
class IRoomChampionshipComponent : public IObject {
public:
    virtual void OnChampionshipInfo(const void* record, uint32_t length) = 0;
    virtual void OnChampionshipNotify(const void* record, uint32_t length) = 0;
    virtual void OnMatchInfo(const void* record, uint32_t length) = 0;

protected:
    ~IRoomChampionshipComponent() = default;
};
