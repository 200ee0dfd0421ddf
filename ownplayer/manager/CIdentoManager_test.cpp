#include "ownplayer/manager/CIdentoManager.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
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
#include "ownplayer/manager/testing/IdentoManagerFixture.h"
#include "ownplayer/records/AvatarChangeAnswer.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/UserVipInfo.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/hallsvc/PersonalResourceHandlers.h"
#include "platform/sdk/ICommonNotifyDispatcher.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/ProfileString.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "social/interfaces/CommonNoticeInfo.h"
#include "sysmsg/standin/RecordingSystemMessageManager.h"

namespace identomanagertest {
namespace {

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
        // The words are written from the highest byte down, so the value 2 with width 4 becomes 00
        // 00 00 02. `widths` needs an entry for each word, and together they must fit the payload,
        // since nothing here checks the end of the notice.
        CommonNoticeInfo notice;
        size_t at = CommonNoticeInfo::kPayloadOffset;
        for (size_t i = 0; i < words.size(); ++i)
            for (int b = widths[i] - 1; b >= 0; --b) notice.data()[at++] = static_cast<uint8_t>(words[i] >> (8 * b));
        notice.Set<CommonNoticeInfo::Type>(type);
        // The length normally follows from the bytes written: eight words of four bytes give 32. A
        // test that passes its own length can claim more than the notice holds and see whether the
        // manager believes it.
        notice.Set<CommonNoticeInfo::PayloadLength>(
            lengthWord ? lengthWord : static_cast<uint16_t>(at - CommonNoticeInfo::kPayloadOffset));
        producer.Fire(&ICommonNotifyDispatcherEvent::OnNotifyCommonNotice, static_cast<const void*>(notice.data()));
    }
};

// Both start values are required. With one of them null the start fails before the login service
// is asked, which the read counter proves.
TEST_F(IdentoManagerTest, NullStartValuesReadNothing) {
    manager = Create<IIdentoManager>(kIdentoManagerClassId);
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->StartInitialize(nullptr, &hallValue));
    EXPECT_FALSE(manager->StartInitialize(&hallValue, nullptr));
    EXPECT_EQ(loginService.LoginInfoReads(), 0);
    // The manager is already the hall's global object although neither start succeeded. Being
    // known to the hall thus depends on the manager's creation and on Finish, not on a successful
    // start.
    EXPECT_EQ(Hall().Objects().GetGlobalObject(kIdentoManagerGlobalId), static_cast<IObject*>(manager));
    Finish();
    EXPECT_EQ(Hall().Objects().GetGlobalObject(kIdentoManagerGlobalId), nullptr);
}

// Without the user record the start makes no protocol handlers, but it does go on to the incognito
// flag, which comes from the data manager. The getters then answer with their defaults, 0 for the
// number and 1 for the sex.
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

// A UI manager that cannot be created is logged and the start goes on. One that exists decides the
// outcome: its Initialize result becomes the result of StartInitialize, so `answer = false` fails
// an otherwise good start.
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
    // The first manager has been released and a new one is made, so the failing answer meets a
    // start from scratch and not a repeated call on a started manager.
    manager = Create<IIdentoManager>(kIdentoManagerClassId);
    FakeUIManager::answer = false;
    EXPECT_FALSE(manager->StartInitialize(&hallValue, &hallValue));
    Release(manager);
    manager = nullptr;
}

// The face from the settings file replaces the login's 12 under three conditions: IsEverSetFace is
// 1, FaceID is not -1, and SetFaceEnable is not 0. Row two meets them and gets 55; each later row
// breaks one of them and falls back to 12. The sex follows the flag byte, with 0 giving 1 and 2
// giving 2.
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
        // The login record is made anew for each row, so no flag from the row before is left in
        // it. The number has to be set again because the new record does not have it.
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
        // File text is cached between reads. Without this call a row could still see the settings
        // of the row before, although the file has been changed or removed.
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

// The first ready event needs both records, whichever comes first. After that, every further
// arrival repeats it, so listeners must be prepared to hear it several times: the counts here go
// 0, 1, 2, 3.
TEST_F(IdentoManagerTest, ReadyFiresWhenBothRecordsArrivedInEitherOrderAndAgainAtEachArrival) {
    for (bool detailFirst : {true, false}) {
        listener.events.clear();
        Start();
        // The icon path is set before the VIP answer comes, since the manager asks the helper for
        // it when it writes VipPic.
        dynamic_cast<FakeSelfVipInfoHelper&>(*manager->GetSelfVipInfoHelper()).texts["GetVipIconPath"] =
            u"Res\\Vip\\vip5.png";
        BaseDataReady();
        auto* whole = dynamic_cast<hallsvc::CGetAllProfileHandler*>(handlers[wendrop::kGetAllProfileClassId]);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->Requests().size(), 1u);
        auto* vip = dynamic_cast<hallsvc::CFetchUserVipInfoHandler*>(handlers[wendrop::kFetchUserVipInfoClassId]);
        ASSERT_NE(vip, nullptr);
        ASSERT_EQ(vip->Requests().size(), 1u);
        EXPECT_EQ(vip->Requests()[0].timeoutMilliseconds, 60000u);
        EXPECT_EQ(vip->Requests()[0].arguments, (std::vector<uint64_t>{kUin, kUin}));
        // The handler is registered with the social system's host while the manager runs, and the
        // check after Finish shows that the manager takes it out again. There the pointer serves
        // as a key to look up and is not followed.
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
        // Finish ends the manager that used these handlers, so the pointers are dropped before the
        // next round fills the map again.
        handlers.clear();
    }
}

