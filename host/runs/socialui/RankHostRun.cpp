/*
 * Plays the part of the panel that hosts the ranking chooser and reports what one choice changes.
 * Run first fills in whatever hall services are missing, then plays the scene, then stops. The
 * scene makes a multi-list, initializes the chooser over it, finds the chooser's label and menu
 * among the child controls, and prints texts and member order before and after one menu command.
 * The installed flags and the object pointers are the shared state: Stop reads them to undo just
 * what this run put in place.
 */
#include "host/runs/socialui/RankHostRun.h"

#include "platform/bantry/SkinControls.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IUIObjectFactory.h"
#include "platform/user32/Windows.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "socialui/interfaces/ISNSRankMenu.h"
#include "socialui/interfaces/ISNSRankMenuEvent.h"

namespace rank_host {

namespace {

// The header strip as the panel first places the chooser.
constexpr RECT kFrame{620, 80, 920, 640};
// Placed inside kFrame, which is 300 x 560: this leaves a list of 280 x 490 with a margin of 10 at
// the left, right and bottom edges.
constexpr RECT kMultiList{10, 60, 290, 550};

class RankSink final : public ISNSRankMenuEvent {
public:
    int32_t IsValid() override { return 1; }
    void OnRankChanged(int32_t list, uint32_t rankType) override {
        text = "OnRankChanged(" + std::to_string(list) + ", " + std::to_string(rankType) + ")";
    }
    // Holds the last event as text. The starting words are what the report prints when a choice
    // raises no event, so a silent chooser shows up in the output.
    std::string text = "no OnRankChanged";
};

}  // namespace

RankRun::RankRun(lumora::Hall& hall) : Step("ranking chooser"), m_hall(hall) {}

RankRun::~RankRun() { Stop(); }

// Each service is checked on its own and flagged when added, because the hall may already have
// some of them. Stop must not remove what the hall brought itself.
void RankRun::PrepareHall() {
    if (!m_hall.Context().GetUIObjectFactory()) {
        m_factory.SetHostContext(&m_hall.Context());
        m_hall.Context().SetUIObjectFactory(&m_factory);
        m_factoryInstalled = true;
    }
    // One class stands for the whole control set here: if the skin menu is in the catalogue, the
    // set counts as installed.
    if (!kelmar2::HasClass(kBantryModuleName, kSkinMenuClassId)) {
        bantry::Install();
        m_controlsInstalled = true;
    }
    if (!m_hall.Objects().GetGlobalObject(kUIStyleManagerId)) {
        m_hall.Objects().RegisterGlobalObject(kUIStyleManagerId, &m_styles);
        m_stylesRegistered = true;
    }
}

// Play may return early at several points. Stop still follows, so the cleanup need not be repeated
// at each of them.
void RankRun::Run(ISNSSystem* sns, size_t item) {
    PrepareHall();
    Play(sns, item);
    Stop();
}

void RankRun::Play(ISNSSystem* sns, size_t item) {
    ISNSCrossQuery* query = sns ? sns->GetSNSCrossQuery() : nullptr;
    ISNSRelationshipManager* relationships = query ? query->GetRelationshipManager() : nullptr;
    // Provider 0 is taken as the friends group. Any null on the way from the social root to it
    // ends in the same report.
    ISNSPlaymateProvider* friends = relationships ? relationships->GetProviderByIndex(0) : nullptr;
    if (!friends) {
        CouldNotRun("no friends group (Scenario/OwnPlayer.txt)");
        return;
    }
    IUIObjectFactory* factory = m_hall.Context().GetUIObjectFactory();
    m_frame = win::CreateWindowExW(0, u"SNSMainPanel", u"", 0x10000000, kFrame.left, kFrame.top, RectWidth(kFrame),
                                   RectHeight(kFrame), nullptr);
    // The pointers are read right after Deliver, so this relies on the delivered call having run
    // by then.
    m_hall.Deliver([&] {
        m_multiList = factory ? factory->CreateUIObject(nullptr, kBantryModuleName, kSkinMultiListClassId) : nullptr;
        m_rank = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSRankMenuClassId);
    });
    auto* multiList = dynamic_cast<ISkinMultiList*>(m_multiList);
    auto* rank = tour::ModuleInterface<ISNSRankMenu>(m_rank, kSNSRankMenuClassId);
    if (!multiList || !rank) {
        CouldNotRun("the module made no ranking chooser");
        return;
    }
    RankSink sink;
    bool made = false;
    m_hall.Deliver([&] {
        // This return leaves only the delivered lambda. It keeps made false, and the check below
        // turns that into the report.
        if (multiList->CreateWindowEx(0x50000000, kMultiList, m_frame, 2) != 1) return;
        made = rank->Initialize(multiList, relationships);
        rank->SetRect(100, 0, 180, 25);
        if (auto* producer = dynamic_cast<IEventProducer*>(m_rank)) producer->AddEventSink(&sink, 0);
    });
    // The chooser's label and menu are the controls under the multi-list's window.
    bantry::SkinState* menu = nullptr;
    bantry::SkinState* label = nullptr;
    for (bantry::SkinState* state : bantry::ControlsUnder(multiList->GetHWND())) {
        // Deeper descendants are skipped, so a button inside another control cannot be taken for
        // the chooser's label.
        if (state->parent != multiList->GetHWND()) continue;
        if (state->classId == kSkinMenuClassId) menu = state;
        if (state->classId == kSkinButtonClassId && state->controlId == 100) label = state;
    }
    // item counts from 1 while menuItems counts from 0: item 2 reads index 1, and 0 is refused
    // before the subtraction could wrap around.
    if (!made || !menu || !label || item < 1 || item > menu->menuItems.size()) {
        CouldNotRun("the ranking chooser made no menu");
        return;
    }
    // Reads the provider afresh at each call, so calling it before and after the choice gives the
    // two orders to compare. An empty slot is printed as player 0.
    const auto order = [friends] {
        std::string members;
        for (int32_t i = 0; i < friends->GetCount(); ++i) {
            ISNSPlaymate* playmate = friends->GetPlaymateAt(static_cast<int16_t>(i));
            members += (i ? ", " : " ") + tour::Player(playmate ? playmate->GetUin() : 0);
        }
        return members;
    };
    std::string text = "the label reads \"" + win::Utf16ToUtf8(label->text) + "\"; the menu offers";
    for (const auto& entry : menu->menuItems) text += " \"" + win::Utf16ToUtf8(entry.text) + "\"";
    Note(text + "; the friends group is" + order());
    // The menu is answered by command id, not by position, so the position is translated first.
    const uint32_t chosen = menu->menuItems[item - 1].commandId;
    m_hall.Deliver([&] {
        auto* skinMenu = dynamic_cast<ISkinMenu*>(menu);
        if (skinMenu) (void)skinMenu->TrackPopup(2, 0, 0);
        if (skinMenu) (void)bantry::ChooseMenuCommand(skinMenu, chosen);
    });
    text = "you choose \"" + win::Utf16ToUtf8(menu->menuItems[item - 1].text) + "\": the label reads \"" +
           win::Utf16ToUtf8(label->text) + "\", the panel is told " + sink.text + ", the friends group is now" +
           order();
    Note(text);
    m_hall.Deliver([&] {
        if (auto* producer = dynamic_cast<IEventProducer*>(m_rank)) producer->RemoveEventSink(&sink);
    });
}

