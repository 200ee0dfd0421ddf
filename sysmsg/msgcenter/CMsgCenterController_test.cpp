#include "sysmsg/msgcenter/CMsgCenterController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/files/TINIFileManipulate.h"
#include "core/framework/IEventImpl.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "sysmsg/testing/OfflineMessageBytes.h"

namespace {

using sysmsgtesting::ByteList;
using sysmsgtesting::CentreMessage;
using sysmsgtesting::CentreService;
using sysmsgtesting::PurposeAnswer;
using sysmsgtesting::PurposePush;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr uint32_t kOwnUin = 10001;
constexpr const char* kUserFile = "Lumora/Config/Users/10001/Config.ini";
constexpr uint32_t kUnread = 1;
constexpr uint32_t kRead = 2;

struct Listener final : IEventImpl<IMsgCenterControllerEvent> {
    void OnMsgCenterChanged(const uint32_t* serviceTag) override { changed.push_back(serviceTag ? *serviceTag : 0); }
    std::vector<uint32_t> changed;
};

class MsgCenterControllerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        files::ClearTextFileCache();
        ByteList base(hallsvc::CLoginStandIn::kBaseUserInfoSize, 0);
        sysmsgtesting::Put<uint32_t>(base, 0, 96);
        sysmsgtesting::Put<uint32_t>(base, 4, kOwnUin);
        login.SetBaseUserInfo(base);
        Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &login);
        RegisterModuleClass<CMsgCenterController>(kMsgCenterControllerClassId);
        centre = Create<CMsgCenterController>(kMsgCenterControllerClassId);
        ASSERT_NE(centre, nullptr);
        centre->AddEventSink(&listener, 0);
        ASSERT_TRUE(centre->Initialize());
    }
    void TearDown() override {
        centre->Finalize();
        centre->RemoveEventSink(&listener);
        Release(centre);
        Hall().Objects().UnregisterGlobalObject(kLoginGlobalId);
        files::ClearTextFileCache();
        HallTest::TearDown();
    }
    void Offer(uint32_t type, const ByteList& bytes, size_t length) {
        SystemMessageInfo message;
        message.nType = type;
        message.pRawRecord = bytes.data();
        message.nRawLength = static_cast<uint32_t>(length);
        Deliver([&] { centre->OnSystemMessage(&message); });
    }
    void Answer(const ByteList& bytes) { Offer(kMsgCenterAnswerType, bytes, bytes.size()); }
    void Push(const ByteList& bytes) { Offer(kMsgCenterPushType, bytes, bytes.size()); }
    void ReadIds(const std::string& lines) { drive.PutFile(kUserFile, "[NoticeSetting]\r\n" + lines); }

    win::ScopedTempDrive drive;
    hallsvc::CLoginStandIn login;
    CMsgCenterController* centre = nullptr;
    Listener listener;
};

// Unread messages of another service are not this service's news, and a message read later keeps
// the flag that it once raised.
TEST_F(MsgCenterControllerTest, TheNewMessageFlagRisesForAnUnseenMessageOfItsOwnServiceAndStays) {
    ReadIds("VipMsgIDs=17,23,\r\n");
    Answer(PurposeAnswer(100, {{100, {1, 2}}, {300, {5}}},
                         {{17, 100, 1, kUnread}, {23, 100, 1, kUnread}, {99, 300, 5, kUnread}}));
    EXPECT_THAT(listener.changed, ElementsAre(100u));
    EXPECT_EQ(centre->HasNewMessage(100), 0u) << "its unread messages are all among the read ids";
    EXPECT_EQ(centre->HasNewMessage(300), 1u);
    EXPECT_EQ(centre->GetSubServiceMsgNum(100, 1), 2);

    Push(PurposePush({{30, 100, 2, kUnread}}));
    EXPECT_EQ(centre->HasNewMessage(100), 1u);
    EXPECT_EQ(centre->GetSubServiceMsgNum(100, 2), 1);

    Push(PurposePush({{30, 100, 2, kRead}}));
    EXPECT_EQ(centre->GetSubServiceMsgNum(100, 2), 0) << "the push changed the stored message";
    EXPECT_EQ(centre->MessageCountForTesting(), 4u);
    EXPECT_EQ(centre->HasNewMessage(100), 1u) << "nothing lowers the flag";
    EXPECT_EQ(centre->HasNewMessage(105), 0u);
}

// The list grows with every message read; a number cut at some length would read as another id.
TEST_F(MsgCenterControllerTest, ALongListOfReadIdsIsReadWhole) {
    std::string ids;
    for (int id = 1000000; id < 1000200; ++id) ids += std::to_string(id) + ",";
    ReadIds("VipMsgIDs=" + ids + "\r\n");
    Answer(PurposeAnswer(100, {{100, {1}}}, {{1000001, 100, 1, kUnread}, {1000199, 100, 1, kUnread}}));
    EXPECT_EQ(centre->HasNewMessage(100), 0u);
}

