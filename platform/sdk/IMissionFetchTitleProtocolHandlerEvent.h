#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

struct TitleList;

// Sink of the title handler (0x200201f).
class IMissionFetchTitleProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // list: valid during the call.
    virtual void OnFetchMissionTitle(const TitleList* list) = 0;

protected:
    ~IMissionFetchTitleProtocolHandlerEvent() = default;
};
