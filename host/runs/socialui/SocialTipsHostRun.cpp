#include "host/runs/socialui/SocialTipsHostRun.h"

#include <vector>

#include "platform/bantry/CUIObjectFactory.h"
#include "platform/bantry/SkinControls.h"
#include "platform/hallsvc/CGameEntryTaskManagerStandIn.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/CodePage.h"
#include "platform/lumora/TrayIconStandIn.h"
#include "platform/sdk/IMsgBoxHelper.h"
#include "platform/sdk/ISNSUpdateAckWithVerifyProtocolHandler.h"
#include "platform/sdk/Record.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/skenna/CUIStyleManager.h"
#include "platform/vantor/CVipMsgBoxStandIn.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace socialtips_host {

namespace {

// The tip provider's controls by id: title, main text and room labels, the two buttons.
constexpr uint32_t kTitleId = 100, kMainTextId = 101, kRoomId = 102, kAcceptId = 110, kIgnoreId = 111;
constexpr int32_t kFirstButton = 1;  // accept, on a friend request's box

// The answer to a friend request as it goes to the server: the asker and the answer code.
struct AckRequestLayout {
    using AskerUin = RecordField<uint32_t, 8>;
    using Code = RecordField<uint8_t, 12>;
    // The answer code is the last field: one byte at offset 12 makes 13 bytes. The asker takes
    // bytes 8 to 11.
    static constexpr size_t kSize = 13;
};

// Finds a live control among the objects the hall's factory has handed out and not taken back. An
// id of 0 matches any control of the class. The answer is null when the hall's factory is of
// another type, since only this type lists its objects.
bantry::SkinState* Control(lumora::Hall& hall, uint32_t classId, uint32_t id = 0) {
    auto* factory = dynamic_cast<bantry::CUIObjectFactory*>(hall.Context().GetUIObjectFactory());
    if (!factory) return nullptr;
    for (const auto& made : factory->Outstanding()) {
        bantry::SkinState* state = bantry::StateOf(made.object);
        if (made.classId == classId && state && (!id || state->controlId == id)) return state;
    }
    return nullptr;
}

std::string TextOf(lumora::Hall& hall, uint32_t classId, uint32_t id) {
    bantry::SkinState* state = Control(hall, classId, id);
    return state ? "\"" + win::Utf16ToUtf8(state->text) + "\"" : "(none)";
}

}  // namespace

struct SocialTipsRun::State {
    lumora::TrayIconStandIn tray;
    std::unique_ptr<bantry::CUIObjectFactory> factory;
    std::unique_ptr<skenna::CUIStyleManager> styles;
    std::unique_ptr<hallsvc::CGameEntryTaskManagerStandIn> tasks;
    // Not owned. Points to the manager in tasks or to one the hall already had, so the invitation
    // step reads the list that is really being filled.
    hallsvc::CGameEntryTaskManagerStandIn* liveTasks = nullptr;
    bool trayRegistered = false, boxesInstalled = false, vipBoxesInstalled = false;
};

SocialTipsRun::SocialTipsRun(lumora::Hall& hall) : Step("social tips"), m_hall(hall) {}

SocialTipsRun::~SocialTipsRun() { Stop(); }

