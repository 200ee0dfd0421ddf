#pragma once
#include <cstdint>
#include <map>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "ownplayer/familycache/IGetFamilyInfoFromServer.h"
#include "ownplayer/familycache/IGetFamilyInfoFromServerEvent.h"
#include "ownplayer/interfaces/IFamilyInfoManager.h"
#include "ownplayer/interfaces/IFamilyInfoManagerEvent.h"
#include "platform/sdk/IFamilyInfoFileReader.h"
#include "platform/sdk/IFamilyInfoFileWriter.h"

class IStoreObjectFactory;

// A sink of the cache's events that does nothing unless told to.
template <>
class PartialTemplateSpecializationForEvent::IDefaultEventImpl<IFamilyInfoManagerEvent>
    : public IEventImpl<IFamilyInfoManagerEvent> {
public:
    void OnRefreshFamilyInfo(const uint32_t*, int32_t) override {}
    void OnRefreshPositionInfo() override {}
};

// The family-info cache: memory first, then the Pindor.dll store, then the family-info servers
// through its own client (created with the first request). Every record that arrives is kept in
// memory and written to the store.
class CFamilyInfoManager
    : public ILogicObjectImpl<kFamilyInfoManagerClassId, 1, CFamilyInfoManager,
                              IEventProducerImpl<CFamilyInfoManager, IFamilyInfoManagerEvent, IFamilyInfoManager>> {
public:
    static constexpr uint32_t kPositionRequestFamilyId = 1001;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"familyinfo";
    virtual ~CFamilyInfoManager() = default;

    bool Initialize(IClientDataFileAdapter* store, IBaseDataProvider* baseData) override;
    bool GetFamilyInfoByFamilyID(uint32_t familyId, FamilyInfoRecord* out) override;
    bool GetPositionInfoByPositionID(uint32_t positionId, char16_t* buffer, int32_t capacity) override;
    void RequestFetchFamilyInfo(const void* request, size_t byteSize) override;
    void Finalize() override;

    // For tests: what is held now.
    size_t CachedFamilyCount() const { return m_families.size(); }
    const FamilyPositionTable& PositionTable() const { return m_positions; }
    IGetFamilyInfoFromServer* ServerClient() const { return m_server.get(); }

private:
    class ServerSink : public Sink<IGetFamilyInfoFromServerEvent> {
    public:
        using Sink::Sink;
        void OnGetFamilyInfo(uint32_t tag, const FamilyInfoList* list) override { owner().OnGetFamilyInfo(tag, list); }
        void OnGetPositionInfo(uint32_t tag, const FamilyPositionTable* table) override {
            owner().OnGetPositionInfo(tag, table);
        }
    };

    void OnGetFamilyInfo(uint32_t tag, const FamilyInfoList* list);
    void OnGetPositionInfo(uint32_t tag, const FamilyPositionTable* table);
    void SendPositionRequest();
    void Send(const FamilyInfoRequest& request);
    bool EnsureServerClient();
    IStoreObjectFactory* StoreFactory() const;

    ServerSink m_serverSink{this};
    IClientDataFileAdapter* m_pStore = nullptr;
    IBaseDataProvider* m_pBaseData = nullptr;
    std::map<int32_t, FamilyInfoRecord> m_families;
    FamilyPositionTable m_positions;

    // Released from the last up: the client loses the cache's sink and is released, then the
    // reader is closed and released, then the writer.
    StoreObject<IFamilyInfoFileWriter> m_writer;
    StoreObject<IFamilyInfoFileReader> m_reader{[](IFamilyInfoFileReader* reader) { reader->Close(); }};
    HostObject<IGetFamilyInfoFromServer> m_server;
    ScopedSink<> m_serverWatch{&m_serverSink};
};
