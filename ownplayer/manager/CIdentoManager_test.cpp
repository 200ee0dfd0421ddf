#include "ownplayer/manager/CIdentoManager.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/files/TINIFileManipulate.h"
#include "core/links/ClickReportInfo.h"
#include "ownplayer/interfaces/IIdentoUIManager.h"
#include "ownplayer/interfaces/IPlayerDetailPanelManager.h"
#include "ownplayer/interfaces/ISelfAvatarInfoCenter.h"
#include "ownplayer/interfaces/ISelfSettingPanelManager.h"
#include "ownplayer/interfaces/ISystemMessageManager.h"
#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/ManagerHandlerClasses.h"
#include "ownplayer/records/AvatarChangeAnswer.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/CreateAvatarInfo.h"
#include "ownplayer/records/UserVipInfo.h"
#include "ownplayer/resclient/CPersonalResourceServerInfoManager.h"
#include "platform/hallsvc/CDataManagerStandIn.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/hallsvc/CProfileTextStandIn.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/hallsvc/PersonalResourceHandlers.h"
#include "platform/sdk/ICommonNotifyDispatcher.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/ProfileString.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "social/interfaces/CommonNoticeInfo.h"

namespace {

constexpr uint32_t kUin = 10001;

class FakeUIManager final : public ILogicObjectImpl<kIdentoUIManagerClassId, 1, FakeUIManager, IIdentoUIManager> {
public:
    static bool answer;
    bool Initialize(void*, IIdentoManager* owner) override { return owner && answer; }
    void OpenSelfSetting(int32_t) override {}
    void Uninitialize() override {}
    void Reserved8() override {}
    SelfFaceImage GetSelfFaceImage(SelfFaceImage*) override { return SelfFaceImage{}; }
    void HideIdentoUI() override {}
    void SetBusyFlag() override {}
    void ClearBusyFlag() override {}
};
bool FakeUIManager::answer = true;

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

// The social system's common-notice dispatcher, as far as its listeners see it.
class FakeNoticeDispatcher final : public testkit::FakeObject<ICommonNotifyDispatcher, 0x90a3>,
                                   public testkit::FakeProducer<IEventProducer> {
public:
    bool Initialize(IQuilletProtocolHandlerHost*) override { return true; }
    void Finalize() override {}
    // A notice of this type whose payload holds the words in network byte order.
    // A length word other than 0 replaces the payload's own length.
    void Notify(uint16_t type, const std::vector<uint64_t>& words, const std::vector<int>& widths,
                uint16_t lengthWord = 0) {
        CommonNoticeInfo notice;
        size_t at = CommonNoticeInfo::kPayloadOffset;
        for (size_t i = 0; i < words.size(); ++i)
            for (int b = widths[i] - 1; b >= 0; --b) notice.data()[at++] = static_cast<uint8_t>(words[i] >> (8 * b));
        notice.Set<CommonNoticeInfo::Type>(type);
        notice.Set<CommonNoticeInfo::PayloadLength>(
            lengthWord ? lengthWord : static_cast<uint16_t>(at - CommonNoticeInfo::kPayloadOffset));
        producer.Fire(&ICommonNotifyDispatcherEvent::OnNotifyCommonNotice, static_cast<const void*>(notice.data()));
    }
};

std::vector<uint8_t> Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(p, p + size);
}

class IdentoManagerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        files::ClearTextFileCache();

        RegisterManagerHandlerClasses(handlers);
        Hall().Context().SetProtocolHandlerFactory(wendrop::GetProtocolHandlerFactory());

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
        FakeSelfVipInfoHelper::records = 0;
        FakeUIManager::answer = true;
        EnableLogging();
    }
    void TearDown() override {
        if (manager) Release(manager);
        HallTest::TearDown();
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        wendrop::ResetCatalogue();
        tessaly2::UnregisterClasses();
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
    tessaly2::ScopedManualClock clock;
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

TEST_F(IdentoManagerTest, NullStartValuesReadNothing) {
    manager = Create<IIdentoManager>(kIdentoManagerClassId);
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->StartInitialize(nullptr, &hallValue));
    EXPECT_FALSE(manager->StartInitialize(&hallValue, nullptr));
    EXPECT_EQ(loginService.LoginInfoReads(), 0);
    EXPECT_EQ(Hall().Objects().GetGlobalObject(kIdentoManagerGlobalId), static_cast<IObject*>(manager));
    Finish();
    EXPECT_EQ(Hall().Objects().GetGlobalObject(kIdentoManagerGlobalId), nullptr);
}

TEST_F(IdentoManagerTest, MissingLoginDataCreatesNothingButStillReadsTheIncognitoFlag) {
    loginService.SetBaseUserInfo({});
    dataManager.SetValue(u"DATAMANAGER_INCOG_GLAG", 1);
    Start();
    EXPECT_TRUE(Logged(u"Get TelluBaseUserInfo fail."));
    EXPECT_TRUE(Logged(u"Get data from logindata failed."));
    EXPECT_TRUE(handlers.empty());
    EXPECT_TRUE(manager->IsIncognito());
    EXPECT_EQ(manager->GetUin(), 0u);
    EXPECT_EQ(manager->GetSex(), 1);
    Finish();
}

TEST_F(IdentoManagerTest, StartAnswersTheUIManagersInitializeAndGoesOnWithoutIt) {
    Start();
    EXPECT_TRUE(Logged(u"Create IdentoUIManager failed."));
    EXPECT_TRUE(Logged(u"Create FamilyServerManager failed."));
    EXPECT_EQ(handlers.size(), 4u);  // the client's handlers are there
    Finish();

    RegisterModuleClass<FakeUIManager>(kIdentoUIManagerClassId);
    manager = Create<IIdentoManager>(kIdentoManagerClassId);
    EXPECT_TRUE(manager->StartInitialize(&hallValue, &hallValue));
    Release(manager);
    manager = Create<IIdentoManager>(kIdentoManagerClassId);
    FakeUIManager::answer = false;
    EXPECT_FALSE(manager->StartInitialize(&hallValue, &hallValue));
    Release(manager);
    manager = nullptr;
}

