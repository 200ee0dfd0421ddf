#pragma once
#include <cstdint>

#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

class IBaseProtocolHandler;

// One server of a connect manager's list.
struct ConnectServerEntry {
    uint16_t serverId = 0;
    uint32_t ipv4 = 0;  // network order
};

// The hall's connect manager of Tessaly2.dll (class 0x400b00a): connects a base connection to one
// server of a list. Its producer part reports IConnectManagerEvent, from the pump.
class IConnectManager : public IObject, public IEventProducer {
public:
    // Copies the list (count entries); false for a null list or a count below 1.
    virtual bool SetServerList(const ConnectServerEntry* servers, int32_t count) = 0;
    virtual void Prepare() = 0;
    // Picks a server for base, writes its id, and starts connecting; false when there is no list
    // or base is null (serverId untouched).
    virtual bool ConnectServer(IBaseProtocolHandler* base, uint16_t* serverId) = 0;
    virtual void EndConnect() = 0;
    // Forgets base: no event about it follows.
    virtual void DetachBase(IBaseProtocolHandler* base) = 0;

protected:
    ~IConnectManager() = default;
};

constexpr uint32_t kConnectManagerClassId = 0x400b00a;