// Follows one detail record into the getters, the value event and the settings file.
// GetDetailIdento has three results: 0 while no record has come, 1 when it has filled the caller's
// block, and -1 when the block's size word is not the expected 17088.
TEST_F(IdentoManagerTest, DetailRecordFillsTheOwnRecord) {
    Start();
    BaseDataReady();
    BaseIdentoInfo out;
    // The caller states the size of its block before the call. One byte less, 17087, is refused
    // below even though the record is there.
    out.Set<BaseIdentoInfo::SizeWord>(17088);
    EXPECT_EQ(manager->GetDetailIdento(out.data()), 0);
    BaseIdentoInfo detail = Detail();
    // The text holds two names with the character 0x1e between them, and the part behind it
    // becomes the nickname, here "Nick".
    detail.SetText<BaseIdentoInfo::NameText>(
        u"messenger\x1e"
        u"Nick");
    // The first history id is the current face, so 77 and not 66 must come back from GetFaceId and
    // go into the file.
    detail.Set<BaseIdentoInfo::HistoryCount>(2);
    const uint32_t history[2] = {77, 66};
    std::memcpy(detail.data() + BaseIdentoInfo::kHistoryOffset, history, sizeof history);
    // Bit 28 is the value 2 in the two-bit photo setting that begins at bit 27, which is why the
    // photo setting further down reads 2.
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
    // The clock counts milliseconds and the server time seconds, so 5000 turns the record's
    // 1577836800 into 1577836805.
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

// The count has to restart before the ready event goes out. If it restarted afterwards, a listener
// asking inside the event would get the new server time plus the 30 seconds since the earlier
// record, 1577900030 instead of 1577900000.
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
    // These 20 seconds pass between the VIP answer and the detail record. They must not be
    // counted, so the elapsed time is 0 right after the record arrives.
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
    // The listener is a local object, so it has to leave the hall's list before the test returns.
    Hall().Events().Unsubscribe(kIdentoManagerGlobalId, &timeListener);
    Finish();
}

// A bad count or size makes the manager refuse the whole record, not just the field concerned. The
// coin count of 999 would give away a record that was partly taken, and the empty event list shows
// that nothing was told.
TEST_F(IdentoManagerTest, FailedOrHostileDetailChangesNothing) {
    Start();
    BaseDataReady();
    BaseIdentoInfo hostile = Detail();
    hostile.Set<BaseIdentoInfo::CoinCount>(999);
    hostile.Set<BaseIdentoInfo::ItemCount>(100000);
    DeliverDetail(hostile);
    hostile.Set<BaseIdentoInfo::ItemCount>(0);
    // Eight ids are one more than the history can hold. In a detail record that is a reason for
    // refusal, whereas a save answer with too many ids is cut to seven.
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
    // The refresh gets no answer, so its time limit passes on the fake clock. The event then
    // carries 65537 with two zeros, while the coin count from the good record stays at 250.
    clock->Advance(50000);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"value64 65537 0 0"}));
    EXPECT_EQ(manager->GetCoinCount(), 250u);
    Finish();
}

// The answer is given while the manager runs, but its delivery waits for the clock, which moves on
// after Finish. Nothing may reach the listener then, neither this answer nor the time-out of a
// request that was still open.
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

// Setting 1 puts bits 25 and 27 into the first word and setting 2 puts bits 26 and 28; the face
// value goes into the second word from bit 28, so 2 becomes 1u << 29. The first row asks for what
// the record already has, and so no event is fired.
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
        // The same settings in another layout. The word at byte 92 holds the photo value in bits 1
        // and 2, so 1 reads as 2 and 2 reads as 4 under the mask 6, and bit 15 is set for value 2
        // alone. The word at byte 204 holds the face value in the same two bits.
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
    // The two settings are checked for their range when they are read: 2 is accepted for the
    // photo, while a face type of 7 counts as 0.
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

// Calls with 1 and calls with 0 are paired. After two 1s and one 0 a pair is still open, so
// GetBusyCount gives 0 and no second event comes; the next 0 closes it and sends "idle 1". The
// surplus 0 after that changes nothing. Note that GetBusyCount gives 1 when nothing is open.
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

