#pragma once
// The platform-level tip (class 0x90b2): the small window that explains a player's level
// (experience so far and still needed, current and next level, a progress bar) with links to the
// my-level and the mission pages. The badge creates it, hands its root view to the bubble-tip
// manager and feeds it new records. Operations in slot order; its producer part fires
// IPlatLevelTipUIControllerEvent.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/IRootView.h"

struct PlatLevelInfo;

constexpr uint32_t kPlatLevelTipUIControllerClassId = 0x90b2;

class IPlatLevelTipUIController : public ILogicObject {
public:
    // Loads the tip's layout for the owner window and fills it from the record (null: left
    // empty). tracking 1 selects the strip's tracking tag. Answers the root view, also written to
    // rootView; empty without the layout loader or the layout.
    virtual boost::shared_ptr<KIV::IRootView> Create(boost::shared_ptr<KIV::IRootView>& rootView, HWND owner,
                                                     const PlatLevelInfo* record, int32_t tracking) = 0;
    // Unsubscribes from the links and the root view and drops the root view.
    virtual void Destroy() = 0;
    // Shows the tip (when hidden) without activating it and puts it topmost at the screen point;
    // false without a root view.
    virtual bool ShowAt(int32_t x, int32_t y) = 0;
    virtual void Hide() = 0;
    virtual bool IsTipVisible() = 0;
    // Refills the labels and the progress bar; true for level 0 without change, false without a
    // root view or with a display control missing.
    virtual bool SetLevelInfo(const PlatLevelInfo* record) = 0;
    // Visible and the cursor inside the tip's client area.
    virtual bool IsMouseOver() = 0;

protected:
    ~IPlatLevelTipUIController() = default;
};