// May run twice, since the destructor calls it after Run already has. Cleared pointers and flags
// make the second pass do nothing.
void RankRun::Stop() {
    IObject* rank = m_rank;
    IObject* multiList = m_multiList;
    m_rank = m_multiList = nullptr;
    m_hall.Deliver([&] {
        // The chooser goes before the multi-list it was initialized over, and both go before the
        // frame window that holds them.
        if (rank) m_hall.Context().ReleaseObject(rank, 0);
        if (IUIObjectFactory* factory = m_hall.Context().GetUIObjectFactory(); factory && multiList)
            factory->ReleaseUIObject(multiList, 0);
    });
    if (m_frame) win::DestroyWindow(m_frame);
    m_frame = nullptr;
    if (m_factoryInstalled) {
        // Releases the factory has put off must be done while it is still the hall's factory and
        // the controls are still installed.
        m_factory.FlushDeferredReleases();
        m_hall.Context().SetUIObjectFactory(nullptr);
        m_factoryInstalled = false;
    }
    if (m_stylesRegistered) m_hall.Objects().UnregisterGlobalObject(kUIStyleManagerId);
    m_stylesRegistered = false;
    if (m_controlsInstalled) bantry::Uninstall();
    m_controlsInstalled = false;
}

}  // namespace rank_host
