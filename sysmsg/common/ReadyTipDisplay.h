#pragma once
// What the VIP and the common user tips' displays share: the tips their control tells are queued,
// and shown only once the own-player data is ready (the manager says so when it is looked up at
// the first tip, or tells OnIdentoReady later) and a tip has come; one at a time, in a skinned tip
// window (nine-part frame) at the lower right of the maximised-window area with a provider's
// content, for the tip's seconds or until closed. A tip whose window or provider cannot be made
// stays queued for the next walk.
//
//   class CMyTipDisplay final
//       : public ReadyTipDisplay<CMyTipDisplay, kMyTipDisplayClassId, IMyTipDisplay, MyTipInfo, IMyTipUIProvider> {
//       ...
//       friend ReadyTipDisplay;
//       class ProviderSink final : public Sink<IMyTipUIProviderEvent> {   // its close click
//           using Sink::Sink;
//           void OnCloseClicked() override { owner().CloseTip(); }
//       };
//       ProviderSink m_providerSink{this};
//       ScopedSink<> m_providerEvents{&m_providerSink};   // observed and reset by this base
//   };
//
// The display gives kTipWidth, kTipHeight, kRightOffset, kBottomOffset, kProviderClassId and, as
// static functions, SecondsOf(tip), ShowOn(provider, window, tip) (the content built: true) and
// EndProvider(provider) (the provider's own end, before its release); it calls LookUpIdento and
// Queue as its tips come, and EndTips from its Finalize and destructor.
#include <cstdint>
#include <memory>
#include <utility>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/TUIControlManager.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "platform/sdk/ISkinControls.h"
#include "sysmsg/common/TipFrame.h"
#include "sysmsg/common/TipQueue.h"
#include "sysmsg/common/TipWindow.h"

template <class Display, uint32_t ClassId, class Interface, class Tip, class Provider>
class ReadyTipDisplay : public ILogicObjectImpl<ClassId, 1, Display, Interface>,
                        public GDIHelper<Display>,
                        public TUIControlManager<Display> {
public:
    enum State : uint32_t { kNoTip = 0, kShowing = 1, kClosing = 2 };
    static constexpr int32_t kTipValue = 500;

    State StateForTesting() const { return m_state; }
    size_t PendingForTesting() const { return m_queue.size(); }

protected:
    // Looks the own-player manager up at the first call: its ready flag, and its OnIdentoReady.
    void LookUpIdento() {
        if (m_identoLooked) return;
        m_identoLooked = true;
        // Without the own-player manager the ready flag stays 0: no tip shows.
        if (auto* idento = this->template GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId)) {
            (void)m_identoEvents.Observe(idento);
            // A borrowed global: a manager the hall has let go by the Finalize is not touched.
            m_identoEvents.RemoveOnlyIf([this](IEventProducer* source) {
                auto* manager = this->template GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
                return manager && ProducerOf(manager) == source;
            });
            m_ready = idento->IsIdentoReady();
        }
    }

    void Queue(std::unique_ptr<Tip> tip) {
        m_queue.Add(std::move(tip));
        m_showTime = true;
        ShowNext();
    }

    // Takes down the tip on screen, drops the queue and stops hearing the own-player manager.
    void EndTips() {
        m_identoEvents.Reset();
        TakeDownTip(0);
        m_state = kNoTip;
        m_queue.Clear();
        m_frame.Release(*this);
    }

    void CloseTip() {
        if (m_state != kShowing || !m_window) return;
        m_state = kClosing;
        // The closed notification tidies up, possibly before this call returns.
        (void)m_window->CloseTip();
    }

private:
    class IdentoSink final : public TSinkPart<IEventImpl<IIdentoManagerEvent>, ReadyTipDisplay> {
    public:
        using TSinkPart<IEventImpl<IIdentoManagerEvent>, ReadyTipDisplay>::TSinkPart;
        void OnIdentoReady() override { this->owner().OnIdentoReady(); }
    };
    class WindowSink final : public TSinkPart<IDefaultEventImpl<ISkinADTipEvent>, ReadyTipDisplay> {
    public:
        using TSinkPart<IDefaultEventImpl<ISkinADTipEvent>, ReadyTipDisplay>::TSinkPart;
        void OnTipClosed(ISkinADTip* tip) override { this->owner().OnTipClosed(tip); }
        void OnCloseRequest(ISkinADTip*) override { this->owner().CloseTip(); }
    };

    void OnIdentoReady() {
        m_ready = true;
        ShowNext();
    }

    void ShowNext() {
        if (!m_ready || !m_showTime) {
            this->LogTrace(u"Idento is not ready or not the show time");
            return;
        }
        if (m_state != kNoTip) return;
        m_queue.ShowFirstReady([this](const Tip& tip) {
            if (!MakeWindow() || !MakeProvider(tip)) {
                this->LogError(u"UI create error: CreateSkinADTip");
                // A half-built tip is not reused: the next one starts from a fresh window and provider.
                TakeDownTip(0);
                return TipWalk::kKept;
            }
            PlaceTipWindow(
                m_window,
                TipWindowPlace{Display::kTipWidth, Display::kTipHeight, Display::kRightOffset, Display::kBottomOffset},
                Display::SecondsOf(tip));
            m_state = kShowing;
            (void)m_window->ShowWindow();
            return TipWalk::kShown;
        });
    }

    bool MakeWindow() {
        if (m_window) return true;
        ISkinADTip* window = nullptr;
        if (!this->CreateFixedUIObject(FixedUIObject::SkinADTip, window)) return false;
        if (!window->CreateTip(Display::kTipWidth, Display::kTipHeight)) {
            (void)this->ReleaseUIObject(window);
            return false;
        }
        m_window = window;
        window->SetUpTip();
        window->SetTipValue(kTipValue);
        (void)m_windowEvents.Observe(window);
        m_frame.Apply(*this, window);
        return true;
    }

    // Each shown tip gets a provider of its own: the last one went with its tip.
    bool MakeProvider(const Tip& tip) {
        Provider* provider = nullptr;
        if (!this->CreateModuleObject(kModuleName, Display::kProviderClassId, provider)) return false;
        m_provider.Reset(this->HostContext(), provider);
        (void)Self().m_providerEvents.Observe(provider);
        return Display::ShowOn(*provider, m_window, tip);
    }

    void OnTipClosed(ISkinADTip* tip) {
        if (!tip || tip != m_window) return;
        m_state = kNoTip;
        // Inside the window's own event: the window and provider go once it has returned.
        TakeDownTip(1);
        ShowNext();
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
        m_windowEvents.Reset();
        (void)window->DestroyTip();
        (void)this->ReleaseUIObject(window, releaseFlag);
    }

    Display& Self() { return static_cast<Display&>(*this); }

    IdentoSink m_identoSink{this};
    WindowSink m_windowSink{this};

    TipQueue<Tip> m_queue{this->GetLogHelper()};
    State m_state = kNoTip;
    bool m_identoLooked = false;  // the own-player manager was looked up (at the first tip)
    bool m_ready = false;         // the own-player data is complete
    bool m_showTime = false;      // a tip has come
    TipFrame m_frame;

    // The tip on screen: released by TakeDownTip in this order, provider first (its events are
    // the display's m_providerEvents).
    ISkinADTip* m_window = nullptr;  // owned
    ScopedSink<> m_windowEvents{&m_windowSink};
    HostObject<Provider> m_provider{[](Provider* p) { Display::EndProvider(*p); }};
    ScopedSink<> m_identoEvents{&m_identoSink};
};
