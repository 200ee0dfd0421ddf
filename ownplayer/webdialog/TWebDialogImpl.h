#pragma once
// What the two web dialogs share: the skinned dialog of Bantry.dll with the browser control of
// Vantor.dll as its child, the title icon and font, the hall's callback, the skin-colour and hall
// visibility sinks, close-as-hide, Enter forwarded to the page, centring, and the clean-up.
// A leaf class adds its own Create and, for the modelling dialog, what happens once the dialog
// window reports that it exists.
#include <cstdint>
#include <string>

#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/ui/TLogicObjectGDIHelper.h"
#include "core/ui/TUIControlManager.h"
#include "ownplayer/webdialog/WindowCalls.h"
#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IGDIResourceManager.h"
#include "platform/sdk/ISkinColorManager.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IUIObjectFactory.h"
#include "platform/sdk/IUIStyleManager.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "platform/sdk/IWebDialogCallback.h"

namespace webdialog {

constexpr const char16_t* kSkinModule = u"Bantry.dll";
constexpr const char16_t* kBrowserModule = u"Vantor.dll";
constexpr const char16_t* kTitleIconPath = u"TitlIcon\\lumora.ico";
constexpr const char16_t* kFontFace = u"宋体";
constexpr uint32_t kBrowserControlId = 0x100900d;
constexpr uint32_t kBrowserStyle = 0x50000000;   // child, visible
constexpr uint32_t kBrowserSetting = 5;
constexpr uint32_t kCommandExecutorId = 0x300b;
constexpr uint32_t kEnterKey = 13;
constexpr int kMaxChildSteps = 20;
constexpr int32_t kShow = 5;
constexpr int32_t kHide = 0;

// True for the schemes a page may open in a new window: "http://", "https://" and "lumora://",
// letter case aside. Anything else (file:, javascript:, other commands) is refused.
bool IsOpenableAddress(const char16_t* address);

}  // namespace webdialog

