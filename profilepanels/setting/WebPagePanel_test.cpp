#include "profilepanels/setting/WebPagePanel.h"

#include <boost/pointer_cast.hpp>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/links/testing/MockSignIdentity.h"
#include "ownplayer/interfaces/ISelfSettingPanelManager.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lumora/SkinHlsColorStandIn.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/setting/CSelfSettingPanelManager.h"
#include "profilepanels/setting/CUploadPhotoPanelUIController.h"
#include "profilepanels/setting/CVideoCertifyPanelUIController.h"
#include "profilepanels/testing/ClosedListeners.h"
#include "profilepanels/testing/PanelTest.h"

namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Return;

constexpr uint32_t kConfigStoreId = 0x30001;
constexpr uint32_t kOwnUin = 10001;
constexpr const char16_t* kLoginKey = u"5EC12E7";
constexpr const char16_t* kGrey = u"%26pagecolor%3D0x7F7F7F";  // the skin (0, 0, 120)

std::string SampleLayout(const std::string& name) {
    std::ifstream file(std::string(IDENTO_SAMPLE_HALL) + "/UI/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The default address with the login-jump host given and the own UIN and key filled in.
std::u16string DefaultAddress(const std::u16string& host, const std::u16string& uin, const std::u16string& key,
                              const char16_t* target) {
    return u"https://" + host + u"/jump?clientuin=" + uin + u"&clientkey=" + key +
           u"&aid=7000201&keyindex=1&u1=https%3A%2F%2F" + target;
}

// What tells the two panels apart; all the rest of their tests is shared.
struct UploadPhoto {
    using Panel = CUploadPhotoPanelUIController;
    using Event = IUploadPhotoPanelUIControllerEvent;
    static constexpr uint32_t kClassId = 0x904a;
    static constexpr int32_t kPage = 2;
    static constexpr const char* kLayoutFile = "uploadphotopanel.kiv";
    static constexpr const char16_t* kKey = u"UploadPhotoUrl";
    static constexpr const char16_t* kCategory = u"UploadPhotoPanel";
    static constexpr const char16_t* kTarget =
        u"minigame.lumora.example%2Fvideophoto_v2%2Findex.shtml%3Fsource%3Dhall%26version%3D201401";
};
struct VideoCertify {
    using Panel = CVideoCertifyPanelUIController;
    using Event = IVideoCertifyPanelUIControllerEvent;
    static constexpr uint32_t kClassId = 0x904b;
    static constexpr int32_t kPage = 3;
    static constexpr const char* kLayoutFile = "videocertifypanel.kiv";
    static constexpr const char16_t* kKey = u"CertifiedPhotoUrl";
    static constexpr const char16_t* kCategory = u"VideoCertifyPanel";
    static constexpr const char16_t* kTarget =
        u"certify.lumora.example%2Fhtml%2Flmprof_v2%2Fintro.htm%3Fsource%3Dhall%26version%3D201401";
};

template <class Kind>
class WebPagePanelTest : public PanelTest<typename Kind::Panel, ClosedCounter<typename Kind::Event>> {
protected:
    using Panel = typename Kind::Panel;

    void SetUp() override {
        HallTest::SetUp();
        this->EnableLogging();
        PutLayout(SampleLayout(Kind::kLayoutFile));
        skin.SetHls(0, 0, 120);
        ON_CALL(identity, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(identity, GetSignatureHex(_, _)).WillByDefault([](char16_t* buffer, int32_t length) {
            const std::u16string_view key(kLoginKey);
            if (length <= static_cast<int32_t>(key.size())) return false;
            key.copy(buffer, key.size());
            buffer[key.size()] = 0;
            return true;
        });
        this->Hall().Objects().RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
        this->Hall().Objects().RegisterGlobalObject(kSkinHlsColorGlobalId, &skin);
        this->Hall().Objects().RegisterGlobalObject(kSignIdentityGlobalId, &identity);
        this->template RegisterModuleClass<Panel>(Kind::kClassId);
    }
    void TearDown() override {
        this->ClosePanel();
        for (uint32_t id : {KIV::kRootViewLoaderId, kSkinHlsColorGlobalId, kSignIdentityGlobalId})
            this->Hall().Objects().UnregisterGlobalObject(id);
        // A case that took the store away gives it back.
        this->Hall().Objects().RegisterGlobalObject(kConfigStoreId, &this->Hall().Config());
        HallTest::TearDown();
        EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
    }

    // As the self-setting panel manager opens it: shared, initialised, shown; its close drops it.
    void Open() {
        this->OpenPanel(Kind::kClassId, [](Panel& p) { p.ShowPanel(); });
    }
    void PutLayout(const std::string& bytes) { drive.PutFile(std::string("Lumora/UI/") + Kind::kLayoutFile, bytes); }
    void RemoveLayout() { std::filesystem::remove(drive.Host(std::string("Lumora/UI/") + Kind::kLayoutFile)); }
    void Show() {
        this->Deliver([&] { this->panel->ShowPanel(); });
    }
    KIV::IRootView* View() { return this->panel ? this->panel->PanelForTesting().RootViewForTesting() : nullptr; }
    bool Visible() { return View() && View()->IsViewVisible(); }
    KIV::IControl* Browser() { return View() ? View()->FindControl(u"WebBrowser") : nullptr; }
    const kiv::BrowserRecord* Record() { return kiv::BrowserRecordOf(Browser()); }
    ICustomDispatch& Dispatch() { return this->panel->PanelForTesting().DispatchForTesting(); }
    std::vector<std::u16string> Navigations() {
        return Record() ? Record()->Navigations() : std::vector<std::u16string>{};
    }
    size_t AddressReads() {
        size_t reads = 0;
        for (const auto& read : this->Hall().Config().Reads())
            if (read.key == Kind::kKey) ++reads;
        return reads;
    }
    HRESULT CallClosePanel() {
        char16_t name[] = u"WebCallClosePanel";
        LPOLESTR names[] = {name};
        DISPID id = DISPID_UNKNOWN;
        HRESULT result = E_FAIL;
        this->Deliver([&] {
            if (Dispatch().GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id) != S_OK) return;
            DISPPARAMS none;
            result =
                Dispatch().Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
        });
        return result;
    }
    bool LoggedSecret() {
        for (const auto& line : this->LogLines())
            if (line.text.find(kLoginKey) != std::u16string::npos) return true;
        return false;
    }

    win::ScopedTempDrive drive;
    kiv::CRootViewLoader loader;
    lumora::SkinHlsColorStandIn skin;
    ::testing::NiceMock<MockSignIdentity> identity;
};

using Kinds = ::testing::Types<UploadPhoto, VideoCertify>;
TYPED_TEST_SUITE(WebPagePanelTest, Kinds);

TEST(WebPagePanelSlots, OperationsSitAtTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IUploadPhotoPanelUIController::Initialize), 5);
    EXPECT_EQ(SlotOf(&IUploadPhotoPanelUIController::Uninitialize), 6);
    EXPECT_EQ(SlotOf(&IUploadPhotoPanelUIController::ShowPanel), 7);
    EXPECT_EQ(SlotOf(&IUploadPhotoPanelUIControllerEvent::OnPanelClosed), 1);
    EXPECT_EQ(SlotOf(&IVideoCertifyPanelUIController::Initialize), 5);
    EXPECT_EQ(SlotOf(&IVideoCertifyPanelUIController::Uninitialize), 6);
    EXPECT_EQ(SlotOf(&IVideoCertifyPanelUIController::ShowPanel), 7);
    EXPECT_EQ(SlotOf(&IVideoCertifyPanelUIControllerEvent::OnPanelClosed), 1);
    EXPECT_EQ(SlotOf(&ISkinHlsColor::GetSkinHls), 9);
}