TEST_F(IdentoManagerTest, BaseInfoFromTheLoginRecords) {
    struct Case {
        uint8_t baseFlag;
        bool vipFlag;
        bool flag15;
        const char* faceSwitch;
        const char* config;
        int16_t face;
        uint32_t sexOne;
        int32_t sex;
    };
    const Case cases[] = {
        {0, false, false, nullptr, nullptr, 12, 1, 1},
        {2, true, true, nullptr, "[FaceInfo]\r\nIsEverSetFace=1\r\nFaceID=55\r\n", 55, 0, 2},
        {0, false, false, nullptr, "[FaceInfo]\r\nIsEverSetFace=0\r\nFaceID=55\r\n", 12, 1, 1},
        {0, false, false, nullptr, "[FaceInfo]\r\nIsEverSetFace=1\r\nFaceID=-1\r\n", 12, 1, 1},
        {0, false, false, "[FaceSystem]\nSetFaceEnable=0\n", "[FaceInfo]\r\nIsEverSetFace=1\r\nFaceID=55\r\n", 12, 1,
         1},
    };
    for (const Case& c : cases) {
        base.Set<TelluBaseUserInfo::FlagByte>(c.baseFlag);
        login = LoginInfo();
        login.Set<LoginInfo::Uin>(kUin);
        login.SetFlag(LoginInfo::kFlagGameVip, c.vipFlag);
        login.SetFlag(LoginInfo::kFlagSecondMarker, c.flag15);
        PublishLogin();
        LoadConfig(c.faceSwitch ? std::u16string(c.faceSwitch, c.faceSwitch + std::strlen(c.faceSwitch)) : u"");
        if (c.config)
            PutConfig(c.config);
        else
            std::filesystem::remove_all(drive.Host("Lumora/Config"));
        files::ClearTextFileCache();
        Start();
        EXPECT_EQ(manager->GetFaceId(), c.face) << c.config;
        EXPECT_EQ(manager->IsLumoraSuperPlayer(), c.vipFlag);
        EXPECT_EQ(manager->GetSex(), c.sex);
        EXPECT_EQ(std::u16string(manager->GetNickName()), u"Tellu");
        IdentoBriefInfo brief;
        manager->GetBaseBlock128(brief.data());
        EXPECT_EQ(brief.Get<IdentoBriefInfo::Uin>(), kUin);
        EXPECT_EQ(brief.Get<IdentoBriefInfo::SexOneFlag>(), c.sexOne);
        EXPECT_EQ(brief.Get<IdentoBriefInfo::GameVip>(), c.vipFlag ? 1u : 0u);
        EXPECT_EQ(brief.Get<IdentoBriefInfo::LoginFlag15>(), c.flag15 ? 1u : 0u);
        EXPECT_EQ(brief.GetText<IdentoBriefInfo::NickName>(), u"Tellu");
        Finish();
    }
}

TEST_F(IdentoManagerTest, ReadyFiresWhenBothRecordsArrivedInEitherOrderAndAgainAtEachArrival) {
    for (bool detailFirst : {true, false}) {
        listener.events.clear();
        Start();
        BaseDataReady();
        auto* whole = dynamic_cast<hallsvc::CGetAllProfileHandler*>(handlers[wendrop::kGetAllProfileClassId]);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->Requests().size(), 1u);
        auto* vip = dynamic_cast<hallsvc::CFetchUserVipInfoHandler*>(handlers[wendrop::kFetchUserVipInfoClassId]);
        ASSERT_NE(vip, nullptr);
        ASSERT_EQ(vip->Requests().size(), 1u);
        EXPECT_EQ(vip->Requests()[0].timeoutMilliseconds, 60000u);
        EXPECT_EQ(vip->Requests()[0].arguments, (std::vector<uint64_t>{kUin, kUin}));
        EXPECT_TRUE(sns.Host().Has(vip));

        if (detailFirst)
            DeliverDetail(Detail());
        else
            DeliverVip(4);
        EXPECT_FALSE(manager->IsIdentoReady());
        EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "ready"), 0);
        if (detailFirst)
            DeliverVip(4);
        else
            DeliverDetail(Detail());
        EXPECT_TRUE(manager->IsIdentoReady());
        EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "ready"), 1);
        DeliverVip(5);
        EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "ready"), 2);
        // The client hands on only its first detail record; a later one reaching the manager repeats too.
        const BaseIdentoInfo again = Detail();
        dynamic_cast<CIdentoManager*>(manager)->OnDetailIdento(0, &again);
        EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "ready"), 3);
        EXPECT_NE(ConfigText().find("VipLevel=5"), std::string::npos);
        EXPECT_NE(ConfigText().find("VipPic=Res\\Vip\\vip5.png"), std::string::npos);
        Finish();
        EXPECT_FALSE(sns.Host().Has(vip));
        handlers.clear();
    }
}

TEST_F(IdentoManagerTest, DetailRecordFillsTheOwnRecord) {
    Start();
    BaseDataReady();
    BaseIdentoInfo out;
    out.Set<BaseIdentoInfo::SizeWord>(17088);
    EXPECT_EQ(manager->GetDetailIdento(out.data()), 0);
    BaseIdentoInfo detail = Detail();
    detail.SetText<BaseIdentoInfo::NameText>(
        u"messenger\x1e"
        u"Nick");
    detail.Set<BaseIdentoInfo::HistoryCount>(2);
    const uint32_t history[2] = {77, 66};
    std::memcpy(detail.data() + BaseIdentoInfo::kHistoryOffset, history, sizeof history);
    detail.Set<BaseIdentoInfo::FlagWord>((1u << 25) | (1u << 28));
    DeliverDetail(detail);
    EXPECT_EQ(manager->GetDetailIdento(out.data()), 1);
    EXPECT_EQ(out.Get<BaseIdentoInfo::CoinCount>(), 250u);
    out.Set<BaseIdentoInfo::SizeWord>(17087);
    EXPECT_EQ(manager->GetDetailIdento(out.data()), -1);
    EXPECT_EQ(std::u16string(manager->GetNickName()), u"Nick");
    EXPECT_EQ(manager->GetCoinCount(), 250u);
    EXPECT_EQ(manager->GetAge(), 30);
    EXPECT_EQ(manager->GetFaceId(), 77);
    EXPECT_EQ(manager->GetValue64(), 0x0000000500000007ull);
    uint32_t count = 0;
    const uint32_t* ids = manager->GetAvatarHistory(&count);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(ids[1], 66u);
    EXPECT_TRUE(manager->HasPhoto());
    IdentoItemSummary summary;
    summary.Set<IdentoItemSummary::SizeWord>(247);
    EXPECT_FALSE(manager->GetExtBlock248(summary.data()));
    summary.Set<IdentoItemSummary::SizeWord>(248);
    EXPECT_TRUE(manager->GetExtBlock248(summary.data()));
    uint8_t entry[48];
    EXPECT_FALSE(manager->FindDetailEntry(0, entry));
    clock->Advance(5000);
    EXPECT_EQ(manager->GetServerTime(), 1577836805u);
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "value64 0 7 5"), 1);
    // The record's settings wait for the VIP answer; a start that ends without it still stores them.
    EXPECT_EQ(manager->GetPhotoVisible(), 2);
    Finish();
    const std::string config = ConfigText();
    EXPECT_NE(config.find("PhotoVisible=2"), std::string::npos);
    EXPECT_NE(config.find("FaceID=77"), std::string::npos);
    EXPECT_NE(config.find("FaceType=0"), std::string::npos);
}

TEST_F(IdentoManagerTest, ServerTimeCountsFromTheArrivalOfItsRecordAlreadyForTheReadyListeners) {
    struct TimeListener : IEventImpl<IIdentoManagerEvent> {
        IIdentoManager* manager = nullptr;
        std::vector<uint32_t> atReady;
        void OnIdentoReady() override { atReady.push_back(manager->GetServerTime()); }
    } timeListener;
    Start();
    timeListener.manager = manager;
    Hall().Events().Subscribe(kIdentoManagerGlobalId, &timeListener, 0);
    BaseDataReady();
    DeliverVip(1);
    clock->Advance(20000);
    DeliverDetail(Detail());
    EXPECT_EQ(manager->GetElapsedSinceInit(), 0u);
    clock->Advance(30000);
    BaseIdentoInfo later = Detail();
    later.Set<BaseIdentoInfo::ServerTime>(1577900000);
    dynamic_cast<CIdentoManager*>(manager)->OnDetailIdento(0, &later);
    EXPECT_EQ(timeListener.atReady, (std::vector<uint32_t>{1577836800u, 1577900000u}));
    clock->Advance(4000);
    EXPECT_EQ(manager->GetServerTime(), 1577900004u);
    Hall().Events().Unsubscribe(kIdentoManagerGlobalId, &timeListener);
    Finish();
}

