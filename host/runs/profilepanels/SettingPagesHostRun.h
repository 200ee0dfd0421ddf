#pragma once
// The setting pages in the stand-in hall program. While the run exists the hall answers
// "lumora://selfsetting:N" as the real hall does: through the own-player manager's
// GetSelfSettingPanelManager and ShowSettingPanel(N). Its session plays what a player does with
// the pages: the own detail panel's links, the picture choice (with its link to the photo
// upload), the web pages of photo upload and video certification (the page closing itself and
// coming back unchanged) and a saved picture type; it tells which windows open, what they show,
// the addresses the pages load (login keys hidden) and what the own-player manager holds
// afterwards. It drives the windows and the hall's services only. Used by lumora-host.
#include <cstdint>
#include <functional>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/lumora/SkinHlsColorStandIn.h"
#include "platform/sdk/IRootView.h"

class IIdentoManager;

namespace settings_host {

class SettingPagesRun : public tour::Step {
public:
    explicit SettingPagesRun(lumora::Hall& hall);
    ~SettingPagesRun();
    SettingPagesRun(const SettingPagesRun&) = delete;
    SettingPagesRun& operator=(const SettingPagesRun&) = delete;

    // The session; waits up to `milliseconds` for the picture type's save.
    void Run(uint32_t milliseconds, const tour::Pump& pump);
    // Opens (or raises) the own detail panel and clicks one of its links; false when the panel
    // or the link is not there.
    bool ClickOwnPanelLink(const char16_t* link);
    // Closes the own detail panel if it is still open.
    void Finish();

    // What the picture-choice window shows (UTF-8, a line each, indented by two).
    static std::string DescribePictureChoice(KIV::IRootView* view);

private:
    IIdentoManager* OwnPlayer() const;
    void OpenPage(const std::u16string& number);
    // The setting windows open now, e.g. "picture choice (shown), photo upload (hidden)".
    std::string OpenWindows() const;
    boost::shared_ptr<KIV::IRootView> Window(const char16_t* layoutFile) const;
    void PlayWebPage(const char* label, const char16_t* layoutFile, const std::function<bool()>& open);

    lumora::Hall& m_hall;
    // The hall's skin colour, which the web pages are told to match.
    lumora::SkinHlsColorStandIn m_skin;
};

}  // namespace settings_host
