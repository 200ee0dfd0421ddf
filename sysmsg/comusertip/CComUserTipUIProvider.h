#pragma once
// The content of one common user tip's window (0x9037): in the skinned tip window it is given it
// builds the close button (skinned under style id 10) with its tooltip, a framed pane with the
// own avatar in a box and one link beside it; it paints the logo and the title in the window and
// the avatar box, whose pen follows the hall's skin, in the pane. The link's click runs its target
// through the guarded tip command call; the close button tells the display. ShowTip stops at the
// first element that cannot be made and answers false (the skin colour is taken in either case);
// CloseTip takes everything down again and leaves the window. The regular and underlined fonts go
// with CloseTip, the bold one (and any CloseTip did not take) with the provider.
//
//   provider->ShowTip(window, texts);   // title, link text, link target (of eleven)
//   ...                                 // the close click comes back on IComUserTipUIProviderEvent
//   provider->CloseTip();
#include <cstdint>
#include <string>

#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/TUIControlManager.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "platform/sdk/ISkinControls.h"
#include "sysmsg/common/OwnAvatarShow.h"
#include "sysmsg/common/SkinColours.h"
#include "sysmsg/interfaces/IComUserTipUIProvider.h"

class IIdentoManager;

class CComUserTipUIProvider final
    : public ILogicObjectImpl<
          kComUserTipUIProviderClassId, 1, CComUserTipUIProvider,
          IEventProducerImpl<CComUserTipUIProvider, IComUserTipUIProviderEvent, IComUserTipUIProvider>>,
      public GDIHelper<CComUserTipUIProvider>,
      public TUIControlManager<CComUserTipUIProvider> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CComUserTipUIProvider";

    // Control ids.
    static constexpr uint32_t kFrameId = 3, kLinkId = 4, kCloseId = 9;
    static constexpr uint32_t kCloseStyleId = 10;
    static constexpr COLORREF kBoxPenBase = 0x947915;

    CComUserTipUIProvider();
    ~CComUserTipUIProvider() override;

    bool ShowTip(ISkinADTip* window, const char16_t* const* texts) override;
    void CloseTip() override;

    // The control font of every control: the provider's own regular font.
    HFONT GetFont() const { return m_regular; }
    COLORREF BoxPenForTesting() const { return m_colours[0]; }

private:
    class WindowSink final : public DefaultSink<ISkinADTipEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnTipPaint(ISkinADTip* tip, HDC dc) override { owner().PaintWindow(tip, dc); }
    };
    class FrameSink final : public DefaultSink<ISkinWndEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnPaint(ISkinWindow* frame, HDC dc) override { owner().PaintFrame(frame, dc); }
    };
    // The close button's click and the link's click (by control id).
    class ClickSink final : public DefaultSink<ISkinHyperLinkEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(ISkinWindow* button) override { owner().OnButtonClick(button); }
        void OnLinkClick(uint32_t id) override { owner().OnLinkClick(id); }
    };
    class IdentoSink final : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnBaseInfoRefreshed() override { owner().m_avatar.Refresh(owner().m_idento); }
    };

    // What ShowTip builds and CloseTip takes down, released in reverse declaration order.
    struct Content {
        explicit Content(CComUserTipUIProvider& owner);
        ScopedSink<> windowEvents;
        ScopedSink<> identoEvents;
        UIObject<ISkinCloseButton> close;
        ScopedSink<> closeEvents;
        UIObject<ISkinToolTip> toolTip;
        UIObject<ISkinWnd> frame;
        ScopedSink<> frameEvents;
        UIObject<ISkinWnd> avatarBox;
        UIObject<ISkinHyperLink> link;
        ScopedSink<> linkEvents;
    };

    bool Build(ISkinADTip* window, const char16_t* const* texts);
    bool MakeCloseButton();
    bool MakeFrame();
    bool MakeAvatar();
    bool MakeLink(const char16_t* text);
    void OnButtonClick(ISkinWindow* button);
    void OnLinkClick(uint32_t id);
    void PaintWindow(ISkinADTip* tip, HDC dc);
    void PaintFrame(ISkinWindow* frame, HDC dc);
    void Repaint();

    WindowSink m_windowSink{this};
    FrameSink m_frameSink{this};
    ClickSink m_clickSink{this};
    IdentoSink m_identoSink{this};

    ISkinADTip* m_window = nullptr;  // borrowed between ShowTip and CloseTip
    HWND m_parent = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    IIdentoManager* m_idento = nullptr;  // borrowed
    uint32_t m_uin = 0;
    std::u16string m_title, m_linkUrl;
    HBITMAP m_logo = nullptr;
    bool m_logoLoaded = false;
    HFONT m_regular = nullptr, m_bold = nullptr, m_underlined = nullptr;
    SkinColours m_colours{{kBoxPenBase}, [this] { Repaint(); }};
    OwnAvatarShow m_avatar;

    HolderGroup<Content, CComUserTipUIProvider> m_held{*this};
};