TEST_F(IdentoManagerTest, FailedOrHostileDetailChangesNothing) {
    Start();
    BaseDataReady();
    BaseIdentoInfo hostile = Detail();
    hostile.Set<BaseIdentoInfo::CoinCount>(999);
    hostile.Set<BaseIdentoInfo::ItemCount>(100000);
    DeliverDetail(hostile);
    hostile.Set<BaseIdentoInfo::ItemCount>(0);
    hostile.Set<BaseIdentoInfo::HistoryCount>(8);
    DeliverDetail(hostile);
    BaseIdentoInfo unsized = Detail();
    unsized.Set<BaseIdentoInfo::SizeWord>(0);
    DeliverDetail(unsized);
    EXPECT_TRUE(Logged(u"record refused"));
    BaseIdentoInfo out;
    out.Set<BaseIdentoInfo::SizeWord>(17088);
    EXPECT_EQ(manager->GetDetailIdento(out.data()), 0);
    EXPECT_EQ(manager->GetCoinCount(), 0u);
    EXPECT_TRUE(listener.events.empty());

    DeliverDetail(Detail());  // the first good record is still taken
    EXPECT_EQ(manager->GetCoinCount(), 250u);
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "value64 0 7 5"), 1);

    // A refresh that times out only reports its code.
    listener.events.clear();
    manager->RequestRefreshMoney();
    clock->Advance(50000);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"value64 65537 0 0"}));
    EXPECT_EQ(manager->GetCoinCount(), 250u);
    Finish();
}

TEST_F(IdentoManagerTest, AnswersAfterFinaliseAreDropped) {
    Start();
    BaseDataReady();
    auto* detail = dynamic_cast<hallsvc::CGetBaseIdentoHandler*>(handlers[wendrop::kGetBaseIdentoClassId]);
    BaseIdentoInfo record = Detail();
    detail->Answer([&](IGetBaseIdentoProtocolEvent& e) { e.OnResponseGetBaseIdento(&record); });
    Finish();
    clock->Advance(100000);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(IdentoManagerTest, PhotoAndFaceWordArithmetic) {
    struct Case {
        int32_t show;
        int32_t face;
        uint32_t flagWord;
        uint32_t secondWord;
        bool fires;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false},
        {1, 0, (1u << 25) | (1u << 27), 0, true},
        {2, 0, (1u << 26) | (1u << 28), 0, true},
        {0, 1, 0, 1u << 28, true},
        {2, 2, (1u << 26) | (1u << 28), 1u << 29, true},
    };
    for (const Case& c : cases) {
        listener.events.clear();
        Start();
        BaseDataReady();
        DeliverDetail(Detail());
        DeliverVip(1);
        manager->NotifyChangePhotoSetting(c.show, c.face);
        BaseIdentoInfo out;
        out.Set<BaseIdentoInfo::SizeWord>(17088);
        ASSERT_EQ(manager->GetDetailIdento(out.data()), 1);
        EXPECT_EQ(out.Get<BaseIdentoInfo::FlagWord>(), c.flagWord) << c.show << c.face;
        EXPECT_EQ(out.Get<BaseIdentoInfo::SecondFlagWord>(), c.secondWord) << c.show << c.face;
        EXPECT_EQ(manager->GetPhotoVisible(), c.show);
        EXPECT_EQ(manager->GetFaceType(), c.face);
        const bool fired = std::count(listener.events.begin(), listener.events.end(),
                                      "photo 0 " + std::to_string(c.show) + " " + std::to_string(c.face)) == 1;
        EXPECT_EQ(fired, c.fires);

        uint8_t record[256] = {};
        manager->ConvertPhotoFlags(record, nullptr);
        uint32_t word92, word204;
        std::memcpy(&word92, record + 92, 4);
        std::memcpy(&word204, record + 204, 4);
        EXPECT_EQ(word92 & 6u, c.show == 2 ? 4u : c.show == 1 ? 2u : 0u);
        EXPECT_EQ((word92 >> 15) & 1, c.show == 2 ? 1u : 0u);
        EXPECT_EQ(word204 & 6u, c.face == 2 ? 4u : c.face == 1 ? 2u : 0u);
        Finish();
        handlers.clear();
    }
}

TEST_F(IdentoManagerTest, PhotoSettingsComeFromTheFileUntilBothRecordsArrived) {
    PutConfig("[LastPhotoVisible]\r\nPhotoVisible=2\r\n[FaceInfo]\r\nFaceType=7\r\n");
    Start();
    BaseDataReady();
    EXPECT_EQ(manager->GetPhotoVisible(), 2);
    EXPECT_EQ(manager->GetFaceType(), 0);
    DeliverDetail(Detail());  // photo visibility 0 in the record, and written to the file
    files::ClearTextFileCache();
    EXPECT_EQ(manager->GetPhotoVisible(), 0);
    Finish();
}

TEST_F(IdentoManagerTest, BusyCountFlipsTheIdleFlag) {
    Start();
    manager->SetBusyCount(1);
    manager->SetBusyCount(1);
    manager->SetBusyCount(0);
    EXPECT_EQ(manager->GetBusyCount(), 0);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"idle 0"}));
    manager->SetBusyCount(0);
    manager->SetBusyCount(0);
    EXPECT_EQ(manager->GetBusyCount(), 1);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"idle 0", "idle 1"}));
    Finish();
}

TEST_F(IdentoManagerTest, ClientKeyIsLowerCaseHexAndALengthBeyondTheRecordIsRefused) {
    const uint8_t key[3] = {0x0a, 0xff, 0x10};
    login.Set<LoginInfo::KeyLength>(3);
    std::memcpy(login.data() + LoginInfo::kKeyOffset, key, 3);
    PublishLogin();
    Start();
    char16_t buffer[300];
    EXPECT_FALSE(manager->GetClientKeyHex(buffer, 299));
    ASSERT_TRUE(manager->GetClientKeyHex(buffer, 300));
    EXPECT_EQ(std::u16string(buffer), u"0aff10");
    ASSERT_TRUE(manager->GetSignatureHex(buffer, 300));

    login.Set<LoginInfo::KeyLength>(200);
    PublishLogin();
    EXPECT_FALSE(manager->GetClientKeyHex(buffer, 300));
    EXPECT_EQ(buffer[0], 0);
    login.Set<LoginInfo::KeyLength>(0);
    PublishLogin();
    EXPECT_FALSE(manager->GetClientKeyHex(buffer, 300));
    for (const auto& line : LogLines()) EXPECT_EQ(line.text.find(u"0aff10"), std::u16string::npos);
    Finish();
}

