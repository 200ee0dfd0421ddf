#include "social/playmates/CSNSPlaymateProvider.h"

#include <algorithm>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateCollection.h"
#include "social/interfaces/PlaymateRecords.h"

namespace {

// -1 when a goes first, 1 when b does, 0 when the key does not decide.
int FirstWhen(bool a, bool b) { return a == b ? 0 : a ? -1 : 1; }

// Nicks run from the highest code point downwards.
int ByShowNick(ISNSPlaymate* a, ISNSPlaymate* b) {
    const char16_t* nickA = a->GetShowNick(nullptr);
    const char16_t* nickB = b->GetShowNick(nullptr);
    const std::u16string_view viewA = nickA ? nickA : u"";
    const std::u16string_view viewB = nickB ? nickB : u"";
    const int order = viewA.compare(viewB);
    return order > 0 ? -1 : order < 0 ? 1 : 0;
}

// Members with a rank value first, the smaller value first.
int ByRank(ISNSPlaymate* a, ISNSPlaymate* b, uint16_t kind) {
    int16_t valueA = 0;
    int16_t valueB = 0;
    const bool hasA = a->GetRankValue(1, kind, &valueA);
    const bool hasB = b->GetRankValue(1, kind, &valueB);
    if (int order = FirstWhen(hasA, hasB)) return order;
    if (hasA && valueA != valueB) return valueA < valueB ? -1 : 1;
    return 0;
}

int Compare(ISNSPlaymate* a, ISNSPlaymate* b, uint32_t mode, uint32_t ownUin) {
    switch (mode) {
        case 1:
            if (int order = FirstWhen(a->GetUin() == ownUin, b->GetUin() == ownUin)) return order;
            if (int order = FirstWhen(a->IsOnline(), b->IsOnline())) return order;
            if (int order = FirstWhen(a->HasStatus100(), b->HasStatus100())) return order;
            if (int order = FirstWhen(a->HasStatus10(), b->HasStatus10())) return order;
            return ByShowNick(a, b);
        case 2:
        case 3:
            if (int order = ByRank(a, b, static_cast<uint16_t>(mode - 1))) return order;
            return ByShowNick(a, b);
        case 4: {
            const uint32_t orderA = a->GetRecentOrder();
            const uint32_t orderB = b->GetRecentOrder();
            return orderA == orderB ? 0 : orderA > orderB ? -1 : 1;
        }
        default:
            if (int order = FirstWhen(a->IsOnline(), b->IsOnline())) return order;
            return ByShowNick(a, b);
    }
}

}  // namespace

CSNSPlaymateProvider::CSNSPlaymateProvider() {
    m_log.Initialize(u"Idento");
    m_log.SetCategory(u"SNSSystem CSNSPlaymateProvider");
}

bool CSNSPlaymateProvider::Initialize(ISNSPlaymateCollection* collection, const GroupRecord* record) {
    if (!collection || !record) return false;
    m_collection = collection;
    m_groupId = static_cast<int16_t>(record->Get<GroupRecord::GroupId>());
    m_name = record->GetText<GroupRecord::Name>();
    // The count comes from the sender: the record cannot hold more than its 400 UINs, and a
    // negative count means none.
    int count = record->Get<GroupRecord::Count>();
    count = std::max(0, std::min(count, kMaxGroupRecordUins));
    for (int i = 0; i < count; ++i) AddPlaymate(record->GetAt<GroupRecord::Uins>(static_cast<size_t>(i)));
    IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    m_ownUin = manager ? manager->GetUin() : 0;
    return true;
}

void CSNSPlaymateProvider::Uninitialize() {
    m_collection = nullptr;
    m_members.clear();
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
        if (!online && m_groupId == kFriendsGroup) online = playmate->HasStatus100() || playmate->HasStatus10();
        if (online) ++count;
    }
    return count;
}

ISNSPlaymate* CSNSPlaymateProvider::FindPlaymate(uint32_t uin) {
    if (uin == 0 || !m_collection) return nullptr;
    for (ISNSPlaymate* playmate : m_members)
        if (playmate && playmate->GetUin() == uin) return playmate;
    return nullptr;
}

void CSNSPlaymateProvider::RemovePlaymate(uint32_t uin) {
    if (uin == 0) return;
    auto it = std::find_if(m_members.begin(), m_members.end(),
                           [uin](ISNSPlaymate* playmate) { return playmate && playmate->GetUin() == uin; });
    if (it != m_members.end()) {
        m_members.erase(it);
        LogTrace(u"【RemovePlaymate】分组：%d成功删除了成员：%u", static_cast<int>(m_groupId), uin);
    } else {
        LogTrace(u"【RemovePlaymate】分组：%d删除成员：%u失败，因为成员：%u不在分组内。", static_cast<int>(m_groupId),
                 uin, uin);
    }
}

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
    if (std::find(m_members.begin(), m_members.end(), playmate) != m_members.end()) return false;
    if (m_groupId == kRecentGroup) playmate->SetRecentOrder(m_orderCounter++);
    m_members.push_back(playmate);
    return true;
}

bool CSNSPlaymateProvider::Precedes(ISNSPlaymate* a, ISNSPlaymate* b, uint32_t mode, uint32_t ownUin) {
    if (!a || !b) return a && !b;
    return Compare(a, b, mode, ownUin) < 0;
}

void CSNSPlaymateProvider::Sort() {
    const uint32_t mode = m_groupId == kRecentGroup ? 4 : m_groupId == kFriendsGroup ? m_sortMode : 0;
    const uint32_t ownUin = m_ownUin;
    std::stable_sort(m_members.begin(), m_members.end(),
                     [mode, ownUin](ISNSPlaymate* a, ISNSPlaymate* b) { return Precedes(a, b, mode, ownUin); });
}

void CSNSPlaymateProvider::SetSortMode(uint32_t mode) {
    if (mode == m_sortMode) return;
    m_sortMode = mode;
    Sort();
}

void CSNSPlaymateProvider::MoveToNewest(uint32_t uin) {
    if (m_groupId != kRecentGroup) return;
    ISNSPlaymate* playmate = FindPlaymate(uin);
    if (!playmate) return;
    LogTrace(u"最近玩伴：%u的顺序：%d", uin, static_cast<int>(m_orderCounter));
    playmate->SetRecentOrder(m_orderCounter++);
}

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

uint16_t CSNSPlaymateProvider::GetGroupValue(uint16_t key) {
    for (const auto& entry : m_groupValues)
        if (entry.first == key) return entry.second;
    return 0;
}
