#include "socialui/panel/CSNSRankMenu.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/lmstring/LMString.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "social/testing/FakeRelationships.h"
#include "social/testing/FakeSNSPlaymate.h"

namespace {

using socialtesting::FakeGroup;

class RankSink final : public IEventImpl<ISNSRankMenuEvent> {
public:
    void OnRankChanged(int32_t list, uint32_t rankType) override { events.push_back({list, rankType}); }
    std::vector<std::pair<int32_t, uint32_t>> events;
};

class RankMenuTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        ui.Install(Hall().Context(), Hall().Objects());
        gdi::PixelImage pixels;
        pixels.width = pixels.height = 2;
        pixels.pixels.assign(4, 0xFF00FF);
        for (const char* name : {"RankNormalbg", "RankHoverbg", "RankSelbg", "RankSelListbg", "DropBtnNormal",
                                 "DropBtnHover", "DropBtnSel", "DropBtnSelList"})
            drive.PutFile(std::string("Lumora/Res/SNS/") + name + ".bmp", gdi::EncodeBitmap(pixels));
        RegisterModuleClass<CSNSRankMenu>(kSNSRankMenuClassId);
        for (auto [id, text] : std::vector<std::pair<uint32_t, std::u16string>>{
                 {37377, u"By presence"}, {37378, u"Presence"}, {37379, u"Rank A"}, {37380, u"Rank B"}})
            lmstring::SetString(id, text);
        parent = dynamic_cast<ISkinMultiList*>(
            ui.Factory().CreateUIObject(nullptr, kBantryModuleName, kSkinMultiListClassId));
        ASSERT_NE(parent, nullptr);
        ASSERT_EQ(parent->CreateWindowEx(0x50000000, RECT{400, 100, 660, 600}, nullptr, 0), 1);
        relationships.indexed = {&friends};
        rank = Create<CSNSRankMenu>(kSNSRankMenuClassId);
        ASSERT_NE(rank, nullptr);
        rank->AddEventSink(&sink, 0);
    }
    void TearDown() override {
        Release(rank);
        ui.Factory().ReleaseUIObject(parent, 0);
        ui.Factory().FlushDeferredReleases();
        EXPECT_EQ(bantry::LiveControlCount(), 0u);
        EXPECT_TRUE(ui.Styles().Registered().empty());
        EXPECT_EQ(ui.Resources().Outstanding(), 0u);
        ui.Uninstall(Hall().Context(), Hall().Objects());
        win::ResetWindows();
        lmstring::ClearStrings();
        HallTest::TearDown();
    }
    bantry::SkinState* Label() { return bantry::StateOf(static_cast<ISkinWindow*>(rank->LabelForTesting())); }
    bantry::SkinState* Drop() { return bantry::StateOf(static_cast<ISkinWindow*>(rank->DropButtonForTesting())); }
    bantry::SkinState* MenuState() { return bantry::StateOf(static_cast<ISkinWindow*>(rank->MenuForTesting())); }
    // The path the GDI stand-in loaded the button's current image from.
    std::u16string ImagePath(bantry::SkinState* button) {
        std::u16string path;
        for (const auto& entry : ui.Resources().Journal())
            if (entry.load && entry.handle == button->images[0]) path = entry.path;
        return path;
    }

    win::ScopedTempDrive drive;
    bantry::UiServices ui;
    socialtesting::FakeRelationships relationships;
    FakeGroup friends{1, u"Playmates"};
    RankSink sink;
    ISkinMultiList* parent = nullptr;
    CSNSRankMenu* rank = nullptr;
};

TEST_F(RankMenuTest, InitializeBuildsTheLabelTheDropButtonAndTheMenu) {
    ASSERT_TRUE(rank->Initialize(parent, &relationships));
    EXPECT_EQ(Label()->controlId, CSNSRankMenu::kLabelId);
    EXPECT_EQ(Label()->style, 0x50000000u);
    EXPECT_EQ(Label()->parent, parent->GetHWND());
    EXPECT_EQ(Label()->text, u"By presence");
    EXPECT_EQ(Label()->numbered[26], std::vector<int32_t>{0});
    EXPECT_EQ(Label()->numbered[22], std::vector<int32_t>{0});
    EXPECT_EQ(Label()->cursor, win::LoadCursorW(nullptr, win::IDC_ARROW));
    EXPECT_EQ(Label()->imageKind, (std::pair<uint32_t, int32_t>{0x11, 1}));
    EXPECT_EQ(Drop()->controlId, CSNSRankMenu::kDropButtonId);
    EXPECT_EQ(Drop()->imageKind, (std::pair<uint32_t, int32_t>{0x11, 23}));
    EXPECT_EQ(ImagePath(Label()), u"SNS\\RankNormalbg.bmp");
    EXPECT_EQ(ImagePath(Drop()), u"SNS\\DropBtnNormal.bmp");
    EXPECT_EQ(MenuState()->numbered[44], (std::vector<int32_t>{5, 4, 10, 5, 0}));
    ASSERT_EQ(MenuState()->menuItems.size(), 3u);
    EXPECT_EQ(MenuState()->menuItems[0].text, u"Presence");
    EXPECT_EQ(MenuState()->menuItems[2].text, u"Rank B");
}