TEST_F(IdentoManagerTest, SavesAreOneAtATime) {
    hallsvc::CSaveAvatarProfileHandler saveHandler;
    sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", &saveHandler);
    Start();
    BaseDataReady();
    listener.events.clear();
    ChangeAvatarInfo change;
    change.Set<ChangeAvatarInfo::ModifyMask>(0x4);
    manager->SaveAvatarInfo(&change);
    EXPECT_EQ(change.Get<ChangeAvatarInfo::Uin>(), kUin);
    ChangeAvatarInfo second;
    second.Set<ChangeAvatarInfo::ModifyMask>(0x20);
    manager->SaveAvatarInfo(&second);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"change 65552 32"}));
    Finish();

    // Without a client every save is refused at once.
    loginService.SetLoginInfo({});
    listener.events.clear();
    Start();
    manager->SaveAvatarInfo(&change);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"change 65540 0"}));
    EXPECT_FALSE(manager->SavePhotoFlags(1));
    EXPECT_EQ(listener.events.back(), "photo 65540 0 0");
    Finish();
    sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", nullptr);
}

TEST_F(IdentoManagerTest, RegionChangeIsKeptWrittenAndTold) {
    Start();
    EXPECT_FALSE(manager->NotifyChangeRegion(nullptr));
    RegionInfo region;
    region.Set<RegionInfo::Flags>(3);
    region.Set<RegionInfo::CityId>(4401);
    region.SetText<RegionInfo::Text3>(u"Harbour");
    region.SetText<RegionInfo::Text7>(u"AB");
    EXPECT_EQ(manager->GetRegionText3(), nullptr);
    EXPECT_TRUE(manager->NotifyChangeRegion(&region));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"region", "regionflag 3"}));
    EXPECT_TRUE(manager->IsRegionValid());
    EXPECT_EQ(std::u16string(manager->GetRegionText3()), u"Harbour");
    EXPECT_EQ(std::u16string(manager->GetRegionText5()), u"AB");
    EXPECT_NE(ConfigText().find("CityID=4401"), std::string::npos);
    Finish();
}

TEST_F(IdentoManagerTest, CommonNoticesRefillTheFamilyBlockAndTheCoinCount) {
    FakeNoticeDispatcher dispatcher;
    sns.SetCommonNotifyDispatcher(&dispatcher);
    Start();
    BaseDataReady();
    DeliverDetail(Detail());
    dispatcher.Notify(6, {1, 2, 3, 4, 5, 6, 7, 8}, {4, 4, 4, 4, 4, 4, 4, 4});  // before any GetNoticeBlock: not heard
    uint32_t block[8] = {};
    ASSERT_TRUE(manager->GetNoticeBlock(block));
    EXPECT_EQ(block[0], 0u);
    listener.events.clear();
    dispatcher.Notify(6, {1, 2, 3, 4, 5, 6, 7, 8}, {4, 4, 4, 4, 4, 4, 4, 4});
    dispatcher.Notify(6, {1, 2}, {4, 4});  // too short: dropped
    // A length word beyond the notice's payload room is refused before anything is read.
    dispatcher.Notify(6, {9, 9, 9, 9, 9, 9, 9, 9}, {4, 4, 4, 4, 4, 4, 4, 4}, CommonNoticeInfo::kPayloadCapacity + 1);
    EXPECT_TRUE(Logged(u"longer than the notice"));
    ASSERT_TRUE(manager->GetNoticeBlock(block));
    EXPECT_EQ(block[7], 8u);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"notice"}));

    struct Case {
        uint32_t item;
        uint32_t flag;
        uint64_t coins;
        uint32_t expected;
    };
    const Case cases[] = {{540010003, 0, 5, 255},
                          {540010003, 1, 5, 5},
                          {123, 1, 9, 5},
                          {540010003, 7, 9, 5},
                          {540010003, 0, 0x100000003ull, 8}};  // only the low 32 bits count
    for (const Case& c : cases) {
        dispatcher.Notify(7, {2, c.item, c.flag, c.coins}, {4, 4, 4, 8});
        EXPECT_EQ(manager->GetCoinCount(), c.expected) << c.item << " " << c.flag;
    }
    EXPECT_TRUE(Logged(u"Notice info, Coin Num:4294967299"));
    dispatcher.Notify(7, {2, 540010003, 1, 77}, {4, 4, 4, 8}, CommonNoticeInfo::kPayloadCapacity + 1);
    EXPECT_EQ(manager->GetCoinCount(), 8u);
    Finish();
    EXPECT_EQ(dispatcher.producer.SinkCount(), 0u);
}

TEST_F(IdentoManagerTest, WhatTheSocialSystemOwnsIsNotTouchedAtTheEndOnceItIsGone) {
    auto social = std::make_unique<hallsvc::CSNSSystemStandIn>();
    auto dispatcher = std::make_unique<FakeNoticeDispatcher>();
    social->SetCommonNotifyDispatcher(dispatcher.get());
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, social.get());
    Start();
    BaseDataReady();
    auto* vip = dynamic_cast<hallsvc::CFetchUserVipInfoHandler*>(handlers[wendrop::kFetchUserVipInfoClassId]);
    ASSERT_NE(vip, nullptr);
    ASSERT_TRUE(social->Host().Has(vip));
    uint32_t block[8] = {};
    ASSERT_TRUE(manager->GetNoticeBlock(block));
    ASSERT_EQ(dispatcher->producer.SinkCount(), 1u);
    // The hall releases the social system, its protocol host and its dispatcher before the manager.
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    dispatcher.reset();
    social.reset();
    Finish();
}

TEST_F(IdentoManagerTest, SaveAnswersUpdateTheRecordAndTheFile) {
    hallsvc::CSaveAvatarProfileHandler saveHandler;
    sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", &saveHandler);
    Start();
    BaseDataReady();
    DeliverDetail(Detail());
    DeliverVip(1);
    listener.events.clear();

    ChangeAvatarInfo change;
    change.Set<ChangeAvatarInfo::ModifyMask>(0x2000 | 0x100);
    change.Set<ChangeAvatarInfo::PhotoWord>(1u << 27);
    manager->SaveAvatarInfo(&change);
    ASSERT_EQ(saveHandler.Requests().size(), 1u);
    AvatarChangeAnswer answer;
    answer.Set<AvatarChangeAnswer::SourceMarker>('P');
    answer.Set<AvatarChangeAnswer::ModifyFlags>(0x2000 | 0x100);
    answer.Set<AvatarChangeAnswer::PhotoWord>(1u << 27);
    answer.Set<AvatarChangeAnswer::HistoryCount>(9);  // more than the record holds: its 7 ids count
    for (int i = 0; i < AvatarChangeAnswer::kMaxHistory; ++i) {
        const uint32_t id = 100 + static_cast<uint32_t>(i);
        std::memcpy(answer.data() + AvatarChangeAnswer::kHistoryOffset + i * 4, &id, 4);
    }
    saveHandler.Answer([&](ISaveAvatarProfileProtocolEvent& e) { e.OnResponseSaveAvatar(&answer); });
    clock->RunPending();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"photo 0 1 0", "history 0 7 100", "change 0 8448"}));
    EXPECT_EQ(manager->GetFaceId(), 100);
    uint32_t count = 0;
    const uint32_t* ids = manager->GetAvatarHistory(&count);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(ids[6], 106u);
    const std::string config = ConfigText();
    EXPECT_NE(config.find("IsEverSetFace=1"), std::string::npos);
    EXPECT_NE(config.find("FaceID=100"), std::string::npos);
    EXPECT_NE(config.find("PhotoVisible=1"), std::string::npos);

    // A refused save still tells the photo setting as it stands, then the result.
    listener.events.clear();
    manager->SaveAvatarInfo(&change);
    answer.Set<AvatarChangeAnswer::Result>(101);
    saveHandler.Answer([&](ISaveAvatarProfileProtocolEvent& e) { e.OnResponseSaveAvatar(&answer); });
    clock->RunPending();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"photo 101 1 0", "change 101 8448"}));
    EXPECT_EQ(manager->GetFaceId(), 100);
    Finish();
    sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", nullptr);
}

