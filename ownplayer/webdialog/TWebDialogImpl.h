#pragma once
// What the two web dialogs share: the skinned dialog of Bantry.dll with the browser control of
// Vantor.dll as its child, the title icon and font, the hall's callback, the skin-colour and hall
// visibility sinks, close-as-hide, Enter forwarded to the page, centring, and the clean-up.
// A leaf class adds its own Create and, for the modelling dialog, what happens once the dialog
// window reports that it exists.
#include <cstdint>
#include <string>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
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
constexpr uint32_t kBrowserStyle = kStyleChild | kStyleVisible;
constexpr uint32_t kBrowserSetting = 5;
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

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;

    TWebDialogImpl() {
        // The GDI mix-in keeps the font and deletes it after the dialog has gone.
        m_hFont = this->GetFont();
    }

    // The members undo themselves in the order the release needs (see below); the GDI mix-in then
    // gives back the title icon and deletes the font.
    ~TWebDialogImpl() override = default;

    // --- Operations 1 to 8 ---------------------------------------------------------------------
    void Navigate(const char16_t* address, int32_t show) override {
        if (!m_dialog || !m_browser || !address) return;
        if (show) {
            m_dialog->ShowWindow(webdialog::kShow);
            m_dialog->BringToTop();
            m_bHidden = 0;
        } else {
            m_dialog->ShowWindow(webdialog::kHide);
            m_bHidden = 1;
        }
        m_browser->Navigate(address);
    }

    void CreateWithColor(HWND parent) override {
        if (!m_colors.IsObserving())
            m_colors.Observe(this->template GetGlobalObject<ISkinColorManager>(kSkinColorManagerGlobalId));
        this->Create(parent, 0);
    }

    void SetIcon(HICON icon) override {
        m_hCallerIcon = icon;
        if (m_dialog && icon) m_dialog->SetIcon(icon);
    }

    void SetTitle(const char16_t* text) override {
        if (m_dialog && text) m_dialog->SetWindowText(text);
    }

    // Centres the dialog on the desktop with that size; the halves are signed, so a dialog larger
    // than the desktop starts left of or above it.
    void SetSize(int32_t width, int32_t height) override {
        if (!m_dialog) return;
        const RECT desktop = webdialog::DesktopRect();
        const int32_t x = (RectWidth(desktop) - width) / 2;
        const int32_t y = (RectHeight(desktop) - height) / 2;
        m_dialog->MoveWindow(x, y, width, height);
    }

    void SetCallback(IWebDialogCallback* callback, uint32_t) override { m_pCallback = callback; }
    void ClearCallback(uint32_t) override { m_pCallback = nullptr; }

    // --- What tests and the leaf classes read --------------------------------------------------------
    bool IsHidden() const { return m_bHidden != 0; }
    ISkinDlg* SkinDialog() const { return m_dialog.get(); }
    IWebBrowserUI* Browser() const { return m_browser.get(); }
    HFONT Font() const { return m_hFont; }
    HICON TitleIcon() const { return m_hTitleIcon; }
    HICON CallerIcon() const { return m_hCallerIcon; }

