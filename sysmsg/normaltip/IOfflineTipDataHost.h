#pragma once
// What the tip window lends its data file and does for it: the root views, the replay flag, its
// click sinks, the avatar show, the web tip, the bubble's anchor and the downloads' time-out.
#include <cstdint>

class IEvent;
namespace KIV {
class IControl;
class IRootView;
}  // namespace KIV

class IOfflineTipDataHost {
public:
    virtual KIV::IRootView* GetTipRootView() = 0;   // the loaded layout; null when none loaded
    virtual KIV::IRootView* GetMainRootView() = 0;  // the hall's main window (bubble window only)
    virtual bool IsReplay() = 0;
    // The window's sink for clicks on a control of this data-file type ("HyperLink",
    // "CheckImageBoxBtn", "ImageButton", "RichLabel"); null when it has none.
    virtual IEvent* GetClickSink(const char16_t* controlType) = 0;
    virtual void ShowAvatar() = 0;
    virtual void LoadWebTip(KIV::IControl* view, const char16_t* address) = 0;
    // Points the bubble at a screen point (the tool-tip manager's move, with the tip handle).
    virtual void MoveBubbleTo(int32_t x, int32_t y) = 0;
    // Gives a started download its time-out ("DownTimeOut").
    virtual void SetDownloadTimeOut(int32_t downloadId) = 0;

protected:
    ~IOfflineTipDataHost() = default;
};
