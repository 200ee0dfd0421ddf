/*
 * Keeps the records of one player and answers questions about nick, presence, games and VIP state
 * from them. The setters normalise on the way in: face codes are mapped, game counts are clamped
 * and empty nicks are skipped. The game getters go through UsableEntry, which demands an online
 * player, and then fill the caller's buffer through PutText. Whether this is the user's own player
 * is asked of the manager at call time, so presence and VIP answers can change without a setter
 * call.
 */
#include "social/playmates/CSNSPlaymate.h"

#include <cstring>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IDirTreeModel.h"
#include "platform/sdk/IGameInfoProvider.h"

namespace {

// The presence bits that UpdateStatus replaces as one group. IsOnline accepts 0x1 or 0x4; 0x8
// alone is stored but does not count as online.
constexpr uint16_t kOnlineBits = 0x1 | 0x4 | 0x8;
constexpr uint16_t kBasicValid = 0x4000;
constexpr uint16_t kMark10Valid = 0x8000;
constexpr uint16_t kMark100Valid = 0x2000;
// The state kind is added to this base: kinds 1 to 6 give the text ids 36937 to 36942.
constexpr uint32_t kStateTextBase = 36936;
constexpr uint32_t kTableTextId = 61019;
// These sizes are in UTF-16 units and include the terminator, so a state text has at most 11
// visible units.
constexpr size_t kStateTextUnits = 12;
constexpr size_t kGameNameUnits = 256;
constexpr size_t kPlaceTextUnits = 260;

// Writes text into a nick field of the base block: up to all of its units, the rest cleared.
template <class F>
void PutNick(PlaymateInfo& base, const std::u16string& text) {
    std::memset(base.data() + F::kOffset, 0, F::kUnits * 2);
    // A text that fills the whole field leaves no room for a terminator, so readers of the field
    // must be bound by its size.
    const size_t n = text.size() < F::kUnits ? text.size() : F::kUnits;
    if (n) std::memcpy(base.data() + F::kOffset, text.data(), n * 2);
}

// Copies text into buffer, at most min(length, units) - 1 units and a terminator.
bool PutText(char16_t* buffer, int32_t length, size_t units, const std::u16string& text) {
    if (!buffer || length < 1) return false;
    // With length 20 and units 12 the capacity is 12, so a text of 15 units is cut to 11 plus the
    // terminator. With length 1 only the terminator is written. The check above keeps capacity - 1
    // from wrapping below zero.
    size_t capacity = static_cast<size_t>(length) < units ? static_cast<size_t>(length) : units;
    const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    if (n) std::memcpy(buffer, text.data(), n * 2);
    buffer[n] = 0;
    return true;
}

// The terminated text of a buffer of length units.
std::u16string TextOf(const char16_t* buffer, size_t length) {
    // Stops at length when there is no zero, so an unterminated buffer is not read past its end.
    size_t n = 0;
    while (n < length && buffer[n]) ++n;
    return std::u16string(buffer, n);
}

}  // namespace

// Codes above 3000 are ids already and pass unchanged. Smaller ones pack three series by
// remainder: 6 gives 6 / 3 = 2, 5 gives 1 + 86 = 87, and 4 gives 1 + 171 = 172.
uint16_t CSNSPlaymate::MapFaceCode(int16_t code) {
    if (code > 3000) return static_cast<uint16_t>(code);
    // A negative code is no face of the table: it would map to a wrapped id.
    if (code < 0) return 0;
    const int q = code / 3;
    const int r = code % 3;
    const int id = r == 2 ? q + 86 : r == 1 ? q + 171 : q;
    // Ids of the table end at 172. Code 7 would give 2 + 171 = 173 and therefore becomes 0.
    return id >= 173 ? 0 : static_cast<uint16_t>(id);
}

