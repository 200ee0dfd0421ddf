#pragma once
// Test support of FaceLists and FacePreview: a stand-in of the picker panel that owns them, with
// the hall's loader, face image list, face provider, collector and own-player manager behind it,
// a small layout whose two list pages are plain boxes, and grids that record what they were told.
//
//   FaceListsTest: provider().SetFaceLists({1, 2}, {}, {}, {}); provider().FireFaceLists();
//                  panel->lists.BuildListPage(0, Page(0)); Grid(FaceLists::kGame).cells ...
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/Format.h"
#include "core/framework/IEventImpl.h"
#include "core/ui/KIVEventDefaults.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/dunvel/CustomImageCollector.h"
#include "platform/hallsvc/CFaceImageListStandIn.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivListControls.h"
#include "platform/lumora/PredefinedImageProviderStandIn.h"
#include "platform/sdk/ICustomImageProviderCollector.h"
#include "platform/sdk/KIVEvents.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/setting/FaceLists.h"
#include "profilepanels/setting/FacePreview.h"

namespace facelists_test {

constexpr uint32_t kOwnUin = 10001;

// A grid that records its calls instead of driving cells.
class RecordingGrid final : public testkit::FakeObject<IFaceViewUIController, kFaceViewUIControllerClassId>,
                            public testkit::FakeProducer<IEventProducer> {
public:
    struct Cell {
        int32_t index;
        bool failed;
        boost::shared_ptr<KIV::IImage> picture;
    };
    bool Initialize(KIV::IOptimizedListView* list, boost::shared_ptr<KIV::IControl> cellTemplate,
                    const std::u16string& tag, int32_t count) override {
        inits.push_back(count);
        this->tag = tag;
        return list && cellTemplate && count > 0;
    }
    void Uninitialize() override { ++uninits; }
    void ShowLoading(int32_t count) override { loading.push_back(count); }
    void SetCellImage(int32_t index, bool failed, boost::shared_ptr<KIV::IImage> picture) override {
        cells.push_back({index, failed, picture});
    }

    std::vector<int32_t> inits;  // counts handed to Initialize
    std::u16string tag;
    int32_t uninits = 0;
    std::vector<int32_t> loading;
    std::vector<Cell> cells;
};

// The layout: page boxes standing in for the pages the panel puts into its page host.
inline std::string Layout() {
    auto list = [](const std::string& name) {
        return "<listview name=\"ListView_" + name + "\"/><label name=\"Label_" + name +
               "\"/><kivimagebtn name=\"Button_LeftArrow" + name + "\"/><kivimagebtn name=\"Button_RightArrow" + name +
               "\"/><label name=\"Label_" + name + "ArrowText\"/>";
    };
    std::string history;
    for (int slot = 0; slot < 6; ++slot)
        history += "<box name=\"Box_History_" + std::to_string(slot) + "\"><image name=\"ImageEx_History_" +
                   std::to_string(slot) + "\"/></box>";
    return "<kiv><view name=\"Main\" width=\"600\" height=\"400\">"
           "<box name=\"Page_System\">" +
           list("GameFace") + list("RecommendFace") +
           "</box>"
           "<box name=\"Page_Vip\">" +
           list("DynamicFace") + list("ClassicFace") +
           "<hyperlink name=\"HyperLink_VipAD\"/></box>"
           "<box name=\"Panel_FacePreView\"><image name=\"ImageEx_SmallFace\"/>"
           "<box name=\"Box_BigFacePreview\"><image name=\"ImageEx_BigFace\"/></box>"
           "<box name=\"Box_MidFacePreview\"><image name=\"ImageEx_MidFace\"/></box></box>"
           "<box name=\"Box_History\">" +
           history +
           "</box></view>"
           "<view name=\"Controll_FaceView\" visible=\"0\"><image name=\"Image_Face\"/>"
           "<image name=\"Image_FaceFailed\" visible=\"0\"/><animate name=\"Animate_Loading\"/>"
           "<box name=\"Panel_FaceBkH\" visible=\"0\"/></view></kiv>";
}

// The panel's side: the shared state, the lists and the preview, and sinks that hand the events
// on as the panel does.
class TestPanel final : public FacePanelPort {
public:
    TestPanel(IHostContext* context, IIdentoManager* manager, KIV::IRootView* root)
        : m_context(context), m_manager(manager), m_root(root) {}

