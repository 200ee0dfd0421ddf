/*
 * Follows a web-game notice from the handler through the system-message manager to the tip on the
 * screen, and writes down each stage. Start hooks up a control and the handler and switches the
 * game on in the player's settings; a message then reaches the control, which counts it, and that
 * count lets WaitForMessage and PlayTip go on. PlayTip opts the player out through the tip, and
 * Quit tells the reports that leaving the hall adds. Stop has to come while the manager still
 * exists.
 */
#include "host/runs/social/NoticeHostRun.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/runs/sysmsg/TipMessageHostRun.h"
#include "platform/bantry/SkinControls.h"
#include "platform/crt/WideFormat.h"
#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/kernel32/CodePage.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/ProfileString.h"
#include "social/interfaces/ISNSWebGameNoticeHandler.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"

namespace notice_host {

namespace {
std::string Text(const std::u16string& text) { return win::Utf16ToUtf8(text); }

// The quotes keep an empty text visible in the transcript, as "".
std::string Quoted(const std::u16string& text) { return "\"" + Text(text) + "\""; }

constexpr uint32_t kWebGameTipType = 19;
}  // namespace

WebGameNoticeRun::WebGameNoticeRun(lumora::Hall& hall) : Step("web-game notices"), m_hall(hall) {}

// Only the web-game notices' own type: the other kinds have steps of their own.
void WebGameNoticeRun::TellingControl::OnSystemMessage(const SystemMessageInfo* message) {
    // The manager offers this control every message: the offline messages' too.
    if (message && message->nType == kWebGameTipType) m_run.Tell(*message);
}

void WebGameNoticeRun::Tell(const SystemMessageInfo& message) {
    // Counts the message; WaitForMessage and PlayTip go by this number, so it stands for web-game
    // messages alone.
    Told();
    // The cast prints the game id as unsigned, the way gameId is passed elsewhere: the bits 0xFFFF
    // give 65535.
    Note("system message of type " + std::to_string(message.nType) + " for game " +
         std::to_string(static_cast<uint16_t>(message.shParam1)) + ": title " + Quoted(message.szTitle) + ", body " +
         Quoted(message.szContent) + ", display value " + std::to_string(message.nParam));
    // The message's own count is held to the size of its item array; a count of zero or below
    // tells no items.
    for (int16_t i = 0; i < message.shItemCount && i < static_cast<int16_t>(SystemMessageInfo::kMaxItems); ++i) {
        const SystemMessageItem& item = message.items[static_cast<size_t>(i)];
        Note("  item " + std::to_string(i) + " of kind " + std::to_string(item.nKind) + ": " + Quoted(item.strText1) +
             ", " + Quoted(item.strText2));
    }
}

// Does not call Stop. The manager knows m_control, a member of this object, so Stop must have run
// before the run is destroyed.
WebGameNoticeRun::~WebGameNoticeRun() = default;

// As the settings page does: [SNSNotice] SNSGame<id>=1 in the player's own Config.ini.
bool WebGameNoticeRun::SwitchGameOn(hallsvc::COwnPlayerServices& services, uint16_t gameId) {
    // The login record carries its own size, 300, in the first four bytes and is handed over that
    // way; the UIN is read from the four bytes after it.
    std::vector<uint8_t> login(300, 0);
    const uint32_t size = 300;
    std::memcpy(login.data(), &size, 4);
    uint32_t uin = 0;
    if (services.Login().GetLoginInfo(login.data())) std::memcpy(&uin, login.data() + 4, 4);
    // Zero covers both a failed call and a record without a player; there is no folder to write to
    // then.
    if (!uin) return false;
    // The format puts no separator after the module folder, so that path has to end in one. The
    // folders are made parent first, and the results are ignored because a folder that exists
    // already also counts as a failure; a real problem shows when the file is written.
    const std::u16string folder = crt::Format(u"%sConfig\\Users\\%u", win::GetModuleFolder().c_str(), uin);
    (void)win::CreateDirectoryW(crt::Format(u"%sConfig\\Users", win::GetModuleFolder().c_str()).c_str());
    (void)win::CreateDirectoryW(folder.c_str());
    const std::u16string file = folder + u"\\Config.ini";
    // The key carries the game id, so 1001 gives SNSGame1001. PlayTip builds the same key to read
    // the setting back, so the two must stay alike.
    const std::u16string key = crt::Format(u"SNSGame%d", gameId);
    if (!win::WritePrivateProfileStringW(u"SNSNotice", key.c_str(), u"1", file.c_str())) return false;
    Note("the player switched on the notices of game " + std::to_string(gameId) + " in " + Text(file));
    // Kept only after a successful write; PlayTip reads from this path.
    m_userFile = file;
    return true;
}

void WebGameNoticeRun::Start(hallsvc::COwnPlayerServices& services, ISystemMessageManager* manager, uint16_t gameId) {
    m_manager = manager;
    // The control goes in before the handler is made, so a message the handler raises from its
    // first moment on is heard. Without a manager the rest of the start still runs.
    if (m_manager)
        m_manager->AddController(&m_control);
    else
        Note("no system-message manager at global 0x70003: the messages go nowhere");
    // The hall's step once the root is there: the handler finds the root's dispatcher itself.
    bool handlerUp = false;
    m_hall.Deliver([&] {
        m_handlerObject = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSWebGameNoticeHandlerClassId);
        m_handler = tour::ModuleInterface<ISNSWebGameNoticeHandler>(m_handlerObject, kSNSWebGameNoticeHandlerClassId);
        handlerUp = m_handler && m_handler->Initialize();
    });
    Note(!m_handler  ? "the module made no web-game notice handler"
         : handlerUp ? "web-game notice handler listens to the social root's dispatcher"
                     : "the web-game notice handler did not start");
    // A missing UIN ends up in this line too, as SwitchGameOn returns false for it.
    if (!SwitchGameOn(services, gameId)) Note("the player's settings file could not be written");
}