TEST_F(RankMenuTest, InitializeWithoutEitherArgumentMakesNothing) {
    EXPECT_FALSE(rank->Initialize(nullptr, &relationships));
    EXPECT_FALSE(rank->Initialize(parent, nullptr));
    EXPECT_EQ(rank->LabelForTesting(), nullptr);
    EXPECT_EQ(rank->MenuForTesting(), nullptr);
}

// Each item's label text (item 1's is not its menu text), sort mode and event, with a provider at
// index 0 and without one.
TEST_F(RankMenuTest, AChoiceSetsTheLabelTheSortModeAndFiresTheEvent) {
    ASSERT_TRUE(rank->Initialize(parent, &relationships));
    struct Case {
        size_t item;
        std::u16string label;
        uint32_t rankType;
    };
    const std::vector<Case> cases = {{0, u"By presence", 1}, {1, u"Rank A", 2}, {2, u"Rank B", 3}};
    for (bool withProvider : {true, false}) {
        relationships.indexed =
            withProvider ? std::vector<ISNSPlaymateProvider*>{&friends} : std::vector<ISNSPlaymateProvider*>{};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "item " << c.item << " provider " << withProvider);
            friends.sortModes.clear();
            sink.events.clear();
            Label()->text.clear();
            ASSERT_TRUE(rank->MenuForTesting()->TrackPopup(0, 0, 0));
            ASSERT_TRUE(bantry::ChooseMenuCommand(rank->MenuForTesting(), rank->ItemIdForTesting(c.item)));
            EXPECT_EQ(Label()->text, c.label);
            EXPECT_EQ(friends.sortModes, withProvider ? std::vector<uint32_t>{c.rankType} : std::vector<uint32_t>{});
            EXPECT_EQ(sink.events, (std::vector<std::pair<int32_t, uint32_t>>{{1, c.rankType}}));
        }
    }
}

TEST_F(RankMenuTest, AnIdOfNoItemIsIgnored) {
    ASSERT_TRUE(rank->Initialize(parent, &relationships));
    // The stand-in refuses ids it lacks, so the sink is told directly through the menu's producer.
    bantry::StateOf(static_cast<ISkinWindow*>(rank->MenuForTesting()))
        ->producer.Fire(&ISkinMenuEvent::OnMenuCommand, rank->MenuForTesting(), 4711u);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(friends.sortModes.empty());
    EXPECT_EQ(Label()->text, u"By presence");
}

TEST_F(RankMenuTest, SetRectPlacesA72PixelLabelAndTheDropButtonBesideIt) {
    ASSERT_TRUE(rank->Initialize(parent, &relationships));
    rank->SetRect(100, 0, 180, 25);
    RECT label{}, drop{};
    rank->LabelForTesting()->GetWindowRect(&label);
    rank->DropButtonForTesting()->GetWindowRect(&drop);
    EXPECT_EQ((std::vector<int32_t>{label.left, label.top, label.right, label.bottom}),
              (std::vector<int32_t>{100, 0, 172, 25}));
    EXPECT_EQ((std::vector<int32_t>{drop.left, drop.top, drop.right, drop.bottom}),
              (std::vector<int32_t>{172, 1, 180, 25}));
    EXPECT_TRUE(Label()->visible);
    EXPECT_TRUE(Drop()->visible);
}

TEST_F(RankMenuTest, LookStatesSetTheirImagePairsAndAnyOtherReappliesTheCurrent) {
    ASSERT_TRUE(rank->Initialize(parent, &relationships));
    const std::vector<std::pair<std::u16string, std::u16string>> pairs = {
        {u"SNS\\RankNormalbg.bmp", u"SNS\\DropBtnNormal.bmp"},
        {u"SNS\\RankHoverbg.bmp", u"SNS\\DropBtnHover.bmp"},
        {u"SNS\\RankSelbg.bmp", u"SNS\\DropBtnSel.bmp"},
        {u"SNS\\RankSelListbg.bmp", u"SNS\\DropBtnSelList.bmp"},
    };
    for (int32_t state : {1, 3, 0, 2}) {
        rank->SetLookState(state);
        EXPECT_EQ(ImagePath(Label()), pairs[size_t(state)].first);
        EXPECT_EQ(ImagePath(Drop()), pairs[size_t(state)].second);
    }
    Label()->journal.clear();
    rank->SetLookState(7);
    EXPECT_EQ(ImagePath(Label()), u"SNS\\RankSelbg.bmp");
    EXPECT_EQ(ImagePath(Drop()), u"SNS\\DropBtnSel.bmp");
    EXPECT_EQ(Label()->journal, std::vector<std::u16string>{u"SetButtonImage 0x11 1"});
}

TEST_F(RankMenuTest, TheDropButtonPopsTheMenuAtTheLabelsBottomLeftOnScreen) {
    ASSERT_TRUE(rank->Initialize(parent, &relationships));
    rank->SetRect(100, 0, 180, 25);
    ASSERT_TRUE(bantry::Click(rank->DropButtonForTesting()));
    POINT expected{0, 25};
    ASSERT_TRUE(win::ClientToScreen(rank->LabelForTesting()->GetHWND(), &expected));
    EXPECT_EQ(MenuState()->journal.back(), crt::Format(u"TrackPopup 2 %d %d", expected.x, expected.y));
    EXPECT_TRUE(MenuState()->visible);
}

}  // namespace
