/*
 * Takes the module's recent-playmates object through one session: a room from an ini file, the
 * hall-ready event, a game start, then release and a look at the saved file. Start must come
 * first, since it reads the keys that PlayGame sends and the own UIN that names the file. The
 * object reports through the sink, which notes each event and raises m_loaded, the flag Start
 * pumps on. Stop releases the object before it describes the file, because the release is what
 * saves it.
 */
#include "host/runs/social/RecentHostRun.h"

#include <string>
#include <vector>

#include "platform/crt/WideFormat.h"
#include "platform/hallsvc/CRoomCollectionStandIn.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/ProfileString.h"
#include "social/interfaces/ISNSUpdateRecentPlaymate.h"
#include "social/interfaces/ISNSUpdateRecentPlaymateEvent.h"
#include "social/playmates/RecentPlaymateFile.h"

namespace recent_host {

namespace {

constexpr const char16_t* kRoomFile = u"C:\\Config\\SampleRoom.ini";
constexpr const char16_t* kRecentFile = u"C:\\ProgramData\\Zorvane\\Lumora\\RecentPlaymates\\%u.ini";
constexpr int kMaxPlayers = 16;

// The UINs 5 and 7 give "5 7"; a count of zero or less gives "none".
std::string UinList(const uint32_t* uins, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::to_string(uins[i]);
    return text.empty() ? "none" : text;
}

// A missing key reads as 0, so callers treat 0 as "not given".
uint32_t ReadInt(const char16_t* section, const char16_t* key) {
    return win::GetPrivateProfileIntW(section, key, 0, kRoomFile);
}

std::u16string FilePath(uint32_t uin) { return crt::Format(kRecentFile, uin); }

}  // namespace

struct RecentPlaymatesRun::Sink final : ISNSUpdateRecentPlaymateEvent {
    explicit Sink(RecentPlaymatesRun& run) : run(run) {}
    virtual ~Sink() = default;
    int32_t IsValid() override { return 1; }
    void OnRecentPlaymateLoaded() override {
        run.m_loaded = true;
        // ListText needs m_recent, which Start sets before it attaches this sink.
        run.Note("file read: " + run.ListText());
    }
    void OnRecentPlaymateMoved(uint32_t uin) override {
        run.Note(std::to_string(uin) + " played again: now the newest");
    }
    void OnRecentPlaymateChanged(int16_t removedCount, const uint32_t* removed, int16_t addedCount,
                                 const uint32_t* added) override {
        run.Note("changed: added " + UinList(added, addedCount) + "; removed " + UinList(removed, removedCount));
    }
    RecentPlaymatesRun& run;
};

RecentPlaymatesRun::RecentPlaymatesRun(lumora::Hall& hall)
    : Step("recent playmates"), m_hall(hall), m_sink(std::make_unique<Sink>(*this)) {}

// Repeating Stop is harmless: the object and the owned room collection are null after the first
// time.
RecentPlaymatesRun::~RecentPlaymatesRun() { Stop(); }

std::string RecentPlaymatesRun::ListText() {
    if (!m_recent) return "none";
    std::vector<uint32_t> uins(400);
    // The buffer's size goes along as the limit and must fit an int16_t, as 400 does. The returned
    // count decides how many entries are printed.
    const int16_t n = m_recent->GetRecentList(uins.data(), static_cast<int16_t>(uins.size()));
    return std::to_string(n) + " listed, oldest first: " + UinList(uins.data(), n);
}

// The sample room: its keys, then players 1, 2, ... up to the first without a UIN.
bool RecentPlaymatesRun::ReadRoom() {
    m_value1 = ReadInt(u"Room", u"Value1");
    m_value2 = ReadInt(u"Room", u"Value2");
    m_ownUin = ReadInt(u"Room", u"OwnUin");
    // Value2 is not required and may be 0.
    if (!m_value1 || !m_ownUin) {
        Note("Config\\SampleRoom.ini names no room (Value1) or no own player (OwnUin): no game");
        return false;
    }
    // The upper 16 bits of Value1 go in as a number of their own beside the two whole keys:
    // 0x00120034 would give 0x0012, which is 18.
    hallsvc::CRoomStandIn& room = m_roomCollection->AddRoom(static_cast<uint16_t>(m_value1 >> 16), m_value1, m_value2);
    room.SetOwnUin(m_ownUin);
    int players = 0;
    for (int i = 1; i <= kMaxPlayers; ++i) {
        const std::u16string section = crt::Format(u"Player%d", i);
        hallsvc::RoomPlayerEntry entry;
        entry.uin = ReadInt(section.c_str(), u"Uin");
        // A gap ends the list: with Player1, Player2 and Player4 filled in, the room gets 2
        // players.
        if (!entry.uin) break;
        entry.table = static_cast<uint16_t>(ReadInt(section.c_str(), u"Table"));
        entry.seat = static_cast<uint8_t>(ReadInt(section.c_str(), u"Seat"));
        entry.state = static_cast<int32_t>(ReadInt(section.c_str(), u"State"));
        entry.excluded = ReadInt(section.c_str(), u"Excluded") != 0;
        room.AddPlayer(entry);
        ++players;
    }
    Note("room of the game start with " + std::to_string(players) + " players");
    return true;
}

void RecentPlaymatesRun::Start(uint32_t milliseconds, const Pump& pump) {
    // m_rooms is filled only when the hall had no collection and one was made here;
    // m_roomCollection is the one to use in either case. On null the room is not read, Value1
    // stays 0 and PlayGame does nothing.
    m_roomCollection = hallsvc::CRoomCollectionStandIn::InHall(m_hall, m_rooms);
    if (m_roomCollection)
        (void)ReadRoom();
    else
        Note("the hall's room collection is not the program's: no game");
    m_hall.Deliver(
        [&] { m_object = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSUpdateRecentPlaymateCreationId); });
    // The object is created under its creation id, but its interface is asked for by the class id.
    m_recent = tour::ModuleInterface<ISNSUpdateRecentPlaymate>(m_object, kSNSUpdateRecentPlaymateClassId);
    auto* producer = dynamic_cast<IEventProducer*>(m_object);
    // An object without the needed interfaces stays in m_object, so that Stop still releases it.
    if (!m_recent || !producer) {
        Note("the module made no recent playmates");
        return;
    }
    producer->AddEventSink(m_sink.get(), 0);
    const std::u16string path = FilePath(m_ownUin);
    std::vector<uint8_t> bytes;
    // The size is noted before the hall-ready event below, so the transcript shows the file as it
    // was before the object was told to start.
    Note(win::ReadFileBytes(path, bytes) ? "file " + win::Utf16ToUtf8(path) + " of " + std::to_string(bytes.size()) +
                                               " bytes before the hall is ready"
                                         : "no file " + win::Utf16ToUtf8(path) + " yet");
    m_hall.Deliver([&] {
        m_hall.Producer(lumora::kGlobalBroadcastEvents)
            .Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, kGlobalEventHallReady, 0u, 0u, 0u);
    });
    // The file may already have been read while the event was delivered; m_loaded is then set
    // before the first wait.
    pump(milliseconds, [&] { return m_loaded; });
    if (!m_loaded) Note("no file read in time");
}