void WebGameNoticeRun::WaitForMessage(uint32_t milliseconds, const Pump& pump) {
    if (!m_handler) return;
    // A message that came before this call satisfies the condition at once.
    pump(milliseconds, [&] { return m_messages > 0; });
    if (m_messages == 0) Note("no system message in time");
}

void WebGameNoticeRun::PlayTip(uint32_t milliseconds, const Pump& pump, uint16_t gameId) {
    // The provider's controls by id: close, watch, opt-out box, text link, picture.
    constexpr uint32_t kCloseId = 1, kWatchId = 2, kCheckBoxId = 3, kTextLinkId = 4, kPictureId = 5;
    // Silent, because WaitForMessage has told the missing message already.
    if (m_messages == 0) return;
    pump(milliseconds, [&] { return sysmsg_host::ShownTip(m_hall) != nullptr; });
    // Looked up again, since the pump does not say whether it ended by the condition or by the
    // time limit.
    ISkinADTip* tip = sysmsg_host::ShownTip(m_hall);
    if (!tip) {
        CouldNotRun("no web-game tip in time");
        return;
    }
    bantry::SkinState* window = bantry::StateOf(tip);
    // Each control is found by class and id and may be null; the text below then shows "(none)" in
    // its place.
    bantry::SkinState* link = sysmsg_host::Control(m_hall, kSkinHyperLinkClassId, kTextLinkId);
    bantry::SkinState* picture = sysmsg_host::Control(m_hall, kSkinGifPlayerClassId, kPictureId);
    bantry::SkinState* watch = sysmsg_host::Control(m_hall, kSkinButtonClassId, kWatchId);
    bantry::SkinState* box = sysmsg_host::Control(m_hall, kSkinButtonClassId, kCheckBoxId);
    bantry::SkinState* close = sysmsg_host::Control(m_hall, kSkinCloseButtonClassId, kCloseId);
    auto rect = [](const RECT& r) {
        return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
               std::to_string(r.bottom) + ")";
    };
    // Everything is read into one text before the first click, while the tip and its controls are
    // still on the screen.
    std::string shown = "the web-game tip shows at (" + std::to_string(window->rect.left) + ", " +
                        std::to_string(window->rect.top) + "), " + std::to_string(RectWidth(window->rect)) + " x " +
                        std::to_string(RectHeight(window->rect));
    shown += "\n  caption " + Quoted(sysmsg_host::PaintedCaption(m_hall, tip));
    shown += "\n  text link " + (link ? Quoted(link->text) + " in " + rect(link->rect) : std::string("(none)"));
    shown += "\n  picture " + (picture ? std::to_string(RectWidth(picture->rect)) + " x " +
                                             std::to_string(RectHeight(picture->rect)) + " at " + rect(picture->rect)
                                       : std::string("(none)"));
    shown += "\n  watch button " + (watch ? Quoted(watch->text) + " in " + rect(watch->rect) : std::string("(none)"));
    shown += "\n  box " + (box ? Quoted(box->text) : std::string("(none)"));
    Note(shown);
    if (!box || !close) return;
    // The box is ticked before the tip is closed, because the choice has to be made while the tip
    // is open.
    m_hall.Deliver([&] { (void)bantry::Click(sysmsg_host::Window(m_hall, box)); });
    Note("the player ticks the box and closes the tip");
    m_hall.Deliver([&] { (void)bantry::Click(sysmsg_host::Window(m_hall, close)); });
    Note(std::string("the tip ") + (sysmsg_host::ShownTip(m_hall) ? "stays" : "closes"));
    const std::u16string key = crt::Format(u"SNSGame%d", gameId);
    // Room for 15 characters and the terminator. A missing key reads back as the default "(none)",
    // which sets it apart from a stored value.
    char16_t value[16] = {};
    (void)win::GetPrivateProfileStringW(u"SNSNotice", key.c_str(), u"(none)", value, 16, m_userFile.c_str());
    Note("[SNSNotice] " + Text(key) + " is now " + Quoted(value));
}

