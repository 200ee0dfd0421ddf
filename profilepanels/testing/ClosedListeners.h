#pragma once
// Listeners of a profile window's closed event, for PanelTest: each records the closes and calls
// onClosed, through which the fixture drops the window as its manager would.
//
//   class AvatarPanelTest : public PanelTest<CChangeAvatarPanelUIController,
//                                            ClosedCounter<IChangeAvatarPanelUIControllerEvent>> {};
#include <functional>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "profilepanels/interfaces/IPlayerDetailPanelUIController.h"
#include "profilepanels/interfaces/IPlayerDetailPanelUIControllerEvent.h"

// For the setting pages' events, which name no panel.
template <class Event>
class ClosedCounter final : public IEventImpl<Event> {
public:
    void OnPanelClosed() override {
        ++closed;
        if (onClosed) onClosed();
    }
    int closed = 0;
    std::function<void()> onClosed;
};

// For the detail panels, whose event names the panel that closed.
class DetailClosedListener final : public IEventImpl<IPlayerDetailPanelUIControllerEvent> {
public:
    void OnPanelClosed(IPlayerDetailPanelUIController* panel) override {
        closed.push_back(panel);
        if (onClosed) onClosed();
    }
    std::vector<IPlayerDetailPanelUIController*> closed;
    std::function<void()> onClosed;
};