    IHostContext* HostContext() override { return m_context; }
    IObject* GlobalObject(uint32_t id) override {
        IGlobalObjectManager* objects = m_context->GetGlobalObjectManager();
        return objects ? objects->GetGlobalObject(id) : nullptr;
    }
    IIdentoManager* IdentoManager() override { return m_manager; }
    KIV::IRootView* RootView() override { return m_root; }
    // "36917(%d)": the id shows which caption was used.
    std::u16string Text(uint32_t stringId, uint32_t) override { return crt::Format(u"%u(%%d)", stringId); }
    boost::shared_ptr<IFaceViewUIController> CreateFaceView() override {
        if (failGridCreation) return {};
        auto grid = boost::make_shared<RecordingGrid>();
        grids.push_back(grid);
        return grid;
    }
    ICustomImageProviderCollector* CreateCollector() override {
        IObject* object = m_context->CreateObject(nullptr, kCustomImageCollectorModule, kCustomImageCollectorClassId);
        return dynamic_cast<ICustomImageProviderCollector*>(object);
    }
    void LogTraceLine(const std::u16string& line) override { traces.push_back(line); }
    void LogErrorLine(const std::u16string& line) override { errors.push_back(line); }

    IEvent* ProviderSink() override { return &m_providerSink; }
    IEvent* CollectorSink() override { return &m_collectorSink; }
    IEvent* HistoryImageSink() override { return &m_historySink; }
    boost::weak_ptr<IEvent> FaceViewSink() override { return m_plainSinks; }
    boost::weak_ptr<IEvent> ArrowSink() override { return m_arrowSink; }
    boost::weak_ptr<IEvent> HyperLinkSink() override { return m_linkSink; }

    // The panel applies a choice so.
    void Apply(const FaceChoice& choice) {
        state.faceType = 0;
        state.faceId = choice.faceId;
        state.kind = choice.kind;
        state.changed = true;
        preview.Update();
    }
    RecordingGrid* Grid(FaceLists::List list) { return static_cast<RecordingGrid*>(lists.FaceView(list)); }

    FaceChoiceState state;
    FaceLists lists{*this};
    FacePreview preview{*this, lists, state};
    bool failGridCreation = false;
    std::vector<boost::shared_ptr<RecordingGrid>> grids;
    std::vector<std::u16string> traces;
    std::vector<std::u16string> errors;
    std::vector<std::optional<FaceChoice>> historyChoices;
    int32_t linkClicks = 0;

private:
    class ProviderEvents final : public IEventImpl<IPredefinedImageProviderEvent> {
    public:
        explicit ProviderEvents(TestPanel* panel) : m_panel(panel) {}
        void OnImageReady(uint32_t, uint32_t, boost::shared_ptr<KIV::IImage>, uint32_t) override {}
        void OnImageReloaded(uint32_t, boost::shared_ptr<KIV::IImage>) override {}
        void OnFaceListsReady(PredefinedFaceIdArray g, int32_t gn, PredefinedFaceIdArray r, int32_t rn,
                              PredefinedFaceIdArray d, int32_t dn, PredefinedFaceIdArray c, int32_t cn,
                              int32_t error) override {
            (void)m_panel->lists.Fill(g, gn, r, rn, d, dn, c, cn, error);
        }
        void OnPredefinedFaceDownloaded(boost::shared_ptr<PredefinedFaceInfo> face, int32_t error) override {
            m_panel->preview.OnFaceDownloaded(face, error);
        }
        void OnPredefinedImageReady(int32_t id, boost::shared_ptr<KIV::IImage> picture, int32_t error) override {
            m_panel->lists.OnImageReady(id, picture, error);
        }
        void OnLargeFaceImageReady(int32_t id, boost::shared_ptr<KIV::IImage>, int32_t error) override {
            m_panel->preview.OnLargeFaceImageReady(id, error);
        }
        void OnImageRemoved(uint32_t, boost::shared_ptr<KIV::IImage>) override {}

    private:
        TestPanel* m_panel;
    };
    class CollectorEvents final : public IEventImpl<ICustomImageProviderCollectorEvent> {
    public:
        explicit CollectorEvents(TestPanel* panel) : m_panel(panel) {}
        void OnCustomImageReady(uint32_t uin, uint32_t kind, int32_t ok) override {
            m_panel->preview.OnCustomImageReady(uin, kind, ok);
        }

    private:
        TestPanel* m_panel;
    };
    class HistoryEvents final : public IEventImpl<KIV::IImageExEvent> {
    public:
        explicit HistoryEvents(TestPanel* panel) : m_panel(panel) {}
        void OnClick(KIV::IControl* control) override {
            m_panel->historyChoices.push_back(m_panel->preview.OnHistoryClick(control));
        }
        void OnDoubleClick(KIV::IControl*) override {}
        void OnMouseEnter(KIV::IControl*) override {}
        void OnMouseLeave(KIV::IControl*) override {}

    private:
        TestPanel* m_panel;
    };
    class ArrowEvents final : public IDefaultEventImpl<KIV::IKivImageBtnEvent> {
    public:
        explicit ArrowEvents(TestPanel* panel) : m_panel(panel) {}
        void OnClick(KIV::IControl* control) override { m_panel->lists.OnArrowClick(control); }

