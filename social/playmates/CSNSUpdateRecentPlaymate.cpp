/*
 * Keeps a bounded list of the UINs the user last played beside or watched, oldest first, and
 * carries it between runs in a small file named after the own UIN. Global events drive it: the
 * hall-ready event builds the path, settles the limit and loads the file, while game-start and
 * spectate events walk a room's players, pass each match to RecordOne and then announce the batch
 * once. The path must be built and the limit set before loading, because LoadFile uses both. The
 * limit may come at once, from the own player's ready event, or from a timeout. Saving happens
 * only in the destructor.
 */
#include "social/playmates/CSNSUpdateRecentPlaymate.h"

#include <algorithm>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IGameRoom.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/sdk/IMainServerRoomCollection.h"
#include "platform/sdk/IRoomPlayer.h"
#include "platform/sdk/IRoomPlayerIterator.h"
#include "platform/sdk/IRoomPlayerList.h"
#include "platform/sdk/IRoomStateComponent.h"
#include "platform/winfile/Environment.h"
#include "platform/winfile/FileSystem.h"

namespace {

constexpr const char16_t* kSection = u"SNSSystem";
constexpr const char16_t* kNormalUserKey = u"MaxNormalUserRecentPlaymateCount";
constexpr int32_t kNormalUserDefault = 15;
// Limits by VIP level 0 to 6; level 0 stands for a level outside 1 to 6.
struct LevelLimit {
    const char16_t* key;
    int32_t defaultValue;
};
// The VIP level is the index into this table, so the entries must stay in level order without
// gaps. Level 4, for example, picks the fifth entry with its default of 125.
constexpr LevelLimit kLevelLimits[] = {
    {u"MaxVipLevel0RecentPlaymateCount", 50},  {u"MaxVipLevel1RecentPlaymateCount", 50},
    {u"MaxVipLevel2RecentPlaymateCount", 75},  {u"MaxVipLevel3RecentPlaymateCount", 100},
    {u"MaxVipLevel4RecentPlaymateCount", 125}, {u"MaxVipLevel5RecentPlaymateCount", 150},
    {u"MaxVipLevel6RecentPlaymateCount", 200},
};
constexpr const char16_t* kWaitKey = u"WaitVipLevelReturnTimeout";
constexpr int32_t kWaitDefaultSeconds = 15;
constexpr int32_t kMaxWaitSeconds = 86400;  // beyond a day is a damaged setting
constexpr const char16_t* kFileFolder = u"\\Zorvane\\Lumora\\RecentPlaymates";
// The file holds at most 808 bytes; anything far larger is not ours.
constexpr size_t kMaxReadBytes = 64 * 1024;

// Guards the table index: 1 to 6 pass, while 0, 7 or a negative level does not and falls back to
// entry 0.
bool IsKnownVipLevel(int32_t level) { return level >= 1 && level <= 6; }

}  // namespace

CSNSUpdateRecentPlaymate::~CSNSUpdateRecentPlaymate() {
    // The subscriptions end first so that no broadcast or ready event can change the list while it
    // is being written. SaveFile must run before the list is cleared, since it writes nothing for
    // an empty list.
    m_broadcast.Reset();
    m_broadcast2.Reset();
    m_identoEvents.Reset();
    SaveFile();
    m_recent.clear();
    m_waitTimer.Reset();
}

int32_t CSNSUpdateRecentPlaymate::OnRegister() {
    // Both broadcasts feed the same sink, so OnGlobalEvent sees the events of either one. A failed
    // subscription is only logged and registration still returns 1.
    if (!m_broadcast.Subscribe(HostContext(), kGlobalBroadcast2Id))
        LogError(u"subscribing to the global broadcast 0x%x failed", kGlobalBroadcast2Id);
    if (!m_broadcast2.Subscribe(HostContext(), kGlobalBroadcastId))
        LogError(u"subscribing to the global broadcast 0x%x failed", kGlobalBroadcastId);
    return 1;
}

// Copies from the front, so a buffer smaller than the list receives the oldest entries: with 20
// listed and max 5, the five oldest are returned. A null buffer or a max below 1 yields 0.
int16_t CSNSUpdateRecentPlaymate::GetRecentList(uint32_t* out, int16_t max) {
    if (!out || max < 1) return 0;
    const size_t n = std::min(static_cast<size_t>(max), m_recent.size());
    std::copy_n(m_recent.begin(), n, out);
    return static_cast<int16_t>(n);
}