void SocialTipsRun::Prepare() {
    // A second Prepare without a Stop between them keeps the first setup.
    if (m_state) return;
    m_state = std::make_unique<State>();
    State& s = *m_state;
    if (!m_hall.Objects().GetGlobalObject(kTrayIconGlobalId)) {
        m_hall.Objects().RegisterGlobalObject(kTrayIconGlobalId, &s.tray);
        s.trayRegistered = true;
    }
    if (!kelmar2::HasClass(u"Skenna.dll", kMsgBoxHelperClassId)) {
        skenna::Install();
        s.boxesInstalled = true;
    }
    if (!kelmar2::HasClass(kVipMsgBoxModule, kVipMsgBoxClassId)) {
        vantor::InstallVipMsgBox();
        s.vipBoxesInstalled = true;
    }
    // The invitation tip is built from Bantry.dll's controls.
    if (!m_hall.Context().GetUIObjectFactory()) {
        bantry::Install();
        // No flag is kept for this one: a non-null factory tells Stop that both the factory and
        // the controls were put in by this run. The same holds for styles and tasks below.
        s.factory = std::make_unique<bantry::CUIObjectFactory>(&m_hall.Context());
        m_hall.Context().SetUIObjectFactory(s.factory.get());
    }
    if (!m_hall.Objects().GetGlobalObject(kUIStyleManagerId)) {
        s.styles = std::make_unique<skenna::CUIStyleManager>();
        m_hall.Objects().RegisterGlobalObject(kUIStyleManagerId, s.styles.get());
    }
    // Null when the hall has a task manager of another type. That one stays in place, and the
    // invitation step then reports no task.
    s.liveTasks = dynamic_cast<hallsvc::CGameEntryTaskManagerStandIn*>(
        m_hall.Objects().GetGlobalObject(kGameEntryTaskManagerGlobalId));
    if (!m_hall.Objects().GetGlobalObject(kGameEntryTaskManagerGlobalId)) {
        s.tasks = std::make_unique<hallsvc::CGameEntryTaskManagerStandIn>();
        m_hall.Objects().RegisterGlobalObject(kGameEntryTaskManagerGlobalId, s.tasks.get());
        s.liveTasks = s.tasks.get();
    }
}

// Undoes Prepare in the reverse order. The registered objects live in State, so each is
// unregistered before the reset at the end destroys it.
void SocialTipsRun::Stop() {
    if (!m_state) return;
    State& s = *m_state;
    if (s.tasks) m_hall.Objects().UnregisterGlobalObject(kGameEntryTaskManagerGlobalId);
    if (s.styles) m_hall.Objects().UnregisterGlobalObject(kUIStyleManagerId);
    if (s.factory) {
        // Pending releases have to run before the factory is taken out and the control classes are
        // uninstalled.
        s.factory->FlushDeferredReleases();
        m_hall.Context().SetUIObjectFactory(nullptr);
        bantry::Uninstall();
    }
    if (s.vipBoxesInstalled) vantor::UninstallVipMsgBox();
    if (s.boxesInstalled) skenna::Uninstall();
    if (s.trayRegistered) m_hall.Objects().UnregisterGlobalObject(kTrayIconGlobalId);
    m_state.reset();
}

void SocialTipsRun::Play(const tour::Pump& pump) {
    if (!m_state) return;
    PlayBoxes(pump);
    PlayInvitation();
}

// from is the number of boxes before the action. With from 2 and 3 records now, the box at index 2
// is new; with 2 records none is. If several came, the newest is described.
std::string SocialTipsRun::BoxSince(size_t from) {
    const std::vector<skenna::BoxRecord> boxes = skenna::Boxes();
    if (boxes.size() <= from) return "no box";
    const skenna::BoxRecord& box = boxes.back();
    return "a box \"" + win::Utf16ToUtf8(box.text) + "\" (" + win::Utf16ToUtf8(box.caption) + ")";
}