    private:
        TestPanel* m_panel;
    };
    class LinkEvents final : public IDefaultEventImpl<KIV::ISimpleHyperLinkEvent> {
    public:
        explicit LinkEvents(TestPanel* panel) : m_panel(panel) {}
        void OnClick(KIV::IControl*) override { ++m_panel->linkClicks; }

    private:
        TestPanel* m_panel;
    };
    class NoSink final : public IEventImpl<IEvent> {};

    IHostContext* m_context;
    IIdentoManager* m_manager;
    KIV::IRootView* m_root;
    ProviderEvents m_providerSink{this};
    CollectorEvents m_collectorSink{this};
    HistoryEvents m_historySink{this};
    boost::shared_ptr<IEvent> m_plainSinks = boost::make_shared<NoSink>();
    boost::shared_ptr<IEvent> m_arrowSink = boost::make_shared<ArrowEvents>(this);
    boost::shared_ptr<IEvent> m_linkSink = boost::make_shared<LinkEvents>(this);
};

class FaceListsTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        dunvel::RegisterClasses();
        dunvel::ClearImageData();
        drive.PutFile("Lumora/UI/changefacepanel.kiv", Layout());
        Hall().Objects().RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
        Hall().Objects().RegisterGlobalObject(kFaceImageListGlobalId, &faceImages);
        Hall().Objects().RegisterGlobalObject(kPredefinedImageProviderGlobalId, &images);
        ON_CALL(manager, GetUin()).WillByDefault(::testing::Return(kOwnUin));
        ON_CALL(manager, GetAvatarHistory(::testing::_)).WillByDefault([this](uint32_t* count) {
            *count = static_cast<uint32_t>(history.size());
            return history.data();
        });
        Rebuild();
    }
    void TearDown() override {
        Drop();
        Hall().Objects().UnregisterGlobalObject(kPredefinedImageProviderGlobalId);
        Hall().Objects().UnregisterGlobalObject(kFaceImageListGlobalId);
        Hall().Objects().UnregisterGlobalObject(KIV::kRootViewLoaderId);
        dunvel::ClearImageData();
        dunvel::UnregisterClasses();
        HallTest::TearDown();
    }

    // A new panel over a fresh copy of the layout.
    void Rebuild() {
        Drop();
        root = loader.LoadRootView(u"UI//changefacepanel.kiv", nullptr, 0, 1);
        ASSERT_TRUE(root);
        panel = std::make_unique<TestPanel>(Context(), &manager, root.get());
        // The panel asks for the lists as it is built, which subscribes it to the provider.
        if (IPredefinedFaceProvider* faces = FetchFaceProvider(*panel)) faces->RequestFaceLists();
    }
    // The panel's teardown, then the layout.
    void Drop() {
        if (panel) {
            panel->lists.Teardown();
            panel->preview.Teardown();
            provider().RemoveEventSink(panel->ProviderSink());
            panel.reset();
        }
        root.reset();
    }
    // The lists arrive and both list pages are built.
    void OpenBothPages(std::vector<int32_t> game, std::vector<int32_t> recommended, std::vector<int32_t> dynamic,
                       std::vector<int32_t> classic) {
        provider().SetFaceLists(std::move(game), std::move(recommended), std::move(dynamic), std::move(classic));
        provider().FireFaceLists();
        panel->lists.BuildListPage(0, Page(0));
        panel->lists.BuildListPage(2, Page(2));
    }
    std::u16string Text(const char16_t* name) {
        KIV::IControl* control = Find(name);
        return control && control->GetText() ? control->GetText() : u"";
    }
    lumora::PredefinedImageSourceStandIn& provider() { return images.Faces(); }
    KIV::IControl* Find(const char16_t* name) { return root->FindControl(name); }
    KIV::IControl* Page(int32_t tab) { return Find(tab == 0 ? u"Page_System" : u"Page_Vip"); }
    // What the image control of that name was asked to draw; null for no image control.
    const kiv::ImageExRecorder* Image(const char16_t* name) { return kiv::ImageRecordOf(Find(name)); }
    // Faces first .. first + n - 1, each with a record and a picture at hand.
    std::vector<int32_t> Faces(int32_t first, int32_t n, bool atHand = true) {
        std::vector<int32_t> ids;
        for (int32_t id = first; id < first + n; ++id) {
            provider().PutFace(id, 0, 0, atHand);
            ids.push_back(id);
        }
        return ids;
    }

    win::ScopedTempDrive drive;
    kiv::CRootViewLoader loader;
    hallsvc::CFaceImageListStandIn faceImages;
    lumora::PredefinedImageProviderStandIn images;
    ::testing::NiceMock<MockIdentoManager> manager;
    std::vector<uint32_t> history;
    boost::shared_ptr<KIV::IRootView> root;
    std::unique_ptr<TestPanel> panel;
};

}  // namespace facelists_test
