// A web-game notice on its way through the real pipeline: the web-game notice handler turns it into
// a type-19 message for global 0x70003, where the manager the builder made and registered offers
// it to the registered controls.
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/FakeRootView.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "social/interfaces/CommonNoticeInfo.h"
#include "social/notice/CSNSWebGameNoticeHandler.h"
#include "social/testing/FakeSocialObjects.h"
#include "sysmsg/builder/CNewSystemMessageBuilder.h"
#include "sysmsg/manager/CSystemMessageManager.h"
#include "sysmsg/testing/FakeMessageObjects.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

class WebGameNoticeRoadTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        tessaly2::RegisterClasses();
        fakes.RegisterAll([this](uint32_t id, std::function<IObject*()> make) { RegisterModuleClass(id, make); });
        RegisterModuleClass<CSystemMessageManager>(kSystemMessageManagerClassId);
        RegisterModuleClass<CNewSystemMessageBuilder>(kNewSystemMessageBuilderClassId);
        RegisterModuleClass<CSNSWebGameNoticeHandler>(kSNSWebGameNoticeHandlerClassId);
        ON_CALL(own, GetUin()).WillByDefault(Return(10001u));
        social.SetCommonNotifyDispatcher(&dispatcher);
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &own);
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        drive.PutFile("Lumora/Config/Users/10001/Config.ini", "[SNSNotice]\r\nSNSGame1001=1\r\n", win::FileMark::Utf8);
    }
    void TearDown() override {
        for (uint32_t id : {kSNSSystemGlobalId, kIdentoManagerGlobalId}) Hall().Objects().UnregisterGlobalObject(id);
        HallTest::TearDown();
    }

    win::ScopedTempDrive drive;
    NiceMock<MockIdentoManager> own;
    hallsvc::CSNSSystemStandIn social;
    socialtesting::CallJournal socialCalls;
    socialtesting::FakeCommonNotifyDispatcher dispatcher{socialCalls};
    testkit::FakeRootView view;
    sysmsgtesting::MessageObjectFakes fakes;
};

// A notice of type 4 for game 1001 with its title: items of tag, length and value.
CommonNoticeInfo WebGameNotice() {
    const std::vector<uint8_t> payload = {
        0x00, 0x03,                                                   // three items
        0x00, 0x0f, 0x00, 0x02, 0x03, 0xe9,                           // the game, 1001
        0x00, 0x1a, 0x00, 0x01, 0x02,                                 // texts in UTF-8
        0x00, 0x17, 0x00, 0x07, 0x00, 0x00, 'N', 'e', 'w', 's', '!',  // the title
    };
    CommonNoticeInfo notice;
    notice.Set<CommonNoticeInfo::Type>(4);
    notice.Set<CommonNoticeInfo::PayloadLength>(static_cast<uint16_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), notice.data() + CommonNoticeInfo::kPayloadOffset);
    return notice;
}

TEST_F(WebGameNoticeRoadTest, TheHandlersMessageReachesTheWebGameTipControl) {
    auto* builder = Create<INewSystemMessageBuilder>(kNewSystemMessageBuilderClassId);
    auto* handler = Create<CSNSWebGameNoticeHandler>(kSNSWebGameNoticeHandlerClassId);
    ASSERT_TRUE(builder && handler);
    ASSERT_TRUE(builder->Initialize(&view, nullptr));
    ASSERT_TRUE(handler->Initialize());
    const CommonNoticeInfo notice = WebGameNotice();
    Deliver([&] { handler->OnNotifyCommonNoticeForTesting(notice.data()); });
    ASSERT_EQ(fakes.webGameTip.received.size(), 1u);
    const SystemMessageInfo& message = fakes.webGameTip.received[0];
    EXPECT_EQ(message.nType, 19u);
    EXPECT_EQ(message.shParam1, 1001);
    EXPECT_EQ(std::u16string(message.szTitle), u"News!");
    EXPECT_EQ(fakes.enterHall.received.size(), 1u) << "offered to every control";
    handler->Finalize();
    Release(handler);
    builder->Finalize();
    Release(builder);
}

}  // namespace