void RecentPlaymatesRun::PlayGame() {
    if (!m_recent || !m_value1) return;
    Note("game starts");
    m_hall.Deliver([&] {
        // Game starts go out on the second broadcast producer, not on the one that carried hall
        // ready. The two keys are the ones the room was added with.
        m_hall.Producer(lumora::kGlobalBroadcastEvents2)
            .Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, kGlobalEventSelfGameStart, m_value1, m_value2, 0u);
    });
    Note(ListText());
}

void RecentPlaymatesRun::Stop() {
    if (m_object) {
        // The sink leaves first, so events raised while the object goes are not told.
        if (auto* producer = dynamic_cast<IEventProducer*>(m_object)) producer->RemoveEventSink(m_sink.get());
        m_hall.Deliver([&] { m_hall.Context().ReleaseObject(m_object, 0); });
        m_object = nullptr;
        m_recent = nullptr;
        const std::u16string path = FilePath(m_ownUin);
        std::vector<uint8_t> bytes;
        recent_playmates::ParsedFile file;
        // Three outcomes are told apart: no readable file, bytes that do not parse, and a parsed
        // list whose last UIN is the newest.
        if (!win::ReadFileBytes(path, bytes))
            Note("no file saved");
        else if (recent_playmates::ParseFile(bytes.data(), bytes.size(), file) != recent_playmates::ParseResult::Ok)
            Note("saved file " + win::Utf16ToUtf8(path) + " of " + std::to_string(bytes.size()) +
                 " bytes cannot be read back");
        else
            Note("saved file " + win::Utf16ToUtf8(path) + ": " + std::to_string(bytes.size()) + " bytes, " +
                 std::to_string(file.count) + " playmates, newest " + std::to_string(file.uins.back()));
    }
    if (m_rooms) {
        // Unregistered before it is destroyed, so the hall does not keep a pointer to a dead
        // collection. A collection the hall already had is left in place.
        m_hall.Objects().UnregisterGlobalObject(kMainServerRoomCollectionGlobalId);
        m_rooms.reset();
    }
    m_roomCollection = nullptr;
}

}  // namespace recent_host