// The buffer must have room for 300 characters however short the key is; 299 is refused even for
// these three bytes. The bytes 0a, ff and 10 become "0aff10", so leading zeros are kept.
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

    // The login record is published again without a new start and the next call already sees it,
    // so the key is read at the time of the call. On refusal the buffer is emptied, and the old
    // key text cannot be taken for a valid result.
    login.Set<LoginInfo::KeyLength>(200);
    PublishLogin();
    EXPECT_FALSE(manager->GetClientKeyHex(buffer, 300));
    EXPECT_EQ(buffer[0], 0);
    login.Set<LoginInfo::KeyLength>(0);
    PublishLogin();
    EXPECT_FALSE(manager->GetClientKeyHex(buffer, 300));
    // The key must not get into the log in any form a reader could copy, so every line written so
    // far is searched for its text.
    for (const auto& line : LogLines()) EXPECT_EQ(line.text.find(u"0aff10"), std::u16string::npos);
    Finish();
}

// The first save stays open, so the second is refused with 65552 and its own mask, 32.
TEST_F(IdentoManagerTest, SavesAreOneAtATime) {
    hallsvc::CSaveAvatarProfileHandler saveHandler;
    sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", &saveHandler);
    Start();
    BaseDataReady();
    listener.events.clear();
    ChangeAvatarInfo change;
    change.Set<ChangeAvatarInfo::ModifyMask>(0x4);
    manager->SaveAvatarInfo(&change);
    // The manager writes the player's number into the caller's record, so a caller must pass a
    // record that may be changed.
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

// A region that is accepted is stored, written to the file and told in two events, the general one
// first and then the one with the flags. A null region returns false and leaves the event list
// empty.
TEST_F(IdentoManagerTest, RegionChangeIsKeptWrittenAndTold) {
    Start();
    EXPECT_FALSE(manager->NotifyChangeRegion(nullptr));
    RegionInfo region;
    region.Set<RegionInfo::Flags>(3);
    region.Set<RegionInfo::CityId>(4401);
    region.SetText<RegionInfo::Text3>(u"Harbour");
    // GetRegionText5 hands out the field called Text7, so the two numbers do not match; the check
    // below relies on that pairing.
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

// Type 6 replaces the block of eight words and type 7 changes the coin count. The manager
// subscribes to the dispatcher at the first GetNoticeBlock, so a notice sent earlier is lost and
// the block still reads zero.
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
    // One event for three notices: the short one and the one with a false length are dropped
    // without a word to the listeners.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"notice"}));

    struct Case {
        uint32_t item;
        uint32_t flag;
        uint64_t coins;
        uint32_t expected;
    };
    // The rows build on each other from the record's 250 coins. Flag 0 adds, giving 255; flag 1
    // replaces, giving 5; another item or the flag 7 leaves it at 5. In the last row the low half
    // of 0x100000003 is 3, so 5 becomes 8, while the log line shows the full 4294967299.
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
    // Finish has to take the manager out of the dispatcher, which is a local object and outlives
    // the manager here.
    EXPECT_EQ(dispatcher.producer.SinkCount(), 0u);
}

// The manager hooks into two things the social system owns, the protocol host and the notice
// dispatcher. Finish may undo that only through what the hall still has: a pointer kept from the
// start would lead to destroyed objects, and the checks before the release prove that both hooks
// were in place.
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

// One save with two mask bits, 0x2000 and 0x100, together 8448. Its answer gives the photo event,
// then the history event, then the result, so a listener that waits for the result finds the new
// state already in the getters.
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
        // The ids run from 100 to 106, the seven the record has room for. The first becomes the
        // face id, and the history event reports the count cut from 9 to 7.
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
    // The same answer is used again with a failure code. The photo event shows 1, the value stored
    // by the first save, and the face id stays 100.
    answer.Set<AvatarChangeAnswer::Result>(101);
    saveHandler.Answer([&](ISaveAvatarProfileProtocolEvent& e) { e.OnResponseSaveAvatar(&answer); });
    clock->RunPending();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"photo 101 1 0", "change 101 8448"}));
    EXPECT_EQ(manager->GetFaceId(), 100);
    Finish();
    sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", nullptr);
}

