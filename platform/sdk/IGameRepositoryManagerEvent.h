#pragma once
#include "platform/sdk/IEvent.h"

// Sink of the hall's game repository (IGameRepositoryManager), as far as the module listens.
class IGameRepositoryManagerEvent : public IEvent {
public:
    // The hall's base data has arrived (GetBaseDataStatus answers 2 from now on).
    virtual void OnBaseDataIsReady() = 0;

protected:
    ~IGameRepositoryManagerEvent() = default;
};
