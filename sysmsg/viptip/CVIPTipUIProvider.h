#pragma once
// The content of one VIP tip's window (0x9030): in the skinned tip window it is given it builds
// the close button with its tooltip, a content pane with the own avatar (in a framed box), the
// headline link (text 1), the text-4 link with the player's VIP level icons after it (game VIPs
// only), and three picture buttons; it paints the title icon and caption in the window and the
// avatar frame and icons in the pane, in colours adjusted to the hall's skin (again, with a
// repaint, on every skin change). A click runs its address through the guarded tip command call;
// only the close button tells the display. Initialize stops at the first element that cannot be
// made and answers false; Finalize takes everything down again and leaves the window.
//
//   provider->Initialize(window, texts);   // the tip's eleven texts
//   ...                                    // the close click comes back on IVIPTipUIProviderEvent
//   provider->Finalize();
#include <array>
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
#include "sysmsg/interfaces/IVIPTipUIProvider.h"

class IIdentoManager;

class CVIPTipUIProvider final
    : public ILogicObjectImpl<kVIPTipUIProviderClassId, 1, CVIPTipUIProvider,
                              IEventProducerImpl<CVIPTipUIProvider, IVIPTipUIProviderEvent, IVIPTipUIProvider>>,
      public GDIHelper<CVIPTipUIProvider>,
      public TUIControlManager<CVIPTipUIProvider> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CVIPTipUIProvider";

    // Control ids.
    static constexpr uint32_t kPaneId = 3, kText1LinkId = 4, kText4LinkId = 5, kPrivilegeId = 6, kUpgradeId = 7,
                              kVipFieldId = 8, kCloseId = 9;
    static constexpr size_t kText4Characters = 14;
    // The palette's base colours (0x00BBGGRR); the avatar frame's is kFrameColour.
    static constexpr size_t kPaletteSize = 7, kCaptionColour = 1, kFrameColour = 2, kPaneColour = 4;
    static constexpr std::array<COLORREF, kPaletteSize> kPalette = {0xE5B085, 0xBA4B03, 0x947915, 0xFFFFFF,
                                                                    0xFFE9CC, 0xDAB085, 0xFFE9CC};

    // The level icon of a game VIP of this level.
    static const char16_t* LevelIconOf(int32_t level);

    bool Initialize(ISkinADTip* window, const char16_t* const* texts) override;
    void Finalize() override;

    COLORREF ColourForTesting(size_t index) const { return m_colours[index]; }
    const char16_t* LevelIconForTesting() const { return m_levelIconPath; }
    // Where the VIP icons are drawn in the pane (the level icon's left edge and top).
    POINT IconsAtForTesting() const { return m_iconsAt; }

private:
    class WindowSink final : public DefaultSink<ISkinADTipEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnTipPaint(ISkinADTip* tip, HDC dc) override { owner().PaintWindow(tip, dc); }
    };
    class PaneSink final : public DefaultSink<ISkinWndEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnPaint(ISkinWindow* pane, HDC dc) override { owner().PaintPane(pane, dc); }
    };
    // The close button's click and the links' clicks (by control id).
    class ClickSink final : public DefaultSink<ISkinHyperLinkEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(ISkinWindow* button) override { owner().OnButtonClick(button); }
        void OnLinkClick(uint32_t id) override { owner().OnLinkClick(id); }
    };
    class PictureSink final : public Sink<ISkinPicButtonEvent> {
    public:
        using Sink::Sink;
        void OnClick(uint32_t id) override { owner().OnControlClick(id); }
    };
    class IdentoSink final : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnBaseInfoRefreshed() override { owner().m_avatar.Refresh(owner().m_idento); }
    };

    // What Initialize builds and Finalize takes down, released in reverse declaration order.
    struct Content {
        explicit Content(CVIPTipUIProvider& owner);
        ScopedSink<> windowEvents;
        ScopedSink<> identoEvents;
        UIObject<ISkinCloseButton> close;
        ScopedSink<> closeEvents;
        UIObject<ISkinToolTip> toolTip;
        UIObject<ISkinWnd> pane;
        ScopedSink<> paneEvents;
        UIObject<ISkinWnd> avatarBox;
        UIObject<ISkinHyperLink> text1Link;
        ScopedSink<> text1Events;
        UIObject<ISkinHyperLink> text4Link;
        ScopedSink<> text4Events;
        std::array<UIObject<ISkinPicButton>, 3> pictures;
        std::array<ScopedSink<>, 3> pictureEvents;
    };

    bool Build(ISkinADTip* window, const char16_t* const* texts);
    void ReadOwnPlayer();
    bool MakeCloseButton();
    bool MakePane();
    bool MakeAvatar();
    bool MakeText1Link(const std::u16string& text);
    bool MakeText4Link(const std::u16string& text);
    bool MakePictureButtons();
    void OnButtonClick(ISkinWindow* button);
    void OnLinkClick(uint32_t id);
    void OnControlClick(uint32_t id);
    void Run(const std::u16string& url);
    void PaintWindow(ISkinADTip* tip, HDC dc);
    void PaintPane(ISkinWindow* pane, HDC dc);
    void Repaint();

    WindowSink m_windowSink{this};
    PaneSink m_paneSink{this};
    ClickSink m_clickSink{this};
    PictureSink m_pictureSink{this};
    IdentoSink m_identoSink{this};

    ISkinADTip* m_window = nullptr;  // borrowed between Initialize and Finalize
    HWND m_parent = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    IIdentoManager* m_idento = nullptr;  // borrowed
    bool m_ownPlayerRead = false;
    bool m_gameVip = false;
    int32_t m_level = 0;
    uint32_t m_uin = 0;
    const char16_t* m_levelIconPath = nullptr;
    HBITMAP m_levelIcon = nullptr;
    HBITMAP m_arrowIcon = nullptr;
    HBITMAP m_titleIcon = nullptr;
    bool m_titleIconLoaded = false;
    POINT m_iconsAt{};
    std::u16string m_caption, m_url1, m_url2, m_url3, m_url4, m_url5;
    HFONT m_italicFont = nullptr;
    SkinColours m_colours{{kPalette[0], kPalette[1], kPalette[2], kPalette[3], kPalette[4], kPalette[5], kPalette[6]},
                          [this] { Repaint(); }};
    OwnAvatarShow m_avatar;

    HolderGroup<Content, CVIPTipUIProvider> m_held{*this};
};
