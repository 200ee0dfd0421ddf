#pragma once
// Sends the championship requests of game rooms over the social link and hands each answer or push
// unchanged to the championship component of the room whose id it carries. The records belong to
// the hall's protocol library and rooms; they pass through untouched. Operations in slot order
// after ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;

constexpr uint32_t kChampionShipInfoAdapterProxyClassId = 0x90a7;

class IChampionShipInfoAdapterProxy : public ILogicObject {
public:
    // The host is borrowed and must outlive Finalize; false for a null host or when a handler
    // cannot be created or registered.
    virtual bool Initialize(IQuilletProtocolHandlerHost* host) = 0;
    virtual void Finalize() = 0;
    // Each sends (request, word) with a 60 s time-out; a null request sends nothing.
    virtual void ReqChampionshipInfo(const void* request, uint32_t word) = 0;
    virtual void ReqChampionshipControl(const void* request, uint32_t word) = 0;
    virtual void SyncChampionshipMatchInfo(const void* request, uint32_t word) = 0;
    virtual ~IChampionShipInfoAdapterProxy() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
