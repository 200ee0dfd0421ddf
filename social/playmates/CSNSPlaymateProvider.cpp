/*
 * Keeps a group's list of borrowed playmate pointers in step with a table from UIN to pointer, and
 * orders the list by keys read once per sort. Adding goes through the collection, which supplies
 * or stores the playmate, so several groups can share one object. Initialize must come first,
 * because adding and finding need the collection it sets. Uninitialize drops the pointers and has
 * to run before the collection releases the playmates, or they would dangle. Recent order stamps
 * are handed out on adding and on moving to newest, and show in the list at the next sort.
 */
#include "social/playmates/CSNSPlaymateProvider.h"

#include <algorithm>
#include <string_view>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateCollection.h"
#include "social/interfaces/PlaymateRecords.h"

namespace {

// -1 when a goes first, 1 when b does, 0 when the key does not decide.
int FirstWhen(bool a, bool b) { return a == b ? 0 : a ? -1 : 1; }

// What the sort modes compare of a member, read once per sort: the getters are virtual, and
// IsOnline asks the own-player manager. The nick stays valid while nothing changes the member,
// which a sort does not.
struct SortKeys {
    // Null for an empty slot; the other keys then keep their defaults and are not compared.
    ISNSPlaymate* playmate = nullptr;
    std::u16string_view nick;
    uint32_t recentOrder = 0;
    // Compared only when hasRank is set.
    int16_t rank = 0;
    bool hasRank = false;
    bool own = false;
    bool online = false;
    bool status100 = false;
    bool status10 = false;
};

// Fills just the keys Compare reads for this mode and leaves the rest at their defaults, so a new
// sort key needs a change in both functions.
SortKeys KeysOf(ISNSPlaymate* playmate, uint32_t mode, uint32_t ownUin) {
    SortKeys keys;
    keys.playmate = playmate;
    if (!playmate) return keys;
    switch (mode) {
        case 4:
            // Mode 4 compares stamps alone, so it returns before a nick is fetched.
            keys.recentOrder = playmate->GetRecentOrder();
            return keys;
        case 2:
        case 3:
            // Mode 2 reads the value with key 1 and mode 3 the one with key 2, both under group 1.
            keys.hasRank = playmate->GetRankValue(1, static_cast<uint16_t>(mode - 1), &keys.rank);
            break;
        case 1:
            keys.own = playmate->GetUin() == ownUin;
            keys.status100 = playmate->HasStatus100();
            keys.status10 = playmate->HasStatus10();
            keys.online = playmate->IsOnline();
            break;
        default:
            keys.online = playmate->IsOnline();
            break;
    }
    const char16_t* nick = playmate->GetShowNick(nullptr);
    // A string view must not be built from a null pointer, so a missing nick becomes an empty one.
    keys.nick = nick ? nick : u"";
    return keys;
}

// Nicks run from the highest code point downwards.
int ByNick(const SortKeys& a, const SortKeys& b) {
    // The sign is turned round: "ab" compares above "a", so "ab" gets -1 and goes first. An empty
    // nick goes last.
    const int order = a.nick.compare(b.nick);
    return order > 0 ? -1 : order < 0 ? 1 : 0;
}

// Negative when a goes first, positive when b does, 0 for a tie. A later key is asked only when
// the earlier ones tie.
int Compare(const SortKeys& a, const SortKeys& b, uint32_t mode) {
    switch (mode) {
        case 1:
            if (int order = FirstWhen(a.own, b.own)) return order;
            if (int order = FirstWhen(a.online, b.online)) return order;
            if (int order = FirstWhen(a.status100, b.status100)) return order;
            if (int order = FirstWhen(a.status10, b.status10)) return order;
            return ByNick(a, b);
        case 2:
        case 3:
            // Members with a rank value first, the smaller value first.
            if (int order = FirstWhen(a.hasRank, b.hasRank)) return order;
            // Past the line above, both have a value or neither has, so asking a is enough.
            if (a.hasRank && a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
            return ByNick(a, b);
        case 4:
            // The larger stamp was given later, so the newest member goes first.
            return a.recentOrder == b.recentOrder ? 0 : a.recentOrder > b.recentOrder ? -1 : 1;
        default:
            if (int order = FirstWhen(a.online, b.online)) return order;
            return ByNick(a, b);
    }
}

// Null members last.
bool KeysPrecede(const SortKeys& a, const SortKeys& b, uint32_t mode) {
    // Two nulls must give false: stable_sort needs a strict order, in which equal items do not
    // precede each other.
    if (!a.playmate || !b.playmate) return a.playmate && !b.playmate;
    return Compare(a, b, mode) < 0;
}

}  // namespace

// A null argument returns false before anything is changed. Members already listed are not
// cleared, so starting over needs Uninitialize first.
bool CSNSPlaymateProvider::Initialize(ISNSPlaymateCollection* collection, const GroupRecord* record) {
    if (!collection || !record) return false;
    // The collection and the id must be set before the UINs are added: AddPlaymate refuses without
    // a collection, and the id decides the size limit and the stamping.
    m_collection = collection;
    // The cast brings negative ids back: 65534 in the record becomes -2, the messenger group.
    m_groupId = static_cast<int16_t>(record->Get<GroupRecord::GroupId>());
    m_name = record->GetText<GroupRecord::Name>();
    // The count comes from the sender: the record cannot hold more than its 400 UINs, and a
    // negative count means none.
    int count = record->Get<GroupRecord::Count>();
    count = std::max(0, std::min(count, kMaxGroupRecordUins));
    // A refused UIN, such as 0 or a repeat, is skipped and does not fail the call.
    for (int i = 0; i < count; ++i) AddPlaymate(record->GetAt<GroupRecord::Uins>(static_cast<size_t>(i)));
    IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    m_ownUin = manager ? manager->GetUin() : 0;
    return true;
}

// The id, name, sort mode, stamp counter and group values survive this; the list and the table
// must be emptied together.
void CSNSPlaymateProvider::Uninitialize() {
    m_collection = nullptr;
    m_members.clear();
    m_byUin.Clear();
}

ISNSPlaymate* CSNSPlaymateProvider::MemberAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_members.size()) return nullptr;
    return m_members[static_cast<size_t>(index)];
}