TEST_F(IdentoManagerTest, SystemMessagesAreCheckedAndHandedOnOneByOne) {
    RecordingSystemMessageManager messages;
    Hall().Objects().RegisterGlobalObject(kSystemMessageManagerGlobalId, &messages);
    Start();
    auto* handler = dynamic_cast<hallsvc::CSystemMessageHandler*>(handlers[wendrop::kSystemMessageClassId]);
    ASSERT_NE(handler, nullptr);
    // Builds a pushed list by hand: a four-byte head with the count, then records of 7228 bytes. A
    // record has six items of 1028 bytes from byte 1060 on, which ends exactly at 7228. The count
    // is a parameter apart from the number of records, so a list can claim more than it carries.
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
    // Nine items are cut to the six that fit, and -4 items count as 0, but those messages are
    // still delivered. A list count of 0 or -1 delivers nothing. A count of 3 with bytes for two
    // drops the whole list, including the two complete records.
    const Case cases[] = {{2, 2, 9, 2, 6}, {0, 1, 1, 0, 0}, {-1, 1, 1, 0, 0}, {3, 2, 1, 0, 0}, {1, 1, -4, 1, 0}};
    for (const Case& c : cases) {
        messages.received.clear();
        // The handler accepts the push in every row, so a bad list shows up in what is delivered
        // after the clock has run, not in this result.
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

// Getters for objects that cannot be created give null or leave the caller's pointer empty, and
// the failures checked here are logged, so callers have to test what they get. The VIP helper is
// the counterexample that does exist.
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
    // Without a repository the request returns false. Once one is registered the same call
    // succeeds with no new start, so the repository is looked up when it is needed.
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
    // The first word must be 1 for the answer to count, and the words at bytes 16 and 20, here 42
    // and 7, are the ones passed on. An answer of 16 bytes ends right before them, so it is
    // dropped although its first word is good.
    uint32_t record[6] = {1, 0, 0, 0, 42, 7};
    repository.Protocols().Answer(0, record, sizeof record);
    repository.Protocols().Answer(0, record, 16);  // too short for its words
    record[0] = 2;
    repository.Protocols().Answer(0, record, sizeof record);
    EXPECT_EQ(repositoryListener.seen, (std::vector<std::string>{"0 42 7"}));
    Hall().Events().Unsubscribe(kIdentoManagerGlobalId, &repositoryListener);
    Finish();
    // The repository outlives the manager in this test, so Finish has to remove the manager's sink
    // from it.
    EXPECT_EQ(repository.Protocols().SinkCount(), 0u);
    Hall().Objects().UnregisterGlobalObject(kGameRepositoryGlobalId);
}

// A new player's settings file, made at the first start: every setting of the two answers is
// in it, in one write of the file whichever answer came first; the next start writes nothing.
TEST_F(IdentoManagerTest, FirstStartMakesTheSettingsFileInOneWriteAndTheNextStartWritesNothing) {
    // The text is compared byte for byte, including the UTF-8 mark at the start, the line ends and
    // the order of the sections. The values come from the records below: history id 77 is the
    // face, bit 28 is photo setting 2, and the VIP level is 4.
    const std::string expected =
        "\xEF\xBB\xBF[LastPhotoVisible]\r\nPhotoVisible=2\r\n[FaceInfo]\r\nFaceID=77\r\nFaceType=0\r\n"
        "[VipInfo]\r\nVipLevel=4\r\nVipPic=Res\\Vip\\vip5.png\r\n";
    BaseIdentoInfo detail = Detail();
    detail.Set<BaseIdentoInfo::HistoryCount>(1);
    const uint32_t history[1] = {77};
    std::memcpy(detail.data() + BaseIdentoInfo::kHistoryOffset, history, sizeof history);
    detail.Set<BaseIdentoInfo::FlagWord>(1u << 28);
    for (bool detailFirst : {true, false}) {
        // The folder is removed once for each order of arrival and not between the two starts,
        // because the second start has to find the file the first one made.
        std::filesystem::remove_all(drive.Host("Lumora/Config"));
        files::ClearTextFileCache();
        for (int start = 0; start < 2; ++start) {
            // The counter is read before the start, so the difference covers the whole start with
            // both answers: 1 when the file is made, 0 when it already holds the same values.
            const uint32_t writes = win::GetProfileWriteGeneration();
            Start();
            dynamic_cast<FakeSelfVipInfoHelper&>(*manager->GetSelfVipInfoHelper()).texts["GetVipIconPath"] =
                u"Res\\Vip\\vip5.png";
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

}  // namespace
}  // namespace identomanagertest

// The hall and the other subsystems call the manager by slot: the numbered operations stay there.
TEST(IdentoManagerSlots, OperationsSitAtTheSlotsTheHallNumbers) {
    // The slot number is read out of the pointer to member itself, and its layout differs between
    // ABIs, so where it cannot be read the test is skipped rather than failed.
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    using M = IIdentoManager;
    EXPECT_EQ(SlotOf(&M::GetValue64), 5);
    EXPECT_EQ(SlotOf(&M::StartInitialize), 16);
    EXPECT_EQ(SlotOf(&M::SavePhotoFlags), 49);
    EXPECT_EQ(SlotOf(&M::GetSelfVipInfoHelper), 58);
    EXPECT_EQ(SlotOf(&M::IsIncognito), 79);
}