// Copies only the fields named here; the rest of m_base stays as it was.
void CSNSPlaymate::SetPlaymateInfo(const PlaymateInfo* info) {
    if (!info) return;
    m_base.Set<PlaymateInfo::Uin>(info->Get<PlaymateInfo::Uin>());
    m_base.Set<PlaymateInfo::Flags>(info->Get<PlaymateInfo::Flags>());
    m_base.Set<PlaymateInfo::RelationFlags>(info->Get<PlaymateInfo::RelationFlags>());
    // m_base holds the mapped id, not the raw code, so the input has to be a raw record. Mapping
    // twice changes the face: 5 becomes 87, and 87 would become 29. Reading the code as signed
    // turns values from 0x8000 up negative, which map to 0.
    m_base.Set<PlaymateInfo::FaceCode>(MapFaceCode(static_cast<int16_t>(info->Get<PlaymateInfo::FaceCode>())));
    m_uinText.clear();  // the UIN may have changed
    const std::u16string social = info->GetText<PlaymateInfo::SocialNick>();
    // An empty nick means no news: both the string and the field in m_base keep the earlier nick.
    if (!social.empty()) {
        m_socialNick = social;
        PutNick<PlaymateInfo::SocialNick>(m_base, social);
        LogTrace(u"SNSNick：%s", m_socialNick.c_str());
    }
    const std::u16string tellu = info->GetText<PlaymateInfo::TelluNick>();
    if (!tellu.empty()) {
        m_telluNick = tellu;
        PutNick<PlaymateInfo::TelluNick>(m_base, tellu);
        LogTrace(u"TelluNick：%s", m_telluNick.c_str());
    }
}

// Merges a record into the stored status, with each validity bit opening its own part. Stored 0x11
// and an incoming 0x4004 give 0x10 after the presence bits are cleared, then 0x14. The validity
// bits themselves are not merged into the stored word.
void CSNSPlaymate::UpdateStatus(const StatusRecord* record) {
    if (!record) return;
    const uint16_t word = record->Get<StatusRecord::Status>();
    uint16_t status = StatusWord();
    if (word & kBasicValid) {
        status = static_cast<uint16_t>((status & ~kOnlineBits) | (word & kOnlineBits));
        // Copies the whole record, games included, and with it the raw status word. The merged
        // word in the local variable must therefore be written back at the end, or the 0x10 and
        // 0x100 marks would be lost.
        m_status = *record;
        int16_t count = record->Get<StatusRecord::Count>();
        // Clamped to the size of the entry block, since the count later bounds the reads from it.
        if (count > kMaxGameStatusEntries) count = kMaxGameStatusEntries;
        if (count < 0) count = 0;
        m_status.Set<StatusRecord::Count>(count);
    }
    if (word & kMark10Valid) status = static_cast<uint16_t>((status & ~0x10u) | (word & 0x10u));
    if (word & kMark100Valid) status = static_cast<uint16_t>((status & ~0x100u) | (word & 0x100u));
    m_status.Set<StatusRecord::Status>(status);
}

void CSNSPlaymate::SetRelationFlags(uint32_t flags) { m_base.Set<PlaymateInfo::RelationFlags>(flags); }

void CSNSPlaymate::SetGameStatusList(const GameStatusList* list) {
    if (!list) return;
    // The count is read signed: a count with the top bit set is a hostile one, not 40000 games.
    const int16_t count = static_cast<int16_t>(list->Get<GameStatusList::Count>());
    // A list without games is ignored, so the games stored before stay in place.
    if (count <= 0) return;
    const int16_t kept = count > kMaxGameStatusEntries ? static_cast<int16_t>(kMaxGameStatusEntries) : count;
    // Starts zeroed, so slots beyond the kept entries are cleared and no game of a longer earlier
    // list remains in them.
    uint8_t entries[StatusRecord::Entries::kSize] = {};
    std::memcpy(entries, list->BlockData<GameStatusList::Entries>(),
                static_cast<size_t>(kept) * GameStatusEntry::kSize);
    m_status.SetBlock<StatusRecord::Entries>(entries);
    m_status.Set<StatusRecord::Count>(kept);
}

// Clears the word only. The games stay stored, but UsableEntry hides them while the player is not
// online.
void CSNSPlaymate::ResetStatus() { m_status.Set<StatusRecord::Status>(0); }

