#include "host/runs/ownplayer/HallUiHostRun.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include "platform/kiv/CRootViewLoader.h"
#include "platform/lmstring/LMString.h"
#include "platform/winfile/FileSystem.h"

namespace hallui_host {
namespace {

TEST(HallUiHostRunTest, StringLinesAreReadAndBadOnesSkipped) {
    lmstring::ClearStrings();
    const std::string text =
        "\xEF\xBB\xBF# texts\r\n"
        "151=Missions\r\n"
        "152=%d to collect\\nnow\n"
        "; comment\n"
        "=no id\n"
        "12x=not a number\n"
        "99999999999=id too long\n"
        "0=id zero\n"
        "4294967296=one above the largest id\n"
        "9999999999=ten digits above the largest id\n"
        "4294967295=largest id\n"
        "no equals sign\n"
        "153=" +
        std::string(2000, 'a') +
        "\n"
        "38004=My friends";
    EXPECT_EQ(LoadStrings(text), 7u);
    EXPECT_EQ(lmstring::GetString(151), u"Missions");
    EXPECT_EQ(lmstring::GetString(152), u"%d to collect\nnow");
    EXPECT_EQ(lmstring::GetString(38004), u"My friends");
    EXPECT_EQ(lmstring::GetString(153), u"");
    EXPECT_EQ(lmstring::GetString(4294967295u), u"largest id");
    // Ids above 32 bits are refused, not wrapped onto 0 and 1410065407.
    EXPECT_EQ(lmstring::GetString(0), u"id zero");
    EXPECT_EQ(lmstring::GetString(1410065407u), u"");
    EXPECT_EQ(LoadStrings(std::string(2u << 20, 'x')), 1u);  // far too large: nothing read
    lmstring::ClearStrings();
}

TEST(HallUiHostRunTest, SampleHallLayoutHoldsEveryControlOfTheOwnPlayerArea) {
    win::MapDrive(u'C', IDENTO_SAMPLE_HALL);
    win::SetModuleFolder(u"C:\\");
    {
        lumora::Hall hall;
        HallUiHost area;
        std::string error;
        ASSERT_TRUE(area.Install(hall, &error)) << error;
        KIV::IRootView* view = area.MainView();
        ASSERT_NE(view, nullptr);
        for (const char16_t* name :
             {u"Image_Self_Face", u"Box_Idento", u"PanelSelfFaceBkg", u"BtnAccountMenu", u"BtnMyFriends",
              u"MyFriendCount", u"Box_Plat", u"Box_Plat_Box", u"BoxBtn_Mission", u"Image_Mission", u"Label_Mission",
              u"BoxBtn_MyItems", u"BoxBtn_ExchangeShop", u"Label_ExchangeShop", u"BoxBtn_SignIn", u"Mission_Reddot"})
            EXPECT_NE(view->FindControl(name), nullptr) << std::string(name, name + 4);
        EXPECT_NE(view->FindControl(u"Image_Self_Face")->GetInterface<KIV::IImageEx>(), nullptr);
        EXPECT_NE(view->FindControl(u"BoxBtn_Mission")->GetInterface<KIV::IKivBoxBtn>(), nullptr);
        EXPECT_NE(view->FindControl(u"BtnAccountMenu")->GetInterface<KIV::IKivImageBtn>(), nullptr);
        EXPECT_NE(view->FindControl(u"BoxBtn_Mission")->FindChild(u"Image_Mission"), nullptr);
        EXPECT_NE(view->FindControl(u"BoxBtn_ExchangeShop")->FindChild(u"Label_ExchangeShop"), nullptr);

        kiv::CRootViewLoader loader;
        boost::shared_ptr<KIV::IControl> menu;
        ASSERT_EQ(loader.LoadSubView(u"ui\\LumoraMainUI.kiv", nullptr, menu, 1, u"AccountMenuCtrl", nullptr), 1);
        ASSERT_NE(menu->GetInterface<KIV::IKivMenu>(), nullptr);
        EXPECT_NE(menu->FindChild(u"MenuItemShowDetail"), nullptr);
        EXPECT_NE(menu->FindChild(u"MenuItemSwitchAccount"), nullptr);
        EXPECT_EQ(lmstring::GetString(38004), u"My friends");
        EXPECT_FALSE(lmstring::GetString(152).empty());
        area.Uninstall();
    }
    lmstring::ClearStrings();
    win::ClearDriveMap();
}

}  // namespace
}  // namespace hallui_host
