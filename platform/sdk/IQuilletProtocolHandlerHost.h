#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandler;
class IQuilletSession;

// The send record a protocol handler hands to the social link's handler host. It holds a pointer,
// so it is a plain struct with the hall's fields, not its size. The host copies the payload by
// its length when it keeps the task.
struct CacheTask {
    uint32_t requestNumber = 0;  // from IQuilletProtocolHandlerHost::GetNextRequestNumber
    int16_t messageId = 0;       // written in log lines
    uint8_t reserved6[2] = {};   // copied, not read
    const void* payload = nullptr;
    uint32_t length = 0;     // payload bytes
    uint32_t param1 = 0;     // passed to the base connection unchanged
    uint32_t param2 = 0;     // likewise
    uint32_t cacheFlag = 0;  // nonzero: keep the request while the link is down
};

// The social link's handler host, in slot order: binds protocol handlers to the link and hands
// out the shared handlers by name. Its producer part reports IQuilletProtocolHandlerHostEvent.
class IQuilletProtocolHandlerHost : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual void Finalize() = 0;
    virtual bool InsertQuilletProtocolHandler(IQuilletProtocolHandler* handler) = 0;
    virtual bool RemoveQuilletProtocolHandler(IQuilletProtocolHandler* handler) = 0;
    // A shared handler (never released by the caller), or null.
    virtual IQuilletProtocolHandler* GetQuilletCommonProtocolHandler(const char16_t* name) = 0;
    virtual IQuilletSession* GetQuilletSession() = 0;
    virtual int32_t IncreaseLongLinkRefrence() = 0;
    virtual void ReduceLongLinkRefrence() = 0;
    // The task is copied when kept; a null task does nothing.
    virtual void AddOneCacheTask(const CacheTask* task) = 0;
    virtual void DeleteOneCacheTask(uint32_t requestNumber) = 0;
    virtual void TouchLastActiveTime() = 0;
    virtual uint32_t GetNextRequestNumber() = 0;
    virtual ~IQuilletProtocolHandlerHost() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook (empty)
    // The link itself, after the destructor and the register hook.
    virtual bool IsConnected() = 0;
    virtual bool Connect() = 0;
    virtual void Disconnect() = 0;
};

constexpr uint32_t kQuilletProtocolHandlerHostClassId = 0x90a8;