template <class C, uint32_t ClassId, class Interface>
class TWebDialogImpl : public ILogicObjectImpl<ClassId, 1, C, Interface>,
                       public TLogicObjectGDIHelper<C>,
                       public TUIControlManager<C> {
public:
    using ILogicObjectImpl<ClassId, 1, C, Interface>::IsValid;
    using ILogicObjectImpl<ClassId, 1, C, Interface>::HostContext;
    using ILogicObjectImpl<ClassId, 1, C, Interface>::ObjectPart;

    TWebDialogImpl()
        : m_dlgSink(this), m_browserSink(this), m_colorSink(this), m_visibleSink(this) {
        this->m_log.Initialize(u"Idento");
        m_hFont = GDIHelper<C>::CreateFont(kDefaultFontSize, this->GetFaceName(), false, false, false, false);
    }

    ~TWebDialogImpl() override = default;

    // --- Operations 1 to 8 ---------------------------------------------------------------------
    void Navigate(const char16_t* address, int32_t show) override {
        if (!m_pSkinDlg || !m_pBrowser || !address) return;
        if (show) {
            m_pSkinDlg->ShowWindow(webdialog::kShow);
            m_pSkinDlg->BringToTop();
            m_bHidden = 0;
        } else {
            m_pSkinDlg->ShowWindow(webdialog::kHide);
            m_bHidden = 1;
        }
        m_pBrowser->Navigate(address);
    }

    void CreateWithColor(HWND parent) override {
        ISkinColorManager* colors = this->template GetGlobalObject<ISkinColorManager>(kSkinColorManagerGlobalId);
        if (colors && !m_colorSinkAdded) {
            m_pColorManager = colors;
            m_pColorManager->AddEventSink(&m_colorSink, 0);
            m_colorSinkAdded = true;
        }
        this->Create(parent, 0);
    }

    void SetIcon(HICON icon) override {
        m_hCallerIcon = icon;
        if (m_pSkinDlg && icon) m_pSkinDlg->SetIcon(icon);
    }

    void SetTitle(const char16_t* text) override {
        if (m_pSkinDlg && text) m_pSkinDlg->SetWindowText(text);
    }

    // Centres the dialog on the desktop with that size; the halves are signed, so a dialog larger
    // than the desktop starts left of or above it.
    void SetSize(int32_t width, int32_t height) override {
        if (!m_pSkinDlg) return;
        const RECT desktop = webdialog::DesktopRect();
        const int32_t x = (RectWidth(desktop) - width) / 2;
        const int32_t y = (RectHeight(desktop) - height) / 2;
        m_pSkinDlg->MoveWindow(x, y, width, height);
    }

    void SetCallback(IWebDialogCallback* callback, uint32_t) override { m_pCallback = callback; }
    void ClearCallback(uint32_t) override { m_pCallback = nullptr; }

    // --- What tests and the leaf classes read --------------------------------------------------------
    bool IsHidden() const { return m_bHidden != 0; }
    ISkinDlg* SkinDialog() const { return m_pSkinDlg; }
    IWebBrowserUI* Browser() const { return m_pBrowser; }
    HFONT Font() const { return m_hFont; }
    HICON TitleIcon() const { return m_hTitleIcon; }
    HICON CallerIcon() const { return m_hCallerIcon; }

protected:
    // The clean-up of the release, called from the leaf class's destructor while the mix-ins can
    // still reach the whole object.
    void DestroyDialog() {
        if (m_pColorManager && m_colorSinkAdded) m_pColorManager->RemoveEventSink(&m_colorSink);
        m_pColorManager = nullptr;
        if (m_subscribed) this->UnsubscribeGlobalEvent(kVisibleControllerEventId, &m_visibleSink);
        m_subscribed = false;
        if (m_pSkinDlg) {
            this->UnregisterUIStylePart(m_pSkinDlg->GetStylePart(0));
            this->UnregisterUIStylePart(m_pSkinDlg->GetStylePart(1));
        }
        if (m_pBrowser) {
            m_pBrowser->RemoveEventSink(&m_browserSink);
            this->ReleaseUIObject(m_pBrowser);
            m_pBrowser = nullptr;
        }
        if (m_pSkinDlg) {
            m_pSkinDlg->RemoveEventSink(&m_dlgSink);
            this->ReleaseUIObject(m_pSkinDlg);
            m_pSkinDlg = nullptr;
        }
        if (m_hTitleIcon) this->ReleaseIcon(m_hTitleIcon);
        m_hTitleIcon = nullptr;
        m_hCallerIcon = nullptr;
        if (m_hFont) win::DeleteObject(m_hFont);
        m_hFont = nullptr;
    }

    // The dialog window reported that it exists (only the modelling dialog acts on it).
    virtual void OnDialogCreated() {}

    void DoBringToTop() {
        if (m_pSkinDlg) m_pSkinDlg->BringToTop();
    }
    void DoShowDialog() {
        if (!m_pSkinDlg) return;
        m_pSkinDlg->BringToTop();
        m_pSkinDlg->ShowWindow(webdialog::kShow);
        m_bHidden = 0;
    }
    void DoHideDialog() {
        if (!m_pSkinDlg) return;
        m_pSkinDlg->ShowWindow(webdialog::kHide);
        m_bHidden = 1;
    }

    void KeepCreateArguments(HWND parent, uint32_t value) {
        m_hParent = parent;
        m_createValue = value;
    }

    void LoadTitleIcon() {
        if (m_hTitleIcon) return;
        HICON icon = nullptr;
        if (!this->LoadIcon(webdialog::kTitleIconPath, 0, icon, 16, 16) || !icon) {
            this->LogError(u"Load Icon error, path:%s", webdialog::kTitleIconPath);
            return;
        }
        m_hTitleIcon = icon;
    }

    // Makes the skinned dialog, registers its style parts and listens to it; false when the hall
    // offers no dialog.
    bool CreateSkinDialog() {
        if (m_pSkinDlg) return true;
        if (!this->CreateUIObject(webdialog::kSkinModule, kSkinDlgClassId, m_pSkinDlg) || !m_pSkinDlg) {
            m_pSkinDlg = nullptr;
            this->LogError(u"Create the dialog of Web failed.\n");
            return false;
        }
        this->RegisterUIStylePart(m_pSkinDlg->GetStylePart(0), 10, 0);
        m_pSkinDlg->AddEventSink(&m_dlgSink, 0);
        this->RegisterUIStylePart(m_pSkinDlg->GetStylePart(1), 2, 80);
        return true;
    }

    // A dialog whose window could not be made is no dialog: it is given back at once.
    bool CreateDialogWindow(uint32_t style, HWND parent, uint32_t last) {
        if (!m_pSkinDlg) return false;
        if (m_pSkinDlg->GetHWND()) return true;
        if (m_pSkinDlg->CreateWindowEx(style, RECT{0, 0, 420, 300}, parent, last)) return true;
        this->LogError(u"Create the dialog of Web failed.\n");
        this->UnregisterUIStylePart(m_pSkinDlg->GetStylePart(0));
        this->UnregisterUIStylePart(m_pSkinDlg->GetStylePart(1));
        m_pSkinDlg->RemoveEventSink(&m_dlgSink);
        this->ReleaseUIObject(m_pSkinDlg);
        m_pSkinDlg = nullptr;
        return false;
    }

    void DecorateDialog() {
        if (!m_pSkinDlg) return;
        m_pSkinDlg->SetExtendedSetting(1);
        const int32_t frame = m_pSkinDlg->GetFrameSetting();
        m_pSkinDlg->SetFrameSettings(6, frame, 6, 7, 0);
        m_pSkinDlg->SetFont(m_hFont);
        m_pSkinDlg->SetIcon(m_hTitleIcon);
        m_pSkinDlg->FinishLayout();
    }

    // The browser as the dialog's child; false when it or its window could not be made.
    bool CreateBrowser() {
        if (m_pBrowser) return true;
        if (!m_pSkinDlg) return false;
        IWebBrowserUI* browser = nullptr;
        if (!this->CreateUIObject(webdialog::kBrowserModule, kWebBrowserClassId, browser) || !browser) {
            this->LogError(u"Create the dialog of Web failed.\n");
            return false;
        }
        if (!browser->CreateWindowEx(webdialog::kBrowserStyle, RECT{}, m_pSkinDlg->GetHWND(),
                                     webdialog::kBrowserControlId)) {
            this->LogError(u"WebDialog::CreateBrowser the browser window could not be made");
            this->ReleaseUIObject(browser);
            return false;
        }
        browser->SetOption(webdialog::kBrowserSetting, 1);
        browser->AddEventSink(&m_browserSink, 0);
        m_pBrowser = browser;
        return true;
    }

    bool SubscribeVisibility() {
        if (m_subscribed) return true;
        m_subscribed = this->SubscribeGlobalEvent(kVisibleControllerEventId, &m_visibleSink, 0) == 1;
        return m_subscribed;
    }

    IWebDialogCallback* Callback() const { return m_pCallback; }

private:
    // --- Sink parts --------------------------------------------------------------------------------
    class DlgSink : public IEventImpl<ISkinDlgEvent> {
    public:
        explicit DlgSink(TWebDialogImpl* owner) : m_owner(owner) {}
        void OnCreated(ISkinWindow*) override { m_owner->OnDialogCreated(); }
        void OnClose(ISkinWindow*) override {}
        void OnSize(ISkinWindow*) override {}
        void OnPaint(ISkinWindow*, HDC) override {}
        void OnQueryClose(ISkinWindow*, int32_t* answer) override { m_owner->HandleQueryClose(answer); }
        void OnDialogNotification(ISkinWindow*, uint32_t value) override { m_owner->HandleDialogNotification(value); }
        void OnKeyDown(uint32_t key) override { m_owner->HandleKeyDown(key); }

    private:
        TWebDialogImpl* m_owner;
    };
    class BrowserSink : public IEventImpl<IWebBrowserUIEvent> {
    public:
        explicit BrowserSink(TWebDialogImpl* owner) : m_owner(owner) {}
        void OnBeforeNavigate(IWebBrowserUI*, const char16_t*, int32_t*) override {}
        void OnDocumentComplete(IWebBrowserUI*, const char16_t*) override {}
        void OnTitleChange(IWebBrowserUI*, const char16_t*) override {}
        void OnWindowClosing(IWebBrowserUI*) override {}
        void OnNewWindow(IWebBrowserUI*, const char16_t* address, int32_t* handled) override {
            m_owner->HandleNewWindow(address, handled);
        }
        void OnBrowserNotification(IWebBrowserUI*, uint32_t a, uint32_t b) override {
            if (m_owner->m_pCallback) m_owner->m_pCallback->OnBrowserNotification(a, b);
        }

    private:
        TWebDialogImpl* m_owner;
    };
    class ColorSink : public IEventImpl<IColorChangeEvent> {
    public:
        explicit ColorSink(TWebDialogImpl* owner) : m_owner(owner) {}
        void OnColorChanged(COLORREF) override {
            if (m_owner->m_pBrowser) m_owner->m_pBrowser->Invalidate();
        }

    private:
        TWebDialogImpl* m_owner;
    };
    class VisibleSink : public IEventImpl<IVisibleControllerEvent> {
    public:
        explicit VisibleSink(TWebDialogImpl* owner) : m_owner(owner) {}
        void OnHide() override {
            if (m_owner->m_pSkinDlg) m_owner->m_pSkinDlg->ShowWindow(webdialog::kHide);
        }
        void OnShow() override { m_owner->HandleHallShow(); }
        void OnRestore() override { m_owner->HandleHallShow(); }

    private:
        TWebDialogImpl* m_owner;
    };

    // --- Event handling ------------------------------------------------------------------------------
    // Closing only hides: the dialog and its page stay for the next show.
    void HandleQueryClose(int32_t* answer) {
        if (answer) *answer = 1;
        m_bHidden = 1;
    }
    void HandleDialogNotification(uint32_t value) {
        if (m_pCallback) m_pCallback->OnDialogNotification(static_cast<ILogicObject*>(this), value);
    }
    // Enter goes to the innermost first child of the dialog window (the page), as a character.
    void HandleKeyDown(uint32_t key) {
        if (key != webdialog::kEnterKey || !m_pSkinDlg) return;
        HWND window = m_pSkinDlg->GetHWND();
        if (!window) return;
        for (int step = 0; step < webdialog::kMaxChildSteps; ++step) {
            HWND child = webdialog::FirstChildWindow(window);
            if (!child) {
                webdialog::PostCharMessage(window, webdialog::kEnterKey);
                return;
            }
            window = child;
        }
    }
    // The hall's callback decides first; an address it left is opened by the hall's command
    // executor, but only for the schemes a page may open.
    void HandleNewWindow(const char16_t* address, int32_t* handled) {
        int32_t local = 0;
        int32_t* flag = handled ? handled : &local;
        if (m_pCallback) m_pCallback->OnNewWindow(address, flag);
        if (*flag != 0) return;
        if (!webdialog::IsOpenableAddress(address)) {
            this->LogWarning(u"WebDialog::OnNewWindow refused an address that is not http, https or lumora");
            return;
        }
        ICommandExecutor* executor = this->template GetGlobalObject<ICommandExecutor>(webdialog::kCommandExecutorId);
        if (!executor) {
            this->LogError(u"WebDialog::OnNewWindow no command executor");
            return;
        }
        *flag = executor->Execute(address, 0, 0, 0);
    }
    void HandleHallShow() {
        if (!m_pSkinDlg || m_bHidden) return;
        m_pSkinDlg->BringToTop();
        m_pSkinDlg->ShowWindow(webdialog::kShow);
    }

    DlgSink m_dlgSink;
    BrowserSink m_browserSink;
    ColorSink m_colorSink;
    VisibleSink m_visibleSink;

    ISkinDlg* m_pSkinDlg = nullptr;
    IWebBrowserUI* m_pBrowser = nullptr;
    HICON m_hTitleIcon = nullptr;
    HICON m_hCallerIcon = nullptr;
    IWebDialogCallback* m_pCallback = nullptr;
    int32_t m_bHidden = 1;   // a new dialog counts as hidden
    HFONT m_hFont = nullptr;
    ISkinColorManager* m_pColorManager = nullptr;
    bool m_colorSinkAdded = false;
    bool m_subscribed = false;
    HWND m_hParent = nullptr;
    uint32_t m_createValue = 0;
};