// Looked up afresh on each call instead of being cached. The result can be null, and every caller
// checks for that.
IIdentoManager* CSNSUpdateRecentPlaymate::Manager() const {
    return GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
}

// --- Hall events ------------------------------------------------------------------------------------

void CSNSUpdateRecentPlaymate::OnGlobalEvent(uint32_t eventId, uint32_t a, uint32_t b, uint32_t c) {
    switch (eventId) {
        case kGlobalEventHallReady:
            Start();
            break;
        case kGlobalEventSelfGameStart:
            LogTrace(u"【GLOBALEVENTID_SELFGAMESTART】玩家开始游戏，准备更新最近玩伴!");
            RecordTableMates(a, b);
            break;
        case kGlobalEventSpectate:
            // Only spectate events with something in the upper 16 bits of c count: 0x00010000 is
            // handled, 0x0000FFFF is ignored.
            if ((c >> 16) == 0) break;
            LogTrace(u"【GLOBALEVENTID_SPECTATE】玩家旁观他人，准备更新最近玩伴!");
            RecordWatchedPlayers(a, b, c);
            break;
        default:
            break;
    }
}

// --- The limit ---------------------------------------------------------------------------------------

void CSNSUpdateRecentPlaymate::Start() {
    IIdentoManager* manager = Manager();
    if (!manager) {
        LogError(u"no own-player manager: the recent playmates stay off");
        return;
    }
    (void)BuildFilePath();
    // For a user who is not a super player the limit does not depend on a VIP level, so the list
    // loads at once with no timer and no subscription.
    if (!manager->IsLumoraSuperPlayer()) {
        SetLimit(kNormalUserKey, kNormalUserDefault);
        LoadFile();
        return;
    }
    ISelfVipInfoHelper* helper = manager->GetSelfVipInfoHelper();
    // With the level already known, the ready handler is called directly and the waiting path
    // below is skipped.
    if (helper && IsKnownVipLevel(helper->GetVipLevel())) {
        OnIdentoReady();
        return;
    }
    // The VIP level comes with the own player's ready event; it is waited for a while.
    if (!m_identoEvents.Subscribe(HostContext(), kIdentoManagerGlobalId))
        LogError(u"subscribing to the own-player manager failed");
    m_waitingForVipLevel = true;
    int32_t seconds = ReadSetting(kWaitKey, kWaitDefaultSeconds);
    LogTrace(u"读取[SNSSystem].WaitVipLevelReturnTimeout = %d", seconds);
    // The clamp turns a negative setting into 0 and keeps the conversion to milliseconds within 32
    // bits: the largest value, 86400 seconds, becomes 86,400,000.
    seconds = std::clamp(seconds, 0, kMaxWaitSeconds);
    // A timer left from an earlier Start is used again, so a repeated hall-ready event does not
    // create a second one.
    if (!m_waitTimer) {
        ITimeout2* timer = nullptr;
        if (CreateTimeout(timer) && timer) m_waitTimer.Reset(timer);
    }
    // Without a running timer nothing would end the wait if the ready event never came, so the
    // timeout handler is run right here and the list still gets a limit and its file.
    if (!m_waitTimer ||
        !m_waitTimer->Start(static_cast<uint32_t>(seconds) * 1000u, &m_timerSink, kWaitTimerId, nullptr)) {
        LogError(u"the wait timer could not be started: the VIP level is not waited for");
        OnTimeout(kWaitTimerId);
    }
}

void CSNSUpdateRecentPlaymate::OnIdentoReady() {
    IIdentoManager* manager = Manager();
    ISelfVipInfoHelper* helper = manager ? manager->GetSelfVipInfoHelper() : nullptr;
    const int32_t level = helper ? helper->GetVipLevel() : 0;
    // A missing manager or helper gives level 0, which selects entry 0 and its default of 50, as
    // does any level outside the table.
    const LevelLimit& limit = kLevelLimits[IsKnownVipLevel(level) ? level : 0];
    SetLimit(limit.key, limit.defaultValue);
    // Stopped so that a later timeout does not replace the limit just set with the one for level
    // 1.
    if (m_waitingForVipLevel && m_waitTimer) m_waitTimer->Stop();
    LoadFile();
}