class FakeSystemMessageManager final : public testkit::FakeObject<ISystemMessageManager, 0x9028> {
public:
    bool Initialize() override { return true; }
    void SetParams(int32_t, int32_t) override {}
    void Finalize() override {}
    void ReceiveMessage(const SystemMessageInfo* message) override { received.push_back(*message); }
    void AddController(ISystemMessageController*) override {}
    void RemoveController(ISystemMessageController*) override {}
    void SetRoundAdController(IRoundAdController*) override {}
    IRoundAdController* GetRoundAdController() override { return nullptr; }
    void SetMsgCenterController(IMsgCenterController*) override {}
    IMsgCenterController* GetMsgCenterController() override { return nullptr; }
    void SetNormalMessageController(INormalMessageController*) override {}
    INormalMessageController* GetNormalMessageController() override { return nullptr; }
    bool ReqNoLongerRemind(NoLongerRemindRequest*) override { return false; }
    bool FetchBubbleTipMsg() override { return false; }
    std::vector<SystemMessageInfo> received;
};

TEST_F(IdentoManagerTest, SystemMessagesAreCheckedAndHandedOnOneByOne) {
    FakeSystemMessageManager messages;
    Hall().Objects().RegisterGlobalObject(kSystemMessageManagerGlobalId, &messages);
    Start();
    auto* handler = dynamic_cast<hallsvc::CSystemMessageHandler*>(handlers[wendrop::kSystemMessageClassId]);
    ASSERT_NE(handler, nullptr);
    auto list = [](int16_t count, size_t records, int16_t items) {
        std::vector<uint8_t> bytes(4 + records * 7228, 0);
        std::memcpy(bytes.data(), &count, 2);
        for (size_t r = 0; r < records; ++r) {
            uint8_t* rec = bytes.data() + 4 + r * 7228;
            const uint32_t type = 10 + static_cast<uint32_t>(r);
            std::memcpy(rec + 8, &type, 4);
            const char16_t title[] = u"Title";
            std::memcpy(rec + 24, title, sizeof title);
            std::memcpy(rec + 1056, &items, 2);
            for (int i = 0; i < 6; ++i) {
                const int32_t kind = i + 1;
                std::memcpy(rec + 1060 + i * 1028, &kind, 4);
            }
        }
        return bytes;
    };
    struct Case {
        int16_t count;
        size_t records;
        int16_t items;
        size_t delivered;
        int16_t itemsSeen;
    };
    const Case cases[] = {{2, 2, 9, 2, 6}, {0, 1, 1, 0, 0}, {-1, 1, 1, 0, 0}, {3, 2, 1, 0, 0}, {1, 1, -4, 1, 0}};
    for (const Case& c : cases) {
        messages.received.clear();
        EXPECT_TRUE(handler->DeliverPushBytes(list(c.count, c.records, c.items)));
        clock->RunPending();
        ASSERT_EQ(messages.received.size(), c.delivered) << c.count;
        if (!c.delivered) continue;
        EXPECT_EQ(messages.received[0].nType, 10u);
        EXPECT_EQ(std::u16string(messages.received[0].szTitle), u"Title");
        EXPECT_EQ(messages.received[0].shItemCount, c.itemsSeen);
        if (c.itemsSeen) {
            EXPECT_EQ(messages.received[0].items[5].nKind, 6);
        }
    }
    EXPECT_TRUE(Logged(u"list dropped"));
    Finish();
    Hall().Objects().UnregisterGlobalObject(kSystemMessageManagerGlobalId);
}

TEST_F(IdentoManagerTest, ObjectsOfLaterSubsystemsAreMissingUntilTheyExist) {
    Start();
    BaseDataReady();
    DeliverDetail(Detail());
    EXPECT_TRUE(Logged(u"Create TelluDownloadGifgObj failed."));
    EXPECT_EQ(manager->GetScoreCleaner(), nullptr);
    EXPECT_EQ(manager->GetEscapeRateCleaner(), nullptr);
    EXPECT_EQ(manager->GetGameVipTipManager(), nullptr);
    EXPECT_TRUE(Logged(u"Create NegativeScoreZero failed."));
    EXPECT_TRUE(Logged(u"Create GameVipManager failed."));
    boost::shared_ptr<IPlayerDetailPanelManager> panels;
    manager->GetPlayerDetailPanelManager(panels);
    EXPECT_FALSE(panels);
    EXPECT_TRUE(Logged(u"Create PlayerPanelManager failed."));
    boost::shared_ptr<ISelfSettingPanelManager> settings;
    manager->GetSelfSettingPanelManager(settings);
    EXPECT_FALSE(settings);
    EXPECT_NE(manager->GetSelfVipInfoHelper(), nullptr);  // this one is there
    EXPECT_EQ(manager->GetSelfFaceImage(nullptr).image, 0u);
    Finish();
}

