#pragma once
// The social main panel in the stand-in hall program: once the social root has fetched the
// groups the hall opens the panel through the root (ShowSNSMainPanel, as 0x301C), and the run
// plays the player on what the panel shows: each page's caption with its rows as drawn, a rest on
// a friend's game area (the game-list tip), a right-click on the friend (the context menu, the
// online reminder chosen), a ranking picked in the page header, the messenger-friends picker from
// the strip's button (a friend checked and added), the close box, the hall showing its windows
// again, and the settings button. The panel belongs to the root and goes with it: the hall's
// services the run puts in place for it (the cell renderer, the face and icon lists, the
// player-data service, where the hall has none) stay until Stop, after the root went. Used by
// lumora-host.
//
//   panel_host::PanelRun panel(hall);
//   panel.Open(sns);  then  panel.RestOnGameArea(...), RightClickAndRemind(...), ...
//   ... root finalised ...
//   panel.Stop();
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/Types.h"

class ISNSSystem;
class ISkinList;

namespace bantry {
class SkinState;
}

namespace panel_host {

class PanelRun : public tour::Step {
public:
    explicit PanelRun(lumora::Hall& hall);
    ~PanelRun();
    PanelRun(const PanelRun&) = delete;
    PanelRun& operator=(const PanelRun&) = delete;

    // The hall calls ShowSNSMainPanel; the run tells the answer, the caption and the pages with
    // their rows. Answers whether the panel showed with its pages.
    bool Open(ISNSSystem* sns);
    // The pointer rests on uin's game area in the friends page until the tip shows, then leaves.
    void RestOnGameArea(uint32_t uin, uint32_t milliseconds, const tour::Pump& pump);
    // A right-click on uin in the friends page: the menu, then the online reminder chosen.
    void RightClickAndRemind(uint32_t uin);
    // The chooser in the page header: its menu's item `item` (1 to 3) picked.
    void PickRanking(size_t item);
    // The strip's messenger-friends button: the picker's pages, the friend `name` checked, OK.
    void OpenPicker(const std::u16string& name, uint32_t waitMilliseconds, const tour::Pump& pump);
    // The close box, then the hall shows its windows again; then ShowSNSMainPanel and the
    // settings button.
    void CloseShowAgainAndSettings(ISNSSystem* sns);
    // Takes back the hall's services put in place for the panel; after the root went.
    void Stop();

private:
    void PrepareHall();
    bantry::SkinState* Control(uint32_t classId, HWND parent, uint32_t controlId) const;
    ISkinList* FriendsList() const;
    int32_t RowOf(uint32_t uin) const;
    std::string Pages() const;
    std::string Page(size_t index) const;

    struct Services;
    lumora::Hall& m_hall;
    std::unique_ptr<Services> m_services;
    bantry::SkinState* m_dialog = nullptr;  // the panel's, once shown
    bantry::SkinState* m_multiList = nullptr;
    bantry::SkinState* m_frame = nullptr;
};

}  // namespace panel_host