// --- Building ---------------------------------------------------------------------------------------------

TYPED_TEST(WebPagePanelTest, NavigatesTheAddressOnceWithTheColourAndHandsThePageItsObjectAfterwards) {
    this->Open();
    ASSERT_TRUE(this->View());
    EXPECT_TRUE(this->Visible());
    ASSERT_TRUE(this->Record());
    const auto& calls = this->Record()->calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, kiv::BrowserRecord::kNavigate);
    EXPECT_EQ(calls[0].address,
              DefaultAddress(u"jump.lumora.example", u"10001", kLoginKey, TypeParam::kTarget) + kGrey);
    EXPECT_EQ(calls[1].kind, kiv::BrowserRecord::kSetExternalObject);
    EXPECT_EQ(calls[1].object, static_cast<IDispatch*>(&this->Dispatch()));
    EXPECT_EQ(this->AddressReads(), 1u);
    EXPECT_EQ(this->skin.Reads(), 1);
    EXPECT_TRUE(this->Logged(u"Begin Load RootView"));
    for (const auto& line : this->LogLines())
        if (line.text == u"Begin Load RootView") {
            EXPECT_EQ(line.category, TypeParam::kCategory);
        }
    EXPECT_FALSE(this->LoggedSecret());
}

TYPED_TEST(WebPagePanelTest, BuildsTheAddressFromTheStoreTheDefaultAndTheServicesThereAre) {
    const std::u16string jump = u"https://jump.lumora.example/jump?clientuin=$UIN$&clientkey=$SIG$&u1=";
    const std::u16string page = u"https%3A%2F%2Fpage.example%2Fp%3Fa%3D1";
    // A template that fills the buffer: the colour is cut to what fits and the key no longer does.
    const std::u16string full = jump + std::u16string(1010 - jump.size(), u'a');
    const std::u16string signedDefault =
        DefaultAddress(u"jump.lumora.example", u"10001", kLoginKey, TypeParam::kTarget);
    const std::u16string unsignedDefault =
        DefaultAddress(u"jump.lumora.example", u"$UIN$", u"$SIG$", TypeParam::kTarget);
    const struct {
        const char* what;
        std::optional<std::u16string> configured;  // none: no such key
        bool store, skin, identity;
        const char16_t* jumpHost;  // configured login-jump host, or null
        std::u16string expected;
    } cases[] = {
        {"a configured login-jump template is signed", jump + page, true, true, true, nullptr,
         u"https://jump.lumora.example/jump?clientuin=10001&clientkey=5EC12E7&u1=" + page + kGrey},
        {"an http login-jump template is signed only as https", u"http" + jump.substr(5) + page, true, true, true,
         nullptr, u"https://jump.lumora.example/jump?clientuin=10001&clientkey=5EC12E7&u1=" + page + kGrey},
        {"a key asked for over http on another host is refused: the address goes unsigned",
         u"http://other.example/p?key=$SIG$", true, true, true, nullptr,
         std::u16string(u"http://other.example/p?key=$SIG$") + kGrey},
        {"a key asked for on another host is refused: the address goes unsigned",
         u"https://other.example/p?uin=$UIN$&key=$SIG$", true, true, true, nullptr,
         std::u16string(u"https://other.example/p?uin=$UIN$&key=$SIG$") + kGrey},
        {"an address without placeholders goes as it is", u"https://page.example/q", true, true, true, nullptr,
         std::u16string(u"https://page.example/q") + kGrey},
        {"nothing configured: the default address", std::nullopt, true, true, true, nullptr, signedDefault + kGrey},
        {"an empty setting is taken as it stands", u"", true, true, true, nullptr, std::u16string(kGrey)},
        {"no configuration store: the default address, not the colour alone", std::nullopt, false, true, true, nullptr,
         signedDefault + kGrey},
        {"no own-player manager: signing fails and the address goes unsigned", std::nullopt, true, true, false, nullptr,
         unsignedDefault + kGrey},
        {"no skin colour service: no colour", std::nullopt, true, false, true, nullptr, signedDefault},
        {"the default uses the configured login-jump host", std::nullopt, true, true, true, u"jump.other.example",
         DefaultAddress(u"jump.other.example", u"10001", kLoginKey, TypeParam::kTarget) + kGrey},
        {"a signed result over 1023 units: the unsigned address, coloured as far as it fits", full, true, true, true,
         nullptr, full + std::u16string(kGrey).substr(0, 13)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        this->Hall().Config().Clear();
        if (c.configured) this->Hall().Config().Set(u"Setting", TypeParam::kKey, *c.configured);
        if (c.jumpHost) this->Hall().Config().Set(u"URLSign", u"LoginJumpHost", c.jumpHost);
        if (!c.store) this->Hall().Objects().UnregisterGlobalObject(kConfigStoreId);
        if (!c.skin) this->Hall().Objects().UnregisterGlobalObject(kSkinHlsColorGlobalId);
        if (!c.identity) this->Hall().Objects().UnregisterGlobalObject(kSignIdentityGlobalId);

        this->Open();
        EXPECT_THAT(this->Navigations(), ElementsAre(c.expected));
        ASSERT_TRUE(this->Record());
        EXPECT_EQ(this->Record()->externalObject, static_cast<IDispatch*>(&this->Dispatch()));
        this->ClosePanel();

        this->Hall().Objects().RegisterGlobalObject(kConfigStoreId, &this->Hall().Config());
        this->Hall().Objects().RegisterGlobalObject(kSkinHlsColorGlobalId, &this->skin);
        this->Hall().Objects().RegisterGlobalObject(kSignIdentityGlobalId, &this->identity);
    }
    EXPECT_FALSE(this->LoggedSecret());
}

TYPED_TEST(WebPagePanelTest, PageColourIsAppendedAsFarAsTheCapacityAllows) {
    this->Open();
    WebPagePanel& page = this->panel->PanelForTesting();
    const struct {
        const char* what;
        int32_t h, s, l;
        std::u16string address;
        size_t capacity;
        bool separator;
        std::u16string expected;
    } cases[] = {
        {"grey", 0, 0, 120, u"x", 1024, true, u"x%26pagecolor%3D0x7F7F7F"},
        {"blue, no leading zeros dropped inside", 160, 240, 120, u"x", 1024, true, u"x%26pagecolor%3D0xFF0000"},
        {"red has no leading zeros", 0, 240, 120, u"", 1024, true, u"%26pagecolor%3D0xFF"},
        {"black is 0x0", 0, 0, 0, u"", 1024, true, u"%26pagecolor%3D0x0"},
        {"without the separator", 0, 0, 120, u"x", 1024, false, u"xpagecolor%3D0x7F7F7F"},
        {"cut at the capacity, the terminator kept", 0, 0, 120, u"abc", 8, true, u"abc%26p"},
        {"a full address takes nothing", 0, 0, 120, u"abc", 4, true, u"abc"},
        {"capacity 0 takes nothing", 0, 0, 120, u"abc", 0, true, u"abc"},
    };
    for (const auto& c : cases) {
        this->skin.SetHls(c.h, c.s, c.l);
        std::u16string address = c.address;
        page.AppendPageColor(address, c.capacity, c.separator);
        EXPECT_EQ(address, c.expected) << c.what;
    }
    this->Hall().Objects().UnregisterGlobalObject(kSkinHlsColorGlobalId);
    std::u16string address = u"x";
    page.AppendPageColor(address, 1024, true);
    EXPECT_EQ(address, u"x");
}

TYPED_TEST(WebPagePanelTest, AMissingLayoutShowsNothingAndIsTriedAgainAtTheNextShow) {
    this->RemoveLayout();
    this->Open();
    ASSERT_TRUE(this->panel);
    EXPECT_EQ(this->View(), nullptr);
    EXPECT_TRUE(this->Logged(u"Load RootView Failed!"));
    EXPECT_EQ(this->AddressReads(), 0u);
    // The page's close has no window to hide.
    EXPECT_EQ(this->CallClosePanel(), S_OK);

    this->PutLayout(SampleLayout(TypeParam::kLayoutFile));
    this->Show();
    EXPECT_TRUE(this->Visible());
    EXPECT_EQ(this->Navigations().size(), 1u);
}

TYPED_TEST(WebPagePanelTest, AWindowWithoutABrowserIsShownWithoutAPage) {
    this->PutLayout("<kiv><view name=\"Panel\" width=\"100\" height=\"100\"><label name=\"Text\"/></view></kiv>");
    this->Open();
    EXPECT_TRUE(this->Visible());
    EXPECT_EQ(this->Browser(), nullptr);
    EXPECT_EQ(this->AddressReads(), 0u);
    EXPECT_EQ(this->skin.Reads(), 0);
}

// --- The page's object ----------------------------------------------------------------------------------

TYPED_TEST(WebPagePanelTest, ThePageKnowsOnlyWebCallClosePanelSpelledExactly) {
    this->Open();
    ICustomDispatch& dispatch = this->Dispatch();
    char16_t exact[] = u"WebCallClosePanel";
    char16_t lower[] = u"webcallclosepanel";
    char16_t upper[] = u"WEBCALLCLOSEPANEL";
    char16_t longer[] = u"WebCallClosePanelX";
    char16_t shorter[] = u"WebCallClose";
    char16_t empty[] = u"";
    const struct {
        const char* what;
        std::vector<LPOLESTR> names;
        HRESULT result;
        std::vector<DISPID> ids;
    } cases[] = {
        {"the one name", {exact}, S_OK, {1}},
        {"other letter case", {lower}, E_FAIL, {-1}},
        {"a longer name", {longer}, E_FAIL, {-1}},
        {"a shorter name", {shorter}, E_FAIL, {-1}},
        {"an empty name", {empty}, E_FAIL, {-1}},
        {"a null name", {nullptr}, E_FAIL, {-1}},
        {"mixed: each name still answered", {upper, exact, lower, exact}, E_FAIL, {-1, 1, -1, 1}},
        {"all known", {exact, exact}, S_OK, {1, 1}},
    };
    for (const auto& c : cases) {
        std::vector<LPOLESTR> names = c.names;
        std::vector<DISPID> ids(names.size(), 99);
        EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()), LOCALE_USER_DEFAULT,
                                         ids.data()),
                  c.result)
            << c.what;
        EXPECT_EQ(ids, c.ids) << c.what;
    }
    // Null arrays: nothing written, S_OK.
    LPOLESTR names[] = {exact};
    DISPID id = 99;
    EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, nullptr, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, nullptr), S_OK);
    EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, names, 0, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, 99);

    // The panel's object is the base's for everything else.
    UINT count = 0;
    EXPECT_EQ(dispatch.GetTypeInfoCount(&count), E_NOTIMPL);
    void* out = nullptr;
    const ULONG before = dispatch.ReferenceCount();
    EXPECT_EQ(dispatch.QueryInterface(IID_IUnknown, &out), E_NOINTERFACE);
    EXPECT_EQ(dispatch.QueryInterface(IID_IDispatch, &out), S_OK);
    EXPECT_EQ(out, static_cast<IDispatch*>(&dispatch));
    EXPECT_EQ(dispatch.Release(), before);
}