TEST_F(MsgCenterControllerTest, MarkingAServiceReadWritesExactlyItsUnreadIds) {
    Answer(PurposeAnswer(100, {{100, {1}}, {300, {5}}},
                         {{17, 100, 1, kUnread},
                          {41, 100, 1, kRead},
                          {-5, 300, 5, kUnread},
                          {23, 100, 2, kUnread},
                          {8, 105, 1, kUnread}}));
    struct Case {
        uint32_t service;
        const char* written;  // null: the file is not touched
    };
    const Case cases[] = {{100, "VipMsgIDs=17,23,"}, {300, "ZentriMsgIDs=-5,"}, {105, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        const std::string before = drive.FileBytes(kUserFile);
        centre->SetSubServiceRead(c.service);
        if (c.written)
            EXPECT_THAT(drive.FileBytes(kUserFile), HasSubstr(c.written));
        else
            EXPECT_EQ(drive.FileBytes(kUserFile), before);
    }
    EXPECT_EQ(centre->GetSubServiceMsgNum(100, 1), 1) << "the messages keep their state";
    EXPECT_EQ(centre->HasNewMessage(100), 1u);

    // Without the own UIN the file cannot be named: nothing is written, and every unread message
    // but one of id 0 counts as unseen.
    Hall().Objects().UnregisterGlobalObject(kLoginGlobalId);
    drive.PutFile(kUserFile, "");
    auto* stranger = Create<CMsgCenterController>(kMsgCenterControllerClassId);
    ASSERT_NE(stranger, nullptr);
    stranger->OnSystemMessage(nullptr);
    const ByteList answer = PurposeAnswer(300, {{300, {5}}}, {{0, 300, 5, kUnread}});
    SystemMessageInfo message;
    message.nType = kMsgCenterAnswerType;
    message.pRawRecord = answer.data();
    message.nRawLength = static_cast<uint32_t>(answer.size());
    stranger->OnSystemMessage(&message);
    EXPECT_EQ(stranger->HasNewMessage(300), 0u);
    stranger->SetSubServiceRead(300);
    EXPECT_EQ(drive.FileBytes(kUserFile), "");
    Release(stranger);
}

TEST_F(MsgCenterControllerTest, APushTellsEachServiceItTouchedOnceInIncreasingOrder) {
    Answer(PurposeAnswer(300, {{300, {5}}}, {{1, 300, 5, kUnread}}));
    listener.changed.clear();
    Push(PurposePush({{1, 300, 5, kRead}, {2, 100, 1, kUnread}, {3, 300, 5, kUnread}}));
    EXPECT_THAT(listener.changed, ElementsAre(100u, 300u));
    EXPECT_EQ(centre->GetSubServiceMsgNum(300, 5), 1);
}

// Every count is the server's word: 32 at most, 0 for a negative one, and never more than the
// bytes delivered hold.
TEST_F(MsgCenterControllerTest, CountsAreCappedAndBoundedByTheBytesDelivered) {
    std::vector<uint32_t> forty;
    for (uint32_t tag = 1; tag <= 40; ++tag) forty.push_back(tag);
    std::vector<CentreService> services;
    for (uint32_t tag = 1000; tag < 1040; ++tag) services.push_back({tag, {1}});
    services[0] = {1000, forty, 40};
    Answer(PurposeAnswer(1000, services, {}, 0, 40));
    EXPECT_EQ(centre->ServiceCountForTesting(), 32u);
    uint32_t tags[32] = {};
    EXPECT_EQ(centre->GetSubServiceTagNum(1000, tags), 32);
    EXPECT_EQ(tags[31], 32u);
    EXPECT_EQ(centre->GetSubServiceTagNum(1000, nullptr), 0);
    EXPECT_EQ(centre->GetSubServiceTagNum(1039, tags), 0) << "beyond the 32 services";

    struct Case {
        const char* what;
        uint32_t type;
        ByteList bytes;
        size_t messagesKept;
    };
    const ByteList twoMessages = PurposePush({{5, 7, 1, kUnread}, {6, 7, 1, kUnread}});
    const ByteList oneService = PurposeAnswer(7, {{7, {1}}}, {});
    const Case cases[] = {
        {"a push announcing more than it holds", kMsgCenterPushType, PurposePush({{1, 7, 1, kUnread}}, 30000), 1},
        {"a push cut inside its second message", kMsgCenterPushType,
         ByteList(twoMessages.begin(), twoMessages.end() - 1), 1},
        {"a negative count", kMsgCenterPushType, PurposePush({{1, 7, 1, kUnread}}, -3), 0},
        {"a push too short for its count", kMsgCenterPushType, ByteList(5, 0xff), 0},
        {"an answer announcing more than it holds", kMsgCenterAnswerType,
         PurposeAnswer(7, {}, {{1, 7, 1, kUnread}}, 32767), 1},
        {"an answer ending before its messages", kMsgCenterAnswerType,
         ByteList(oneService.begin(), oneService.begin() + 3000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = centre->MessageCountForTesting();
        Offer(c.type, c.bytes, c.bytes.size());
        EXPECT_EQ(centre->MessageCountForTesting() - before, c.messagesKept);
    }
    EXPECT_TRUE(Logged(u"MsgCenterController::OnPush 30000 messages announced, 28 bytes hold 1"));
    EXPECT_EQ(centre->GetSubServiceTagNum(7, tags), 1) << "the short answer's service was whole";
}

TEST_F(MsgCenterControllerTest, SubServiceDataComesFromTheFirstServiceAndStaysWhereItIs) {
    Answer(PurposeAnswer(100, {{100, {1, 2}}, {100, {3}}}, {}));
    const void* first = centre->GetSubServiceInfo(100, 2);
    ASSERT_NE(first, nullptr);
    uint32_t word = 0;
    std::memcpy(&word, first, 4);
    EXPECT_EQ(word, 1002u);
    EXPECT_NE(centre->GetSubServiceInfo(100, 3), nullptr) << "found in the second service";
    EXPECT_EQ(centre->GetSubServiceInfo(100, 9), nullptr);
    uint32_t tags[32] = {};
    EXPECT_EQ(centre->GetSubServiceTagNum(100, tags), 1) << "the last service of the tag";
    for (int i = 0; i < 40; ++i) Answer(PurposeAnswer(100, {{100, {1, 2}}}, {}));
    EXPECT_EQ(centre->GetSubServiceInfo(100, 2), first);
    std::memcpy(&word, first, 4);
    EXPECT_EQ(word, 1002u);
}

}  // namespace
