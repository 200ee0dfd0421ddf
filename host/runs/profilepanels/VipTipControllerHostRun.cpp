/*
 * Plays a game's two tip requests against the own-player area and tells the downloads and bubbles
 * that follow. The constructor registers a download centre as a hall global object and Stop takes
 * it away, so PlayGameTips has to run between the two. For each request it compares the bubble
 * manager's ShowTip calls before and after, which is how it knows that a tip came. Calls into the
 * tip manager go through m_hall.Deliver, while the waiting is left to the pump outside it.
 */
#include "host/runs/profilepanels/VipTipControllerHostRun.h"

#include <vector>

#include "ownplayer/interfaces/IGameVipTipManager.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/crt/WideFormat.h"
#include "platform/dlcentre/CDownloadCenter.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kiv/CBubbleTipHost.h"
#include "platform/sdk/IBubbleTipManager.h"

namespace viptip_host {

namespace {

std::string Utf8(const std::u16string& text) { return win::Utf16ToUtf8(text); }
// Null and empty text both read "(none)", so callers can pass a name or path straight from a
// getter.
std::string Name(const char16_t* text) { return text && *text ? win::Utf16ToUtf8(text) : std::string("(none)"); }

// The texts of the shown controls and their names, depth first.
void ShownTexts(KIV::IControl* control, std::vector<std::string>& texts, std::vector<std::string>& names) {
    // A hidden control ends the walk for its whole subtree, so visible children of a hidden parent
    // are not listed.
    if (!control || !control->IsVisible()) return;
    const std::u16string text = control->GetText() ? control->GetText() : u"";
    // Text of nothing but spaces is skipped, yet the children are still visited below.
    if (text.find_first_not_of(u' ') != std::u16string::npos) {
        texts.push_back(Utf8(text));
        // Both vectors grow together, so names[i] belongs to texts[i]; the loop at the end of
        // PlayGameTips relies on it.
        names.push_back(Name(control->GetName()));
    }
    for (uint32_t i = 0; i < control->GetChildCount(); ++i) ShownTexts(control->GetChild(i), texts, names);
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) out += (out.empty() ? "" : " | ") + text;
    return out;
}

kiv::CBubbleTipManager* BubblesOf(KIV::IRootView* view) {
    // Each step may come out null and then the result is null. The last cast asks for the concrete
    // manager because the run reads its record of calls.
    auto* provider = dynamic_cast<KIV::ITipHostProvider*>(view);
    KIV::ITipHost* host = provider ? provider->GetTipHost() : nullptr;
    return host ? dynamic_cast<kiv::CBubbleTipManager*>(host->GetBubbleTipManager()) : nullptr;
}

}  // namespace

VipTipControllerRun::VipTipControllerRun(lumora::Hall& hall, const char16_t* downloadFolder)
    : Step("game VIP tips"), m_hall(hall), m_centre(std::make_unique<dlcentre::CDownloadCenter>(downloadFolder)) {
    // The hall gets a bare pointer while m_centre keeps the ownership, so the registration must
    // end before the centre is destroyed.
    m_hall.Objects().RegisterGlobalObject(kDownloadCenterId, m_centre.get());
}

// Stop returns at once when the centre is already gone, so an earlier explicit Stop does no harm.
VipTipControllerRun::~VipTipControllerRun() { Stop(); }