TYPED_TEST(WebPagePanelTest, InvokeOneOnlyHidesTheWindowAndOtherIdsFail) {
    this->Open();
    ICustomDispatch& dispatch = this->Dispatch();
    VARIANT argument;
    argument.vt = VT_I4;
    argument.lVal = 7;
    DISPPARAMS parameters;
    parameters.rgvarg = &argument;
    parameters.cArgs = 1;
    VARIANT result;
    result.vt = VT_I4;
    result.lVal = 3;
    EXCEPINFO exception;
    exception.scode = 11;
    UINT argumentError = 5;
    for (DISPID id : {0, 2, -1, 100}) {
        EXPECT_EQ(dispatch.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, &exception,
                                  &argumentError),
                  E_FAIL)
            << id;
        EXPECT_TRUE(this->Visible()) << id;
    }
    EXPECT_EQ(dispatch.Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, &exception,
                              &argumentError),
              S_OK);
    EXPECT_FALSE(this->Visible());
    EXPECT_FALSE(this->View()->IsClosed());
    EXPECT_EQ(this->listener.closed, 0);
    // Arguments ignored, nothing written back.
    EXPECT_EQ(argument.lVal, 7);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 3);
    EXPECT_EQ(exception.scode, 11);
    EXPECT_EQ(argumentError, 5u);
}