// The fallback when the level did not arrive in time: the limit for level 1 applies and the file
// is loaded with it. Ending the subscription afterwards keeps a late ready event from changing
// that limit.
void CSNSUpdateRecentPlaymate::OnTimeout(uint32_t timerId) {
    if (timerId != kWaitTimerId) return;
    SetLimit(kLevelLimits[1].key, kLevelLimits[1].defaultValue);
    LoadFile();
    m_identoEvents.Reset();
    m_waitingForVipLevel = false;
}

int32_t CSNSUpdateRecentPlaymate::ReadSetting(const char16_t* key, int32_t defaultValue) {
    // Starts as the default, so a missing settings store still gives the caller a usable number.
    int32_t value = defaultValue;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(kSection, key, &value, defaultValue);
    return value;
}

void CSNSUpdateRecentPlaymate::SetLimit(const char16_t* key, int32_t defaultValue) {
    int32_t value = ReadSetting(key, defaultValue);
    LogTrace(u"[SNSSystem].%s = %d", key, value);
    // Checked while the value is still 32 bits wide, because narrowing first could hide a bad
    // setting: 70000 would wrap to 4464 as a 16-bit number. A value of -3 ends up as 0, and one
    // above kMaxLimit as kMaxLimit.
    if (value < 0 || value > kMaxLimit) {
        const int32_t kept = std::clamp(value, 0, static_cast<int32_t>(kMaxLimit));
        LogError(u"[SNSSystem].%s = %d is outside 0 to %d, %d used", key, value, kMaxLimit, kept);
        value = kept;
    }
    m_limit = static_cast<int16_t>(value);
    LogTrace(u"设置最近玩伴的上限为：%d", m_limit);
}

// --- Recording -------------------------------------------------------------------------------------

IGameRoom* CSNSUpdateRecentPlaymate::FindRoom(uint16_t key, uint32_t value1, uint32_t value2) {
    auto* rooms = GetGlobalObject<IMainServerRoomCollection>(kMainServerRoomCollectionGlobalId);
    if (!rooms) {
        LogError(u"no room collection");
        return nullptr;
    }
    IGameRoom* room = rooms->FindRoom(key, value1, value2);
    if (!room) LogError(u"no room for %u, %u, %u", key, value1, value2);
    return room;
}

namespace {

// The room's players with an iterator that is given back on every path.
class PlayerWalk {
public:
    // A null room, a missing component or one of another type leaves both pointers null. Self and
    // Next dereference them unchecked, so Ready must be true before either is called.
    explicit PlayerWalk(IGameRoom* room)
        : m_list(room ? dynamic_cast<IRoomPlayerList*>(room->GetComponent(kRoomPlayerListComponent)) : nullptr),
          m_iterator(m_list ? m_list->CreateIterator() : nullptr) {}
    ~PlayerWalk() {
        if (m_iterator) m_list->ReleaseIterator(m_iterator);
    }
    // A copy would hold the same iterator and release it a second time.
    PlayerWalk(const PlayerWalk&) = delete;
    PlayerWalk& operator=(const PlayerWalk&) = delete;

    bool Ready() const { return m_iterator != nullptr; }
    IRoomPlayer* Self() const { return m_list->GetSelf(); }
    IRoomPlayer* Next() { return m_iterator->Next(); }

private:
    // Must stay declared before m_iterator: members are initialised in declaration order, and the
    // iterator is created from this list.
    IRoomPlayerList* m_list;
    IRoomPlayerIterator* m_iterator;
};

}  // namespace

void CSNSUpdateRecentPlaymate::RecordTableMates(uint32_t a, uint32_t b) {
    // The room key is the upper half of a, so 0x00050012 gives key 5; the whole of a is passed on
    // as well.
    IGameRoom* room = FindRoom(static_cast<uint16_t>(a >> 16), a, b);
    if (!room) return;
    PlayerWalk walk(room);
    if (!walk.Ready()) {
        LogError(u"the room has no player list");
        return;
    }
    IRoomPlayer* self = walk.Self();
    // The event alone is not enough: unless the own player is in the room and in the playing
    // state, nothing is recorded.
    if (!self || self->GetState() != kRoomPlayerPlaying) {
        LogTrace(u"我的游戏状态不是正在玩游戏!");
        return;
    }
    const uint32_t ownUin = self->GetUin();
    const uint16_t ownTable = self->GetTableNumber();
    // Without the component nothing asks to stop.
    auto* stop = dynamic_cast<IRoomStateComponent*>(room->GetComponent(kRoomStateComponent));
    while (IRoomPlayer* player = walk.Next()) {
        // Asked again before each player, so the walk can end midway. Players recorded up to then
        // are still announced, since the break leads to AnnounceChanges.
        if (stop && stop->IsExcluded()) break;
        // The own player is recognised by object or by UIN, so a second entry carrying the own UIN
        // is skipped too.
        if (player == self || player->GetUin() == ownUin) continue;
        if (player->GetTableNumber() != ownTable || player->IsExcluded()) continue;
        if (player->GetState() == kRoomPlayerUnrecorded) continue;
        RecordOne(player->GetUin());
    }
    // Called once after the walk, so that a whole table of new playmates reaches listeners as one
    // change event.
    AnnounceChanges();
}

