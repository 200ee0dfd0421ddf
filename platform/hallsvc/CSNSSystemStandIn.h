#pragma once
// Stand-in of the social system root (global 0x301C) with its handler host: binds handlers to a
// link that is not there, and hands out shared handlers that tests put under their names.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSSystem.h"

namespace hallsvc {

class CQuilletHostStandIn final : public TServiceObject<IQuilletProtocolHandlerHost> {
public:
    CQuilletHostStandIn() : TServiceObject(0x90a8) {}
    int32_t Init(IHostContext*) override { return 1; }
    bool Initialize() override { return true; }
    void Finalize() override {}
    bool InsertQuilletProtocolHandler(IQuilletProtocolHandler* handler) override {
        if (!handler || m_refuseInserts || Has(handler)) return false;
        handler->SetHandlerHost(this);
        m_handlers.push_back(handler);
        return true;
    }
    bool RemoveQuilletProtocolHandler(IQuilletProtocolHandler* handler) override {
        auto it = std::find(m_handlers.begin(), m_handlers.end(), handler);
        if (!handler || it == m_handlers.end()) return false;
        m_handlers.erase(it);
        handler->ResetHandlerHost();
        return true;
    }
    IQuilletProtocolHandler* GetQuilletCommonProtocolHandler(const char16_t* name) override {
        auto it = name ? m_common.find(name) : m_common.end();
        return it == m_common.end() ? nullptr : it->second;
    }
    IQuilletSession* GetQuilletSession() override { return nullptr; }
    int32_t IncreaseLongLinkRefrence() override { return 1; }
    void ReduceLongLinkRefrence() override {}
    void AddOneCacheTask(const CacheTask*) override {}
    void DeleteOneCacheTask(uint32_t) override {}
    void TouchLastActiveTime() override {}
    uint32_t GetNextRequestNumber() override { return ++m_requestNumber; }
    int32_t OnRegister() override { return 1; }
    bool IsConnected() override { return false; }
    bool Connect() override { return false; }
    void Disconnect() override {}

    void SetCommonHandler(const std::u16string& name, IQuilletProtocolHandler* handler) { m_common[name] = handler; }
    void RefuseInserts(bool refuse) { m_refuseInserts = refuse; }
    bool Has(IQuilletProtocolHandler* handler) const {
        return std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end();
    }
    size_t HandlerCount() const { return m_handlers.size(); }

private:
    std::vector<IQuilletProtocolHandler*> m_handlers;
    std::map<std::u16string, IQuilletProtocolHandler*> m_common;
    bool m_refuseInserts = false;
    uint32_t m_requestNumber = 0;
};

class CSNSSystemStandIn final : public TServiceObject<ISNSSystem> {
public:
    CSNSSystemStandIn() : TServiceObject(0x907a) {}
    int32_t Init(IHostContext*) override { return 1; }
    IQuilletProtocolHandlerHost* GetQuilletProtocolHandlerHost() override {
        if (m_noHost) return nullptr;
        return m_externalHost ? m_externalHost : &m_host;
    }
    bool Initialize() override { return true; }
    bool ShowSNSMainPanel() override { return false; }
    bool Finalize() override { return true; }
    bool IsInGroup(uint32_t, uint32_t) override { return false; }
    bool UpdateRelationship(uint32_t, uint16_t, uint16_t) override { return false; }
    ISNSPlaymateProvider* GetPlaymateProvider(uint16_t) override { return nullptr; }
    int32_t GetTelluFriendByIndex(int32_t, TelluFriendItem*, int32_t) override { return 0; }
    int32_t GetTelluFriendCount() override { return 0; }
    ISNSCrossQuery* GetSNSCrossQuery() override { return nullptr; }
    IQuickGameQuery* GetQuickGameQuery() override { return nullptr; }
    IUnLockBeanProxy* GetUnLockBeanProxy() override { return nullptr; }
    ITelluTempCommunicateManager* GetTelluTempCommunicateManager() override { return m_tempChat; }
    IMissionSystemProxy* GetMissionSystemProxy() override { return m_missions; }
    IOpenSNSSystemProxy* GetOpenSNSSystemProxy() override { return m_feeds; }
    ICommonNotifyDispatcher* GetCommonNotifyDispatcher() override { return m_dispatcher; }
    IChampionShipInfoAdapterProxy* GetChampionShipInfoAdapterProxy() override { return nullptr; }
    int32_t OnRegister() override { return 1; }

    CQuilletHostStandIn& Host() { return m_host; }
    // Hands out another handler host (the module's, in the hall program) in place of the stand-in
    // one; null puts the stand-in back.
    void SetHost(IQuilletProtocolHandlerHost* host) { m_externalHost = host; }
    // A root whose link is not there hands out no host at all.
    void HandOutNoHost(bool none) { m_noHost = none; }
    void SetCommonNotifyDispatcher(ICommonNotifyDispatcher* dispatcher) { m_dispatcher = dispatcher; }
    void SetMissionSystemProxy(IMissionSystemProxy* proxy) { m_missions = proxy; }
    void SetOpenSNSSystemProxy(IOpenSNSSystemProxy* proxy) { m_feeds = proxy; }
    void SetTelluTempCommunicateManager(ITelluTempCommunicateManager* tempChat) { m_tempChat = tempChat; }

private:
    CQuilletHostStandIn m_host;
    IQuilletProtocolHandlerHost* m_externalHost = nullptr;
    bool m_noHost = false;
    ICommonNotifyDispatcher* m_dispatcher = nullptr;
    IMissionSystemProxy* m_missions = nullptr;
    IOpenSNSSystemProxy* m_feeds = nullptr;
    ITelluTempCommunicateManager* m_tempChat = nullptr;
};

}  // namespace hallsvc
