#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/links/ClickReportInfo.h"
#include "ownplayer/interfaces/IIdentoUIManager.h"
#include "ownplayer/interfaces/ISelfAvatarInfoCenter.h"
#include "ownplayer/manager/CIdentoManager.h"
#include "ownplayer/manager/testing/IdentoManagerFixture.h"
#include "ownplayer/records/AvatarChangeAnswer.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/CreateAvatarInfo.h"
#include "platform/hallsvc/CProfileTextStandIn.h"
#include "platform/hallsvc/PersonalResourceHandlers.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/testkit/FakeObject.h"
#include "platform/wendrop/Wendrop.h"

namespace identomanagertest {
namespace {

// Adds two callbacks to the base listener and writes them into the same event list, so their order
// relative to the other events is kept.
struct ProfileListener : Listener {
    void OnGameFeelingUpdated(const void* block) override {
        uint32_t first = 0;
        // Copying the bytes asks nothing of the block's alignment. The first four bytes are enough
        // to recognise a block: one that starts with 77 becomes "feeling 77".
        std::memcpy(&first, block, 4);
        events.push_back("feeling " + std::to_string(first));
    }
    void OnResourceResult(uint32_t result) override { events.push_back("resource " + std::to_string(result)); }
};

// The extra listener is subscribed in StartReady and taken out in FinishProfile, so a test that
// begins with the one must end with the other. A test that uses the base's plain Start ends with
// Finish instead.
class IdentoManagerProfileTest : public IdentoManagerTest {
protected:
    void SetUp() override {
        IdentoManagerTest::SetUp();
        RegisterModuleClass<FakeUIManager>(kIdentoUIManagerClassId);
        sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", &saveHandler);
        // The handler is created inside the code under test, so the factory notes its pointer by
        // class id; that is how a test gets hold of it to read requests and give answers. A later
        // creation replaces the entry, so the map names the newest handler.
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
        // The host knows saveHandler by bare pointer, and members of this class are destroyed
        // before those of its base. Without this line the host would be left pointing at a
        // destroyed handler.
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
        // The nickname matters here. A profile without one makes the manager send a nickname save
        // by itself, and that request would take the first place in saveHandler and spoil the
        // request counts in the tests.
        avatar.SetText<AvatarProfileInfo::NickName>(u"Tellu");
        auto* handler =
            dynamic_cast<hallsvc::CRequestAvatarProfileHandler*>(handlers[wendrop::kRequestAvatarProfileClassId]);
        ASSERT_NE(handler, nullptr);
        handler->Answer([&](IRequestAvatarProfileProtocolEvent& e) { e.OnResponse(&avatar); });
        // The answer reaches the manager when the clock runs, not inside Answer. The events are
        // cleared after that, so a test compares its list without the noise of the start.
        clock->RunPending();
        profile.events.clear();
    }
    void FinishProfile() {
        // The listener leaves first, so whatever the manager fires while it ends is not added to
        // the list.
        Hall().Events().Unsubscribe(kIdentoManagerGlobalId, &profile);
        Finish();
    }
    // Answers the last request with the answer, marked as this module's.
    void Answer(AvatarChangeAnswer answer) {
        // 'P' is also the byte the manager writes into its own requests, as the byte comparison of
        // the photo flag test shows. The parameter is a copy, so the caller's record stays
        // unmarked.
        answer.Set<AvatarChangeAnswer::SourceMarker>('P');
        saveHandler.Answer([&](ISaveAvatarProfileProtocolEvent& e) { e.OnResponseSaveAvatar(&answer); });
        clock->RunPending();
    }
    CIdentoManager& Own() { return *dynamic_cast<CIdentoManager*>(manager); }

    hallsvc::CSaveAvatarProfileHandler saveHandler;
    hallsvc::CProfileTextStandIn texts;
    ProfileListener profile;
};

// The refusal comes from within the call: no clock runs before the check. It carries 65552 and the
// mask of the refused record, 4 for the nickname, not the 32 of the save that is still open.
TEST_F(IdentoManagerProfileTest, SecondSaveWhileTheFirstRunsIsRefusedAtOnceAndTheFirstIsAnswered) {
    StartReady();
    ChangeAvatarInfo first;
    first.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyAge);
    manager->SaveAvatarInfo(&first);
    ChangeAvatarInfo second;
    second.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyNickName);
    manager->SaveAvatarInfo(&second);
    EXPECT_EQ(profile.events, (std::vector<std::string>{"change 65552 4"}));
    // SavePhotoFlags shares the one-save mark with SaveAvatarInfo. While the age save is open it
    // returns false and tells the photo event with the same code, and the request count below
    // stays at 1.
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

// The handler is gone before the start and comes back later without a restart, so the manager has
// to look it up when a save is made. A save that finds none fails with 65540 inside the call and
// must leave the manager free for the next one.
TEST_F(IdentoManagerProfileTest, MissingSaveHandlerFailsTheSaveAndClearsTheMark) {
    sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", nullptr);
    StartReady();
    ChangeAvatarInfo change;
    change.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyPhotoType);
    manager->SaveAvatarInfo(&change);
    // A failed save whose mask has the photo bit, 0x100 or 256, tells the unchanged photo setting
    // ahead of the result. The age save below has mask 0x20 and gives the result event alone.
    EXPECT_EQ(profile.events, (std::vector<std::string>{"photo 65540 0 0", "change 65540 256"}));
    // Later saves are not refused as busy.
    profile.events.clear();
    change.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyAge);
    manager->SaveAvatarInfo(&change);
    EXPECT_EQ(profile.events, (std::vector<std::string>{"change 65540 32"}));
    EXPECT_FALSE(manager->SavePhotoFlags(2));  // failed at once: no save was started
    // 4352 is 0x1100: SavePhotoFlags sends the photo bit 0x100 and the face type bit 0x1000 in one
    // save.
    EXPECT_EQ(profile.events.back(), "change 65540 4352");
    // Once the handler is there, the save goes out and waits for its answer.
    sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", &saveHandler);
    profile.events.clear();
    manager->SaveAvatarInfo(&change);
    EXPECT_EQ(saveHandler.Requests().size(), 1u);
    EXPECT_TRUE(profile.events.empty());
    FinishProfile();
}