void CSNSUpdateRecentPlaymate::RecordWatchedPlayers(uint32_t a, uint32_t b, uint32_t c) {
    IGameRoom* room = FindRoom(static_cast<uint16_t>(a >> 16), a, c);
    if (!room) return;
    PlayerWalk walk(room);
    if (!walk.Ready()) {
        LogError(u"the room has no player list");
        return;
    }
    IIdentoManager* manager = Manager();
    // 0 means the own UIN is unknown. The loop then skips the UIN comparison and recognises the
    // own player by object alone.
    const uint32_t ownUin = manager ? manager->GetUin() : 0;
    IRoomPlayer* self = walk.Self();
    // The upper half of b selects the table and its lowest byte is the seat: 0x00030002 asks the
    // room for the table value of 3 and matches seat 2. Unlike at a game start, the own player's
    // table and state play no part.
    const uint16_t table = room->GetTableValue(static_cast<uint16_t>(b >> 16));
    const uint8_t seat = static_cast<uint8_t>(b);
    while (IRoomPlayer* player = walk.Next()) {
        if (player == self || (ownUin && player->GetUin() == ownUin)) continue;
        if (player->GetTableNumber() != table || player->GetSeat() != seat) continue;
        if (player->IsExcluded() || player->GetState() != kRoomPlayerPlaying) continue;
        RecordOne(player->GetUin());
    }
    AnnounceChanges();
}

// Keeps the list free of 0 and of duplicates, with the newest at the back. A known UIN is moved
// and reported at once, whereas additions and evictions are gathered for AnnounceChanges.
void CSNSUpdateRecentPlaymate::RecordOne(uint32_t uin) {
    if (uin == 0) return;
    auto listed = std::find(m_recent.begin(), m_recent.end(), uin);
    if (listed != m_recent.end()) {
        LogTrace(u"玩伴：%u已经在《最近玩伴》内，需要把调整顺序到最前面", uin);
        m_recent.erase(listed);
        m_recent.push_back(uin);
        LogTrace(u"把最近玩伴：%u调到链表的尾部（尾部是最新的）", uin);
        FireEvent(&ISNSUpdateRecentPlaymateEvent::OnRecentPlaymateMoved, uin);
        return;
    }
    LogTrace(u"玩伴：%u不在《最近玩伴》内，添加他并且放到最前面", uin);
    // Room is made before the append. With a limit of 3 and 10, 20, 30 listed, recording 40 drops
    // 10 and leaves 20, 30, 40, with 10 in the removed list and 40 in the added one.
    if (m_recent.size() >= static_cast<size_t>(m_limit)) {  // the limit is never negative
        LogTrace(u"最近玩伴满员了，上限：%d", m_limit);
        if (!m_recent.empty()) {
            const uint32_t oldest = m_recent.front();
            m_recent.erase(m_recent.begin());
            LogTrace(u"删除了一个最近玩伴：%u，她在链表的表头", oldest);
            // One announced as added in this same batch is simply not announced: the listener
            // applies the removals, then the additions, and would keep it.
            auto added = std::find(m_added.begin(), m_added.end(), oldest);
            // Example: an empty list with limit 2 records 1, 2 and 3 in one batch. Recording 3
            // evicts 1, which is taken out of the added list, so the event reports 2 and 3 as
            // added and nothing as removed.
            if (added != m_added.end())
                m_added.erase(added);
            else if (m_removed.size() < static_cast<size_t>(kMaxChanges))
                m_removed.push_back(oldest);
        }
    }
    m_recent.push_back(uin);
    LogTrace(u"添加了一个最近玩伴：%u，把她放到链表的尾部", uin);
    // The cap bounds only what is announced and keeps the count within the event's 16-bit
    // argument; the UIN is in the recent list either way.
    if (m_added.size() < static_cast<size_t>(kMaxChanges)) m_added.push_back(uin);
}