void VipTipControllerRun::PlayGameTips(KIV::IRootView* mainView, int32_t gameId, uint32_t milliseconds,
                                       const tour::Pump& pump) {
    kiv::CBubbleTipManager* bubbles = BubblesOf(mainView);
    auto* idento = tour::ModuleInterface<IIdentoManager>(m_hall.Objects().GetGlobalObject(kIdentoManagerGlobalId),
                                                         kIdentoManagerClassId);
    IGameVipTipManager* games = nullptr;
    // Without an own-player manager `games` stays null and the test below ends the run with a
    // note.
    if (idento) m_hall.Deliver([&] { games = idento->GetGameVipTipManager(); });
    if (!bubbles || !games || !m_centre) {
        Note("no main window with bubble tips, or no game VIP tip manager");
        return;
    }
    struct Ask {
        const char* what;
        int32_t x, y;
        bool annual;
    };
    // The two points differ, so the coordinates in the bubble's detail line can be matched to
    // their request.
    const Ask asks[] = {{"ShowVipTip", 400, 300, false}, {"ShowAnnualFeeTip", 420, 320, true}};
    for (const Ask& ask : asks) {
        // The call record also holds earlier tips, so only growth counts: with 2 calls before the
        // request, a third one means this tip was shown.
        const size_t shownBefore = bubbles->CallsOf(u"ShowTip").size();
        Note(std::string(ask.what) + Utf8(crt::Format(u" (%d, %d) for game %d", ask.x, ask.y, gameId)));
        m_hall.Deliver([&] {
            if (ask.annual)
                games->ShowAnnualFeeTip(ask.x, ask.y, static_cast<uint32_t>(gameId));
            else
                games->ShowVipTip(ask.x, ask.y, static_cast<uint32_t>(gameId));
        });
        // The pump may end early once a new ShowTip call is recorded; otherwise the time limit
        // applies and the code below reports what there is.
        pump(milliseconds, [&] { return bubbles->CallsOf(u"ShowTip").size() > shownBefore; });
        // The configured layout may have been fetched by an earlier tip: every download is told once.
        for (; m_downloadsTold < m_centre->Tasks().size(); ++m_downloadsTold) {
            // The counter is a member and moves on for skipped tasks too. If the first request saw
            // 2 tasks, the second starts at index 2. The status told is the one at this moment.
            const dlcentre::CDownloadCenter::Task& task = m_centre->Tasks()[m_downloadsTold];
            // The offline tips share the hall's download centre; their own step tells their files.
            if (task.localPath.find(u"\\Res\\OfflineMsg\\") != std::u16string::npos) continue;
            const bool finished = task.status == IDownloadCenter::kTaskFinished;
            Note(Utf8(crt::Format(u"the configured tip layout downloads from %s: %s", task.address,
                                  finished ? u"done" : u"not done")));
            Detail(Utf8(crt::Format(u"download %d to %s: status %d", task.id, task.localPath, task.status)));
            const char16_t* path = m_centre->GetTaskFilePath(task.id);
            // The path is printed only for a finished download, and GetTaskFilePath may give null
            // even then.
            if (finished && path) Note("the layout resolved to " + Name(path));
            if (!finished) CouldNotRun("the tip layout did not download (is it in the hall's Download folder?)");
        }
        const auto shows = bubbles->CallsOf(u"ShowTip");
        // No new call means no tip for this request; the loop goes on to the next one.
        if (shows.size() == shownBefore) {
            Note("no tip shown");
            continue;
        }
        // The count has changed since shownBefore, so the list cannot be empty and its last entry
        // is the newest call. `shows` is a local copy, which keeps these references valid to the
        // end of the pass.
        const kiv::CBubbleTipManager::Call& call = shows.back();
        const KIV::BubbleTipInfo& info = call.info;
        // The frame and the content are separate views and either may be null; Name then prints
        // "(none)". The value after "1124=" is the BubbleId field.
        Detail(
            Utf8(crt::Format(u"bubble ShowTip id %d at (%d, %d), 544=%d 548=%d 568=%d 584=%d 592=%d 1124=%d",
                             call.tipId, info.Get<KIV::BubbleTipInfo::PointX>(), info.Get<KIV::BubbleTipInfo::PointY>(),
                             info.Get<KIV::BubbleTipInfo::Word544>(), info.Get<KIV::BubbleTipInfo::Word548>(),
                             info.Get<KIV::BubbleTipInfo::Word568>(), info.Get<KIV::BubbleTipInfo::Word584>(),
                             info.Get<KIV::BubbleTipInfo::Word592>(), info.Get<KIV::BubbleTipInfo::BubbleId>())) +
            ", frame " + Name(info.rootView ? info.rootView->GetName() : nullptr) + " (" +
            Name(info.rootView ? info.rootView->GetLayoutPath() : nullptr) + "), content " +
            Name(info.contentView ? info.contentView->GetName() : nullptr));
        std::vector<std::string> texts, names;
        // Only the content view is searched, so texts of the frame around it do not appear in the
        // note.
        ShownTexts(info.contentView.get(), texts, names);
        Note("the tip shows: " + Joined(texts));
        for (size_t i = 0; i < texts.size(); ++i) Detail("  " + names[i] + ": " + texts[i]);
    }
}

void VipTipControllerRun::Stop() {
    if (!m_centre) return;
    // Unregister first, then destroy: in the other order the hall would for a moment hand out a
    // pointer to a dead centre.
    m_hall.Objects().UnregisterGlobalObject(kDownloadCenterId);
    m_centre.reset();
}

}  // namespace viptip_host
