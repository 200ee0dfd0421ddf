#pragma once
// A test of a profile window opened as its manager opens it: made as a shared object of the
// module, initialised, its closed event heard, shown; when it reports that it closed it is
// uninitialised and dropped inside that event, as the manager drops it. The listener has a
// `std::function<void()> onClosed` that it calls from its closed event.
//
//   class SelfPanelTest : public PanelTest<CSelfDetailPanelUIController, ClosedListener> {
//       void Open() { OpenPanel(kClassId, [](auto& p) { p.ShowPlayer(kOwnUin); }); }
//   };
#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

#include "platform/sdk/IObject.h"
#include "platform/testkit/HallTest.h"

template <class Panel, class Listener>
class PanelTest : public HallTest {
protected:
    void OpenPanel(uint32_t classId, const std::function<void(Panel&)>& show) {
        Deliver([&] {
            boost::shared_ptr<IObject> object;
            ASSERT_TRUE(Context()->CreateSharedObject(object, nullptr, kModuleName, classId));
            panel = boost::dynamic_pointer_cast<Panel>(object);
            ASSERT_TRUE(panel);
            ASSERT_TRUE(panel->Initialize());
            panel->AddEventSink(&listener, 0);
            show(*panel);
        });
        listener.onClosed = [this] { Drop(); };
    }
    // Takes the window down as its manager would, if it is still open.
    void ClosePanel() {
        if (!panel) return;
        listener.onClosed = nullptr;
        Deliver([&] { Drop(); });
    }

    Listener listener;
    boost::shared_ptr<Panel> panel;

private:
    void Drop() {
        panel->RemoveEventSink(&listener);
        panel->Uninitialize();
        panel.reset();
    }
};
