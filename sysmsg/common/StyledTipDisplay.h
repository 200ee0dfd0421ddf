#pragma once
// What the tip messages' and the web-game notices' displays share: the tip on screen, a skinned
// tip window whose style part is registered with the hall's style service, and the provider that
// builds its content. When the window has closed, both are taken down and the display shows its
// next tip; the window's own events go on to the provider. The display hears the hall's download
// centre (its tips' pictures) through HearDownloadCentre.
//
//   class CMyTipDisplay final
//       : public StyledTipDisplay<CMyTipDisplay, kMyTipDisplayClassId, IMyTipDisplay, IMyTipUIProvider> {
//       ...
//       friend StyledTipDisplay;
//       ProviderSink m_providerSink{this};
//       ScopedSink<> m_providerEvents{&m_providerSink};   // reset by TakeDownTip
//   };
//
// The display gives kTipWidth, kTipHeight, kRightOffset, kBottomOffset, kTipValue, kTipStyleId and,
// as functions,
// EndProvider(provider) (static: the provider's own end, before its release), OnCloseRequest()
// (the window asks to close) and ShowNext() (a tip has gone); it makes its provider into
// m_provider, and calls TakeDownTip(0) from its Finalize and destructor.
#include <cstdint>

#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/TUIControlManager.h"
#include "ownplayer/records/TelluBaseUserInfo.h"
#include "platform/sdk/IDownloadCenter.h"
#include "platform/sdk/ILogin.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IUIStyleManager.h"
#include "sysmsg/common/TipWindow.h"

template <class Display, uint32_t ClassId, class Interface, class Provider>
class StyledTipDisplay : public ILogicObjectImpl<ClassId, 1, Display, Interface>,
                         public GDIHelper<Display>,
                         public TUIControlManager<Display> {
public:
    enum State : uint32_t { kNoTip = 0, kShowing = 2, kClosing = 3 };

    State StateForTesting() const { return m_state; }

protected:
    // Makes the tip window unless there is one; the texts given (null: none) are logged when the
    // window cannot be made, or made but not created.
    bool MakeWindow(const char16_t* makeError = nullptr, const char16_t* createError = nullptr) {
        if (m_window) return true;
        ISkinADTip* window = nullptr;
        if (!this->CreateFixedUIObject(FixedUIObject::SkinADTip, window)) {
            if (makeError) this->LogError(makeError);
            return false;
        }
        if (!window->CreateTip(Display::kTipWidth, Display::kTipHeight)) {
            if (createError) this->LogError(createError);
            (void)this->ReleaseUIObject(window);
            return false;
        }
        m_window = window;
        RegisterWindowStyle(window, true);
        window->SetUpTip();
        window->SetTipValue(Display::kTipValue);
        (void)m_windowEvents.Observe(window);
        return true;
    }

    // Places the made window for the tip's seconds and shows it.
    void ShowWindowFor(int32_t seconds) {
        PlaceTipWindow(
            m_window,
            TipWindowPlace{Display::kTipWidth, Display::kTipHeight, Display::kRightOffset, Display::kBottomOffset},
            seconds);
        m_state = kShowing;
        (void)m_window->ShowWindow();
    }

    // Takes down the provider and the window; flag 1 from inside the window's own event.
    void TakeDownTip(uint32_t releaseFlag) {
        Self().m_providerEvents.Reset();
        if (Provider* provider = m_provider.Detach()) {
            Display::EndProvider(*provider);
            (void)this->ReleaseObject(provider, releaseFlag);
        }
        ISkinADTip* window = m_window;
        m_window = nullptr;
        if (!window) return;
        RegisterWindowStyle(window, false);
        m_windowEvents.Reset();
        (void)window->DestroyTip();
        (void)this->ReleaseUIObject(window, releaseFlag);
    }

    // Hears the hall's download centre, if any, through events.
    void HearDownloadCentre(ScopedSink<>& events) {
        if (auto* centre = this->template GetGlobalObject<IDownloadCenter>(kDownloadCenterId))
            (void)events.Observe(centre);
        // A borrowed global: a centre the hall has let go by the Finalize is not touched.
        events.RemoveOnlyIf([this](IEventProducer* source) {
            auto* centre = this->template GetGlobalObject<IDownloadCenter>(kDownloadCenterId);
            return centre && ProducerOf(centre) == source;
        });
    }

    // The own UIN from the login service, read once; 0 while unknown.
    uint32_t OwnUin() {
        if (m_uin == 0) {
            if (auto* login = this->template GetGlobalObject<ILogin>(kLoginGlobalId)) {
                TelluBaseUserInfo info;
                if (login->GetBaseUserInfo(info.data()) == 1) m_uin = info.template Get<TelluBaseUserInfo::Uin>();
            }
        }
        return m_uin;
    }

    State m_state = kNoTip;

    // The tip on screen: released by TakeDownTip in this order, provider first (its events are
    // the display's m_providerEvents).
    ISkinADTip* m_window = nullptr;  // owned
    HostObject<Provider> m_provider{[](Provider* p) { Display::EndProvider(*p); }};

private:
    class WindowSink final : public TSinkPart<IDefaultEventImpl<ISkinADTipEvent>, StyledTipDisplay> {
    public:
        using TSinkPart<IDefaultEventImpl<ISkinADTipEvent>, StyledTipDisplay>::TSinkPart;
        void OnTipClosed(ISkinADTip* tip) override { this->owner().OnTipClosed(tip); }
        void OnCloseRequest(ISkinADTip*) override { this->owner().Self().OnCloseRequest(); }
        void OnTipWindowEvent(ISkinADTip*) override { this->owner().OnWindowEvent(); }
    };

    void OnTipClosed(ISkinADTip* tip) {
        if (!tip || tip != m_window) return;
        m_state = kNoTip;
        // Inside the window's own event: the window and provider go once it has returned.
        TakeDownTip(1);
        Self().ShowNext();
    }

    void OnWindowEvent() {
        if (m_provider) m_provider->OnWindowEvent();
    }

    void RegisterWindowStyle(ISkinADTip* window, bool registering) {
        void* part = window ? window->GetStylePart(1) : nullptr;
        if (registering)
            (void)this->RegisterUIStylePart(part, Display::kTipStyleId, 0);
        else
            (void)this->UnregisterUIStylePart(part);
    }

    Display& Self() { return static_cast<Display&>(*this); }

    WindowSink m_windowSink{this};
    ScopedSink<> m_windowEvents{&m_windowSink};
    uint32_t m_uin = 0;  // from the login service, once read
};
