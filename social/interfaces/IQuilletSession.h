#pragma once
// The login session on the social link: logs the player in once the link is up, retries, beats,
// logs out, notices a kick, and holds requests that must wait for a logged-in session. Its
// producer part reports IQuilletSessionEvent. Operations in slot order after ILogicObject's.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandler;
class IQuilletProtocolHandlerHost;
struct CacheTask;

constexpr uint32_t kQuilletSessionClassId = 0x90a9;

class IQuilletSession : public ILogicObject {
public:
    virtual bool Initialize(IQuilletProtocolHandlerHost* host) = 0;
    virtual void Finalize() = 0;
    virtual bool Login() = 0;
    virtual void StopLogin() = 0;
    virtual bool IsLogined() = 0;
    virtual void SetLoginHandler(IQuilletProtocolHandler* handler) = 0;
    virtual bool RemoveLoginHandler() = 0;
    virtual void SetHeartHandler(IQuilletProtocolHandler* handler) = 0;
    virtual bool RemoveHeartHandler() = 0;
    virtual void SetLogoutHandler(IQuilletProtocolHandler* handler) = 0;
    virtual bool RemoveLogoutHandler() = 0;
    virtual bool AddProtocolHandler(IQuilletProtocolHandler* handler) = 0;
    virtual void RemoveProtocolHandler(IQuilletProtocolHandler* handler) = 0;
    // The task is copied; it goes to the host once the session is logged in.
    virtual void AddOneCacheTask(const CacheTask* task) = 0;
    virtual ~IQuilletSession() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