TEST_F(IdentoManagerTest, GameRepositoryAnswerIsToldWhenValid) {
    hallsvc::CGameRepositoryStandIn repository;
    Start();
    EXPECT_FALSE(manager->RequestGameRepositoryInfo());
    Hall().Objects().RegisterGlobalObject(kGameRepositoryGlobalId, &repository);
    ASSERT_TRUE(manager->RequestGameRepositoryInfo());
    EXPECT_EQ(repository.Protocols().Requests().size(), 1u);
    struct Listener2 : IEventImpl<IIdentoManagerEvent> {
        std::vector<std::string> seen;
        void OnGameRepositoryResult(uint32_t a, uint32_t b, uint32_t c) override {
            seen.push_back(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
        }
    } repositoryListener;
    Hall().Events().Subscribe(kIdentoManagerGlobalId, &repositoryListener, 0);
    uint32_t record[6] = {1, 0, 0, 0, 42, 7};
    repository.Protocols().Answer(0, record, sizeof record);
    repository.Protocols().Answer(0, record, 16);  // too short for its words
    record[0] = 2;
    repository.Protocols().Answer(0, record, sizeof record);
    EXPECT_EQ(repositoryListener.seen, (std::vector<std::string>{"0 42 7"}));
    Hall().Events().Unsubscribe(kIdentoManagerGlobalId, &repositoryListener);
    Finish();
    EXPECT_EQ(repository.Protocols().SinkCount(), 0u);
    Hall().Objects().UnregisterGlobalObject(kGameRepositoryGlobalId);
}

// --- Profile changes ---------------------------------------------------------------------------

struct ProfileListener : Listener {
    void OnGameFeelingUpdated(const void* block) override {
        uint32_t first = 0;
        std::memcpy(&first, block, 4);
        events.push_back("feeling " + std::to_string(first));
    }
    void OnResourceResult(uint32_t result) override { events.push_back("resource " + std::to_string(result)); }
};

class IdentoManagerProfileTest : public IdentoManagerTest {
protected:
    void SetUp() override {
        IdentoManagerTest::SetUp();
        RegisterModuleClass<FakeUIManager>(kIdentoUIManagerClassId);
        sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", &saveHandler);
        wendrop::RegisterHandlerClass(wendrop::kWendropModule, wendrop::kCreateAvatarProfileClassId,
                                      [this](IObject*) -> IObject* {
                                          IObject* made = new hallsvc::CCreateAvatarProfileHandler;
                                          handlers[wendrop::kCreateAvatarProfileClassId] = made;
                                          return made;
                                      });
        texts.SetText(IProfileTextService::City, 4401, u"Harbour");
        Hall().Objects().RegisterGlobalObject(kProfileTextServiceGlobalId, &texts);
    }
    void TearDown() override {
        IdentoManagerTest::TearDown();
        sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", nullptr);
    }
    // A started manager with both records and the avatar profile in, listening with `profile`.
    void StartReady() {
        Start();
        Hall().Events().Subscribe(kIdentoManagerGlobalId, &profile, 0);
        BaseDataReady();
        DeliverDetail(Detail());
        DeliverVip(1);
        AvatarProfileInfo avatar;
        avatar.Set<AvatarProfileInfo::Sex>(1);
        avatar.SetText<AvatarProfileInfo::NickName>(u"Tellu");
        auto* handler =
            dynamic_cast<hallsvc::CRequestAvatarProfileHandler*>(handlers[wendrop::kRequestAvatarProfileClassId]);
        ASSERT_NE(handler, nullptr);
        handler->Answer([&](IRequestAvatarProfileProtocolEvent& e) { e.OnResponse(&avatar); });
        clock->RunPending();
        profile.events.clear();
    }
    void FinishProfile() {
        Hall().Events().Unsubscribe(kIdentoManagerGlobalId, &profile);
        Finish();
    }
    // Answers the last request with the answer, marked as this module's.
    void Answer(AvatarChangeAnswer answer) {
        answer.Set<AvatarChangeAnswer::SourceMarker>('P');
        saveHandler.Answer([&](ISaveAvatarProfileProtocolEvent& e) { e.OnResponseSaveAvatar(&answer); });
        clock->RunPending();
    }
    CIdentoManager& Own() { return *dynamic_cast<CIdentoManager*>(manager); }

    hallsvc::CSaveAvatarProfileHandler saveHandler;
    hallsvc::CProfileTextStandIn texts;
    ProfileListener profile;
};

TEST_F(IdentoManagerProfileTest, SecondSaveWhileTheFirstRunsIsRefusedAtOnceAndTheFirstIsAnswered) {
    StartReady();
    ChangeAvatarInfo first;
    first.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyAge);
    manager->SaveAvatarInfo(&first);
    ChangeAvatarInfo second;
    second.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyNickName);
    manager->SaveAvatarInfo(&second);
    EXPECT_EQ(profile.events, (std::vector<std::string>{"change 65552 4"}));
    EXPECT_FALSE(manager->SavePhotoFlags(1));
    EXPECT_EQ(profile.events.back(), "photo 65552 0 0");
    ASSERT_EQ(saveHandler.Requests().size(), 1u);

    AvatarChangeAnswer answer;
    answer.Set<AvatarChangeAnswer::ModifyFlags>(ChangeAvatarInfo::kModifyAge);
    answer.Set<AvatarChangeAnswer::Age>(41);
    Answer(answer);
    EXPECT_EQ(profile.events.back(), "change 0 32");
    EXPECT_EQ(manager->GetAge(), 41);
    // The mark is gone: the next save goes out.
    manager->SaveAvatarInfo(&second);
    EXPECT_EQ(saveHandler.Requests().size(), 2u);
    FinishProfile();
}

TEST_F(IdentoManagerProfileTest, MissingSaveHandlerFailsTheSaveAndClearsTheMark) {
    sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", nullptr);
    StartReady();
    ChangeAvatarInfo change;
    change.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyPhotoType);
    manager->SaveAvatarInfo(&change);
    EXPECT_EQ(profile.events, (std::vector<std::string>{"photo 65540 0 0", "change 65540 256"}));
    // Later saves are not refused as busy.
    profile.events.clear();
    change.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyAge);
    manager->SaveAvatarInfo(&change);
    EXPECT_EQ(profile.events, (std::vector<std::string>{"change 65540 32"}));
    EXPECT_FALSE(manager->SavePhotoFlags(2));  // failed at once: no save was started
    EXPECT_EQ(profile.events.back(), "change 65540 4352");
    // Once the handler is there, the save goes out and waits for its answer.
    sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", &saveHandler);
    profile.events.clear();
    manager->SaveAvatarInfo(&change);
    EXPECT_EQ(saveHandler.Requests().size(), 1u);
    EXPECT_TRUE(profile.events.empty());
    FinishProfile();
}

TEST_F(IdentoManagerProfileTest, PhotoFlagRecordsByteByByte) {
    StartReady();
    struct Case {
        int32_t kind;
        uint32_t photoWord;
        uint32_t faceWord;
        std::vector<std::string> early;
    };
    const Case cases[] = {
        {0, 0, 0, {}},
        {1, 1u << 27, 1u << 28, {"havephoto 1"}},
        {2, 1u << 28, 1u << 29, {"certified 1"}},
    };
    for (const Case& c : cases) {
        profile.events.clear();
        const size_t before = saveHandler.Requests().size();
        ASSERT_TRUE(manager->SavePhotoFlags(c.kind));
        // The local flag is told before the server has answered.
        EXPECT_EQ(profile.events, c.early);
        ASSERT_EQ(saveHandler.Requests().size(), before + 1);
        const std::vector<uint8_t>& sent = saveHandler.Requests().back().bytes;
        ASSERT_EQ(sent.size(), ChangeAvatarInfo::kSize);
        ChangeAvatarInfo expected;
        expected.Set<ChangeAvatarInfo::Uin>(kUin);
        expected.Set<ChangeAvatarInfo::ModifyMask>(0x1100);
        expected.Set<ChangeAvatarInfo::PhotoWord>(c.photoWord);
        expected.Set<ChangeAvatarInfo::FaceWord>(c.faceWord);
        expected.Set<ChangeAvatarInfo::SourceMarker>('P');
        for (size_t i = 0; i < ChangeAvatarInfo::kSize; ++i)
            ASSERT_EQ(sent[i], expected.data()[i]) << "kind " << c.kind << " byte " << i;

        AvatarChangeAnswer answer;
        answer.Set<AvatarChangeAnswer::ModifyFlags>(0x1100);
        answer.Set<AvatarChangeAnswer::PhotoWord>(c.photoWord);
        answer.Set<AvatarChangeAnswer::FaceWord>(c.faceWord);
        Answer(answer);
        EXPECT_EQ(manager->GetPhotoVisible(), c.kind);
        EXPECT_EQ(manager->GetFaceType(), c.kind);
    }
    EXPECT_TRUE(manager->HasPhoto());
    EXPECT_TRUE(manager->IsCertified());
    FinishProfile();
}

