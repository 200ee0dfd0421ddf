/*
 * Drives the temporary-chat manager as a player would and turns what comes back into transcript
 * notes. Start makes a manager of its own, while Attach borrows an existing one; both prepare the
 * hall and hook the sink to the manager's events. OpenChat and ReadLimit ask through the manager,
 * then pump until an answer shows or time runs out. Stop undoes whichever way the run began, with
 * m_object telling the two apart: it is set only when Start made the manager.
 */
#include "host/runs/social/TempChatHostRun.h"

#include <string>
#include <vector>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/shell32/UrlOpener.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/wendrop/TempChatHandlers.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ITelluTempCommunicateManager.h"
#include "social/interfaces/ITelluTempCommunicateManagerEvent.h"
#include "social/interfaces/TempTalkLimitResult.h"

namespace tempchat_host {

namespace {
constexpr const char16_t* kSkenna = u"Skenna.dll";
}  // namespace

// Receives the manager's results while a request is being pumped. It writes straight into the run
// that owns it, so it has to be unhooked before that run is gone, which Stop does.
struct TempChatRun::Sink final : ITelluTempCommunicateManagerEvent {
    explicit Sink(TempChatRun& run) : run(run) {}
    virtual ~Sink() = default;
    int32_t IsValid() override { return 1; }
    void OnSetTempTalkLimitResult(const TempTalkLimitResult* result, int32_t) override {
        if (!result) return;
        run.Note(result->value == 0
                     ? "your temporary-chat limit was saved"
                     : "the server did not save your limit (result " + std::to_string(result->value) + ")");
    }
    void OnQueryTempTalkLimitResult(const TempTalkLimitResult* result, int32_t) override {
        if (!result) return;
        // This flag ends the wait in ReadLimit. A null result leaves it down, so the wait then
        // lasts its full time.
        run.m_limitKnown = true;
        run.Note("your temporary-chat limit is " + std::to_string(result->value));
    }
    TempChatRun& run;
};

TempChatRun::TempChatRun(lumora::Hall& hall)
    : Step("temporary chat"), m_hall(hall), m_sink(std::make_unique<Sink>(*this)) {}

// A second Stop finds every pointer null and every flag down, so calling Stop by hand first does
// no harm.
TempChatRun::~TempChatRun() { Stop(); }

// The nick is added only when it says more than the number: 20001 with nick "Lin" gives "Lin
// (20001)", while an empty nick, a nick of "20001" or an unknown playmate gives "20001".
std::string TempChatRun::NameOf(uint32_t uin) {
    ISNSPlaymate* playmate = m_relationships ? m_relationships->FindPlaymate(uin) : nullptr;
    bool social = false;
    const char16_t* nick = playmate ? playmate->GetShowNick(&social) : nullptr;
    const std::string text = nick ? win::Utf16ToUtf8(nick) : std::string();
    return text.empty() || text == std::to_string(uin) ? std::to_string(uin) : text + " (" + std::to_string(uin) + ")";
}

void TempChatRun::PrepareHall() {
    wendrop::RegisterTempChatHandlers();
    // The hall's boxes, unless the program already offers them.
    if (!kelmar2::HasClass(kSkenna, kMsgBoxHelperClassId)) {
        skenna::Install();
        m_boxesInstalled = true;
    }
    // The flags here and above record what this run put in, so that Stop takes out only that and
    // leaves the hall's own services standing.
    if (!m_hall.Objects().GetGlobalObject(kMessengerServiceGlobalId)) {
        m_hall.Objects().RegisterGlobalObject(kMessengerServiceGlobalId, &m_messenger);
        m_messengerRegistered = true;
    }
}

void TempChatRun::Start(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationships) {
    if (!host || !relationships) {
        Note("no social handler host or no relationships: no temporary chat");
        return;
    }
    m_relationships = relationships;
    PrepareHall();
    // The results of delivered calls come back through captured locals and members that are read
    // on the next line, so the code relies on Deliver having run the lambda before it returns.
    m_hall.Deliver(
        [&] { m_object = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kTelluTempCommunicateManagerClassId); });
    m_chat = tour::ModuleInterface<ITelluTempCommunicateManager>(m_object, kTelluTempCommunicateManagerClassId);
    // A cast from null gives null, so the check below also covers an object that was not created
    // at all.
    auto* producer = dynamic_cast<IEventProducer*>(m_object);
    if (!m_chat || !producer) {
        Note("the module made no temporary-chat manager");
        return;
    }
    // The sink goes in before Initialize, so events raised from there on reach it.
    producer->AddEventSink(m_sink.get(), 0);
    bool initialised = false;
    m_hall.Deliver([&] { initialised = m_chat->Initialize(relationships, host); });
    // A false answer is only told. The manager is kept, and OpenChat and ReadLimit still use it.
    Note(initialised ? "temporary-chat manager initialised"
                     : "temporary-chat manager initialised without its handlers");
}

