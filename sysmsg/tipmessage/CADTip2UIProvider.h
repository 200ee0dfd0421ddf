#pragma once
// The content of one tip message's window (0x902d): in the skinned tip window it is given it builds
// the close button with its tooltip and the watch button, then the elements the content flags ask
// for (the opt-out box, the picture, the title link, the body text), each registered with the
// hall's style manager; it paints the background and the caption; a click runs its address through
// the guarded tip command call and then tells the display. Initialize answers false when any
// element could not be made; Finalize takes everything down again and leaves the window.
//
//   provider->Initialize(window, kADTip2Picture | kADTip2BodyText | kADTip2TitleLink, &params);
//   ...                 // clicks come back on IADTip2UIProviderEvent
//   provider->Finalize();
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
#include "sysmsg/interfaces/IADTip2UIProvider.h"

class CADTip2UIProvider final
    : public ILogicObjectImpl<kADTip2UIProviderClassId, 1, CADTip2UIProvider,
                              IEventProducerImpl<CADTip2UIProvider, IADTip2UIProviderEvent, IADTip2UIProvider>>,
      public GDIHelper<CADTip2UIProvider>,
      public TUIControlManager<CADTip2UIProvider> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CADTip2UIProvider";

    // Control ids.
    static constexpr uint32_t kCloseId = 1, kWatchId = 2, kCheckBoxId = 3, kTitleLinkId = 4, kPictureId = 5;
    static constexpr size_t kCaptionCharacters = 34;
    static constexpr size_t kTitleCharacters = 17;
    static constexpr int32_t kWatchRightCap = 128;

    // The watch button's right edge for a button caption of this length.
    static int32_t WatchRightEdge(size_t captionLength);

    bool Initialize(ISkinADTip* window, uint32_t contentFlags, const ADTip2Params* params) override;
    void Finalize() override;
    void OnWindowEvent() override;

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

    // What Initialize builds and Finalize takes down, released in reverse declaration order.
    struct Content {
        explicit Content(CADTip2UIProvider& owner);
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
        UIObject<ISkinHyperLink> titleLink;
        ScopedSink<> titleLinkEvents;
        UIObject<ISkinStatic> body;
        ScopedSink<> windowEvents;
    };

    bool Build(const ADTip2Params& params);
    bool MakeCloseButton();
    bool MakeWatchButton(const std::u16string& caption);
    bool MakeCheckBox();
    bool MakePicture(const std::u16string& path);
    bool MakeTitleLink(const std::u16string& title);
    bool MakeBody(const std::u16string& text);
    void OnClick(ISkinWindow* button);
    void OnPictureClick();
    void Run(const std::u16string& url);
    void Paint(ISkinADTip* tip, HDC dc);

    WindowSink m_windowSink{this};
    ButtonSink m_buttonSink{this};
    PictureSink m_pictureSink{this};

    ISkinADTip* m_window = nullptr;  // borrowed between Initialize and Finalize
    HWND m_parent = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_flags = 0;
    bool m_pictureClickable = false;
    std::u16string m_caption, m_textLink, m_pictureClickUrl, m_buttonUrl;
    RECT m_watchRect{}, m_titleRect{}, m_bodyRect{};
    HFONT m_linkFont = nullptr;
    HBITMAP m_background = nullptr;
    bool m_backgroundLoaded = false;

    HolderGroup<Content, CADTip2UIProvider> m_held{*this};
};
