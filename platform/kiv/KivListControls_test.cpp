#include "platform/kiv/KivListControls.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/gdi/ImageCodec.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace kiv {
namespace {

const char kLayout[] = R"(<kiv>
  <view name="Main" width="400" height="300">
    <tab name="Tab_Kind"><item text="From layout"/></tab>
    <pagehost name="Body"/>
    <listview name="List"/>
  </view>
  <view name="Cell" visible="0"><image name="Image_Face"/><animate name="Spinner"/></view>
  <box name="Page_One"><label name="Label_One"/></box>
  <box name="Page_Two"><label name="Label_Two"/></box>
</kiv>)";

class Recorder : public KIV::IOptimizedListViewtEvent, public KIV::IKivTabEvent {
public:
    virtual ~Recorder() = default;
    int32_t IsValid() override { return 1; }
    void OnCellClick(KIV::IControl*, int32_t) override {}
    void OnViewUpdated(const int32_t* indices, int32_t count) override {
        updates.emplace_back(indices, indices + count);
    }
    void OnItemClick(KIV::IControl*, int32_t) override {}
    void OnSelChanging(KIV::IControl*, int32_t, int32_t*) override {}
    void OnSelChange(int32_t index, int32_t byUser) override { picks.push_back({index, byUser}); }

    std::vector<std::vector<int32_t>> updates;
    std::vector<std::pair<int32_t, int32_t>> picks;
};

class ListControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        drive.PutFile("Lumora/UI/Lists.kiv", kLayout);
        view = loader.LoadRootView(u"UI\\Lists.kiv", nullptr, 0, 1);
        ASSERT_TRUE(view);
    }
    void TearDown() override {
        view.reset();
        EXPECT_EQ(LiveRootViewCount(), 0u);
    }
    boost::shared_ptr<KIV::IControl> Sub(const char16_t* name, KIV::IControl* parent,
                                         const char16_t* suffix = nullptr) {
        boost::shared_ptr<KIV::IControl> out;
        EXPECT_EQ(loader.LoadSubView(u"UI\\Lists.kiv", parent, out, 1, name, suffix), 1);
        return out;
    }

    win::ScopedTempDrive drive;
    CRootViewLoader loader;
    boost::shared_ptr<KIV::IRootView> view;
    Recorder recorder;
};

TEST_F(ListControlsTest, ListCopiesItsTemplateAndReportsTheCellsOnceLaidOut) {
    auto* list = view->FindControl(u"List")->GetInterface<KIV::IOptimizedListView>();
    ASSERT_NE(list, nullptr);
    list->AddEventSink(static_cast<KIV::IOptimizedListViewtEvent*>(&recorder), 0);
    ASSERT_EQ(list->SetCellTemplate(Sub(u"Cell", nullptr, u"_G"), 3), 1);
    EXPECT_TRUE(recorder.updates.empty());
    list->Relayout();
    ASSERT_EQ(recorder.updates.size(), 1u);
    EXPECT_EQ(recorder.updates[0], (std::vector<int32_t>{0, 1, 2}));
    list->Relayout();
    EXPECT_EQ(recorder.updates.size(), 1u);  // reported once

    KIV::IControl* cell = view->FindControl(u"Cell_G_2");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->IsVisible());
    EXPECT_NE(view->FindControl(u"Image_Face_G_2"), nullptr);
    EXPECT_NE(view->FindControl(u"Spinner_G_2")->GetInterface<KIV::IAnimation>(), nullptr);
    int32_t live[2] = {};
    EXPECT_EQ(list->GetLiveCells(live, 2), 2);
    EXPECT_EQ(list->GetCellView(2).get(), cell);

    // A cell taken out is gone from the list and the view; a reference to it stays usable.
    boost::shared_ptr<KIV::IControl> held = list->GetCellView(1);
    ASSERT_EQ(list->RemoveCellView(held.get()), 1);
    EXPECT_FALSE(list->GetCellView(1));
    EXPECT_EQ(view->FindControl(u"Cell_G_1"), nullptr);
    EXPECT_EQ(std::u16string(held->GetName()), u"Cell_G_1");
    EXPECT_EQ(list->RemoveCellView(held.get()), 0);
    list->Clear();
    EXPECT_EQ(list->GetLiveCells(live, 2), 0);
    EXPECT_EQ(list->SetCellTemplate(nullptr, 3), 0);
    list->RemoveEventSink(static_cast<KIV::IOptimizedListViewtEvent*>(&recorder));
}