// m_object stays null on this path, so Stop will unhook the sink and leave finalising to the
// manager's owner.
void TempChatRun::Attach(ITelluTempCommunicateManager* chat, ISNSRelationshipManager* relationships) {
    auto* producer = dynamic_cast<IEventProducer*>(chat);
    if (!producer || !relationships) {
        Note("the social root has no temporary-chat manager: no temporary chat");
        return;
    }
    m_relationships = relationships;
    PrepareHall();
    m_chat = chat;
    producer->AddEventSink(m_sink.get(), 0);
}

void TempChatRun::OpenChat(uint32_t peerUin, uint32_t milliseconds, const Pump& pump) {
    if (!m_chat) return;
    // The boxes, messenger calls and opened pages are running records shared with earlier chats.
    // Their sizes are taken before asking, so only later entries are told: with 2 boxes before and
    // 3 after, just index 2 is new.
    const size_t fromBox = skenna::Boxes().size();
    const size_t fromCall = m_messenger.Calls().size();
    const size_t fromPage = shell32::OpenedUrls().size();
    Note("you start a temporary chat with " + NameOf(peerUin));
    bool asked = false;
    m_hall.Deliver([&] { asked = m_chat->StartTempCommunicate(peerUin, nullptr); });
    // When nothing was asked for, no time is pumped, but the records are still told, since the
    // call itself may have shown a box.
    if (asked)
        pump(milliseconds, [&] { return m_messenger.Calls().size() > fromCall || skenna::Boxes().size() > fromBox; });
    const bool showed = TellWhatShowed(fromBox, fromCall, peerUin);
    const std::vector<shell32::OpenedUrl> pages = shell32::OpenedUrls();
    // An opened page is told but does not count as an answer, neither for the wait above nor for
    // the closing note.
    for (size_t i = fromPage; i < pages.size(); ++i) Note("the browser opens " + win::Utf16ToUtf8(pages[i].address));
    if (!showed) Note(asked ? "no answer from the server in time" : "nothing happens: the chat is not asked for");
}

bool TempChatRun::TellWhatShowed(size_t fromBox, size_t fromCall, uint32_t peerUin) {
    const std::vector<skenna::BoxRecord> boxes = skenna::Boxes();
    for (size_t i = fromBox; i < boxes.size(); ++i) {
        const skenna::BoxRecord& box = boxes[i];
        const std::string text = win::Utf16ToUtf8(box.text);
        const std::string caption = win::Utf16ToUtf8(box.caption);
        if (box.confirm)
            Note("the hall asks \"" + text + "\" (" + caption + "), and you answer " + (box.result == 1 ? "OK" : "no"));
        else
            Note("a box says \"" + text + "\"");
    }
    const auto& calls = m_messenger.Calls();
    for (size_t i = fromCall; i < calls.size(); ++i) {
        if (calls[i].operation != hallsvc::CMessengerServiceStandIn::Operation::OpenTempChat) continue;
        Note("the messenger opens a chat window with " + NameOf(peerUin) + " (a signature of " +
             std::to_string(calls[i].signatureUnits) + " characters)");
    }
    // New calls of other operations get no note above but still count as something shown.
    return calls.size() > fromCall || boxes.size() > fromBox;
}

void TempChatRun::ReadLimit(uint32_t milliseconds, const Pump& pump) {
    if (!m_chat) return;
    // Cleared first, or the answer to an earlier read would end this wait at once.
    m_limitKnown = false;
    bool asked = false;
    m_hall.Deliver([&] { asked = m_chat->QueryTempTalkLimit(0, 0); });
    if (asked) pump(milliseconds, [&] { return m_limitKnown; });
    if (!m_limitKnown) Note("your temporary-chat limit did not come in time");
}

void TempChatRun::Stop() {
    if (m_object) {
        // Finalize, unhooking and release keep this order: the object must still be alive to drop
        // the sink, and the release comes last.
        m_hall.Deliver([&] {
            if (m_chat) m_chat->Finalize();
            if (auto* producer = dynamic_cast<IEventProducer*>(m_object)) producer->RemoveEventSink(m_sink.get());
            m_hall.Context().ReleaseObject(m_object, 0);
        });
        m_object = nullptr;
        Note("temporary-chat manager finalised");
    } else if (auto* producer = dynamic_cast<IEventProducer*>(m_chat)) {
        producer->RemoveEventSink(m_sink.get());  // the root's: it finalises it
    }
    m_chat = nullptr;
    if (m_messengerRegistered) m_hall.Objects().UnregisterGlobalObject(kMessengerServiceGlobalId);
    m_messengerRegistered = false;
    if (m_boxesInstalled) skenna::Uninstall();
    m_boxesInstalled = false;
    m_relationships = nullptr;
}

}  // namespace tempchat_host