uint32_t CSNSPlaymateProvider::GetUinAt(int32_t index) {
    ISNSPlaymate* playmate = MemberAt(index);
    return playmate ? playmate->GetUin() : 0;
}

ISNSPlaymate* CSNSPlaymateProvider::GetPlaymateAt(int16_t index) { return MemberAt(index); }

int16_t CSNSPlaymateProvider::GetOnlineCount() {
    int16_t count = 0;
    for (ISNSPlaymate* playmate : m_members) {
        if (!playmate) continue;
        bool online = playmate->IsOnline();
        // In group 1 a member with either mark counts too, even when it is not online.
        if (!online && m_groupId == kFriendsGroup) online = playmate->HasStatus100() || playmate->HasStatus10();
        if (online) ++count;
    }
    return count;
}

ISNSPlaymate* CSNSPlaymateProvider::FindPlaymate(uint32_t uin) {
    if (uin == 0 || !m_collection) return nullptr;
    return m_byUin.Find(uin);
}

void CSNSPlaymateProvider::RemovePlaymate(uint32_t uin) {
    if (uin == 0) return;
    ISNSPlaymate* indexed = m_byUin.Find(uin);
    // The table gives the object and not its position, so the list is still searched. Erasing
    // keeps the order of the others.
    auto it = indexed ? std::find(m_members.begin(), m_members.end(), indexed) : m_members.end();
    if (it != m_members.end()) {
        m_members.erase(it);
        m_byUin.Erase(uin);
        LogTrace(u"【RemovePlaymate】分组：%d成功删除了成员：%u", static_cast<int>(m_groupId), uin);
    } else {
        LogTrace(u"【RemovePlaymate】分组：%d删除成员：%u失败，因为成员：%u不在分组内。", static_cast<int>(m_groupId),
                 uin, uin);
    }
}