TEST_F(IdentoManagerProfileTest, SaveAnswerAppliesEachMaskOnlyOnSuccess) {
    StartReady();
    struct Case {
        uint32_t mask;
        std::function<void(AvatarChangeAnswer&, ChangeAvatarInfo&)> fill;
        std::function<std::string(CIdentoManager&)> probe;  // the state the mask changes
        std::string before;
        std::string after;
        std::vector<std::string> eventsOk;  // with result 0, before "change 0 <mask>"
    };
    const auto settings = [](CIdentoManager& m) {
        return std::to_string(m.DetailRecord().Get<BaseIdentoInfo::SmallSettings>());
    };
    const Case cases[] = {
        {0x100,
         [](AvatarChangeAnswer& a, ChangeAvatarInfo& c) {
             a.Set<AvatarChangeAnswer::PhotoWord>(2u << 27);
             c.Set<ChangeAvatarInfo::PhotoWord>(2u << 27);
         },
         [](CIdentoManager& m) { return std::to_string(m.GetPhotoVisible()); },
         "0",
         "2",
         {"photo 0 2 0"}},
        {0x200,
         [](AvatarChangeAnswer& a, ChangeAvatarInfo&) { a.Set<AvatarChangeAnswer::PhotoWord>(1u << 30); },
         [](CIdentoManager& m) { return std::to_string(m.IsFlag30Clear()); },
         "1",
         "0",
         {}},
        {0x400,
         [](AvatarChangeAnswer& a, ChangeAvatarInfo&) { a.Set<AvatarChangeAnswer::PhotoWord>(3u << 14); },
         settings,
         "0",
         "3",
         {}},
        {0x800,
         [](AvatarChangeAnswer& a, ChangeAvatarInfo&) { a.Set<AvatarChangeAnswer::PhotoWord>(2u << 10); },
         settings,
         "3",
         "11",
         {}},
        {0x20,
         [](AvatarChangeAnswer& a, ChangeAvatarInfo&) { a.Set<AvatarChangeAnswer::Age>(33); },
         [](CIdentoManager& m) { return std::to_string(m.GetAge()); },
         "30",
         "33",
         {}},
        {0x8,
         [](AvatarChangeAnswer& a, ChangeAvatarInfo&) {
             a.Set<RecordField<uint32_t, AvatarChangeAnswer::kGameFeelingOffset>>(77);
         },
         [](CIdentoManager&) { return std::string(); },
         "",
         "",
         {"feeling 77"}},
        {0x4,
         [](AvatarChangeAnswer& a, ChangeAvatarInfo&) { a.SetText<AvatarChangeAnswer::NickName>(u"Newnick"); },
         [](CIdentoManager& m) { return std::string(std::u16string(m.GetNickName()) == u"Newnick" ? "new" : "old"); },
         "old",
         "new",
         {}},
        {0x10,
         [](AvatarChangeAnswer& a, ChangeAvatarInfo&) {
             a.Set<AvatarChangeAnswer::RegionFlags>(3);
             a.Set<AvatarChangeAnswer::CityId>(4401);
         },
         [](CIdentoManager& m) {
             return std::to_string(m.GetRegionInfo()->Get<RegionInfo::CityId>()) + (m.GetRegionText3() ? " city" : "");
         },
         "0",
         "4401 city",
         {"region", "regionflag 3"}},
        {0x2000,
         [](AvatarChangeAnswer&, ChangeAvatarInfo&) {},  // no history ids: nothing changes
         [](CIdentoManager& m) { return std::to_string(m.GetFaceId()); },
         "12",
         "12",
         {"history 0 0"}},
        {0x1000,
         [](AvatarChangeAnswer& a, ChangeAvatarInfo&) { a.Set<AvatarChangeAnswer::FaceWord>(1u << 29); },
         [](CIdentoManager& m) { return std::to_string(m.GetFaceType()); },
         "0",
         "2",
         {"photo 0 2 2"}},
    };
    for (const Case& c : cases) {
        for (uint16_t result : {uint16_t(101), uint16_t(0)}) {
            profile.events.clear();
            ChangeAvatarInfo change;
            change.Set<ChangeAvatarInfo::ModifyMask>(c.mask);
            AvatarChangeAnswer answer;
            answer.Set<AvatarChangeAnswer::Result>(result);
            answer.Set<AvatarChangeAnswer::ModifyFlags>(c.mask);
            c.fill(answer, change);
            manager->SaveAvatarInfo(&change);
            Answer(answer);
            std::vector<std::string> expected;
            if (result == 0)
                expected = c.eventsOk;
            else if (c.mask == 0x100)
                expected = {"photo 101 0 0"};  // told even when refused
            expected.push_back("change " + std::to_string(result) + " " + std::to_string(c.mask));
            EXPECT_EQ(profile.events, expected) << "mask " << c.mask << " result " << result;
            EXPECT_EQ(c.probe(Own()), result == 0 ? c.after : c.before) << "mask " << c.mask << " result " << result;
        }
    }
    FinishProfile();
}

TEST_F(IdentoManagerProfileTest, AvatarPartsGoToTheCentreTheHallHasNow) {
    struct Centre final : testkit::FakeObject<ISelfAvatarInfoCenter, 0x9018> {
        int32_t Initialize() override { return 1; }
        void Finalize() override {}
        void SetAvatarInfo(const void* record) override { pushed.push_back(record != nullptr); }
        int32_t GetAvatarInfo(const void**) override { return 0; }
        std::vector<bool> pushed;
    } first, second;
    Hall().Objects().RegisterGlobalObject(kSelfAvatarInfoCenterGlobalId, &first);
    StartReady();
    EXPECT_FALSE(first.pushed.empty());
    const size_t before = first.pushed.size();
    // The hall let the first centre go and made another: pushes reach only the one it has now.
    Hall().Objects().UnregisterGlobalObject(kSelfAvatarInfoCenterGlobalId);
    Hall().Objects().RegisterGlobalObject(kSelfAvatarInfoCenterGlobalId, &second);
    AvatarProfileInfo avatar;
    avatar.Set<AvatarProfileInfo::Sex>(1);
    auto* handler =
        dynamic_cast<hallsvc::CRequestAvatarProfileHandler*>(handlers[wendrop::kRequestAvatarProfileClassId]);
    ASSERT_NE(handler, nullptr);
    handler->Answer([&](IRequestAvatarProfileProtocolEvent& e) { e.OnResponse(&avatar); });
    clock->RunPending();
    EXPECT_EQ(first.pushed.size(), before);
    EXPECT_FALSE(second.pushed.empty());
    FinishProfile();
    Hall().Objects().UnregisterGlobalObject(kSelfAvatarInfoCenterGlobalId);
}