void CSNSPlaymate::SetRankValue(uint16_t groupId, uint16_t kind, int16_t value) {
    // Group in the high half, kind in the low half: group 2 and kind 5 give 0x20005, so no two
    // pairs share a key.
    const uint32_t key = static_cast<uint32_t>(groupId) << 16 | kind;
    // Values below 1 mean no rank and remove the entry, so the map holds positive values only.
    if (value < 1)
        m_ranks.erase(key);
    else
        m_ranks[key] = value;
}

// An existing key is overwritten in place, which keeps its index for GetExtraAt; a new key goes to
// the end.
void CSNSPlaymate::SetExtraValue(uint16_t key, uint32_t value) {
    for (auto& extra : m_extras) {
        if (extra.first == key) {
            extra.second = value;
            return;
        }
    }
    m_extras.emplace_back(key, value);
}

// Returns a pointer into a member string, so it must not be kept across SetPlaymateInfo, which may
// replace or clear that string.
const char16_t* CSNSPlaymate::GetShowNick(bool* isSocialNick) {
    if (!m_socialNick.empty()) {
        if (isSocialNick) *isSocialNick = true;
        return m_socialNick.c_str();
    }
    if (isSocialNick) *isSocialNick = false;
    // The UIN text is built on first use and kept until SetPlaymateInfo clears it.
    if (m_uinText.empty()) m_uinText = crt::Format(u"%u", GetUin());
    return m_uinText.c_str();
}

const char16_t* CSNSPlaymate::GetTelluNick() {
    // Falls back to the social nick and then to the UIN text, so the result is not an empty name.
    if (!m_telluNick.empty()) return m_telluNick.c_str();
    return GetShowNick(nullptr);
}

int CSNSPlaymate::GameCount() const {
    const int count = m_status.Get<StatusRecord::Count>();
    return count < 0 ? 0 : count > kMaxGameStatusEntries ? kMaxGameStatusEntries : count;
}

// Does not check the index itself; UsableEntry has to accept it first.
GameStatusEntry CSNSPlaymate::EntryAt(int index) const {
    GameStatusEntry entry;
    std::memcpy(entry.data(), m_status.BlockData<StatusRecord::Entries>() + index * GameStatusEntry::kSize,
                GameStatusEntry::kSize);
    return entry;
}

bool CSNSPlaymate::UsableEntry(int index, GameStatusEntry* out) {
    // The cheap index tests come first, since IsOnline may have to look up the manager. On failure
    // the output is left untouched.
    if (index < 0 || index >= GameCount() || !IsOnline()) return false;
    *out = EntryAt(index);
    return true;
}

bool CSNSPlaymate::StateTextOf(const GameStatusEntry& entry, char16_t* buffer, int32_t length) {
    const uint8_t kind = entry.Get<GameStatusEntry::StateKind>();
    if (kind < 1 || kind > 6) {
        // An unknown kind still empties the buffer, so the caller does not show a stale text.
        PutText(buffer, length, kStateTextUnits, std::u16string());
        return false;
    }
    return PutText(buffer, length, kStateTextUnits, framework_detail::ResourceText(kStateTextBase + kind));
}

bool CSNSPlaymate::GameNameOf(const GameStatusEntry& entry, char16_t* buffer, int32_t length) {
    // Emptied up front, so each failure below leaves an empty string in a usable buffer.
    PutText(buffer, length, kGameNameUnits, std::u16string());
    const int16_t gameId = entry.Get<GameStatusEntry::GameId>();
    if (gameId < 0 || !buffer || length < 1) return false;
    IGameInfoProvider* provider = GetGlobalObject<IGameInfoProvider>(IGameInfoProvider::kGlobalId);
    if (!provider) return false;
    GameInfoRecord info;
    info.Set<GameInfoRecord::Word0>(0);
    if (!provider->GetGameInfo(static_cast<uint16_t>(gameId), info.data())) return false;
    return PutText(buffer, length, kGameNameUnits, info.GetText<GameInfoRecord::GameName>());
}

