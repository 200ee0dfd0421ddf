#pragma once
// The sinks every profile window has on its own layout: a root view that may always close and
// reports the close, and the clicks of its links and text buttons, each handed to the owner; and
// the hall's hide/show broadcast (0x5010) for the windows that follow the hall. The owner gives
// OnWindowClosed(), OnLinkClick(control), OnButtonClick(control), OnHallHide() and OnHallShow()
// as far as it uses the sinks (it may keep them private and befriend the sinks with
// PANEL_WINDOW_SINK_FRIENDS).
//
//   panel_sinks::RootSink<CPanel> m_rootSink{this};
//   panel_sinks::LinkSink<CPanel> m_linkSink{this};
//   panel_sinks::ButtonSink<CPanel> m_buttonSink{this};
//   panel_sinks::VisibleSink<CPanel> m_visibleSink{this};
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/ui/KIVEventDefaults.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "platform/sdk/KIVControl.h"

namespace panel_sinks {

template <class Owner>
class RootSink final : public TSinkPart<IDefaultEventImpl<KIV::IRootViewEvent>, Owner> {
public:
    using TSinkPart<IDefaultEventImpl<KIV::IRootViewEvent>, Owner>::TSinkPart;
    void OnQueryClose(KIV::IRootView*, int32_t* answer) override {
        if (answer) *answer = 1;
    }
    void OnClose(KIV::IRootView*, int32_t) override { this->owner().OnWindowClosed(); }
};

template <class Owner>
class LinkSink final : public TSinkPart<IDefaultEventImpl<KIV::ISimpleHyperLinkEvent>, Owner> {
public:
    using TSinkPart<IDefaultEventImpl<KIV::ISimpleHyperLinkEvent>, Owner>::TSinkPart;
    void OnClick(KIV::IControl* control) override { this->owner().OnLinkClick(control); }
};

template <class Owner>
class ButtonSink final : public TSinkPart<IDefaultEventImpl<KIV::ITextBtnEvent>, Owner> {
public:
    using TSinkPart<IDefaultEventImpl<KIV::ITextBtnEvent>, Owner>::TSinkPart;
    void OnClick(KIV::IControl* control) override { this->owner().OnButtonClick(control); }
};

template <class Owner>
class VisibleSink final : public TSinkPart<IEventImpl<IVisibleControllerEvent>, Owner> {
public:
    using TSinkPart<IEventImpl<IVisibleControllerEvent>, Owner>::TSinkPart;
    void OnHide() override { this->owner().OnHallHide(); }
    void OnShow() override { this->owner().OnHallShow(); }
    void OnRestore() override {}
};

}  // namespace panel_sinks

#define PANEL_WINDOW_SINK_FRIENDS(Owner)         \
    friend class panel_sinks::RootSink<Owner>;   \
    friend class panel_sinks::LinkSink<Owner>;   \
    friend class panel_sinks::ButtonSink<Owner>; \
    friend class panel_sinks::VisibleSink<Owner>