// One manager goes through the kinds 0, 1 and 2 in turn, and each answer is delivered before the
// next save, since an open save would make it refuse. The two checks after the loop see what kinds
// 1 and 2 left behind.
TEST_F(IdentoManagerProfileTest, PhotoFlagRecordsByteByByte) {
    StartReady();
    struct Case {
        int32_t kind;
        // The kind is a two-bit number at bit 27 of this word and at bit 28 of the face word. Kind
        // 2 is therefore 2 << 27, the same as 1u << 28, and 2 << 28, the same as 1u << 29.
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
        // Comparing the whole record also catches values in fields that should have stayed zero.
        // The assertion stops at the first difference, so the message gives its offset.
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

// Rows run in table order on one manager, and what an accepted answer changes stays for later
// rows. The `before` of 0x800 is 3 because 0x400 put it there, and the last row expects "photo 0 2
// 2" because the first row set the photo value to 2. Moving a row can therefore break others.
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
    // Masks 0x400 and 0x800 both end up in this one number. The first takes 3 from bit 14 into the
    // lowest bits, giving 3; the second takes 2 from bit 10 and places it two bits higher, which
    // adds 8 and gives 11.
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
             // Writes the first word of the block handed to OnGameFeelingUpdated, which the
             // listener reads back as "feeling 77". The probe is empty because the event is the
             // effect this row looks for.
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
             // The answer brings a city id and no name. The suffix appears when the manager has
             // looked 4401 up in the fixture's texts, where it stands for Harbour, so the probe
             // checks the lookup as well as the id.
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
        // The refusal has to come first: with 0 first, the new value would already be in place and
        // the refused round could not show that nothing was applied.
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
            // The result event closes both rounds. For mask 0x1000 the refused round gives "change
            // 101 4096" alone, and the accepted one gives "photo 0 2 2" followed by "change 0
            // 4096".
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
    // The profile answer inside StartReady has already been pushed to the first centre, so the
    // test holds on to this count and checks later that it has not moved.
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
    // The second centre lives in this function, so the hall has to let it go before the test
    // returns.
    Hall().Objects().UnregisterGlobalObject(kSelfAvatarInfoCenterGlobalId);
}

TEST_F(IdentoManagerProfileTest, ANewFaceIsReportedWithItsRealFaceId) {
    struct FaceList final : testkit::FakeObject<IFaceImageList, kFaceImageListGlobalId> {
        // The added 9000 tells a translated id from a raw one: face 101 has to show up in the
        // report as 9101, while face 100, saved before the list exists, stays 100.
        uint32_t GetRealFaceId(uint32_t faceId) override { return faceId + 9000; }
    } faces;
    statreport::StatReportCenterStandIn stats;
    Hall().Objects().RegisterGlobalObject(kStatReportCenterGlobalId, &stats);
    StartReady();
    // Makes a face save and answers it at once. The request names no face; the new one is the
    // first history id of the answer, so a count of 0 means there is no new face even though the
    // save succeeded.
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
    // Both reports carry the same four words; what sets them apart is the text checked below.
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
    // Forty letters are one more than the field can hold beside its terminator, so 39 must arrive
    // and the last one is cut.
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
    // The first two bytes are the field's last code unit, which must be the terminator. The byte
    // at kEnd already lies behind the field, and a zero there shows that the long name did not run
    // on into what follows.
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
    // A null record is dropped without a request or an event, so the handler still counts one
    // request and the event list at the end has no entry for it.
    manager->CreateAvatarInfo(nullptr);
    auto* create = dynamic_cast<hallsvc::CCreateAvatarProfileHandler*>(handlers[wendrop::kCreateAvatarProfileClassId]);
    ASSERT_NE(create, nullptr);
    ASSERT_EQ(create->Requests().size(), 1u);
    EXPECT_EQ(create->Requests()[0].bytes, std::vector<uint8_t>(record.data(), record.data() + record.size()));
    AvatarChangeAnswer answer;
    create->Answer([&](ICreateAvatarProfileProtocolEvent& e) { e.OnResponseCreateAvatar(&answer); });
    clock->RunPending();
    // The same stretch of time is used twice. After an answered creation it brings nothing; after
    // the unanswered one below it brings the time-out, told as 65537.
    clock->Advance(50000);  // answered: no time-out follows
    manager->CreateAvatarInfo(&record);
    clock->Advance(50000);
    EXPECT_EQ(profile.events, (std::vector<std::string>{"resource 0", "resource 65537"}));
    FinishProfile();
}

}  // namespace
}  // namespace identomanagertest