bool CSNSPlaymate::PlaceTextOf(const GameStatusEntry& entry, char16_t* buffer, int32_t length) {
    if (!buffer || length < 1) return false;
    buffer[0] = 0;
    IDirTreeModel* model = GetGlobalObject<IDirTreeModel>(IDirTreeModel::kGlobalId);
    char16_t place[kPlaceTextUnits] = {};
    if (!model || !model->GetPlaceText(entry.Get<GameStatusEntry::DirKey1>(), entry.Get<GameStatusEntry::DirKey2>(),
                                       place, static_cast<int32_t>(kPlaceTextUnits))) {
        buffer[0] = 0;
        return false;
    }
    std::u16string text = TextOf(place, kPlaceTextUnits);
    // Only the last two digits count, and they are shown from one: 205 gives 5 and is shown as 6.
    // A remainder of -1 leaves the table text out.
    const int table = entry.Get<GameStatusEntry::TableNumber>() % 100;
    if (table != -1) {
        const std::u16string format = framework_detail::ResourceText(kTableTextId);
        text += crt::Format(format.c_str(), table + 1);
    }
    return PutText(buffer, length, kPlaceTextUnits, text);
}

bool CSNSPlaymate::GetGameStatusText(char16_t* buffer, int32_t length) {
    GameStatusEntry entry;
    if (!UsableEntry(0, &entry)) return false;
    return StateTextOf(entry, buffer, length);
}

bool CSNSPlaymate::GetGameStatus(GameStatusEntry* out) {
    GameStatusEntry entry;
    if (!out || !UsableEntry(0, &entry)) return false;
    *out = entry;
    return true;
}

bool CSNSPlaymate::GetGameName(char16_t* buffer, int32_t length) {
    GameStatusEntry entry;
    if (!UsableEntry(0, &entry)) return false;
    return GameNameOf(entry, buffer, length);
}

bool CSNSPlaymate::GetGamePlaceText(char16_t* buffer, int32_t length) {
    GameStatusEntry entry;
    if (!UsableEntry(0, &entry)) return false;
    return PlaceTextOf(entry, buffer, length);
}

// The result says whether the game name was found. The record is filled even when it was not, with
// empty texts for the parts that failed.
bool CSNSPlaymate::DetailOf(int index, GameStatusDetail* out) {
    GameStatusEntry entry;
    if (!out || !UsableEntry(index, &entry)) return false;
    out->SetRecord<GameStatusDetail::Entry>(entry);
    char16_t name[kGameNameUnits] = {};
    char16_t state[kStateTextUnits] = {};
    char16_t place[kPlaceTextUnits] = {};
    const bool named = GameNameOf(entry, name, static_cast<int32_t>(kGameNameUnits));
    StateTextOf(entry, state, static_cast<int32_t>(kStateTextUnits));
    PlaceTextOf(entry, place, static_cast<int32_t>(kPlaceTextUnits));
    out->SetText<GameStatusDetail::GameName>(TextOf(name, kGameNameUnits));
    out->SetText<GameStatusDetail::StateText>(TextOf(state, kStateTextUnits));
    out->SetText<GameStatusDetail::PlaceText>(TextOf(place, kPlaceTextUnits));
    return named;
}

bool CSNSPlaymate::GetGameStatusDetail(GameStatusDetail* out) { return DetailOf(0, out); }

bool CSNSPlaymate::GetGameStatusDetailList(GameStatusDetailList* out) {
    if (!out) return false;
    const int count = GameCount();
    if (count < 1) return false;
    uint16_t written = 0;
    for (int i = 0; i < count; ++i) {
        GameStatusDetail detail;
        // Stops at the first entry that fails instead of skipping it, so the written details have
        // no gaps and their number equals the next index.
        if (!DetailOf(i, &detail)) break;
        std::memcpy(out->data() + GameStatusDetailList::kDetailOffset + i * GameStatusDetail::kSize, detail.data(),
                    GameStatusDetail::kSize);
        ++written;
    }
    // Set even when nothing was written, so a player who is not online gets a count of 0 along
    // with false.
    out->Set<GameStatusDetailList::Count>(written);
    return written > 0;
}