void WebGameNoticeRun::Quit() {
    auto* stats =
        dynamic_cast<statreport::StatReportCenterStandIn*>(m_hall.Objects().GetGlobalObject(kStatReportCenterGlobalId));
    // Remembers how many reports were there before, so the loop tells just those the quit added:
    // with 3 before and 5 after, it looks at numbers 3 and 4.
    const size_t before = stats ? stats->DataReports().size() : 0;
    // The answer changes the wording of the note and nothing else; the hall quits either way.
    const bool may = m_hall.AskMayQuit();
    m_hall.Quit();
    Note(std::string("the hall quits") + (may ? "" : " although a listener held it back"));
    if (!stats) return;
    for (size_t i = before; i < stats->DataReports().size(); ++i) {
        const std::vector<uint8_t>& report = stats->DataReports()[i];
        // The word at offset 4 tells the kind of report; those other than 62 are passed over.
        if (statreport::WordAt(report, 4) != 62) continue;
        Note("opt-out report 62: UIN " + std::to_string(statreport::WordAt(report, 24)) + ", game " +
             std::to_string(statreport::WordAt(report, 28)) + ", kind " +
             std::to_string(statreport::WordAt(report, 32)) + ", " + std::to_string(statreport::WordAt(report, 36)) +
             " time(s)");
    }
}

void WebGameNoticeRun::Stop() {
    // The handler goes first, so the control still hears what it may send while finalising.
    m_hall.Deliver([&] {
        if (m_handler) m_handler->Finalize();
        if (m_handlerObject) m_hall.Context().ReleaseObject(m_handlerObject, 0);
    });
    // Cleared so that a second Stop does nothing and WaitForMessage returns at once.
    m_handlerObject = nullptr;
    m_handler = nullptr;
    if (m_manager) m_manager->RemoveController(&m_control);
    m_manager = nullptr;
}

}  // namespace notice_host
