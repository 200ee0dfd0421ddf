#pragma once
// The platform-level tip: a window loaded from "ui/PlatLevelTip.kiv" with the experience, the
// experience still needed, the current and next level, a progress bar and two links (the
// my-level page and the mission page). The badge registers its root view as a bubble and feeds it
// records; the tip fires IPlatLevelTipUIControllerEvent when the pointer enters or leaves it.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "core/framework/HolderGroup.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/KIVEventDefaults.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVEvents.h"
#include "profilepanels/interfaces/IPlatLevelTipUIController.h"
#include "profilepanels/interfaces/IPlatLevelTipUIControllerEvent.h"

class CPlatLevelTipUIController
    : public ILogicObjectImpl<
          kPlatLevelTipUIControllerClassId, 1, CPlatLevelTipUIController,
          IEventProducerImpl<CPlatLevelTipUIController, IPlatLevelTipUIControllerEvent, IPlatLevelTipUIController>> {
public:
    static constexpr uint32_t kClassId = kPlatLevelTipUIControllerClassId;
    static constexpr const char16_t* kLayout = u"ui/PlatLevelTip.kiv";
    static constexpr uint32_t kLevelTextId = 135;  // "Lv%d"-like: the level in a short text
    static constexpr const char16_t* kTipTag = u"inhall.lvtip";

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CPlatLevelTipUIController";
    ~CPlatLevelTipUIController() override;

    boost::shared_ptr<KIV::IRootView> Create(boost::shared_ptr<KIV::IRootView>& rootView, HWND owner,
                                             const PlatLevelInfo* record, int32_t tracking) override;
    void Destroy() override;
    bool ShowAt(int32_t x, int32_t y) override;
    void Hide() override;
    bool IsTipVisible() override;
    bool SetLevelInfo(const PlatLevelInfo* record) override;
    bool IsMouseOver() override;

    // The bar's position: (experience - start) * 100 / (next - start) in 64 bits, within 0..100;
    // 0 when the level has no span (next at or below start).
    static int32_t ProgressPercent(uint32_t experience, uint32_t levelStart, uint32_t nextLevel);

private:
    class RootViewSink : public DefaultSink<KIV::IRootViewEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnMouseEnterView(KIV::IRootView*) override {
            owner().FireEvent(&IPlatLevelTipUIControllerEvent::OnTipMouseEnter);
        }
        void OnMouseLeaveView(KIV::IRootView*) override {
            owner().FireEvent(&IPlatLevelTipUIControllerEvent::OnTipMouseLeave);
        }
    };
    class LinkSink : public DefaultSink<KIV::ISimpleHyperLinkEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnLinkClick(control); }
    };

    const char16_t* Tag() const;
    void RunTransition();
    HWND Window() const;
    void OnLinkClick(KIV::IControl* control);
    std::u16string LevelText(uint32_t level);

    RootViewSink m_rootViewSink{this};
    LinkSink m_myLevelSink{this};
    LinkSink m_missionSink{this};

    int32_t m_tracking = -1;
    boost::shared_ptr<KIV::IRootView> m_rootView;
    // What Destroy takes down before the view they were added to, released from the last up: the
    // links' sinks, then the root view's.
    struct Held {
        explicit Held(CPlatLevelTipUIController& o)
            : rootViewSubscription{&o.m_rootViewSink},
              missionSubscription{&o.m_missionSink},
              myLevelSubscription{&o.m_myLevelSink} {}
        ScopedSink<KIV::IRootView> rootViewSubscription;
        ScopedSink<KIV::IControl> missionSubscription;
        ScopedSink<KIV::IControl> myLevelSubscription;
    };
    HolderGroup<Held, CPlatLevelTipUIController> m_held{*this};
};
