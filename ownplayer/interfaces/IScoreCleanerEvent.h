#pragma once
#include <cstdint>

#include "platform/sdk/ICleanerProtocols.h"
#include "platform/sdk/IEvent.h"

// Events of the negative-score cleaner: every server answer, or the record of its own when it
// gave up before sending (result 1).
class IScoreCleanerEvent : public IEvent {
public:
    virtual void OnResponseQueryFreeScoreCleaner(const FreeScoreCleanerQueryAnswer* answer) = 0;
    virtual void OnResponseUseFreeScoreCleaner(const FreeScoreCleanerUseAnswer* answer) = 0;
    virtual void OnResponseUseScoreCleanerItem(const ScoreCleanerItemUseAnswer* answer) = 0;
    virtual void OnItemQueryResponse(int32_t itemCount) = 0;

protected:
    ~IScoreCleanerEvent() = default;
};