// Takes the playmate from the collection, or creates and stores it there, then lists it. On false
// the group's own list is unchanged.
bool CSNSPlaymateProvider::AddPlaymate(uint32_t uin) {
    if (uin == 0 || m_members.size() >= Limit() || !m_collection) return false;
    ISNSPlaymate* playmate = m_collection->FindPlaymate(uin);
    if (!playmate) {
        playmate = m_collection->CreatePlaymate(uin);
        if (!playmate) return false;
        if (!m_collection->AddPlaymate(playmate)) {
            // Not stored, so nobody else would ever release it.
            m_collection->ReleasePlaymate(playmate);
            return false;
        }
    }
    // One member per UIN: the collection keeps one playmate per UIN, so another object of a
    // listed UIN is not a further member.
    if (m_byUin.Contains(uin)) return false;
    if (std::find(m_members.begin(), m_members.end(), playmate) != m_members.end()) return false;
    // Stamped after the checks above, so a refused repeat neither changes its stamp nor uses one
    // up.
    if (m_groupId == kRecentGroup) playmate->SetRecentOrder(m_orderCounter++);
    m_members.push_back(playmate);
    (void)m_byUin.Insert(uin, playmate);
    return true;
}

bool CSNSPlaymateProvider::Precedes(ISNSPlaymate* a, ISNSPlaymate* b, uint32_t mode, uint32_t ownUin) {
    return KeysPrecede(KeysOf(a, mode, ownUin), KeysOf(b, mode, ownUin), mode);
}

// The chosen mode counts for group 1 alone; group 3 sorts by stamp and the others by mode 0. The
// UIN table needs no update, since it holds objects and not positions.
void CSNSPlaymateProvider::Sort() {
    const uint32_t mode = m_groupId == kRecentGroup ? 4 : m_groupId == kFriendsGroup ? m_sortMode : 0;
    std::vector<SortKeys> keys;
    keys.reserve(m_members.size());
    for (ISNSPlaymate* playmate : m_members) keys.push_back(KeysOf(playmate, mode, m_ownUin));
    std::stable_sort(keys.begin(), keys.end(),
                     [mode](const SortKeys& a, const SortKeys& b) { return KeysPrecede(a, b, mode); });
    for (size_t i = 0; i < keys.size(); ++i) m_members[i] = keys[i].playmate;
}

// The mode is stored in any group, but an unchanged mode does not sort; call Sort after adding
// members.
void CSNSPlaymateProvider::SetSortMode(uint32_t mode) {
    if (mode == m_sortMode) return;
    m_sortMode = mode;
    Sort();
}

void CSNSPlaymateProvider::MoveToNewest(uint32_t uin) {
    if (m_groupId != kRecentGroup) return;
    ISNSPlaymate* playmate = FindPlaymate(uin);
    if (!playmate) return;
    // Logged before the counter moves on, so the text shows the very stamp given below.
    LogTrace(u"最近玩伴：%u的顺序：%d", uin, static_cast<int>(m_orderCounter));
    playmate->SetRecentOrder(m_orderCounter++);
}

// Either result may be null. Values up to 3 are left out, and with none left the results are 0:
// ranks 3, 12 and 5 give 5 and 12.
void CSNSPlaymateProvider::GetRankRange(uint16_t* low, uint16_t* high, uint32_t kind) {
    if (!low && !high) return;
    uint16_t smallest = 0;
    uint16_t largest = 0;
    bool any = false;
    for (ISNSPlaymate* playmate : m_members) {
        int16_t value = 0;
        if (!playmate ||
            !playmate->GetRankValue(static_cast<uint16_t>(m_groupId), static_cast<uint16_t>(kind), &value) ||
            value <= 3)
            continue;
        const uint16_t rank = static_cast<uint16_t>(value);
        if (!any || rank < smallest) smallest = rank;
        if (!any || rank > largest) largest = rank;
        any = true;
    }
    if (low) *low = smallest;
    if (high) *high = largest;
}

void CSNSPlaymateProvider::SetGroupValue(uint16_t key, uint16_t value) {
    for (auto& entry : m_groupValues) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_groupValues.emplace_back(key, value);
}

// A missing key reads as 0, the same as a key stored with 0.
uint16_t CSNSPlaymateProvider::GetGroupValue(uint16_t key) {
    for (const auto& entry : m_groupValues)
        if (entry.first == key) return entry.second;
    return 0;
}
