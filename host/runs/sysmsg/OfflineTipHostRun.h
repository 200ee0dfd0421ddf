#pragma once
// The offline tips and the bubble tip in the stand-in hall program. Made before the system-message
// builder, the run puts the hall's action manager (0x70031) in place where the hall has none (its
// call-backs held for the run to give) and watches the bubbles of the main window's tool-tip
// manager, keeping what each tip window shows (its filled texts and buttons) when it appears and
// when it ends. The scenario's fetch answer brings two offline tips built from the files of the
// sample hall's Download folder, the second a web tip, and a later push the bubble tip. Play tells
// the offline tip as the player saw it (the own avatar in its place holder's place) and the
// statistics reports its show sent, clicks its link and tells the reports of the click (the hall
// tells the command it runs), and waits for its end. Then the web tip: the address its page
// loaded (the login key hidden), the page's "ShowWnd" (the run plays the page), the tip and its
// end. Then it lets the action manager call the bubble back, first while another window is active
// (not now) and then with the main window active, tells the bubble and the VIP buttons whose hover
// tips it holds back, and waits for its end. Used by lumora-host.
//
//   sysmsg_host::OfflineTipRun offlineTips(hall);   // before the builder makes the display
//   offlineTips.Start(area.MainView());              // before the scenario's answers come
//   ...
//   offlineTips.Play(12000, pump);
//   offlineTips.Stop();
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/KIVEvents.h"

namespace hallsvc {
class CActionManagerStandIn;
}
namespace KIV {
class IRootView;
class IKivToolTipManager;
}  // namespace KIV

namespace sysmsg_host {

class OfflineTipRun : public tour::Step {
public:
    explicit OfflineTipRun(lumora::Hall& hall);
    ~OfflineTipRun();
    OfflineTipRun(const OfflineTipRun&) = delete;
    OfflineTipRun& operator=(const OfflineTipRun&) = delete;

    void Start(KIV::IRootView* mainView);
    void Play(uint32_t milliseconds, const tour::Pump& pump);
    void Stop();

private:
    class BubbleWatch final : public KIV::IKivToolTipManagerEvent {
    public:
        explicit BubbleWatch(OfflineTipRun& run) : m_run(run) {}
        virtual ~BubbleWatch() = default;
        int32_t IsValid() override { return 1; }
        void OnTipShown(uint32_t tipHandle) override { m_run.OnShown(tipHandle); }
        void OnTipClicked(uint32_t) override {}
        void OnTipHidden(uint32_t tipHandle) override { m_run.OnHidden(tipHandle); }

    private:
        OfflineTipRun& m_run;
    };
    // One bubble of a tip window as it appeared, and whether it has ended.
    struct Seen {
        std::vector<std::string> lines;  // what it shows, the first line its place
        std::vector<std::string> details;
        bool bubbleTip = false;  // over the main window (else the free-standing offline tip)
        bool ended = false;
        KIV::IRootView* view = nullptr;  // borrowed while it shows
    };

    void OnShown(uint32_t tipHandle);
    void OnHidden(uint32_t tipHandle);
    // The first (or the n-th, from 0) tip window of that kind seen, or null.
    Seen* First(bool bubbleTip, size_t n = 0);
    void Tell(const Seen& seen, const std::string& what);
    // The own avatar in the shown tip's place holder's place.
    std::string AvatarOf(const Seen& seen);
    // Clicks the offline tip's link and tells the click's reports.
    void ClickLink(Seen& tip);
    // Tells the offline tips' statistics reports sent since the last call, as what made them; a
    // note even for none when evenNone.
    void TellReports(const std::string& what, bool evenNone);
    // The web view of a tip registered but not yet shown that has loaded a page, or null.
    KIV::IControl* WaitingWebPage();
    void PlayWebTip(uint32_t milliseconds, const tour::Pump& pump);
    // The VIP buttons whose hover tips are held back, by name.
    std::string HeldButtons();
    // The action manager calls the waiting numbers back; answers the bubble's result.
    int32_t CallBack();

    lumora::Hall& m_hall;
    std::unique_ptr<hallsvc::CActionManagerStandIn> m_actions;  // when the hall had none
    hallsvc::CActionManagerStandIn* m_actionManager = nullptr;
    KIV::IRootView* m_mainView = nullptr;
    KIV::IKivToolTipManager* m_toolTips = nullptr;  // the main view's, while the watch is on it
    BubbleWatch m_watch{*this};
    std::vector<uint32_t> m_order;  // the bubbles' handles, as they appeared
    std::map<uint32_t, Seen> m_seen;
    size_t m_clicksTold = 0, m_dataTold = 0;  // the statistics reports told so far
};

}  // namespace sysmsg_host
