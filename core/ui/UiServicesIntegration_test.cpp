// A module object driving a layout-built panel through the installed stand-in services, as the
// panels of the hall do: load, listen, click, box, close.
#include <boost/shared_ptr.hpp>

#include "core/ui/KIVEventDefaults.h"
#include "core/ui/TMessageUsage.h"
#include "core/ui/testing/UiTestHall.h"
#include "platform/bantry/UiServices.h"
#include "platform/kiv/KivDriver.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/user32/Windows.h"

namespace {

class IPanelProbe : public ILogicObject {
protected:
    ~IPanelProbe() = default;
};

class CPanelProbe : public ILogicObjectImpl<0x9f61, 1, CPanelProbe, IPanelProbe>, public TMessageUsage<CPanelProbe> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    CPanelProbe() : m_rootSink(this), m_buttonSink(this) {}
    using ILogicObjectImpl::IsValid;

    bool Open() {
        auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
        if (!loader) return false;
        m_view = loader->LoadRootView(u"UI\\Panel.kiv", nullptr, 0, 1);
        if (!m_view || !m_view->CreateViewWindow(nullptr)) return false;
        m_view->AddEventSink(&m_rootSink, 0);
        for (const char16_t* name : {u"TextBtn_OK", u"TextBtn_Ask"})
            if (KIV::IControl* button = m_view->FindControl(name)) button->AddEventSink(&m_buttonSink, 0);
        m_view->ShowView(5);
        return true;
    }
    void OnMessageBoxResult(int32_t result, uint32_t userValue) override { results.push_back({result, userValue}); }

    boost::shared_ptr<KIV::IRootView> m_view;
    std::vector<std::pair<int32_t, uint32_t>> results;
    bool closed = false;

private:
    struct RootSink : DefaultSink<KIV::IRootViewEvent> {
        using DefaultSink::DefaultSink;
        void OnQueryClose(KIV::IRootView*, int32_t* answer) override { *answer = 1; }
        void OnClose(KIV::IRootView* view, int32_t) override {
            CPanelProbe& panel = owner();
            for (const char16_t* name : {u"TextBtn_OK", u"TextBtn_Ask"})
                if (KIV::IControl* button = view->FindControl(name)) button->RemoveEventSink(&panel.m_buttonSink);
            view->RemoveEventSink(this);
            panel.closed = true;
            panel.m_view.reset();  // the last reference goes inside the view's own event
        }
    };
    struct ButtonSink : DefaultSink<KIV::ITextBtnEvent> {
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override {
            CPanelProbe& panel = owner();
            if (control->GetName() == std::u16string_view(u"TextBtn_OK"))
                panel.m_view->CloseView(8);
            else
                panel.ShowMessageBox(u"Sure?", panel.m_view.get(), 0, MB_OKCANCEL, 0, nullptr, 5);
        }
    };
    RootSink m_rootSink;
    ButtonSink m_buttonSink;
};

class UiServicesIntegrationTest : public UiTestHall {
protected:
    void SetUp() override {
        UiTestHall::SetUp();
        // The fixture's own resource manager and style manager give way to the full set.
        Hall().Objects().UnregisterGlobalObject(kUIStyleManagerId);
        m_services.Install(Hall().Context(), Hall().Objects());
        const std::string layout =
            "<kiv><view name=\"Panel\" width=\"300\" height=\"200\">"
            "<textbtn name=\"TextBtn_OK\" text=\"OK\"/><textbtn name=\"TextBtn_Ask\" text=\"Ask\"/>"
            "</view></kiv>";
        PutFile("Lumora/UI/Panel.kiv", std::vector<uint8_t>(layout.begin(), layout.end()));
    }
    void TearDown() override {
        m_services.Uninstall(Hall().Context(), Hall().Objects());
        Hall().Context().SetGDIResourceManager(&m_resources);
        Hall().Objects().RegisterGlobalObject(kUIStyleManagerId, &m_styles);
        UiTestHall::TearDown();
        EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
    }
    bantry::UiServices m_services;
};

TEST_F(UiServicesIntegrationTest, PanelIsLoadedClickedAnsweredAndClosed) {
    RegisterModuleClass<CPanelProbe>(0x9f61);
    auto* panel = Create<CPanelProbe>(0x9f61);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Open());
    HWND window = panel->m_view->GetHWND();
    EXPECT_TRUE(win::IsWindowVisible(window));

    Deliver([&] { EXPECT_TRUE(kiv::Click(panel->m_view->FindControl(u"TextBtn_Ask"))); });
    const skenna::BoxRecord* box = skenna::LastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->owner, window);  // the box belongs to the panel's window
    Deliver([&] { skenna::AnswerBox(box->id, 2); });
    EXPECT_EQ(panel->results, (std::vector<std::pair<int32_t, uint32_t>>{{2, 5u}}));

    Deliver([&] { EXPECT_TRUE(kiv::Click(panel->m_view->FindControl(u"TextBtn_OK"))); });
    EXPECT_TRUE(panel->closed);
    EXPECT_FALSE(panel->m_view);
    EXPECT_FALSE(win::IsWindow(window));
    Release(panel);
}

}  // namespace
