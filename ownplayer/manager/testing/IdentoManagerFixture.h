#pragma once
// The fixture of the own-player manager's tests: the stand-in hall with the login service, the
// data manager and the social system, the handler classes the manager's start makes and a
// listener that writes down each event, on the manual clock and a temporary drive C:.
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "core/files/TINIFileManipulate.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/IIdentoUIManager.h"
#include "ownplayer/manager/CIdentoManager.h"
#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/ManagerHandlerClasses.h"
#include "ownplayer/records/UserVipInfo.h"
#include "ownplayer/resclient/CPersonalResourceServerInfoManager.h"
#include "platform/hallsvc/CDataManagerStandIn.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/hallsvc/PersonalResourceHandlers.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace identomanagertest {

constexpr uint32_t kUin = 10001;

class FakeUIManager final : public ILogicObjectImpl<kIdentoUIManagerClassId, 1, FakeUIManager, IIdentoUIManager> {
public:
    static inline bool answer = true;
    bool Initialize(void*, IIdentoManager* owner) override { return owner && answer; }
    void OpenSelfSetting(int32_t) override {}
    void Uninitialize() override {}
    void Reserved8() override {}
    SelfFaceImage GetSelfFaceImage(SelfFaceImage*) override { return SelfFaceImage{}; }
    void HideIdentoUI() override {}
    void SetBusyFlag() override {}
    void ClearBusyFlag() override {}
};

struct Listener : IEventImpl<IIdentoManagerEvent> {
    std::vector<std::string> events;
    void OnIdentoReady() override { events.push_back("ready"); }
    void OnValue64Changed(uint32_t code, uint32_t low, uint32_t high) override {
        events.push_back("value64 " + std::to_string(code) + " " + std::to_string(low) + " " + std::to_string(high));
    }
    void OnBusyCountChanged(int32_t idle) override { events.push_back("idle " + std::to_string(idle)); }
    void OnPhotoSettingChanged(uint32_t code, int32_t photo, int32_t face) override {
        events.push_back("photo " + std::to_string(code) + " " + std::to_string(photo) + " " + std::to_string(face));
    }
    void OnChangeAvatarInfoResult(uint32_t result, uint32_t flags) override {
        events.push_back("change " + std::to_string(result) + " " + std::to_string(flags));
    }
    void OnHavePhotoChanged(bool v) override { events.push_back(std::string("havephoto ") + (v ? "1" : "0")); }
    void OnCertificationChanged(bool v) override { events.push_back(std::string("certified ") + (v ? "1" : "0")); }
    void OnRegionChanged(const RegionInfo*) override { events.push_back("region"); }
    void OnRegionFlagChanged(uint16_t flags) override { events.push_back("regionflag " + std::to_string(flags)); }
    void OnHistoryFaceChanged(uint32_t result, const uint32_t* ids, int32_t count) override {
        events.push_back("history " + std::to_string(result) + " " + std::to_string(count) +
                         (count > 0 ? " " + std::to_string(ids[0]) : std::string()));
    }
    void OnNoticeBlockChanged() override { events.push_back("notice"); }
};

inline std::vector<uint8_t> Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(p, p + size);
}

class IdentoManagerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        files::ClearTextFileCache();

        RegisterManagerHandlerClasses(handlers);

        login.Set<LoginInfo::Uin>(kUin);
        base.Set<TelluBaseUserInfo::Uin>(kUin);
        base.Set<TelluBaseUserInfo::FaceId>(12);
        base.SetText<TelluBaseUserInfo::NickName>(u"Tellu");
        PublishLogin();
        Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &loginService);
        Hall().Objects().RegisterGlobalObject(kDataManagerGlobalId, &dataManager);
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &sns);
        RegisterModuleClass<CIdentoManager>(kIdentoManagerClassId);
        RegisterModuleClass<CPersonalResourceServerInfoManager>(kPersonalResourceClientClassId);
        RegisterModuleClass<FakeSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        FakeUIManager::answer = true;
        EnableLogging();
    }
    void TearDown() override {
        if (manager) Release(manager);
        HallTest::TearDown();
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        files::ClearTextFileCache();
    }
    void PublishLogin() {
        loginService.SetLoginInfo(Bytes(login.data(), login.size()));
        loginService.SetBaseUserInfo(Bytes(base.data(), base.size()));
    }
    void PutConfig(const std::string& text) {
        drive.PutFile("Lumora/Config/Users/10001/Config.ini", text, win::FileMark::Utf8);
        files::ClearTextFileCache();
    }
    std::string ConfigText() { return drive.FileBytes("Lumora/Config/Users/10001/Config.ini"); }
    IIdentoManager* Start(bool expectStarted = true) {
        manager = Create<IIdentoManager>(kIdentoManagerClassId);
        EXPECT_NE(manager, nullptr);
        Hall().Events().Subscribe(kIdentoManagerGlobalId, &listener, 0);
        const bool started = manager->StartInitialize(&hallValue, &hallValue);
        (void)started;
        (void)expectStarted;
        return manager;
    }
    void BaseDataReady() {
        Producer(lumora::kGameRepositoryEvents).Fire(&IGameRepositoryManagerEvent::OnBaseDataIsReady);
        clock->RunPending();
    }
    void DeliverDetail(const BaseIdentoInfo& record) {
        auto* handler = dynamic_cast<hallsvc::CGetBaseIdentoHandler*>(handlers[wendrop::kGetBaseIdentoClassId]);
        ASSERT_NE(handler, nullptr);
        handler->Answer([&](IGetBaseIdentoProtocolEvent& e) { e.OnResponseGetBaseIdento(&record); });
        clock->RunPending();
    }
    void DeliverVip(int32_t level) {
        auto* handler = dynamic_cast<hallsvc::CFetchUserVipInfoHandler*>(handlers[wendrop::kFetchUserVipInfoClassId]);
        ASSERT_NE(handler, nullptr);
        UserVipInfo vip;
        vip.Set<UserVipInfo::VipLevel>(level);
        handler->Answer([&](IFetchUserVipInfoProtocolHandlerEvent& e) { e.OnResponseFetchUserVipInfo(&vip); });
        clock->RunPending();
    }
    static BaseIdentoInfo Detail() {
        BaseIdentoInfo detail;
        detail.Set<BaseIdentoInfo::SizeWord>(17088);
        detail.Set<BaseIdentoInfo::ServerTime>(1577836800);  // 2020-01-01
        detail.Set<BaseIdentoInfo::CoinCount>(250);
        detail.Set<BaseIdentoInfo::Value64>(0x0000000500000007ull);
        detail.Set<BaseIdentoInfo::BirthYear>(90);
        return detail;
    }
    void Finish() {
        Hall().Events().Unsubscribe(kIdentoManagerGlobalId, &listener);
        Release(manager);
        manager = nullptr;
    }

    win::ScopedTempDrive drive;
    wendrop::StandInNetworkScope network{Hall().Context()};
    tessaly2::ManualClock* clock = &network.Clock();
    LoginInfo login;
    TelluBaseUserInfo base;
    hallsvc::CLoginStandIn loginService;
    hallsvc::CDataManagerStandIn dataManager;
    hallsvc::CSNSSystemStandIn sns;
    std::map<uint32_t, IObject*> handlers;
    Listener listener;
    int hallValue = 0;
    IIdentoManager* manager = nullptr;
};

}  // namespace identomanagertest