void SocialTipsRun::PlayBoxes(const tour::Pump& pump) {
    State& s = *m_state;
    if (s.tray.SinkCount() == 0 && !s.tray.Flashing()) {
        Note("the tray icon does not flash: no relationship tip waits");
        return;
    }
    // Two rounds at most, one for the friend request and one for the removal. The loop ends sooner
    // when the icon stops flashing.
    for (int round = 0; round < 2 && s.tray.Flashing(); ++round) {
        Note("the tray icon flashes between " + std::to_string(s.tray.Icons().size()) + " icons every " +
             std::to_string(s.tray.Interval()) + " ms; the player clicks it");
        const size_t from = skenna::Boxes().size();
        m_hall.Deliver([&] { s.tray.FireTrayAction(1); });
        Note(BoxSince(from));
        const std::vector<skenna::BoxRecord> boxes = skenna::Boxes();
        // With no new box, or one that is closed again, there is no button to press.
        if (boxes.size() <= from || !boxes.back().open) continue;
        // The player presses the box's first button: a friend request's box answers the server.
        auto* ack = wendrop::FindLatest<wendrop::StandInHandlerCore>(kSNSUpdateAckWithVerifyHandlerClassId);
        // No handler yet counts as nothing sent, so the first request of a handler made later
        // still shows as new.
        const size_t sent = ack ? ack->Requests().size() : 0;
        m_hall.Deliver([&] { (void)skenna::AnswerBox(boxes.back().id, kFirstButton); });
        // The condition is never met, so the pump gets its full 100 ms for the answer to go out.
        pump(100, [] { return false; });
        // Looked up again, because the handler may have been made only while the box was answered.
        ack = wendrop::FindLatest<wendrop::StandInHandlerCore>(kSNSUpdateAckWithVerifyHandlerClassId);
        // No new request means the box only informed the player, as the removal's box does.
        if (!ack || ack->Requests().size() == sent) {
            Note("the player presses OK");
            continue;
        }
        const std::vector<uint8_t>& bytes = ack->Requests().back().bytes;
        RecordView<AckRequestLayout> answer(bytes.data(), bytes.size());
        Note("the player accepts: the server is told " +
             std::string(answer.Get<AckRequestLayout::Code>() == 1 ? "yes" : "no") + " for " +
             std::to_string(answer.Get<AckRequestLayout::AskerUin>()) + " (" + std::to_string(bytes.size()) +
             " bytes)");
    }
}

void SocialTipsRun::PlayInvitation() {
    State& s = *m_state;
    // Asks without an id, so the first advertisement tip the factory still has out is taken as the
    // invitation.
    bantry::SkinState* tip = Control(m_hall, kSkinADTipClassId);
    if (!tip || !tip->visible) {
        Note("Lin's invitation shows no tip");
        return;
    }
    Note("a tip shows at (" + std::to_string(tip->rect.left) + ", " + std::to_string(tip->rect.top) + "), " +
         std::to_string(RectWidth(tip->rect)) + " x " + std::to_string(RectHeight(tip->rect)) + ", for " +
         std::to_string(tip->options[bantry::kDisplayTimeOption]) +
         " ms: " + TextOf(m_hall, kSkinLabelClassId, kTitleId) + ", " + TextOf(m_hall, kSkinLabelClassId, kMainTextId) +
         ", " + TextOf(m_hall, kSkinLabelClassId, kRoomId) + ", buttons " +
         TextOf(m_hall, kSkinButtonClassId, kAcceptId) + " and " + TextOf(m_hall, kSkinButtonClassId, kIgnoreId));
    hallsvc::CGameEntryTaskManagerStandIn* tasks = s.liveTasks;
    // Tasks from before the click must not count as its result, so only a longer list is taken as
    // an answer.
    const size_t before = tasks ? tasks->tasks.size() : 0;
    auto* accept = dynamic_cast<ISkinWindow*>(Control(m_hall, kSkinButtonClassId, kAcceptId));
    m_hall.Deliver([&] { (void)bantry::Click(accept); });
    if (!tasks || tasks->tasks.size() == before) {
        Note("the player accepts: no game-entry task");
        return;
    }
    // The table number is printed only for an enter-table task; other kinds are told as entering
    // the room. The tip counts as closed once the factory no longer has it out, so a tip that is
    // merely hidden would be told as staying.
    const auto& task = tasks->tasks.back();
    Note(std::string("the player accepts: the hall is asked to ") +
         (task.kind == hallsvc::CGameEntryTaskManagerStandIn::kEnterTable ? "enter table " + std::to_string(task.table)
                                                                          : std::string("enter the room")) +
         " of room " + std::to_string(task.roomId) + " on server " + std::to_string(task.serverId) + " in game " +
         std::to_string(task.gameId) + "; the tip " + (Control(m_hall, kSkinADTipClassId) ? "stays" : "closes"));
}

}  // namespace socialtips_host
