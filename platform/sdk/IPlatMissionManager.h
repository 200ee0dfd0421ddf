#pragma once
// The hall's platform missions (global 0x70034): the mission page, sign-in and the mission
// counters of the own-player area's platform box. Fires IPlatMissionManagerEvent.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

constexpr uint32_t kPlatMissionManagerGlobalId = 0x70034;

class IPlatMissionManager : public IObject, public IEventProducer {
public:
    // 4 to 14: operations the module does not use but SetMissionNum (8); IsPlatformEnabled sits
    // where the hall numbers it (15), the operations the hall does not number follow it.
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    // 8: two mission numbers a web tip's page hands on (the hall's own meaning).
    virtual void SetMissionNum(int32_t first, int32_t second) = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    virtual void Reserved13() = 0;
    virtual void Reserved14() = 0;
    virtual int32_t IsPlatformEnabled() = 0;
    virtual void GetMissionCounts(int32_t* canAward, int32_t* inProcess) = 0;
    virtual int32_t GetMissionValue() = 0;
    virtual void OpenMissionPage(int32_t page, const char16_t* source, int32_t flags) = 0;
    virtual void OpenSignIn() = 0;
    // Whether the platform level (badge and tip) is offered; a switch of its own.
    virtual int32_t IsPlatLevelEnabled() = 0;

protected:
    ~IPlatMissionManager() = default;
};

class IPlatMissionManagerEvent : public IEvent {
public:
    virtual void OnMissionStateChanged(int32_t value) = 0;
    virtual void OnMissionValueChanged(int32_t value) = 0;

protected:
    ~IPlatMissionManagerEvent() = default;
};