protected:
    // The dialog window reported that it exists (only the modelling dialog acts on it).
    virtual void OnDialogCreated() {}

    void DoBringToTop() {
        if (m_dialog) m_dialog->BringToTop();
    }
    void DoShowDialog() {
        if (!m_dialog) return;
        m_dialog->BringToTop();
        m_dialog->ShowWindow(webdialog::kShow);
        m_bHidden = 0;
    }
    void DoHideDialog() {
        if (!m_dialog) return;
        m_dialog->ShowWindow(webdialog::kHide);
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
        if (m_dialog) return true;
        ISkinDlg* dialog = nullptr;
        if (!this->CreateUIObject(webdialog::kSkinModule, kSkinDlgClassId, dialog) || !dialog) {
            this->LogError(u"Create the dialog of Web failed.\n");
            return false;
        }
        m_dialog.Reset(HostContext(), dialog);
        this->RegisterUIStylePart(dialog->GetStylePart(0), 10, 0);
        m_dialogEvents.Observe(dialog);
        this->RegisterUIStylePart(dialog->GetStylePart(1), 2, 80);
        m_styleParts.Hold(dialog);
        return true;
    }

    // A dialog whose window could not be made is no dialog: it is given back at once.
    bool CreateDialogWindow(uint32_t style, HWND parent, uint32_t last) {
        if (!m_dialog) return false;
        if (m_dialog->GetHWND()) return true;
        if (m_dialog->CreateWindowEx(style, RECT{0, 0, 420, 300}, parent, last)) return true;
        this->LogError(u"Create the dialog of Web failed.\n");
        m_styleParts.Reset();
        m_dialogEvents.Reset();
        m_dialog.Reset();
        return false;
    }

    void DecorateDialog() {
        if (!m_dialog) return;
        m_dialog->SetExtendedSetting(1);
        const int32_t frame = m_dialog->GetFrameSetting();
        m_dialog->SetFrameSettings(6, frame, 6, 7, 0);
        m_dialog->SetFont(m_hFont);
        m_dialog->SetIcon(m_hTitleIcon);
        m_dialog->FinishLayout();
    }

    // The browser as the dialog's child; false when it or its window could not be made.
    bool CreateBrowser() {
        if (m_browser) return true;
        if (!m_dialog) return false;
        IWebBrowserUI* browser = nullptr;
        if (!this->CreateUIObject(webdialog::kBrowserModule, kWebBrowserClassId, browser) || !browser) {
            this->LogError(u"Create the dialog of Web failed.\n");
            return false;
        }
        if (!browser->CreateWindowEx(webdialog::kBrowserStyle, RECT{}, m_dialog->GetHWND(),
                                     webdialog::kBrowserControlId)) {
            this->LogError(u"WebDialog::CreateBrowser the browser window could not be made");
            this->ReleaseUIObject(browser);
            return false;
        }
        browser->SetOption(webdialog::kBrowserSetting, 1);
        m_browser.Reset(HostContext(), browser);
        m_browserEvents.Observe(browser);
        return true;
    }

    bool SubscribeVisibility() {
        return m_visible.IsSubscribed() || m_visible.Subscribe(HostContext(), kVisibleControllerEventId);
    }

    IWebDialogCallback* Callback() const { return m_pCallback; }

