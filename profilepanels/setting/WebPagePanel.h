#pragma once
// The window of a setting page that is a web page of the maker's site (the photo upload, the
// video certification): the layout's "WebBrowser" control navigated once per build to the
// configured address with the skin colour appended and the own UIN and login key filled in, and
// a script-callable object through which the page hides the window again. The panel classes
// (TWebPagePanelUIController) own one and give it their settings and a Port to the hall.
//
//   WebPagePanel m_panel{kSettings, m_port};
//   if (m_panel.Initialize()) m_panel.ShowPanel();
//   ...                             // Port::OnWindowClosed: the owner's manager calls
//   m_panel.Uninitialize();
#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/links/URLWithSignHelper.h"
#include "core/ui/PanelWindowSinks.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "platform/sdk/KIVControl.h"
#include "profilepanels/setting/ICustomDispatch.h"

class IHostContext;

// What tells one web-page panel from the other.
struct WebPagePanelSettings {
    const char16_t* layout;   // below the hall folder, e.g. "UI//uploadphotopanel.kiv"
    const char16_t* section;  // the configuration store's section and key of the address
    const char16_t* key;
    const char16_t* site;         // host of the default address's target page
    const char16_t* escapedPage;  // its path and query, escaped ("%2Fvideophoto_v2%2F...")
};

class WebPagePanel {
public:
    // What the panel asks of its owner.
    class Port {
    public:
        virtual IHostContext* HostContext() = 0;
        virtual void LogLine(int32_t level, const std::u16string& line) = 0;
        // The window closed: the owner fires its closed event, and its manager may uninitialise
        // and drop the owner inside that call.
        virtual void OnWindowClosed() = 0;

    protected:
        ~Port() = default;
    };

    // The script name and its id.
    static constexpr const char16_t* kClosePanelName = u"WebCallClosePanel";
    static constexpr DISPID kClosePanelId = 1;
    static constexpr const char16_t* kBrowserName = u"WebBrowser";
    // Address buffers, terminator included.
    static constexpr size_t kAddressUnits = 1024;
    static constexpr size_t kColorTextUnits = 1024;
    // Escaped, so that it becomes a parameter of the escaped target address.
    static constexpr const char16_t* kPageColorFormat = u"%spagecolor%%3D0x%X";
    static constexpr const char16_t* kPageColorSeparator = u"%26";

    WebPagePanel(const WebPagePanelSettings& settings, Port& port);
    WebPagePanel(const WebPagePanel&) = delete;
    WebPagePanel& operator=(const WebPagePanel&) = delete;
    ~WebPagePanel() = default;

    // Subscribes to the hall's hide/show broadcast (0x5010, parameter 0).
    bool Initialize();
    // Takes the page's external object away first, then the window, then the subscription.
    void Uninitialize();
    // Builds the window on first use, then shows it and brings it to the front.
    void ShowPanel();

    // The login-jump link to the target page: "https://" + jumpHost + "/jump?clientuin=$UIN$&
    // clientkey=$SIG$&aid=7000201&keyindex=1&u1=https%3A%2F%2F" + site + escapedPage.
    static std::u16string DefaultAddress(std::u16string_view jumpHost, const WebPagePanelSettings& settings);
    // Appends "%26pagecolor%3D0x<RRGGBB colour value in hex>" (without "%26" when withSeparator
    // is false) as far as capacity (terminator included) allows; nothing for a capacity of 0 or
    // without the skin colour service.
    void AppendPageColor(std::u16string& address, size_t capacity, bool withSeparator);

    // For tests: what a user cannot see directly.
    ICustomDispatch& DispatchForTesting() { return m_dispatch; }
    KIV::IRootView* RootViewForTesting() const { return m_rootView.get(); }

private:
    // The page's vocabulary: WebCallClosePanel only.
    class Dispatch final : public ICustomDispatch {
    public:
        explicit Dispatch(WebPagePanel& owner) : m_owner(owner) {}
        HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
        HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                       EXCEPINFO* exception, UINT* argumentError) override;

    private:
        WebPagePanel& m_owner;
    };
    using RootSink = panel_sinks::RootSink<WebPagePanel>;
    using VisibleSink = panel_sinks::VisibleSink<WebPagePanel>;
    friend class panel_sinks::RootSink<WebPagePanel>;
    friend class panel_sinks::VisibleSink<WebPagePanel>;

    void BuildPanel();
    bool LoadWindow();
    void LoadPage();
    std::u16string ReadAddress();
    void OnHallHide();
    void OnHallShow();
    void OnWindowClosed() { m_port.OnWindowClosed(); }
    void Trace(const std::u16string& line);
    IObject* GlobalObject(uint32_t id) const;

    const WebPagePanelSettings& m_settings;
    Port& m_port;
    URLWithSignHelper m_sign;
    RootSink m_rootSink{this};
    VisibleSink m_visibleSink{this};
    // Declared before the root view, so it outlives the browser that may still point at it.
    Dispatch m_dispatch{*this};
    boost::shared_ptr<KIV::IRootView> m_rootView;
    KIV::IWebBrowser* m_browser = nullptr;  // borrowed from the root view
    ScopedSink<KIV::IRootView> m_rootEvents{&m_rootSink};
    GlobalSubscription m_visible{&m_visibleSink};
};
