/*
 * Shows one sample invitation to a game as a tip, presses its accept button and tells which
 * game-entry task the hall was given. Run lends the hall a control factory and a style manager
 * when it has none, calls Show, and takes them back afterwards. Show makes the message control and
 * the display, feeds the control an invitation record, and reads the resulting tip through the
 * factory's list of live controls. The task manager it may register stays in the hall until the
 * run is destroyed.
 */
#include "host/runs/socialui/InviteTipHostRun.h"

#include <string>

#include "platform/bantry/CUIObjectFactory.h"
#include "platform/bantry/SkinControls.h"
#include "platform/hallsvc/CGameEntryTaskManagerStandIn.h"
#include "platform/kernel32/CodePage.h"
#include "platform/skenna/CUIStyleManager.h"
#include "socialui/interfaces/IInviteToGameTipMsgControl.h"
#include "socialui/interfaces/IInviteToGameTipMsgDisplay.h"
#include "socialui/interfaces/SNSSysMessageInfo.h"

namespace invitetip_host {

namespace {

constexpr uint32_t kInviterUin = 30303;
constexpr const char16_t* kInviterNick = u"Lin";
// Show reads this by index, so the order matters: 0 is the server, 1 the game, 2 the room and 3
// the table.
constexpr uint16_t kPlace[4] = {1, 2, 3, 4};  // server, game, room, table
// The provider's controls by id: title, main text and room labels, the two buttons.
constexpr uint32_t kTitleId = 100, kMainTextId = 101, kRoomId = 102, kAcceptId = 110, kIgnoreId = 111;

// Makes a module object and answers it as the wanted interface, or null. An object without that
// interface is released here, because the caller would have no pointer left to release it by.
// Anything else is the caller's to release.
template <class T>
T* Make(lumora::Hall& hall, uint32_t classId) {
    IObject* object = hall.Context().CreateObject(nullptr, u"Idento.dll", classId);
    T* typed = dynamic_cast<T*>(object);
    if (object && !typed) hall.Context().ReleaseObject(object, 0);
    return typed;
}

// The live control of a class (and id), as the hall's user-interface factory handed it out.
bantry::SkinState* Control(lumora::Hall& hall, uint32_t classId, uint32_t id = 0) {
    // The list of live controls exists only on this factory class, so with any other factory every
    // lookup answers null.
    auto* factory = dynamic_cast<bantry::CUIObjectFactory*>(hall.Context().GetUIObjectFactory());
    if (!factory) return nullptr;
    for (const auto& made : factory->Outstanding()) {
        bantry::SkinState* state = bantry::StateOf(made.object);
        // An id of 0 matches any control of the class, and the first match wins. The tip is looked
        // up that way, the labels and buttons by id.
        if (made.classId == classId && state && (!id || state->controlId == id)) return state;
    }
    return nullptr;
}

// A missing control reads as (none), one with empty text as a pair of quotes, so the transcript
// keeps the two apart.
std::string TextOf(lumora::Hall& hall, uint32_t classId, uint32_t id) {
    bantry::SkinState* state = Control(hall, classId, id);
    return state ? "\"" + win::Utf16ToUtf8(state->text) + "\"" : "(none)";
}

}  // namespace

InviteTipRun::InviteTipRun(lumora::Hall& hall) : Step("invitation tip"), m_hall(hall) {}

// m_tasks is set only when Show registered it, and the hall must let go of it before the member is
// destroyed.
InviteTipRun::~InviteTipRun() {
    if (m_tasks) m_hall.Objects().UnregisterGlobalObject(kGameEntryTaskManagerGlobalId);
}

void InviteTipRun::Run(HWND mainWindow, ISNSRelationshipManager* relationships) {
    if (!relationships || !mainWindow) {
        Note("no relationships or hall window: no invitation tip");
        return;
    }
    // The tip is built from Bantry.dll's controls, which the rest of the tour does not use.
    std::unique_ptr<bantry::CUIObjectFactory> factory;
    // The local pointer doubles as the note of what to undo: it stays null when the hall already
    // had a factory, and the cleanup below is then skipped.
    if (!m_hall.Context().GetUIObjectFactory()) {
        bantry::Install();
        factory = std::make_unique<bantry::CUIObjectFactory>(&m_hall.Context());
        m_hall.Context().SetUIObjectFactory(factory.get());
    }
    std::unique_ptr<skenna::CUIStyleManager> styles;
    if (!m_hall.Objects().GetGlobalObject(kUIStyleManagerId)) {
        styles = std::make_unique<skenna::CUIStyleManager>();
        m_hall.Objects().RegisterGlobalObject(kUIStyleManagerId, styles.get());
    }
    // Show releases the display and the control before it returns, so the factory and styles they
    // drew on can be taken away next.
    Show(mainWindow, relationships);
    if (styles) m_hall.Objects().UnregisterGlobalObject(kUIStyleManagerId);
    if (factory) {
        // Releases still waiting are carried out while the factory is in place; after the next two
        // lines it is no longer in the hall and the controls are uninstalled.
        factory->FlushDeferredReleases();
        m_hall.Context().SetUIObjectFactory(nullptr);
        bantry::Uninstall();
    }
}

void InviteTipRun::Show(HWND mainWindow, ISNSRelationshipManager* relationships) {
    auto* tasks = dynamic_cast<hallsvc::CGameEntryTaskManagerStandIn*>(
        m_hall.Objects().GetGlobalObject(kGameEntryTaskManagerGlobalId));
    if (!tasks && !m_hall.Objects().GetGlobalObject(kGameEntryTaskManagerGlobalId)) {
        m_tasks = std::make_unique<hallsvc::CGameEntryTaskManagerStandIn>();
        m_hall.Objects().RegisterGlobalObject(kGameEntryTaskManagerGlobalId, m_tasks.get());
        tasks = m_tasks.get();
    }
    auto* control = Make<IInviteToGameTipMsgControl>(m_hall, kInviteToGameTipMsgControlClassId);
    auto* display = Make<IInviteToGameTipMsgDisplay>(m_hall, kInviteToGameTipMsgDisplayClassId);
    bool ready = control && display;
    // Initialize runs only when both objects were made, and its answer replaces the flag, so one
    // check below covers all three failures.
    if (ready) m_hall.Deliver([&] { ready = display->Initialize(mainWindow, control, relationships); });
    if (!ready) {
        CouldNotRun("the invite-to-game display did not initialise (module classes 0x907f, 0x9081)");
    } else {
        // The record lives on this stack frame and is passed by address, which works because the
        // delivery is over before the block ends.
        SNSSysMessageInfo record;
        record.Set<SNSSysMessageInfo::Type>(kSNSTipInviteToGame);
        record.Set<SNSSysMessageInfo::Uin>(kInviterUin);
        record.Set<SNSSysMessageInfo::ServerId>(kPlace[0]);
        record.Set<SNSSysMessageInfo::GameId>(kPlace[1]);
        record.Set<SNSSysMessageInfo::RoomId>(kPlace[2]);
        record.Set<SNSSysMessageInfo::TableId>(kPlace[3]);
        record.SetText<SNSSysMessageInfo::NickName>(kInviterNick);
        m_hall.Deliver([&] { control->OnSNSSysMessage(&record); });
        bantry::SkinState* tip = Control(m_hall, kSkinADTipClassId);
        // A tip that was made but is hidden counts as no tip.
        if (!tip || !tip->visible) {
            Note("Lin's invitation shows no tip");
        } else {
            Note("a tip shows at (" + std::to_string(tip->rect.left) + ", " + std::to_string(tip->rect.top) + "), " +
                 std::to_string(RectWidth(tip->rect)) + " x " + std::to_string(RectHeight(tip->rect)) + ", for " +
                 std::to_string(tip->options[bantry::kDisplayTimeOption]) +
                 " ms: " + TextOf(m_hall, kSkinLabelClassId, kTitleId) + ", " +
                 TextOf(m_hall, kSkinLabelClassId, kMainTextId) + ", " + TextOf(m_hall, kSkinLabelClassId, kRoomId) +
                 ", buttons " + TextOf(m_hall, kSkinButtonClassId, kAcceptId) + " and " +
                 TextOf(m_hall, kSkinButtonClassId, kIgnoreId));
            // Taken before the click, because an existing task manager may hold older tasks. If
            // the count is unchanged, the last task is not from this click and must not be told.
            const size_t before = tasks ? tasks->tasks.size() : 0;
            // A missing button gives null here as well, and the click is still delivered with it.
            auto* accept = dynamic_cast<ISkinWindow*>(Control(m_hall, kSkinButtonClassId, kAcceptId));
            m_hall.Deliver([&] { (void)bantry::Click(accept); });
            if (!tasks || tasks->tasks.size() == before) {
                Note("the player accepts: no game-entry task");
            } else {
                const auto& task = tasks->tasks.back();
                // With the sample place, an accepted table invitation would read as table 4 of
                // room 3 on server 1 in game 2. The tip is looked up afresh here, since the click
                // may have closed it and the earlier pointer may no longer be valid.
                Note(std::string("the player accepts: the hall is asked to ") +
                     (task.kind == hallsvc::CGameEntryTaskManagerStandIn::kEnterTable
                          ? "enter table " + std::to_string(task.table)
                          : std::string("enter the room")) +
                     " of room " + std::to_string(task.roomId) + " on server " + std::to_string(task.serverId) +
                     " in game " + std::to_string(task.gameId) + "; the tip " +
                     (Control(m_hall, kSkinADTipClassId) ? "stays" : "closes"));
            }
        }
    }
    // This stands outside the branches so that an object is released even when its partner could
    // not be made. The display goes first because it was given the control in Initialize.
    if (display) {
        m_hall.Deliver([&] { display->Finalize(); });
        m_hall.Context().ReleaseObject(display, 0);
    }
    if (control) m_hall.Context().ReleaseObject(control, 0);
}

}  // namespace invitetip_host