// --- Life of the window -----------------------------------------------------------------------------------

TYPED_TEST(WebPagePanelTest, AfterThePageClosedItTheManagerShowsTheSamePageWithoutANewNavigation) {
    boost::shared_ptr<IObject> object;
    this->template RegisterModuleClass<CSelfSettingPanelManager>(kSelfSettingPanelManagerClassId);
    this->Deliver([&] {
        ASSERT_TRUE(
            this->Context()->CreateSharedObject(object, nullptr, u"Idento.dll", kSelfSettingPanelManagerClassId));
    });
    auto manager = boost::dynamic_pointer_cast<CSelfSettingPanelManager>(object);
    ASSERT_TRUE(manager);
    this->Deliver([&] { manager->ShowSettingPanel(TypeParam::kPage); });
    auto* opened = dynamic_cast<typename TypeParam::Panel*>(manager->PanelForTesting(TypeParam::kPage));
    ASSERT_TRUE(opened);
    WebPagePanel& page = opened->PanelForTesting();
    KIV::IRootView* view = page.RootViewForTesting();
    ASSERT_TRUE(view);
    const kiv::BrowserRecord* record = kiv::BrowserRecordOf(view->FindControl(u"WebBrowser"));
    ASSERT_TRUE(record);

    char16_t name[] = u"WebCallClosePanel";
    LPOLESTR names[] = {name};
    DISPID id = DISPID_UNKNOWN;
    this->Deliver([&] {
        ASSERT_EQ(page.DispatchForTesting().GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        EXPECT_EQ(page.DispatchForTesting().Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, nullptr, nullptr,
                                                   nullptr, nullptr),
                  S_OK);
    });
    EXPECT_FALSE(view->IsViewVisible());
    EXPECT_EQ(manager->PanelForTesting(TypeParam::kPage), static_cast<IObject*>(opened));

    this->Deliver([&] { manager->ShowSettingPanel(TypeParam::kPage); });
    EXPECT_EQ(manager->PanelForTesting(TypeParam::kPage), static_cast<IObject*>(opened));
    EXPECT_EQ(page.RootViewForTesting(), view);
    EXPECT_TRUE(view->IsViewVisible());
    EXPECT_EQ(record->Navigations().size(), 1u);
    EXPECT_EQ(this->AddressReads(), 1u);
    EXPECT_EQ(this->skin.Reads(), 1);

    // The hall's hide and show reach it too, and the page stays.
    this->Deliver([&] { this->Hall().Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide); });
    EXPECT_FALSE(view->IsViewVisible());
    this->Deliver([&] { this->Hall().Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnShow); });
    EXPECT_TRUE(view->IsViewVisible());
    EXPECT_EQ(record->Navigations().size(), 1u);

    this->Deliver([&] {
        manager.reset();
        object.reset();
    });
}

