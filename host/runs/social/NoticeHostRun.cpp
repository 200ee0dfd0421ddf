#include "host/runs/social/NoticeHostRun.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/crt/WideFormat.h"
#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/kernel32/CodePage.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/ProfileString.h"
#include "social/interfaces/ISNSWebGameNoticeHandler.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"

namespace notice_host {

namespace {
std::string Text(const std::u16string& text) { return win::Utf16ToUtf8(text); }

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
    Told();
    Note("system message of type " + std::to_string(message.nType) + " for game " +
         std::to_string(static_cast<uint16_t>(message.shParam1)) + ": title " + Quoted(message.szTitle) + ", body " +
         Quoted(message.szContent) + ", display value " + std::to_string(message.nParam));
    for (int16_t i = 0; i < message.shItemCount && i < static_cast<int16_t>(SystemMessageInfo::kMaxItems); ++i) {
        const SystemMessageItem& item = message.items[static_cast<size_t>(i)];
        Note("  item " + std::to_string(i) + " of kind " + std::to_string(item.nKind) + ": " + Quoted(item.strText1) +
             ", " + Quoted(item.strText2));
    }
}

WebGameNoticeRun::~WebGameNoticeRun() = default;

// As the settings page does: [SNSNotice] SNSGame<id>=1 in the player's own Config.ini.
bool WebGameNoticeRun::SwitchGameOn(hallsvc::COwnPlayerServices& services, uint16_t gameId) {
    std::vector<uint8_t> login(300, 0);
    const uint32_t size = 300;
    std::memcpy(login.data(), &size, 4);
    uint32_t uin = 0;
    if (services.Login().GetLoginInfo(login.data())) std::memcpy(&uin, login.data() + 4, 4);
    if (!uin) return false;
    const std::u16string folder = crt::Format(u"%sConfig\\Users\\%u", win::GetModuleFolder().c_str(), uin);
    (void)win::CreateDirectoryW(crt::Format(u"%sConfig\\Users", win::GetModuleFolder().c_str()).c_str());
    (void)win::CreateDirectoryW(folder.c_str());
    const std::u16string file = folder + u"\\Config.ini";
    const std::u16string key = crt::Format(u"SNSGame%d", gameId);
    if (!win::WritePrivateProfileStringW(u"SNSNotice", key.c_str(), u"1", file.c_str())) return false;
    Note("the player switched on the notices of game " + std::to_string(gameId) + " in " + Text(file));
    return true;
}

void WebGameNoticeRun::Start(hallsvc::COwnPlayerServices& services, ISystemMessageManager* manager, uint16_t gameId) {
    m_manager = manager;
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
    if (!SwitchGameOn(services, gameId)) Note("the player's settings file could not be written");
}

void WebGameNoticeRun::WaitForMessage(uint32_t milliseconds, const Pump& pump) {
    if (!m_handler) return;
    pump(milliseconds, [&] { return m_messages > 0; });
    if (m_messages == 0) Note("no system message in time");
}

void WebGameNoticeRun::Stop() {
    m_hall.Deliver([&] {
        if (m_handler) m_handler->Finalize();
        if (m_handlerObject) m_hall.Context().ReleaseObject(m_handlerObject, 0);
    });
    m_handlerObject = nullptr;
    m_handler = nullptr;
    if (m_manager) m_manager->RemoveController(&m_control);
    m_manager = nullptr;
}

}  // namespace notice_host