void CSNSUpdateRecentPlaymate::AnnounceChanges() {
    // The lists leave the members first: a listener may record again from inside the event.
    const std::vector<uint32_t> removed = std::move(m_removed);
    const std::vector<uint32_t> added = std::move(m_added);
    m_removed.clear();
    m_added.clear();
    // An eviction in RecordOne is followed by an addition, so with nothing added there is no
    // removal to report either. A batch that only moved known playmates ends here.
    if (added.empty()) return;
    const auto addedCount = static_cast<int16_t>(added.size());
    const auto removedCount = static_cast<int16_t>(removed.size());
    LogTrace(u"Fire Event【OnRecentPlaymateChanged】增加了%d个最近玩伴，删除了%d个最近玩伴", addedCount, removedCount);
    // The arrays belong to this call, so a listener must copy what it wants to keep after the
    // event returns. With no removals the pointer is null and the count 0.
    FireEvent(&ISNSUpdateRecentPlaymateEvent::OnRecentPlaymateChanged, removedCount,
              removed.empty() ? nullptr : removed.data(), addedCount, added.data());
}

// --- The file ---------------------------------------------------------------------------------------

bool CSNSUpdateRecentPlaymate::BuildFilePath() {
    // Cleared first so that every early return leaves the path empty, which is the sign for
    // LoadFile and SaveFile to leave the disk alone. Recording in memory goes on regardless.
    m_filePath.clear();
    IIdentoManager* manager = Manager();
    const uint32_t uin = manager ? manager->GetUin() : 0;
    if (uin == 0) {
        LogError(u"no own UIN: the recent playmates are not kept in a file");
        return false;
    }
    char16_t common[win::MAX_PATH] = {};
    if (!win::SHGetSpecialFolderPathW(nullptr, common, win::CSIDL_COMMON_APPDATA, true)) {
        LogError(u"the common application-data folder is missing and cannot be made");
        return false;
    }
    std::u16string path = std::u16string(common) + kFileFolder + u"\\" + crt::Format(u"%u.ini", uin);
    // The colon is left out of this set because the path normally begins with a drive such as C:.
    if (path.find_first_of(u"<>\"|*?") != std::u16string::npos) {
        LogError(u"the recent-playmates path %s holds a character no path may hold", path);
        return false;
    }
    // MAX_PATH counts the terminating null, so the longest accepted path has MAX_PATH - 1
    // characters.
    if (path.size() >= win::MAX_PATH) {
        LogError(u"the recent-playmates path is too long: %s", path);
        return false;
    }
    m_filePath = std::move(path);
    LogTrace(u"保存最近玩伴的文件名称（含路径）：%s", m_filePath);
    return true;
}

// Reads, checks and merges the file. Each failure returns before the list is touched and before
// the loaded event fires, so listeners hear of successful loads only.
void CSNSUpdateRecentPlaymate::LoadFile() {
    if (m_filePath.empty()) return;
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    win::FileFailure failure;
    switch (win::ReadFileBytesLimited(m_filePath, bytes, kMaxReadBytes, &size, &failure)) {
        case win::ReadResult::Ok:
            break;
        // Normal for a user without a saved list, hence a trace and not an error.
        case win::ReadResult::Missing:
            LogTrace(u"打开文件进行读取, 文件不存在:%s", m_filePath);
            return;
        case win::ReadResult::TooLarge:
            LogError(u"the recent-playmates file %s is too large (%I64u bytes), nothing loaded", m_filePath, size);
            return;
        case win::ReadResult::Failed:
            // The file layer's own refusals carry no system code: they are named instead.
            if (failure.kind == win::FileFailureKind::System)
                LogError(u"打开文件进行读取出错 FilePath:%s ErrorCode:%u", m_filePath,
                         static_cast<uint32_t>(failure.systemError));
            else
                LogError(u"SNSUpdateRecentPlaymate::LoadFile the recent-playmates file %s %s; nothing loaded",
                         m_filePath, win::DescribeFileFailure(failure));
            return;
    }
    recent_playmates::ParsedFile file;
    switch (recent_playmates::ParseFile(bytes.data(), bytes.size(), file)) {
        case recent_playmates::ParseResult::Ok:
            break;
        case recent_playmates::ParseResult::NoHeader:
            LogError(u"the recent-playmates file %s has %u bytes, too few for its header; nothing loaded", m_filePath,
                     static_cast<uint32_t>(bytes.size()));
            return;
        case recent_playmates::ParseResult::WrongVersion:
            LogError(u"the recent-playmates file %s has version %u, not %u; nothing loaded", m_filePath, file.version,
                     recent_playmates::kFileVersion);
            return;
        case recent_playmates::ParseResult::BadCount:
            LogError(u"the recent-playmates file %s counts %u playmates, not 1 to %u; nothing loaded", m_filePath,
                     file.count, recent_playmates::kMaxFileCount);
            return;
        case recent_playmates::ParseResult::Truncated:
            LogError(u"the recent-playmates file %s counts %u playmates but holds %u bytes; nothing loaded", m_filePath,
                     file.count, static_cast<uint32_t>(bytes.size()));
            return;
    }
    IIdentoManager* manager = Manager();
    (void)recent_playmates::AddNewest(file, m_limit, manager ? manager->GetUin() : 0, m_recent);
    LogTrace(u"FireEvent：【OnRecentPlaymateLoaded】成功加载了%d个最近玩伴", static_cast<int32_t>(m_recent.size()));
    // The event carries no data; the list itself is available through GetCount and GetRecentList.
    FireEvent(&ISNSUpdateRecentPlaymateEvent::OnRecentPlaymateLoaded);
}

