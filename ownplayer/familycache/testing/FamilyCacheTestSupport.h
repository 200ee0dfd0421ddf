#pragma once
// The stand-in hall the family-info tests run against: a temporary drive C:, the Pindor.dll
// store, the protocol-handler factory with the Ulvent.dll family handler, a manual clock, and
// the base-data stand-in and a fake lobby controller and the game repository stand-in.
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/hallsvc/CBaseDataStandIn.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/lumora/Hall.h"
#include "platform/pindor/Pindor.h"
#include "platform/sdk/IBaseDataProvider.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/Sock5ProxyParam.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/ulvent/Ulvent.h"
#include "platform/wendrop/CStandInBaseConnection.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace familytest {

class FakeLobby : public testkit::FakeObject<ILobbyController> {
public:
    void Reserved4() override {}
    void Reserved6() override {}
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved11() override {}
    void Reserved13() override {}
    int32_t GetRunningLobbyVersion(void*) override { return 0; }
    bool GetProxyParam(Sock5ProxyParam* param) override {
        if (param) param->data()[0] = 0x5a;
        return true;
    }
    uint16_t GetServerPort() override { return 8000; }
};

struct SentRequest {
    uint32_t tag;
    FamilyInfoRequest request;
    uint64_t handlerSerial;
};

inline FamilyInfoRecord Record(uint32_t id, const std::u16string& name) {
    FamilyInfoRecord record;
    record.Set<FamilyInfoRecord::FamilyId>(id);
    record.SetText<FamilyInfoRecord::Name>(name);
    return record;
}

inline std::vector<uint32_t> Ids(const FamilyInfoRequest& request) {
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < request.Get<FamilyInfoRequest::Count>() && i < 100; ++i)
        ids.push_back(request.Item(i).Get<FamilyInfoRequestItem::FamilyId>());
    return ids;
}

class FamilyHallTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        ulvent::RegisterClasses();
        Hall().Context().SetStoreObjectFactory(pindor::GetStoreObjectFactory());
        wendrop::SetRequestObserver([this](wendrop::StandInHandlerCore& handler, const wendrop::RecordedRequest& r) {
            if (handler.ClassId() != ulvent::kFamilyProtocolHandlerClassId) return;
            SentRequest sent{r.arguments.empty() ? 0u : static_cast<uint32_t>(r.arguments[0]), {}, handler.Serial()};
            if (r.bytes.size() == sent.request.size()) std::memcpy(sent.request.data(), r.bytes.data(), r.bytes.size());
            m_sent.push_back(sent);
        });
    }
    void TearDown() override {
        Pump();
        for (uint32_t id : {kLobbyControllerGlobalId, IBaseDataProvider::kGlobalId, kGameRepositoryGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        for (uint32_t classId : wendrop::OutstandingClassIds())
            ADD_FAILURE() << "protocol object of class 0x" << std::hex << classId << " not released";
        EXPECT_EQ(pindor::LiveObjectCount(), 0u) << "store objects not released";
        wendrop::SetRequestObserver({});
        HallTest::TearDown();
    }

    void InstallHallServices(bool lobby = true, bool repository = true) {
        if (lobby) Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &m_lobby);
        Hall().Objects().RegisterGlobalObject(IBaseDataProvider::kGlobalId, &m_baseData);
        if (repository) Hall().Objects().RegisterGlobalObject(kGameRepositoryGlobalId, &m_repository);
    }

    // Runs what the stand-ins posted (answers, connection reports, due timers).
    void Pump() {
        Deliver([this] { m_clock->RunPending(); });
    }
    void Advance(uint32_t milliseconds) {
        Deliver([this, milliseconds] { m_clock->Advance(milliseconds); });
    }

    wendrop::CStandInBaseConnection* Connection() {
        return wendrop::FindLatest<wendrop::CStandInBaseConnection>(ulvent::kFamilyBaseConnectionClassId);
    }
    ulvent::CFamilyProtocolHandler* FamilyHandler() {
        return wendrop::FindLatest<ulvent::CFamilyProtocolHandler>(ulvent::kFamilyProtocolHandlerClassId);
    }

    win::ScopedTempDrive m_drive;
    wendrop::StandInNetworkScope m_network{Hall().Context()};
    tessaly2::ManualClock* m_clock = &m_network.Clock();
    FakeLobby m_lobby;
    hallsvc::CBaseDataStandIn m_baseData;
    hallsvc::CGameRepositoryStandIn m_repository;
    std::vector<SentRequest> m_sent;
};

}  // namespace familytest
