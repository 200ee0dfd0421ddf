#include "sysmsg/enterhall/CEnterHallMessageDisplay.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/ui/testing/UiTestHall.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/testkit/FakeRootView.h"
#include "sysmsg/enterhall/CEnterHallMessageControl.h"

namespace {

const HWND kMainWindow = reinterpret_cast<HWND>(uintptr_t{0x4411});
const HWND kBuilderWindow = reinterpret_cast<HWND>(uintptr_t{0x4412});

class MainView final : public testkit::FakeRootView {
public:
    HWND GetHWND() override { return kMainWindow; }
};

struct Item {
    int32_t kind;
    const char16_t* text1;
    const char16_t* text2;
};

class EnterHallMessageDisplayTest : public UiTestHall {
protected:
    void SetUp() override {
        UiTestHall::SetUp();
        EnableLogging();
        lmstring::SetString(65063, u"Lumora notice");
        lmstring::SetString(65462, u"Hall notice");
        lobby.SetMainRootView(&mainView);
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
        RegisterModuleClass<CEnterHallMessageControl>(kEnterHallMessageControlClassId);
        RegisterModuleClass<CEnterHallMessageDisplay>(kEnterHallMessageDisplayClassId);
        control = Create<CEnterHallMessageControl>(kEnterHallMessageControlClassId);
        display = Create<CEnterHallMessageDisplay>(kEnterHallMessageDisplayClassId);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(display->Initialize(kBuilderWindow, control));
    }
    void TearDown() override {
        display->Finalize();
        Release(display);
        Release(control);
        Hall().Objects().UnregisterGlobalObject(kLobbyControllerGlobalId);
        UiTestHall::TearDown();
    }

    // A type-1 message as the manager hands it to the control.
    void Send(uint32_t captionKind, uint32_t style, const char16_t* content, std::vector<Item> items = {},
              int32_t param = 5) {
        SystemMessageInfo message;
        message.nType = 1;
        message.nSubType = captionKind;
        message.nStyle = style;
        message.nParam = param;
        SystemMessageInfo::CopyText(message.szContent, content);
        message.shItemCount = static_cast<int16_t>(items.size());
        for (size_t i = 0; i < items.size(); ++i) message.items[i] = {items[i].kind, items[i].text1, items[i].text2};
        Deliver([&] { control->OnSystemMessage(&message); });
    }
    void Answer(uint32_t boxId, int32_t result) {
        Deliver([&] { ASSERT_TRUE(skenna::AnswerBox(boxId, result)); });
    }
    std::vector<std::u16string> Ran() {
        std::vector<std::u16string> ran;
        for (const auto& c : Commands()) ran.push_back(c.command);
        return ran;
    }

    MainView mainView;
    lumora::LobbyControllerStandIn lobby;
    CEnterHallMessageControl* control = nullptr;
    CEnterHallMessageDisplay* display = nullptr;
};

TEST_F(EnterHallMessageDisplayTest, TwoBoxesEachRunOnlyTheirOwnCommandOnOk) {
    Send(0, 1, u"First", {{0, u"OK", u"lumora://first"}, {1, u"more", u"http://example/more"}}, 9);
    Send(1, 2, u"Second", {{0, u"OK", u"lumora://second"}});
    const std::vector<skenna::BoxRecord> boxes = skenna::Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // Style, content, caption, link, the main window, nParam and the box index as the reported value.
    EXPECT_EQ(boxes[0].buttons, 1u);
    EXPECT_EQ(boxes[0].text, u"First");
    EXPECT_EQ(boxes[0].caption, u"Lumora notice");
    EXPECT_EQ(boxes[0].linkText, u"more");
    EXPECT_EQ(boxes[0].linkAddress, u"http://example/more");
    EXPECT_EQ(boxes[0].owner, kMainWindow);
    EXPECT_EQ(boxes[0].icon, 9u);
    EXPECT_EQ(boxes[0].reportBack, 1u);
    EXPECT_EQ(boxes[0].userValue, 1u);
    EXPECT_EQ(boxes[1].caption, u"Hall notice");
    EXPECT_EQ(boxes[1].linkText, u"");
    EXPECT_EQ(boxes[1].userValue, 2u);
    EXPECT_EQ(display->OpenEntryCountForTesting(), 2u);

    Answer(boxes[1].id, 1);
    EXPECT_EQ(Ran(), std::vector<std::u16string>{u"lumora://second"});
    EXPECT_EQ(Commands()[0].a, 1u);
    // Any other result closes the box without its command.
    Answer(boxes[0].id, 2);
    EXPECT_EQ(Ran().size(), 1u);
    EXPECT_EQ(display->OpenEntryCountForTesting(), 0u);
    EXPECT_EQ(display->OpenMessageBoxCount(), 0u);
}

TEST_F(EnterHallMessageDisplayTest, ABoxShowsOnlyForStylesOneToFourAndCaptionKindsZeroAndOne) {
    struct Case {
        uint32_t style;
        uint32_t captionKind;
        const char16_t* caption;  // null: no box
    };
    const Case cases[] = {
        {1, 0, u"Lumora notice"}, {4, 1, u"Hall notice"}, {0, 0, nullptr},
        {5, 0, nullptr},          {2, 2, nullptr},        {3, 0xFFFFFFFF, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.captionKind));
        skenna::ClearBoxes();
        Send(c.captionKind, c.style, u"Text", {{0, u"OK", u"lumora://x"}});
        const std::vector<skenna::BoxRecord> boxes = skenna::Boxes();
        ASSERT_EQ(boxes.size(), c.caption ? 1u : 0u);
        if (!c.caption) continue;
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].buttons, c.style);
        Answer(boxes[0].id, 2);
    }
    // Nothing is kept for a box that never showed.
    EXPECT_EQ(display->OpenEntryCountForTesting(), 0u);
}

TEST_F(EnterHallMessageDisplayTest, ALinkRunsItsAddressAndAnEmptyButtonRunsNothing) {
    Send(0, 1, u"Text", {{0, u"OK", u""}, {1, u"more", u"https://example/more"}});
    const uint32_t id = skenna::LastBox()->id;
    Deliver([&] { ASSERT_TRUE(skenna::ClickBoxLink(id)); });
    EXPECT_EQ(Ran(), std::vector<std::u16string>{u"https://example/more"});
    Answer(id, 1);
    EXPECT_EQ(Ran().size(), 1u);
    // A server's address of another scheme reaches no executor.
    Send(0, 1, u"Text", {{0, u"OK", u"file:///C:/x.exe"}});
    Answer(skenna::LastBox()->id, 1);
    EXPECT_EQ(Ran().size(), 1u);
    EXPECT_TRUE(Logged(u"scheme file"));
}

TEST_F(EnterHallMessageDisplayTest, InitializeNeedsWindowAndControlAndFinalizeStopsTheMessages) {
    RegisterModuleClass<CEnterHallMessageDisplay>(kEnterHallMessageDisplayClassId);
    auto* other = Create<CEnterHallMessageDisplay>(kEnterHallMessageDisplayClassId);
    EXPECT_FALSE(other->Initialize(nullptr, control));
    EXPECT_FALSE(other->Initialize(kBuilderWindow, nullptr));
    EXPECT_TRUE(Logged(u"Initialize failed"));
    other->Finalize();
    Release(other);

    display->Finalize();
    Send(0, 1, u"After", {});
    EXPECT_TRUE(skenna::Boxes().empty());
    Deliver([&] { display->ShowEnterHallMessage(nullptr); });
    EXPECT_TRUE(Logged(u"ShowEnterHallMessage params is NULL"));
}

}  // namespace
