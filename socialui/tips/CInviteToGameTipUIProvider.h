#pragma once
// The content of one invite-to-game tip (class 0x9080): in the tip window it is given it builds a
// close button with its tool tip, a content window, three labels (title, main text, room) and two
// buttons, all registered with the hall's style manager; it paints the frame, the caption, the
// background and the player's face (a custom face once the collector has it, else the face file),
// in colours adapted to the skin, and reports the buttons as events. Made by the display, one per
// shown tip; CloseTip takes everything down again before the release.
//
//   provider->ShowTip(tip, &item);   // false: a step failed, CloseTip still tidies up
//   ...                              // clicks come back on IInviteToGameTipUIProviderEvent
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
#include "platform/sdk/ICustomImageProviderCollector.h"
#include "platform/sdk/ISkinColorManager.h"
#include "platform/sdk/ISkinControls.h"
#include "socialui/interfaces/IInviteToGameTipUIProvider.h"

class CInviteToGameTipUIProvider final
    : public ILogicObjectImpl<
          kInviteToGameTipUIProviderClassId, 1, CInviteToGameTipUIProvider,
          IEventProducerImpl<CInviteToGameTipUIProvider, IInviteToGameTipUIProviderEvent, IInviteToGameTipUIProvider>>,
      public GDIHelper<CInviteToGameTipUIProvider>,
      public TUIControlManager<CInviteToGameTipUIProvider> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CInviteToGameTipUIProvider";

    // Control ids.
    static constexpr uint32_t kContentId = 2;
    static constexpr uint32_t kTitleId = 100, kMainTextId = 101, kRoomId = 102;
    static constexpr uint32_t kAcceptId = 110, kIgnoreId = 111, kCloseId = 112;
    // The colours before the skin adapts them: frame, background top and bottom, line start and end.
    static constexpr COLORREF kBaseColours[5] = {0xBA4B03, 0xFFFFFF, 0xFFE9CC, 0xDAB085, 0xFFE9CC};
    enum Colour { kFrame, kBackTop, kBackBottom, kLineStart, kLineEnd };

    CInviteToGameTipUIProvider();
    ~CInviteToGameTipUIProvider() override;

    bool ShowTip(ISkinADTip* tip, const InviteTipItem* item) override;
    void CloseTip() override;
    int32_t OnRegister() override { return 1; }

    COLORREF ColourForTesting(Colour which) const { return m_colours[which]; }

private:
    class TipSink final : public DefaultSink<ISkinADTipEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnTipPaint(ISkinADTip* tip, HDC dc) override { owner().PaintFrame(tip, dc); }
    };
    class ButtonSink final : public DefaultSink<ISkinButtonEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(ISkinWindow* button) override { owner().OnClick(button); }
    };
    class WndSink final : public DefaultSink<ISkinWndEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnPaint(ISkinWindow* window, HDC dc) override { owner().PaintContent(window, dc); }
    };
    class CollectorSink final : public Sink<ICustomImageProviderCollectorEvent> {
    public:
        using Sink::Sink;
        void OnCustomImageReady(uint32_t, uint32_t, int32_t) override { owner().Redraw(); }
    };
    class ColourSink final : public Sink<IColorChangeEvent> {
    public:
        using Sink::Sink;
        void OnColorChanged(COLORREF) override {
            owner().AdjustColours();
            owner().Redraw();
        }
    };

    // What ShowTip builds and CloseTip takes down, released in reverse declaration order.
    struct Content {
        explicit Content(CInviteToGameTipUIProvider& owner);
        UIObject<ISkinWnd> content;
        ScopedSink<> contentEvents;
        UIObject<ISkinLabel> labels[3];
        UIObject<ISkinButton> buttons[2];
        ScopedSink<> buttonEvents[2];
        UIObject<ISkinCloseButton> close;
        ScopedSink<> closeEvents;
        UIObject<ISkinToolTip> toolTip;
        HostObject<ICustomImageProviderCollector> collector;
        ScopedSink<> collectorEvents;
        ScopedSink<> colourEvents;
        ScopedSink<> tipEvents;
    };

    bool Build(ISkinADTip* tip, const InviteTipItem* item);
    // A child control made, placed and registered with the style manager; null on failure.
    template <class T>
    T* MakeControl(uint32_t classId, HWND parent, const RECT& rect, uint32_t id, UIObject<T>& holder);
    void AdjustColours();
    void Redraw();
    void OnClick(ISkinWindow* button);
    void PaintFrame(ISkinADTip* tip, HDC dc);
    void PaintContent(ISkinWindow* window, HDC dc);
    void DrawFace(HDC dc);

    TipSink m_tipSink{this};
    ButtonSink m_buttonSink{this};
    WndSink m_wndSink{this};
    CollectorSink m_collectorSink{this};
    ColourSink m_colourSink{this};

    ISkinADTip* m_tip = nullptr;  // borrowed between ShowTip and CloseTip
    HWND m_tipWindow = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    COLORREF m_colours[5] = {kBaseColours[0], kBaseColours[1], kBaseColours[2], kBaseColours[3], kBaseColours[4]};
    std::u16string m_caption;
    std::u16string m_title, m_mainText, m_room, m_firstButton, m_secondButton;
    uint32_t m_uin = 0;
    uint32_t m_faceId = 0;
    uint32_t m_faceType = 0;
    ISkinColorManager* m_colourManager = nullptr;  // borrowed global, once found
    HICON m_icon = nullptr;
    HBITMAP m_faceBackground = nullptr;
    HBITMAP m_faceImage = nullptr;
    bool m_iconLoaded = false, m_backgroundLoaded = false, m_faceLoaded = false;

    HolderGroup<Content, CInviteToGameTipUIProvider> m_held{*this};
};