private:
    // --- Sink parts --------------------------------------------------------------------------------
    // Owned by this shared part rather than by the leaf class, whose handlers they never call.
    template <class E>
    using SinkPart = TSinkPart<IEventImpl<E>, TWebDialogImpl>;

    class DlgSink : public SinkPart<ISkinDlgEvent> {
    public:
        using SinkPart<ISkinDlgEvent>::SinkPart;
        void OnCreated(ISkinWindow*) override { this->owner().OnDialogCreated(); }
        void OnClose(ISkinWindow*) override {}
        void OnSize(ISkinWindow*) override {}
        void OnPaint(ISkinWindow*, HDC) override {}
        void OnQueryClose(ISkinWindow*, int32_t* answer) override { this->owner().HandleQueryClose(answer); }
        void OnDialogNotification(ISkinWindow*, uint32_t value) override {
            this->owner().HandleDialogNotification(value);
        }
        void OnKeyDown(uint32_t key) override { this->owner().HandleKeyDown(key); }
        void OnAppearanceChanged(ISkinWindow*) override {}
        void OnMoved(ISkinWindow*) override {}
        void OnActivated(ISkinWindow*) override {}
    };
    class BrowserSink : public SinkPart<IWebBrowserUIEvent> {
    public:
        using SinkPart<IWebBrowserUIEvent>::SinkPart;
        void OnBeforeNavigate(IWebBrowserUI*, const char16_t*, int32_t*) override {}
        void OnDocumentComplete(IWebBrowserUI*, const char16_t*) override {}
        void OnTitleChange(IWebBrowserUI*, const char16_t*) override {}
        void OnWindowClosing(IWebBrowserUI*) override {}
        void OnNewWindow(IWebBrowserUI*, const char16_t* address, int32_t* handled) override {
            this->owner().HandleNewWindow(address, handled);
        }
        void OnBrowserNotification(IWebBrowserUI*, uint32_t a, uint32_t b) override {
            if (IWebDialogCallback* callback = this->owner().m_pCallback) callback->OnBrowserNotification(a, b);
        }
    };
    class ColorSink : public SinkPart<IColorChangeEvent> {
    public:
        using SinkPart<IColorChangeEvent>::SinkPart;
        void OnColorChanged(COLORREF) override {
            if (IWebBrowserUI* browser = this->owner().Browser()) browser->Invalidate();
        }
    };
    class VisibleSink : public SinkPart<IVisibleControllerEvent> {
    public:
        using SinkPart<IVisibleControllerEvent>::SinkPart;
        void OnHide() override {
            if (ISkinDlg* dialog = this->owner().SkinDialog()) dialog->ShowWindow(webdialog::kHide);
        }
        void OnShow() override { this->owner().HandleHallShow(); }
        void OnRestore() override { this->owner().HandleHallShow(); }
    };

    // The dialog's two style parts while they are registered with the hall's style manager.
    class StyleParts {
    public:
        explicit StyleParts(TWebDialogImpl* owner) : m_owner(owner) {}
        StyleParts(const StyleParts&) = delete;
        StyleParts& operator=(const StyleParts&) = delete;
        ~StyleParts() { Reset(); }

        void Hold(ISkinDlg* dialog) { m_dialog = dialog; }
        void Reset() {
            ISkinDlg* dialog = m_dialog;
            m_dialog = nullptr;
            if (!dialog) return;
            m_owner->UnregisterStylePart(dialog->GetStylePart(0));
            m_owner->UnregisterStylePart(dialog->GetStylePart(1));
        }

    private:
        TWebDialogImpl* m_owner;
        ISkinDlg* m_dialog = nullptr;
    };

    // As the GDI mix-in's, but without reaching the leaf class: this also runs while the members
    // go, when the leaf class is gone.
    void UnregisterStylePart(void* part) {
        IUIStyleManager* manager = this->template GetGlobalObject<IUIStyleManager>(kUIStyleManagerId);
        if (!manager) {
            this->LogError(u"Get GlobalInterface of UIStyleManager failed.");
            return;
        }
        if (!part) {
            this->LogError(u"The object to unregister is null.");
            return;
        }
        manager->UnregisterUIStyle(part);
    }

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
        if (key != webdialog::kEnterKey || !m_dialog) return;
        HWND window = m_dialog->GetHWND();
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
        ICommandExecutor* executor = this->template GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId);
        if (!executor) {
            this->LogError(u"WebDialog::OnNewWindow no command executor");
            return;
        }
        *flag = executor->Execute(address, 0, 0, 0);
    }
    void HandleHallShow() {
        if (!m_dialog || m_bHidden) return;
        m_dialog->BringToTop();
        m_dialog->ShowWindow(webdialog::kShow);
    }

    // Sink parts first: every holder below points at one of them.
    DlgSink m_dlgSink{this};
    BrowserSink m_browserSink{this};
    ColorSink m_colorSink{this};
    VisibleSink m_visibleSink{this};

    HICON m_hTitleIcon = nullptr;  // given back by the GDI mix-in
    HICON m_hCallerIcon = nullptr;
    IWebDialogCallback* m_pCallback = nullptr;
    int32_t m_bHidden = 1;    // a new dialog counts as hidden
    HFONT m_hFont = nullptr;  // the GDI mix-in's
    HWND m_hParent = nullptr;
    uint32_t m_createValue = 0;

    // From here on, members go in the reverse order of their declaration, which is the order of
    // the release: the colour sink first, the dialog last.
    UIObject<ISkinDlg> m_dialog;
    ScopedSink<> m_dialogEvents{&m_dlgSink};
    UIObject<IWebBrowserUI> m_browser;
    ScopedSink<> m_browserEvents{&m_browserSink};
    StyleParts m_styleParts{this};
    GlobalSubscription m_visible{&m_visibleSink};
    ScopedSink<> m_colors{&m_colorSink};
};
