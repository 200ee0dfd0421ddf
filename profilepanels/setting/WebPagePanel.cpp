#include "profilepanels/setting/WebPagePanel.h"

#include <array>

#include "core/files/HostPath.h"
#include "core/framework/LogHelpImpl.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IGlobalObjectManager.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/ISkinHlsColor.h"
#include "profilepanels/setting/HlsColor.h"

namespace {

constexpr int32_t kShowCommand = 5;
constexpr uint32_t kLoadFlags = 1;
constexpr const char16_t* kUinPlaceholder = u"$UIN$";
constexpr const char16_t* kSigPlaceholder = u"$SIG$";

// Compares up to the first difference only; the page's text is never copied.
bool SameName(const char16_t* name, const char16_t* known) {
    if (!name) return false;
    for (; *known; ++name, ++known)
        if (*name != *known) return false;
    return *name == 0;
}

// Volatile stores so that clearing the signed address (it holds the login key) is not dropped.
template <size_t N>
void Wipe(std::array<char16_t, N>& buffer) {
    volatile char16_t* p = buffer.data();
    for (size_t i = 0; i < N; ++i) p[i] = 0;
}

}  // namespace

WebPagePanel::WebPagePanel(const WebPagePanelSettings& settings, Port& port) : m_settings(settings), m_port(port) {
    m_sign.SetSignLogSink([this](int32_t level, const std::u16string& line) { m_port.LogLine(level, line); });
}

// --- Interface -------------------------------------------------------------------------------------

bool WebPagePanel::Initialize() { return m_visible.Subscribe(m_port.HostContext(), kVisibleControllerEventId, 0); }

void WebPagePanel::Uninitialize() {
    // The page may still call its external object while the window goes down.
    if (m_browser) m_browser->SetExternalObject(nullptr);
    m_browser = nullptr;
    m_rootEvents.Reset();
    if (m_rootView) m_rootView->DestroyView();
    m_rootView.reset();
    m_visible.Reset();
}

void WebPagePanel::ShowPanel() {
    BuildPanel();
    if (!m_rootView) return;
    m_rootView->ShowView(kShowCommand);
    m_rootView->BringToFront();
}

// --- Building ---------------------------------------------------------------------------------------

void WebPagePanel::BuildPanel() {
    Trace(u"Begin Load RootView");
    if (m_rootView) return;
    if (!LoadWindow()) {
        Trace(u"Load RootView Failed!");
        return;
    }
    KIV::IControl* control = m_rootView->FindControl(kBrowserName);
    m_browser = control ? control->GetInterface<KIV::IWebBrowser>() : nullptr;
    if (m_browser) LoadPage();
    m_rootView->UpdateLayout();
}

bool WebPagePanel::LoadWindow() {
    auto* loader = dynamic_cast<KIV::IRootViewLoader*>(GlobalObject(KIV::kRootViewLoaderId));
    if (!loader) return false;
    m_rootView = loader->LoadRootView(files::MakeHostPath(m_settings.layout).c_str(), nullptr, 0, kLoadFlags);
    if (!m_rootView) return false;
    (void)m_rootView->CreateViewWindow(nullptr);
    (void)m_rootEvents.Observe(m_rootView.get());
    return true;
}

// Read, coloured and signed once per build: a panel that stays open keeps the page it loaded.
void WebPagePanel::LoadPage() {
    m_sign.SetSignHostContext(m_port.HostContext());
    std::u16string address = ReadAddress();
    AppendPageColor(address, kAddressUnits, true);
    std::array<char16_t, kAddressUnits> signedAddress{};
    const bool isSigned =
        m_sign.SignUrl(address.c_str(), signedAddress.data(), kAddressUnits - 1, kUinPlaceholder, kSigPlaceholder);
    (void)m_browser->Navigate(isSigned ? signedAddress.data() : address.c_str());
    Wipe(signedAddress);
    m_browser->SetExternalObject(&m_dispatch);
}

// The configured address, or the default one when it is not configured or there is no store
// (without one, the page colour alone would be opened).
std::u16string WebPagePanel::ReadAddress() {
    const std::u16string fallback = DefaultAddress(m_sign.GetLoginJumpHost(), m_settings);
    auto* store = dynamic_cast<IClientDataFileAdapter*>(GlobalObject(kConfigStoreGlobalId));
    if (!store) return fallback;
    std::array<char16_t, kAddressUnits> buffer{};
    (void)store->GetStringDefault(m_settings.section, m_settings.key, buffer.data(), kAddressUnits, fallback.c_str());
    buffer[kAddressUnits - 1] = 0;
    return buffer.data();
}

std::u16string WebPagePanel::DefaultAddress(std::u16string_view jumpHost, const WebPagePanelSettings& settings) {
    std::u16string address = u"https://";
    address.append(jumpHost);
    address += u"/jump?clientuin=$UIN$&clientkey=$SIG$&aid=7000201&keyindex=1&u1=https%3A%2F%2F";
    address += settings.site;
    address += settings.escapedPage;
    return address;
}

void WebPagePanel::AppendPageColor(std::u16string& address, size_t capacity, bool withSeparator) {
    if (capacity == 0) return;
    auto* skin = dynamic_cast<ISkinHlsColor*>(GlobalObject(kSkinHlsColorGlobalId));
    if (!skin) return;
    int32_t hue = -1;
    int32_t saturation = -1;
    int32_t lightness = -1;
    skin->GetSkinHls(&hue, &saturation, &lightness);
    std::array<char16_t, kColorTextUnits> text{};
    (void)crt::FormatTo(text.data(), text.size(), kPageColorFormat, withSeparator ? kPageColorSeparator : u"",
                        HlsToRgb(hue, saturation, lightness));
    if (address.size() >= capacity - 1) return;
    address.append(std::u16string_view(text.data()).substr(0, capacity - 1 - address.size()));
}

// --- Events -------------------------------------------------------------------------------------------

void WebPagePanel::Trace(const std::u16string& line) { m_port.LogLine(kLogLevelTrace, line); }

void WebPagePanel::OnHallHide() {
    if (m_rootView) m_rootView->HideView();
}

void WebPagePanel::OnHallShow() {
    if (m_rootView) m_rootView->ShowView(kShowCommand);
}

IObject* WebPagePanel::GlobalObject(uint32_t id) const {
    IHostContext* context = m_port.HostContext();
    IGlobalObjectManager* registry = context ? context->GetGlobalObjectManager() : nullptr;
    return registry ? registry->GetGlobalObject(id) : nullptr;
}

// --- The page's object ----------------------------------------------------------------------------------

HRESULT WebPagePanel::Dispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids) return S_OK;
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) {
        const bool known = SameName(names[i], kClosePanelName);
        ids[i] = known ? kClosePanelId : DISPID_UNKNOWN;
        if (!known) result = E_FAIL;
    }
    return result;
}

// Arguments are ignored and nothing is written back: the one call only hides the window, which
// the manager keeps with its page until the hall or the manager shows it again.
HRESULT WebPagePanel::Dispatch::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    if (id != kClosePanelId) return E_FAIL;
    m_owner.OnHallHide();  // as the hall hides it: the window and its page stay
    return S_OK;
}
