#pragma once
// Events of the quick-game query, in slot order.
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct QuickGameAnswer;

// Failure reasons of OnQuickGameQueryFail.
constexpr int32_t kQuickGameRefused = -1;   // the server found nothing; word: the answer's search flag
constexpr int32_t kQuickGameTimedOut = -2;  // no answer in time; application id 0, word: the caller's word

class IQuickGameQueryEvent : public IEvent {
public:
    // answer: valid during the call; reserved: always 0.
    virtual void OnQuickGameQuerySuccess(const QuickGameAnswer* answer, uint32_t reserved) = 0;
    virtual void OnQuickGameQueryFail(uint32_t applicationId, uint16_t gameId, uint32_t word, int32_t reason) = 0;

protected:
    ~IQuickGameQueryEvent() = default;
};