void CSNSUpdateRecentPlaymate::SaveFile() {
    // An empty list writes nothing, so a file from an earlier run stays as it is.
    if (m_recent.empty()) return;
    if (m_filePath.empty()) {
        LogError(u"the recent playmates have no file: %d not saved", static_cast<int32_t>(m_recent.size()));
        return;
    }
    // Folders one level after another, below the common application data.
    const size_t fileName = m_filePath.rfind(u'\\');
    // CreateDirectoryW makes one level at a time, so each parent has to come first. The search
    // starts at 3 to step over the drive root: for C:\A\B\1.ini it visits C:\A and then C:\A\B,
    // stopping at the last backslash so that the file name is never made a folder.
    for (size_t at = m_filePath.find(u'\\', 3); at != std::u16string::npos && at <= fileName;
         at = m_filePath.find(u'\\', at + 1)) {
        const std::u16string folder = m_filePath.substr(0, at);
        // The result is ignored because a folder that could not be made shows up as a failure of
        // the write below.
        if (!win::DirectoryExists(folder)) (void)win::CreateDirectoryW(folder.c_str());
    }
    if (win::FileExists(m_filePath))
        LogTrace(u"创建文件进行写入, 已存在, 准备覆盖:%s", m_filePath);
    else
        LogTrace(u"创建文件进行写入, 没有同名文件, 新建一个:%s", m_filePath);
    // Only the newest the file can hold: a longer count would make the whole file unreadable.
    const size_t first =
        m_recent.size() > recent_playmates::kMaxFileCount ? m_recent.size() - recent_playmates::kMaxFileCount : 0;
    // The newest entries are at the back, so the surplus is cut from the front: 203 entries with
    // room for 200 lose the first 3.
    const std::vector<uint32_t> saved(m_recent.begin() + static_cast<std::ptrdiff_t>(first), m_recent.end());
    LogTrace(u"保存%d个最近玩伴到文件中，第1个是最老的，最后一个是最新的", static_cast<int32_t>(saved.size()));
    for (size_t i = 0; i < saved.size(); ++i)
        LogTrace(u"保存第%d个最近玩伴：%u", static_cast<int32_t>(i + 1), saved[i]);
    const std::vector<uint8_t> bytes = recent_playmates::EncodeFile(saved);
    // The file layer writes a temporary beside the file and renames it over, so a failure or a
    // kill leaves the old file whole.
    win::FileFailure failure;
    if (win::WriteFileBytes(m_filePath, bytes.data(), bytes.size(), &failure)) return;
    if (failure.kind == win::FileFailureKind::System)
        LogError(u"创建输出文件出错 FilePath:%s ErrorCode:%u", m_filePath, static_cast<uint32_t>(failure.systemError));
    else
        LogError(u"SNSUpdateRecentPlaymate::SaveFile the recent-playmates file %s %s; %d playmates not saved",
                 m_filePath, win::DescribeFileFailure(failure), static_cast<int32_t>(saved.size()));
}
