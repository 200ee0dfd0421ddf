#pragma once
// The content of one play-time-limit bar (0x9033): in the bar window it is given, the prompt
// picture at the top left, the notice in the rich text over the bar, and at the bottom right a
// label counting the notice's seconds down once a second to 0 (its timer stops on the tick after).
// Each part is made only when the one before it was. The label is made zero-wide: the window's
// size events put it in the corner. A link's address runs through the guarded tip command call.
//
//   popup->ShowTip(barWindow, &tip, left, top, right, bottom);
//   ...
//   popup->CloseTip();   // then release: the controls and the timer go with the popup
#include <cstdint>

#include "core/framework/HostObject.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/TUIControlManager.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/ISkinControls.h"
#include "sysmsg/interfaces/IAntiIndulgenceUIProvider.h"

class CAntiIndulgenceUIProvider final
    : public ILogicObjectImpl<
          kAntiIndulgenceUIProviderClassId, 1, CAntiIndulgenceUIProvider,
          IEventProducerImpl<CAntiIndulgenceUIProvider, IAntiIndulgenceUIProviderEvent, IAntiIndulgenceUIProvider>>,
      public GDIHelper<CAntiIndulgenceUIProvider>,
      public TUIControlManager<CAntiIndulgenceUIProvider> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CAntiIndulgenceUIProvider";

    // Control ids.
    static constexpr uint32_t kCountdownId = 0, kPictureId = 1, kRichTextId = 3;
    static constexpr const char16_t* kPromptImage = u"res\\Common\\viptip\\prompt.png";
    static constexpr uint32_t kCountdownPeriod = 1000;  // ms

    bool ShowTip(ISkinWnd* parent, const AntiIndulgenceTipInfo* tip, int32_t left, int32_t top, int32_t right,
                 int32_t bottom) override;
    void CloseTip() override;

    int32_t CountdownForTesting() const { return m_value; }
    bool CountdownRunningForTesting() const { return m_timerRunning; }

private:
    class WindowSink final : public DefaultSink<ISkinWndEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnSize(ISkinWindow* window) override { owner().OnSize(window); }
    };
    class RichTextSink final : public Sink<ISuperTextDisplayEvent> {
    public:
        using Sink::Sink;
        void OnLinkClicked(ISuperTextDisplay*, uint32_t, const char16_t* target) override { owner().OnLink(target); }
    };
    class TimerSink final : public Sink<IIntervalEvent2> {
    public:
        using Sink::Sink;
        void OnInterval(uint32_t) override { owner().OnTick(); }
    };

    bool MakePicture(HWND parent);
    bool MakeRichText(HWND parent, int32_t width, int32_t height, const std::u16string& markup);
    void StartCountdown(HWND parent, int32_t width, int32_t height, int32_t seconds);
    void WriteValue();
    void OnSize(ISkinWindow* window);
    void OnTick();
    void OnLink(const char16_t* target);

    WindowSink m_windowSink{this};
    RichTextSink m_richTextSink{this};
    TimerSink m_timerSink{this};

    ISkinWnd* m_parent = nullptr;  // borrowed between ShowTip and CloseTip
    int32_t m_value = 0;           // seconds still to show
    bool m_timerRunning = false;
    // Released in reverse order: the picture, the rich text, the timer, the label (the font with
    // the GDI helper).
    UIObject<ISkinLabel> m_label;
    FactoryObject<IInterval2> m_timer{[](IInterval2* timer) { timer->Stop(); }};
    UIObject<ISuperTextDisplay> m_richText;
    ScopedSink<> m_richTextEvents{&m_richTextSink};
    UIObject<ISkinPicture> m_picture;
    ScopedSink<> m_parentEvents{&m_windowSink};
};
