#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandler;
class IQuilletSession;
struct CacheTask;

// The social link's handler host, in slot order: binds protocol handlers to the link and hands
// out the shared handlers by name.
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
    virtual void AddOneCacheTask(const CacheTask* task) = 0;
    virtual void DeleteOneCacheTask(uint32_t requestNumber) = 0;
    virtual void TouchLastActiveTime() = 0;
    virtual uint32_t GetNextRequestNumber() = 0;
    virtual ~IQuilletProtocolHandlerHost() = default;
};