TEST_F(ListControlsTest, PageHostTakesViewsOfItsRootViewIntoItsPages) {
    auto* host = view->FindControl(u"Body")->GetInterface<KIV::IPageHost>();
    ASSERT_NE(host, nullptr);
    KIV::IControl* first = host->CreatePage();
    KIV::IControl* second = host->CreatePage();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsVisible());
    boost::shared_ptr<KIV::IControl> one = Sub(u"Page_One", view->GetRootControl());
    ASSERT_EQ(host->LoadViewIntoPage(first, one), 1);
    EXPECT_EQ(one->GetParent(), first);
    EXPECT_EQ(view->FindControl(u"Label_One"), first->FindChild(u"Label_One"));
    ASSERT_EQ(host->LoadViewIntoPage(second, Sub(u"Page_Two", view->GetRootControl())), 1);
    EXPECT_EQ(host->AttachPage(first, 1), 1);
    EXPECT_EQ(PageAttachOf(view->FindControl(u"Body"), first), 1);

    ASSERT_EQ(host->SelectPage(second), 1);
    EXPECT_TRUE(second->IsVisible());
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(host->GetSelectedPage(), second);

    // A view of another root view, or one without a parent, stays where it is.
    EXPECT_EQ(host->LoadViewIntoPage(first, Sub(u"Page_Two", nullptr)), 0);
    EXPECT_EQ(host->LoadViewIntoPage(first, nullptr), 0);

    // Removing a page before the selected one keeps the selection on the same page.
    ASSERT_EQ(host->RemovePage(first), 1);
    EXPECT_EQ(host->GetPageCount(), 1);
    EXPECT_EQ(host->GetSelectedPage(), second);
    EXPECT_EQ(view->FindControl(u"Label_One"), nullptr);
    EXPECT_EQ(host->RemovePage(first), 0);
    ASSERT_EQ(host->RemovePage(second), 1);
    EXPECT_EQ(host->GetSelectedPage(), nullptr);
}

TEST_F(ListControlsTest, TabsKeepTheirIdsAndImagesAndOnlyTheUsersPickIsReported) {
    KIV::IControl* control = view->FindControl(u"Tab_Kind");
    auto* tab = control->GetInterface<KIV::IKivTab>();
    ASSERT_NE(tab, nullptr);
    control->AddEventSink(static_cast<KIV::IKivTabEvent*>(&recorder), 0);
    EXPECT_EQ(tab->InsertItem(-1, 7, u"VIP", 0, 0, -1, 1), 1);
    EXPECT_EQ(tab->InsertItem(0, 5, u"System", -1, 0, -1, 1), 0);
    EXPECT_EQ(tab->InsertItem(4, 9, u"Beyond", -1, 0, 0, 0), -1);
    EXPECT_EQ(tab->GetItemCount(), 3);
    EXPECT_EQ(std::u16string(tab->GetItemText(1)), u"From layout");
    EXPECT_EQ(tab->GetItemId(0), 5);
    EXPECT_EQ(tab->GetItemId(1), -1);
    EXPECT_EQ(tab->GetItemImage(2), 0);
    TabItem item;
    ASSERT_TRUE(TabItemOf(control, 2, item));
    EXPECT_EQ(item.flags[1], -1);
    EXPECT_EQ(item.caption, u"VIP");

    ASSERT_EQ(tab->SelectItem(2), 1);
    EXPECT_EQ(tab->GetCurSel(), 2);
    EXPECT_TRUE(recorder.picks.empty());
    ASSERT_TRUE(SelectItem(control, 0));
    ASSERT_EQ(recorder.picks.size(), 1u);
    EXPECT_EQ(recorder.picks[0], std::make_pair(0, 1));
    control->RemoveEventSink(static_cast<KIV::IKivTabEvent*>(&recorder));
}

TEST_F(ListControlsTest, ImageListAnswersAnIndexOrMinusOne) {
    gdi::PixelImage image;
    image.width = 16;
    image.height = 16;
    image.pixels.assign(256, 0xFF000000u);
    const std::vector<uint8_t> bytes = gdi::EncodeBitmap(image);
    drive.PutFile("Lumora/Res/Common/icon/vip_16.png", std::string(bytes.begin(), bytes.end()));
    boost::shared_ptr<KIV::IImageList> images = dynamic_cast<KIV::IImageListSource&>(loader).CreateImageList();
    ASSERT_TRUE(images);
    EXPECT_EQ(images->LoadImageFile(u"C:\\Lumora\\Res\\Common\\icon\\vip_16.png"), 0);
    EXPECT_EQ(images->LoadImageFile(u"Common\\icon\\vip_16.png"), 1);
    EXPECT_EQ(images->LoadImageFile(u"Common\\icon\\missing.png"), -1);
    EXPECT_EQ(images->GetImageCount(), 2);
    EXPECT_EQ(images->GetImage(0)->GetWidth(), 16);
    EXPECT_FALSE(images->GetImage(2));
}

}  // namespace
}  // namespace kiv
