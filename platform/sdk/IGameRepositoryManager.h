#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

// The game repository's request object: asks the repository server for a count.
class IGameRepositoryProtocolsQuillet : public IObject, public IEventProducer {
public:
    virtual int32_t SendRequest(uint32_t a, uint32_t b) = 0;

protected:
    ~IGameRepositoryProtocolsQuillet() = default;
};

// Its answer: record's first word 1 means a valid answer, words at 16 and 20 the count halves.
class IGameRepositoryProtocolsQuilletEvent : public IEvent {
public:
    virtual void OnResponse(uint32_t a, const void* record, uint32_t length) = 0;

protected:
    ~IGameRepositoryProtocolsQuilletEvent() = default;
};

// The hall's game repository manager (global 0xF022).
class IGameRepositoryManager : public IObject {
public:
    virtual IGameRepositoryProtocolsQuillet* GetProtocols() = 0;
    // 5 to 12: operations the module does not use; the status sits where the hall numbers it (13).
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    // 2 when the hall's base data is ready. Stand-ins that do not model the loading answer 2.
    virtual int32_t GetBaseDataStatus() { return kBaseDataReady; }

    static constexpr int32_t kBaseDataReady = 2;

protected:
    ~IGameRepositoryManager() = default;
};

// Events of the game repository (host event id 0xF002).
class IGameRepositoryManagerEvent : public IEvent {
public:
    // The hall's base data and the game repository are loaded.
    virtual void OnBaseDataIsReady() = 0;
    virtual void OnGameListChanged() = 0;

protected:
    ~IGameRepositoryManagerEvent() = default;
};

constexpr uint32_t kGameRepositoryGlobalId = 0xF022;
constexpr uint32_t kGameRepositoryEventId = 0xF002;
