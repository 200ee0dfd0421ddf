#pragma once
// The content of one web-game notice's window (0x903a): in the skinned tip window it is given it
// builds the close button with its tooltip, the watch button, the opt-out box, the picture
// (centred in its box) and the text as a link as large as the measured text; it paints the
// background, caption and logo; a click runs its address through the guarded tip command call and
// then tells the display. ShowTip answers false when any element could not be made; CloseTip takes
// everything down again and leaves the window.
//
//   provider->ShowTip(window, kSNSGameTipCheckBox | kSNSGameTipPicture | kSNSGameTipTextLinkShown, texts);
//   ...                 // clicks come back on ISNSGameUIProviderEvent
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
#include "platform/sdk/IPictureDecoder.h"
#include "platform/sdk/ISkinControls.h"
#include "sysmsg/common/TipControls.h"
#include "sysmsg/interfaces/ISNSGameUIProvider.h"

class CSNSWebGameUIProvider final
    : public ILogicObjectImpl<kSNSWebGameUIProviderClassId, 1, CSNSWebGameUIProvider,
                              IEventProducerImpl<CSNSWebGameUIProvider, ISNSGameUIProviderEvent, ISNSGameUIProvider>>,
      public GDIHelper<CSNSWebGameUIProvider>,
      public TUIControlManager<CSNSWebGameUIProvider> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CSNSWebGameUIProvider";

    // Control ids.
    static constexpr uint32_t kCloseId = 1, kWatchId = 2, kCheckBoxId = 3, kTextLinkId = 4, kPictureId = 5;
    static constexpr size_t kCaptionCharacters = 21;
    static constexpr uint32_t kCheckBoxStringId = 37397;

    // The watch button's left edge in a window this wide for a button caption of this length.
    static int32_t WatchLeftEdge(int32_t width, size_t captionLength);

    bool ShowTip(ISkinADTip* window, uint32_t contentFlags, const char16_t* const* texts) override;
    void CloseTip() override;
    void OnWindowEvent() override;

    RECT WatchBoxForTesting() const { return m_watchBox; }
    RECT PictureBoxForTesting() const { return m_pictureBox; }
    RECT TextBoxForTesting() const { return m_textBox; }
    bool PictureClickableForTesting() const { return m_pictureClickable; }

private:
    class WindowSink final : public DefaultSink<ISkinADTipEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnTipPaint(ISkinADTip* tip, HDC dc) override { owner().Paint(tip, dc); }
    };
    class ButtonSink final : public DefaultSink<ISkinButtonEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(ISkinWindow* button) override { owner().OnClick(button); }
    };
    class PictureSink final : public Sink<IGifPlayerEvent> {
    public:
        using Sink::Sink;
        void OnClick(ISkinGifPlayer*) override { owner().OnPictureClick(); }
    };

    // What ShowTip builds and CloseTip takes down, released in reverse declaration order.
    struct Content {
        explicit Content(CSNSWebGameUIProvider& owner);
        FactoryObject<IPictureDecoder> decoder;
        UIObject<ISkinToolTip> toolTip;
        UIObject<ISkinCloseButton> close;
        ScopedSink<> closeEvents;
        UIObject<ISkinButton> watch;
        ScopedSink<> watchEvents;
        UIObject<ISkinButton> checkBox;
        ScopedSink<> checkBoxEvents;
        UIObject<ISkinGifPlayer> picture;
        ScopedSink<> pictureEvents;
        UIObject<ISkinHyperLink> textLink;
        ScopedSink<> textLinkEvents;
        ScopedSink<> windowEvents;
    };

    bool MakeCloseButton();
    bool MakeToolTip();
    bool MakeWatchButton(const std::u16string& caption);
    bool MakeCheckBox();
    bool MakePicture(const std::u16string& path);
    bool MakeTextLink(const std::u16string& text);
    bool PictureCanClick();
    void OnClick(ISkinWindow* button);
    void OnPictureClick();
    void Run(const std::u16string& url);
    void Paint(ISkinADTip* tip, HDC dc);

    WindowSink m_windowSink{this};
    ButtonSink m_buttonSink{this};
    PictureSink m_pictureSink{this};

    ISkinADTip* m_window = nullptr;  // borrowed between ShowTip and CloseTip
    HWND m_parent = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_flags = 0;
    bool m_pictureClickable = false;
    std::u16string m_caption, m_linkUrl, m_pictureUrl, m_buttonUrl;
    RECT m_pictureBox{}, m_textBox{}, m_watchBox{};
    HBITMAP m_background = nullptr;
    HBITMAP m_logo = nullptr;
    bool m_bitmapsLoaded = false;

    HolderGroup<Content, CSNSWebGameUIProvider> m_held{*this};
};