TEST_F(IdentoManagerProfileTest, ANewFaceIsReportedWithItsRealFaceId) {
    struct FaceList final : testkit::FakeObject<IFaceImageList, kFaceImageListGlobalId> {
        uint32_t GetRealFaceId(uint32_t faceId) override { return faceId + 9000; }
    } faces;
    statreport::StatReportCenterStandIn stats;
    Hall().Objects().RegisterGlobalObject(kStatReportCenterGlobalId, &stats);
    StartReady();
    auto saveFace = [&](int32_t count, uint32_t firstId) {
        ChangeAvatarInfo change;
        change.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyFaceId);
        manager->SaveAvatarInfo(&change);
        AvatarChangeAnswer answer;
        answer.Set<AvatarChangeAnswer::ModifyFlags>(ChangeAvatarInfo::kModifyFaceId);
        answer.Set<AvatarChangeAnswer::HistoryCount>(count);
        std::memcpy(answer.data() + AvatarChangeAnswer::kHistoryOffset, &firstId, 4);
        Answer(answer);
    };
    saveFace(1, 100);  // without the face list the face id itself is reported
    Hall().Objects().RegisterGlobalObject(kFaceImageListGlobalId, &faces);
    saveFace(0, 0);  // no history ids: nothing to report
    saveFace(1, 101);
    ASSERT_EQ(stats.Clicks().size(), 2u);
    for (const auto& click : stats.Clicks()) {
        EXPECT_EQ(statreport::WordAt(click, 144), 40001u);
        EXPECT_EQ(statreport::WordAt(click, 148), 2012053101u);
        EXPECT_EQ(statreport::WordAt(click, 152), 30069u);
        EXPECT_EQ(statreport::WordAt(click, 156), 2600002u);
    }
    ClickReportInfo first;
    ClickReportInfo second;
    std::memcpy(first.data(), stats.Clicks()[0].data(), ClickReportInfo::kSize);
    std::memcpy(second.data(), stats.Clicks()[1].data(), ClickReportInfo::kSize);
    EXPECT_EQ(first.GetText<ClickReportInfo::Text1>(), u"100");
    EXPECT_EQ(second.GetText<ClickReportInfo::Text1>(), u"9101");
    FinishProfile();
    Hall().Objects().UnregisterGlobalObject(kFaceImageListGlobalId);
    Hall().Objects().UnregisterGlobalObject(kStatReportCenterGlobalId);
}

TEST_F(IdentoManagerProfileTest, TheMessengerNameSentAsNicknameStaysInItsField) {
    base.SetText<TelluBaseUserInfo::NickName>(std::u16string(40, u'N'));
    PublishLogin();
    Start();
    BaseDataReady();
    AvatarProfileInfo avatar;  // no nickname of its own: the manager sends its own once
    auto* handler =
        dynamic_cast<hallsvc::CRequestAvatarProfileHandler*>(handlers[wendrop::kRequestAvatarProfileClassId]);
    ASSERT_NE(handler, nullptr);
    handler->Answer([&](IRequestAvatarProfileProtocolEvent& e) { e.OnResponse(&avatar); });
    clock->RunPending();
    ASSERT_EQ(saveHandler.Requests().size(), 1u);
    ChangeAvatarInfo sent;
    std::memcpy(sent.data(), saveHandler.Requests()[0].bytes.data(), ChangeAvatarInfo::kSize);
    EXPECT_EQ(sent.Get<ChangeAvatarInfo::ModifyMask>(), ChangeAvatarInfo::kModifyNickName);
    EXPECT_EQ(sent.Get<ChangeAvatarInfo::Uin>(), kUin);
    EXPECT_EQ(sent.GetText<ChangeAvatarInfo::NickName>(), std::u16string(39, u'N'));
    EXPECT_EQ(sent.data()[ChangeAvatarInfo::NickName::kEnd - 2], 0);
    EXPECT_EQ(sent.data()[ChangeAvatarInfo::NickName::kEnd - 1], 0);
    EXPECT_EQ(sent.data()[ChangeAvatarInfo::NickName::kEnd], 0);
    Finish();
}

TEST_F(IdentoManagerProfileTest, AvatarCreationIsForwardedAndItsAnswerTold) {
    StartReady();
    ::CreateAvatarInfo record;
    record.Set<::CreateAvatarInfo::Uin>(kUin);
    record.Set<::CreateAvatarInfo::ModifyMask>(7);
    manager->CreateAvatarInfo(&record);
    manager->CreateAvatarInfo(nullptr);
    auto* create = dynamic_cast<hallsvc::CCreateAvatarProfileHandler*>(handlers[wendrop::kCreateAvatarProfileClassId]);
    ASSERT_NE(create, nullptr);
    ASSERT_EQ(create->Requests().size(), 1u);
    EXPECT_EQ(create->Requests()[0].bytes, std::vector<uint8_t>(record.data(), record.data() + record.size()));
    AvatarChangeAnswer answer;
    create->Answer([&](ICreateAvatarProfileProtocolEvent& e) { e.OnResponseCreateAvatar(&answer); });
    clock->RunPending();
    clock->Advance(50000);  // answered: no time-out follows
    manager->CreateAvatarInfo(&record);
    clock->Advance(50000);
    EXPECT_EQ(profile.events, (std::vector<std::string>{"resource 0", "resource 65537"}));
    FinishProfile();
}

}  // namespace

// The hall and the other subsystems call the manager by slot: the numbered operations stay there.
TEST(IdentoManagerSlots, OperationsSitAtTheSlotsTheHallNumbers) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    using M = IIdentoManager;
    EXPECT_EQ(SlotOf(&M::GetValue64), 5);
    EXPECT_EQ(SlotOf(&M::StartInitialize), 16);
    EXPECT_EQ(SlotOf(&M::SavePhotoFlags), 49);
    EXPECT_EQ(SlotOf(&M::GetSelfVipInfoHelper), 58);
    EXPECT_EQ(SlotOf(&M::IsIncognito), 79);
}
// A new player's settings file, made at the first start: every setting of the two answers is
// in it, in one write of the file whichever answer came first; the next start writes nothing.
TEST_F(IdentoManagerTest, FirstStartMakesTheSettingsFileInOneWriteAndTheNextStartWritesNothing) {
    const std::string expected =
        "\xEF\xBB\xBF[LastPhotoVisible]\r\nPhotoVisible=2\r\n[FaceInfo]\r\nFaceID=77\r\nFaceType=0\r\n"
        "[VipInfo]\r\nVipLevel=4\r\nVipPic=Res\\Vip\\vip5.png\r\n";
    BaseIdentoInfo detail = Detail();
    detail.Set<BaseIdentoInfo::HistoryCount>(1);
    const uint32_t history[1] = {77};
    std::memcpy(detail.data() + BaseIdentoInfo::kHistoryOffset, history, sizeof history);
    detail.Set<BaseIdentoInfo::FlagWord>(1u << 28);
    for (bool detailFirst : {true, false}) {
        std::filesystem::remove_all(drive.Host("Lumora/Config"));
        files::ClearTextFileCache();
        for (int start = 0; start < 2; ++start) {
            const uint32_t writes = win::GetProfileWriteGeneration();
            Start();
            BaseDataReady();
            if (detailFirst) DeliverDetail(detail);
            DeliverVip(4);
            if (!detailFirst) DeliverDetail(detail);
            ASSERT_TRUE(manager->IsIdentoReady());
            EXPECT_EQ(ConfigText(), expected);
            EXPECT_EQ(win::GetProfileWriteGeneration() - writes, start == 0 ? 1u : 0u);
            Finish();
            handlers.clear();
        }
    }
}
