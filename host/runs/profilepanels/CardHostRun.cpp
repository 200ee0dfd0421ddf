/*
 * Plays two brief cards and tells what their windows show, reading the controls by name through
 * the layout loader. Run first takes the card that is already open, then builds a second one from
 * the sample records and SampleProxy. Both cards use the same layout file, so the lookup by file
 * name has to find the first before the second exists. Clicks and the calls that build or destroy
 * the card go through m_hall.Deliver, and the flags they set are read right after it, so Deliver
 * has to run its function before it returns.
 */
#include "host/runs/profilepanels/CardHostRun.h"

#include <boost/shared_ptr.hpp>
#include <memory>

#include "ownplayer/interfaces/IPlayerBriefPanelUIController.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/sdk/IRootViewLoader.h"
#include "profilepanels/interfaces/IPlayerInfoDataProxy.h"
#include "profilepanels/interfaces/PlaymateCardBlock.h"

namespace card_host {
namespace {

constexpr const char16_t* kCardLayout = u"PlayerBriefPanel.kiv";
constexpr const char16_t* kOwnPanelLayout = u"selfdetailpanel.kiv";
constexpr const char16_t* kModuleName = u"Idento.dll";
constexpr int32_t kRoomMode = 2;
constexpr uint16_t kRoomKeyA = 3;
constexpr uint16_t kRoomKeyB = 4;
// Used in both the room record and the profile, so the two describe the same player.
constexpr uint32_t kOtherUin = 30003;

// A null text gives an empty string, so callers can pass a control's text untested.
std::string Utf8(const char16_t* text) { return text ? win::Utf16ToUtf8(text) : std::string(); }

// The room's answers, as the playmate info pane's proxy would give them.
class SampleProxy final : public IPlayerInfoDataProxy {
public:
    virtual ~SampleProxy() = default;
    const char16_t* GetGameName() override { return u"Harbour Chess"; }
    const char16_t* GetRankText(int32_t score) override { return score >= 1500 ? u"Captain" : u"Deckhand"; }
    int32_t EnterPlayerGame(uint16_t, int32_t, const char16_t*) override { return 1; }
    int32_t WatchPlayerGame(uint16_t, int32_t, const char16_t*) override { return 1; }
    int32_t RequestPlayerData(uint32_t) override { return 1; }
    const char16_t* GetEvaluationRankText(int16_t) override { return u"Gold"; }
};

// Fills a room record first and has the block converted from it. The face id, the family fields
// and the status text are then set on the block itself, since the room record gets no values for
// them here.
PlaymateCardBlock SamplePlayer() {
    RoomPlayerInfo room;
    room.Set<RoomPlayerInfo::Uin>(kOtherUin);
    room.SetText<RoomPlayerInfo::NickName>(u"Sunny");
    room.Set<RoomPlayerInfo::Gender>(RoomPlayerInfo::kMale);
    room.Set<RoomPlayerInfo::FlagWord>(RoomPlayerInfo::kVideoCertifiedFlag);
    room.Set<RoomPlayerInfo::GameId>(12);
    room.Set<RoomPlayerInfo::StatusKind>(2);
    room.Set<RoomPlayerInfo::Score>(1520);
    room.Set<RoomPlayerInfo::WinRate>(61);
    room.Set<RoomPlayerInfo::EscapeRate>(2);
    room.SetAt<RoomPlayerInfo::GameResults>(0, 30);
    room.SetAt<RoomPlayerInfo::GameResults>(1, 19);
    room.SetAt<RoomPlayerInfo::GameResults>(2, 1);
    PlaymateCardBlock block = PlaymateCardBlock::FromRoomRecord(room);
    block.Set<PlaymateCardBlock::FaceId>(7);
    block.SetText<PlaymateCardBlock::FamilyName>(u"Sailors");
    block.SetText<PlaymateCardBlock::FamilyPosition>(u"Captain");
    block.SetText<PlaymateCardBlock::GameStatusText>(u"Playing Harbour Chess in room 3");
    return block;
}

std::unique_ptr<AvatarProfileInfo> SampleProfile() {
    auto profile = std::make_unique<AvatarProfileInfo>();
    profile->Set<AvatarProfileInfo::Uin>(kOtherUin);
    profile->Set<AvatarProfileInfo::VipFlag>(1);
    profile->Set<AvatarProfileInfo::VipLevel>(3);
    // The three blanks at the end are part of the text; ControlText prints texts in quotes, so the
    // output shows whether the card kept them.
    profile->SetText<RecordText<8444, 51>>(u"Fair winds   ");
    profile->SetText<RecordText<8806, 64>>(u"Sunport");
    return profile;
}

// Gives the text in quotes, followed by notes on why the player may not see or click it, such as
// "Sunport" (not clickable). Describe matches on this format, so the quotes and the word "hidden"
// have to stay as they are.
std::string ControlText(KIV::IRootView* view, const char16_t* name) {
    KIV::IControl* control = view->FindControl(name);
    if (!control) return "(missing)";
    std::string out = "\"" + Utf8(control->GetText()) + "\"";
    if (!control->IsVisible()) out += " (hidden)";
    // The root control follows the window, whose state the description's first line gives.
    for (KIV::IControl* p = control->GetParent(); p && p->GetParent(); p = p->GetParent())
        if (!p->IsVisible()) {
            // The walk goes from the inside out and stops at the first hidden box, so the nearest
            // one is named.
            out += " (in hidden " + Utf8(p->GetName()) + ")";
            break;
        }
    if (auto* link = control->GetInterface<KIV::ISimpleHyperLink>())
        if (link->GetLinkState() != 1 || !link->IsLinkEnabled()) out += " (not clickable)";
    return out;
}

}  // namespace

std::string CardRun::Describe(KIV::IRootView* view) {
    if (!view) return "  no window\n";
    std::string out;
    // Zeroed first because the call's result is ignored: a rectangle left unfilled prints as 0,0,
    // 0 x 0.
    RECT rect{};
    (void)view->GetViewRect(&rect);
    out += "  window: " + std::string(view->IsViewVisible() ? "shown" : "hidden") + " at " + std::to_string(rect.left) +
           "," + std::to_string(rect.top) + ", " + std::to_string(rect.right - rect.left) + " x " +
           std::to_string(rect.bottom - rect.top) + "\n";
    const struct {
        const char* label;
        const char16_t* name;
    } rows[] = {
        {"nickname", u"HyperLink_NickName"},
        {"game feeling", u"HyperLink_GameFeeling"},
        {"region", u"HyperLink_Region"},
        {"Glimvigor", u"HyperLink_Glimvigor"},
        {"coins", u"Label_Money"},
        {"family", u"HyperLink_Family"},
        {"family position", u"Label_FamilyPosition"},
        {"certification", u"HyperLink_VideoCertification"},
        {"game status", u"HyperLink_GameStatus"},
        {"game", u"Label_GameName"},
        {"score", u"Label_Score"},
        {"rank", u"Label_Rank"},
        {"win rate", u"Label_WinRate"},
        {"escape rate", u"Label_EscRate"},
        {"results", u"Label_GameResult"},
    };
    // What the player cannot see (an empty field in a hidden box) only with --verbose.
    size_t unseen = 0;
    for (const auto& row : rows) {
        const std::string text = ControlText(view, row.name);
        // Three characters are compared, two quotes and a blank, so the text must be empty and
        // have a note after it. An empty field in a hidden box gives "" (in hidden ...) and is
        // counted; a visible empty field gives just "" and is listed, as is a hidden field that
        // has text.
        if (!Verbose() && text.compare(0, 3, "\"\" ") == 0 && text.find("hidden") != std::string::npos) {
            ++unseen;
            continue;
        }
        out += std::string("  ") + row.label + ": " + text + "\n";
    }
    if (unseen) out += "  (" + std::to_string(unseen) + " empty fields hidden)\n";
    std::string buttons;
    for (const char16_t* name : {u"Btn_Close", u"Btn_Garden", u"Btn_Zone", u"Btn_TelluInfo", u"Btn_AddFriend",
                                 u"Btn_ShowGameScore2", u"Btn_ScoreCleaner", u"Btn_EscRateCleaner"}) {
        // A button missing from the layout is passed over, and just the button's own visibility is
        // asked, without the walk through its parents that ControlText does.
        KIV::IControl* button = view->FindControl(name);
        if (button && button->IsVisible()) buttons += (buttons.empty() ? "" : ", ") + Utf8(name);
    }
    out += "  buttons shown: " + (buttons.empty() ? std::string("none") : buttons) + "\n";
    return out;
}

void CardRun::Run(int32_t x, int32_t y, const tour::Pump& pump) {
    RunOwnCard(pump);
    RunOtherCard(x, y, pump);
}

void CardRun::RunOwnCard(const tour::Pump& pump) {
    // The cast gives null when the global object is absent or of another class; LoadedView is then
    // not called and the run ends with a note.
    auto* loader = dynamic_cast<kiv::CRootViewLoader*>(m_hall.Objects().GetGlobalObject(KIV::kRootViewLoaderId));
    boost::shared_ptr<KIV::IRootView> card = loader ? loader->LoadedView(kCardLayout) : nullptr;
    if (!card) {
        Note("the own-player area's hover opened no card");
        return;
    }
    Note("the own card the hover opened:\n" + Describe(card.get()));
    bool clicked = false;
    m_hall.Deliver([&] { clicked = kiv::Click(card->FindControl(u"HyperLink_NickName")); });
    if (!clicked) {
        Note("its nickname link takes no click");
        return;
    }
    // The condition is never true, so it cannot end the pump early, and the click's effects get
    // the full 50 to settle before the panel is looked up.
    if (pump) pump(50, [] { return false; });
    boost::shared_ptr<KIV::IRootView> panel = loader->LoadedView(kOwnPanelLayout);
    if (!panel || !panel->IsViewVisible()) {
        Note("clicked its nickname link: no own detail panel is shown");
        return;
    }
    KIV::IControl* uin = panel->FindControl(u"Label_UIN_Num");
    Note("clicked its nickname link: the own detail panel is shown for UIN \"" + Utf8(uin ? uin->GetText() : nullptr) +
         "\"");
    m_hall.Deliver([&] { (void)panel->CloseView(8); });
}

// The object made here is this method's to release, on the early way out as well as at the end.
// The proxy, the player block and the profile are locals handed over by pointer, so the card has
// to be destroyed before they go out of scope.
void CardRun::RunOtherCard(int32_t x, int32_t y, const tour::Pump& pump) {
    IObject* object = m_hall.Context().CreateObject(nullptr, kModuleName, kPlayerBriefPanelUIControllerClassId);
    auto* card = tour::ModuleInterface<IPlayerBriefPanelUIController>(object, kPlayerBriefPanelUIControllerClassId);
    if (!card) {
        Note("the module offers no brief card");
        if (object) (void)m_hall.Context().ReleaseObject(object, 0);
        return;
    }
    SampleProxy proxy;
    const PlaymateCardBlock player = SamplePlayer();
    const std::unique_ptr<AvatarProfileInfo> profile = SampleProfile();
    bool created = false;
    m_hall.Deliver([&] {
        // Set before Create, so the card has its proxy while it builds its window.
        card->SetPlayerInfoDataProxy(&proxy);
        created = card->Create(nullptr, false, &player, profile.get(), kRoomMode, 0, kRoomKeyA, kRoomKeyB, x, y);
    });
    auto* loader = dynamic_cast<kiv::CRootViewLoader*>(m_hall.Objects().GetGlobalObject(KIV::kRootViewLoaderId));
    boost::shared_ptr<KIV::IRootView> view = loader ? loader->LoadedView(kCardLayout) : nullptr;
    Note("another player's card (UIN " + std::to_string(kOtherUin) + ", room mode, asked at " + std::to_string(x) +
         "," + std::to_string(y) + ")" + (created ? "" : " failed to build") + ":\n" + Describe(view.get()));
    if (view) {
        bool closed = false;
        m_hall.Deliver([&] { closed = kiv::Click(view->FindControl(u"Btn_Close")); });
        if (pump) pump(50, [] { return false; });
        Note(std::string("clicked its close button: the card is ") +
             (view->IsViewVisible() ? "still shown" : "hidden") + (closed ? "" : " (the button took no click)"));
    }
    // Destroy comes before the release because card is an interface of the object being released.
    m_hall.Deliver([&] { card->Destroy(); });
    (void)m_hall.Context().ReleaseObject(object, 0);
}

}  // namespace card_host