IIdentoManager* CSNSPlaymate::Manager() const { return GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId); }

bool CSNSPlaymate::IsOwnPlayer() const {
    IIdentoManager* manager = Manager();
    // UIN 0 is a player not yet filled in and must not match a manager that also reports 0.
    return manager && m_base.Get<PlaymateInfo::Uin>() != 0 && manager->GetUin() == m_base.Get<PlaymateInfo::Uin>();
}

bool CSNSPlaymate::IsOnline() {
    // The status first: asking whether this is the own player looks up the manager.
    if ((StatusWord() & (0x1u | 0x4u)) != 0) return true;
    return IsOwnPlayer();
}

bool CSNSPlaymate::GetVipLevel(uint8_t* level) {
    if (IsOwnPlayer()) {
        // IsOwnPlayer is true only when the manager was found, so the pointer is used without
        // another test.
        IIdentoManager* manager = Manager();
        ISelfVipInfoHelper* helper = manager->GetSelfVipInfoHelper();
        if (!helper) return false;
        const int32_t own = helper->GetVipLevel();
        // The level is written before the result is known, so the caller can get a level together
        // with false.
        if (level) *level = static_cast<uint8_t>(own < 0 ? 0 : own);
        return manager->IsLumoraSuperPlayer();
    }
    if (!(Flags() & 0x80u)) return false;
    // Three bits give levels 0 to 7: flags 0x5000080 have bit 0x80 set and yield level 5.
    if (level) *level = static_cast<uint8_t>((Flags() & 0x7000000u) >> 24);
    return true;
}

int32_t CSNSPlaymate::GetVipKind() {
    // The higher kind is tested first, so flags 0x600000 with both bits set give 2.
    if (Flags() & 0x400000u) return 2;
    if (Flags() & 0x200000u) return 1;
    return 0;
}

bool CSNSPlaymate::VipMark(Mark mark) {
    // The user's own marks come from the helper and ignore the flags in the record; other players
    // have only the flags.
    if (IsOwnPlayer()) {
        ISelfVipInfoHelper* helper = Manager()->GetSelfVipInfoHelper();
        if (!helper) return false;
        switch (mark) {
            case Mark::k100:
                return helper->IsBaseVipActive();
            case Mark::k200:
                return helper->IsLuxuryVipActive();
            case Mark::k400:
                return helper->IsExpandVipActive();
        }
        return false;
    }
    const uint32_t bit = mark == Mark::k100 ? 0x100u : mark == Mark::k200 ? 0x200u : 0x400u;
    return (Flags() & bit) != 0;
}

bool CSNSPlaymate::HasVipMark200() { return VipMark(Mark::k200); }
bool CSNSPlaymate::HasVipMark100() { return VipMark(Mark::k100); }
bool CSNSPlaymate::HasVipMark400() { return VipMark(Mark::k400); }

bool CSNSPlaymate::GetRankValue(uint16_t groupId, uint16_t kind, int16_t* value) {
    auto it = m_ranks.find(static_cast<uint32_t>(groupId) << 16 | kind);
    if (it == m_ranks.end()) return false;
    if (value) *value = it->second;
    return it->second > 0;
}

bool CSNSPlaymate::GetExtraValue(uint16_t key, uint32_t* value) {
    for (const auto& extra : m_extras) {
        if (extra.first == key) {
            if (value) *value = extra.second;
            return true;
        }
    }
    return false;
}

bool CSNSPlaymate::GetExtraAt(int16_t index, uint32_t* value, uint16_t* key) {
    if (index < 0 || static_cast<size_t>(index) >= m_extras.size()) return false;
    if (value) *value = m_extras[static_cast<size_t>(index)].second;
    if (key) *key = m_extras[static_cast<size_t>(index)].first;
    return true;
}