TYPED_TEST(WebPagePanelTest, TheHallsHideAndShowReachTheWindowOnceItExists) {
    auto fire = [this](void (IVisibleControllerEvent::*handler)()) {
        this->Deliver([&] { this->Hall().Producer(kVisibleControllerEventId).Fire(handler); });
    };
    this->RemoveLayout();
    this->Open();
    fire(&IVisibleControllerEvent::OnHide);  // no window yet: nothing to do
    fire(&IVisibleControllerEvent::OnShow);
    EXPECT_EQ(this->View(), nullptr);

    this->PutLayout(SampleLayout(TypeParam::kLayoutFile));
    this->Show();
    fire(&IVisibleControllerEvent::OnHide);
    EXPECT_FALSE(this->Visible());
    fire(&IVisibleControllerEvent::OnRestore);
    EXPECT_FALSE(this->Visible());
    fire(&IVisibleControllerEvent::OnShow);
    EXPECT_TRUE(this->Visible());
}

TYPED_TEST(WebPagePanelTest, UninitializeTakesThePagesObjectAwayBeforeTheWindowGoes) {
    this->Open();
    // Held here so that the record outlives the window.
    boost::shared_ptr<KIV::IControl> browser = this->View()->FindControlRef(u"WebBrowser");
    ASSERT_TRUE(browser);
    KIV::IRootView* view = this->View();
    this->ClosePanel();
    const kiv::BrowserRecord* record = kiv::BrowserRecordOf(browser.get());
    ASSERT_TRUE(record);
    ASSERT_EQ(record->calls.size(), 3u);
    EXPECT_EQ(record->calls[2].kind, kiv::BrowserRecord::kSetExternalObject);
    EXPECT_EQ(record->calls[2].object, nullptr);
    EXPECT_TRUE(record->calls[2].windowOpen);
    EXPECT_EQ(record->externalObject, nullptr);
    EXPECT_TRUE(view->IsClosed());
    EXPECT_FALSE(view->IsWindowCreated());
    browser.reset();
}

TYPED_TEST(WebPagePanelTest, ClosingTheWindowReportsTheCloseAndTheOwnerDropsThePanel) {
    this->Open();
    KIV::IRootView* view = this->View();
    bool closed = false;
    this->Deliver([&] { closed = kiv::UserClose(view); });
    EXPECT_TRUE(closed);
    EXPECT_EQ(this->listener.closed, 1);
    EXPECT_FALSE(this->panel);
    EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
}

}  // namespace
