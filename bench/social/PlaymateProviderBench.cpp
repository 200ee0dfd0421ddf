// Times a playmate group on the stand-in hall against plain containers doing the same work:
//  - presence pushes: 10,000 status records, each finding its member by UIN in a 1024-member
//    messenger group (-2) and applied with UpdateStatus, against an unordered_map lookup and one
//    virtual call applying the same status fields (StatusApplier.cpp: a call the compiler cannot
//    inline, as ours cannot inline the playmate's);
//  - Sort in each mode, against std::stable_sort of plain structs holding the keys that mode
//    compares, with the same comparison. Only group 1 sorts by the chosen mode (0 to 3, at most
//    400 members), group 3 always by recent order (mode 4, 400), every other group by mode 0 (the
//    1024-member messenger group). A second peer holds the nicks as views, as the group's own
//    sort does, so that it moves no strings. All sides start each sort from the same shuffled
//    order; the shuffling is outside the timed part.
// After each sort run of the group its order is compared once with the peer's from the same
// start, so the peer is known to do the same work.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench/common/RatioReport.h"
#include "bench/social/StatusApplier.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/testkit/HallTest.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateCollection.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"
#include "social/playmates/CSNSPlaymateProvider.h"

namespace {

constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kFirstUin = 20001;
constexpr int kPushes = 10000;

// The own-player manager of the groups' tests, with GetUin answered without gmock's bookkeeping:
// the real manager answers it from a field, and the members ask it on every IsOnline.
class BenchManager : public MockIdentoManager {
public:
    uint32_t GetUin() override { return kOwnUin; }
};

// The members' data, the same for every run: about a third without a social nick (they show
// their UIN), nicks from a small alphabet so that prefixes and ties are common, statuses mixing
// online and the two marks, and rank values for kinds 1 and 2 on about half of them.
struct MemberData {
    uint32_t uin;
    std::u16string nick;
    uint16_t status;
    int16_t rank1;  // 0: none
    int16_t rank2;
};

std::vector<MemberData> MakeMembers(size_t count) {
    std::mt19937 random(7);
    const std::u16string alphabet = u"abcz星月水风A09";
    const uint16_t statuses[] = {0, 0, 0x1, 0x4, 0x8, 0x10, 0x100, 0x110, 0x11, 0x101};
    std::vector<MemberData> members;
    for (size_t i = 0; i < count; ++i) {
        MemberData m;
        m.uin = i == count / 2 ? kOwnUin : kFirstUin + static_cast<uint32_t>(i);
        if (random() % 3 != 0) {
            const size_t length = 1 + random() % 8;
            for (size_t c = 0; c < length; ++c) m.nick += alphabet[random() % alphabet.size()];
        }
        m.status = statuses[random() % std::size(statuses)];
        m.rank1 = random() % 2 ? static_cast<int16_t>(1 + random() % 60) : 0;
        m.rank2 = random() % 2 ? static_cast<int16_t>(1 + random() % 60) : 0;
        members.push_back(std::move(m));
    }
    return members;
}

// The groups' tests' hall, set up once per run. HallTest is a test fixture; its set-up and
// tear-down are called by hand here.
class PlaymateHall : public HallTest {
public:
    PlaymateHall() {
        HallTest::SetUp();
        RegisterModuleClass<CSNSPlaymate>(CSNSPlaymate::kClassId);
        RegisterModuleClass<CSNSPlaymateCollection>(CSNSPlaymateCollection::kClassId);
        RegisterModuleClass<CSNSPlaymateProvider>(CSNSPlaymateProvider::kClassId);
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &m_manager);
        m_collection = Create<ISNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
        m_group = Create<ISNSPlaymateProvider>(kSNSPlaymateProviderClassId);
    }
    ~PlaymateHall() override {
        if (m_group) m_group->Uninitialize();
        Release(m_group);
        Release(m_collection);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        HallTest::TearDown();
    }

    bool Ready() const { return m_collection && m_group; }
    ISNSPlaymateProvider* Group() { return m_group; }

    // Sets the group up with the members in the given order, each with its nick, status and ranks.
    bool Fill(int16_t groupId, const std::vector<MemberData>& members) {
        if (!Refill(groupId, members)) return false;
        for (const MemberData& m : members) {
            ISNSPlaymate* playmate = m_collection->FindPlaymate(m.uin);
            if (!playmate) return false;
            PlaymateInfo info;
            info.Set<PlaymateInfo::Uin>(m.uin);
            info.SetText<PlaymateInfo::SocialNick>(m.nick);
            playmate->SetPlaymateInfo(&info);
            StatusRecord record;
            record.Set<StatusRecord::Status>(static_cast<uint16_t>(0xE000 | m.status));
            playmate->UpdateStatus(&record);
            playmate->SetRankValue(1, 1, m.rank1);
            playmate->SetRankValue(1, 2, m.rank2);
        }
        return true;
    }

    // The same members again in the given order (the group record holds at most 400 UINs, the
    // rest are added one by one). In the recent group the adds stamp the orders in list order.
    bool Refill(int16_t groupId, const std::vector<MemberData>& members) {
        m_group->Uninitialize();
        GroupRecord record;
        const size_t inRecord = std::min(members.size(), static_cast<size_t>(kMaxGroupRecordUins));
        record.Set<GroupRecord::GroupId>(static_cast<uint16_t>(groupId));
        record.Set<GroupRecord::Count>(static_cast<int16_t>(inRecord));
        for (size_t i = 0; i < inRecord; ++i) record.SetAt<GroupRecord::Uins>(i, members[i].uin);
        if (!m_group->Initialize(m_collection, &record)) return false;
        for (size_t i = inRecord; i < members.size(); ++i)
            if (!m_group->AddPlaymate(members[i].uin)) return false;
        return m_group->GetCount() == static_cast<int32_t>(members.size());
    }

private:
    void TestBody() override {}

    BenchManager m_manager;
    ISNSPlaymateCollection* m_collection = nullptr;
    ISNSPlaymateProvider* m_group = nullptr;
};

// --- Presence pushes ------------------------------------------------------------------------------

std::vector<StatusRecord> MakePushes(const std::vector<MemberData>& members) {
    std::mt19937 random(11);
    // Basic part with or without the mark parts, or only a mark part.
    const uint16_t validity[] = {0xE000, 0x4000, 0xC000, 0x6000, 0x8000, 0x2000};
    std::vector<StatusRecord> pushes(kPushes);
    for (StatusRecord& record : pushes) {
        record.Set<StatusRecord::Uin>(members[random() % members.size()].uin);
        const uint16_t bits = static_cast<uint16_t>(random() & 0x11Du);
        record.Set<StatusRecord::Status>(static_cast<uint16_t>(validity[random() % std::size(validity)] | bits));
        record.Set<StatusRecord::Count>(static_cast<int16_t>(random() % 13));  // over 10 now and then
        uint8_t entries[StatusRecord::Entries::kSize];
        for (uint8_t& byte : entries) byte = static_cast<uint8_t>(random());
        record.SetBlock<StatusRecord::Entries>(entries);
    }
    return pushes;
}

void PushesOurs(benchmark::State& state) {
    const std::vector<MemberData> members = MakeMembers(CSNSPlaymateProvider::kMaxMessengerMembers);
    const std::vector<StatusRecord> pushes = MakePushes(members);
    PlaymateHall hall;
    if (!hall.Ready() || !hall.Fill(CSNSPlaymateProvider::kMessengerGroup, members)) {
        state.SkipWithError("the messenger group could not be filled");
        return;
    }
    ISNSPlaymateProvider* group = hall.Group();
    int64_t applied = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(group);
        for (const StatusRecord& record : pushes) {
            ISNSPlaymate* playmate = group->FindPlaymate(record.Get<StatusRecord::Uin>());
            if (!playmate) continue;
            playmate->UpdateStatus(&record);
            ++applied;
        }
        benchmark::ClobberMemory();
    }
    if (applied != static_cast<int64_t>(state.iterations()) * kPushes) state.SkipWithError("a push found no member");
    state.SetItemsProcessed(applied);
}

void PushesPeer(benchmark::State& state) {
    const std::vector<MemberData> members = MakeMembers(CSNSPlaymateProvider::kMaxMessengerMembers);
    const std::vector<StatusRecord> pushes = MakePushes(members);
    std::unordered_map<uint32_t, Peer> peers;
    for (const MemberData& m : members) peers[m.uin].status.Set<StatusRecord::Status>(m.status);
    MergingApplier merging;
    StatusApplier* applier = &merging;
    int64_t applied = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(applier);  // the compiler may not assume which applier this is
        for (const StatusRecord& record : pushes) {
            auto it = peers.find(record.Get<StatusRecord::Uin>());
            if (it == peers.end()) continue;
            applier->Apply(it->second, record);
            ++applied;
        }
        benchmark::ClobberMemory();
    }
    if (applied != static_cast<int64_t>(state.iterations()) * kPushes) state.SkipWithError("a push found no peer");
    state.SetItemsProcessed(applied);
}

// --- Sort ------------------------------------------------------------------------------------------

// What the sort modes compare, read from the playmates; with the nick as a view into strings held
// elsewhere (ViewKeys) the sort moves small trivially copyable structs: the stronger peer.
template <class Nick>
struct Keys {
    uint32_t uin;
    bool online;
    bool mark100;
    bool mark10;
    bool hasRank[2];
    int16_t rank[2];
    uint32_t recent;
    Nick nick;
};
using SortKeys = Keys<std::u16string>;
using ViewKeys = Keys<std::u16string_view>;

int FirstWhen(bool a, bool b) { return a == b ? 0 : a ? -1 : 1; }

template <class K>
int ByNick(const K& a, const K& b) {
    const int order = std::u16string_view(a.nick).compare(b.nick);
    return order > 0 ? -1 : order < 0 ? 1 : 0;
}

template <uint32_t Mode, class K>
bool PeerPrecedes(const K& a, const K& b) {
    if constexpr (Mode == 1) {
        if (int order = FirstWhen(a.uin == kOwnUin, b.uin == kOwnUin)) return order < 0;
        if (int order = FirstWhen(a.online, b.online)) return order < 0;
        if (int order = FirstWhen(a.mark100, b.mark100)) return order < 0;
        if (int order = FirstWhen(a.mark10, b.mark10)) return order < 0;
        return ByNick(a, b) < 0;
    } else if constexpr (Mode == 2 || Mode == 3) {
        constexpr int kind = Mode - 2;
        if (int order = FirstWhen(a.hasRank[kind], b.hasRank[kind])) return order < 0;
        if (a.hasRank[kind] && a.rank[kind] != b.rank[kind]) return a.rank[kind] < b.rank[kind];
        return ByNick(a, b) < 0;
    } else if constexpr (Mode == 4) {
        return a.recent > b.recent;
    } else {
        if (int order = FirstWhen(a.online, b.online)) return order < 0;
        return ByNick(a, b) < 0;
    }
}

std::vector<SortKeys> KeysOf(ISNSPlaymateProvider* group) {
    std::vector<SortKeys> keys;
    for (int32_t i = 0; i < group->GetCount(); ++i) {
        ISNSPlaymate* p = group->GetPlaymateAt(static_cast<int16_t>(i));
        SortKeys k{};
        k.uin = p->GetUin();
        k.online = p->IsOnline();
        k.mark100 = p->HasStatus100();
        k.mark10 = p->HasStatus10();
        for (uint16_t kind = 1; kind <= 2; ++kind) k.hasRank[kind - 1] = p->GetRankValue(1, kind, &k.rank[kind - 1]);
        k.recent = p->GetRecentOrder();
        k.nick = p->GetShowNick(nullptr);
        keys.push_back(std::move(k));
    }
    return keys;
}

std::vector<uint32_t> UinsOf(ISNSPlaymateProvider* group) {
    std::vector<uint32_t> uins;
    for (int32_t i = 0; i < group->GetCount(); ++i) uins.push_back(group->GetUinAt(i));
    return uins;
}

// The group id, member count and mode of one sort run.
struct SortCase {
    int16_t groupId;
    size_t members;
    uint32_t mode;
};

// Puts the members in a new random order; in the recent group the orders are then stamped anew
// in another random order, so the list does not start out sorted either way.
bool Shuffle(PlaymateHall& hall, const SortCase& c, std::vector<MemberData>& members, std::mt19937& random) {
    std::shuffle(members.begin(), members.end(), random);
    if (!hall.Refill(c.groupId, members)) return false;
    if (c.groupId == CSNSPlaymateProvider::kRecentGroup) {
        std::vector<uint32_t> uins = UinsOf(hall.Group());
        std::shuffle(uins.begin(), uins.end(), random);
        for (uint32_t uin : uins) hall.Group()->MoveToNewest(uin);
    }
    return true;
}

template <uint32_t Mode, class K>
void PeerSort(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), PeerPrecedes<Mode, K>);
}

template <class K>
void PeerSortMode(uint32_t mode, std::vector<K>& keys) {
    switch (mode) {
        case 1:
            return PeerSort<1>(keys);
        case 2:
            return PeerSort<2>(keys);
        case 3:
            return PeerSort<3>(keys);
        case 4:
            return PeerSort<4>(keys);
        default:
            return PeerSort<0>(keys);
    }
}

std::vector<ViewKeys> ViewsOf(const std::vector<SortKeys>& keys) {
    std::vector<ViewKeys> views;
    for (const SortKeys& k : keys)
        views.push_back({k.uin,
                         k.online,
                         k.mark100,
                         k.mark10,
                         {k.hasRank[0], k.hasRank[1]},
                         {k.rank[0], k.rank[1]},
                         k.recent,
                         k.nick});
    return views;
}

// One sort run's group in the stand-in hall, with its members in a new random order before each
// iteration; a failure skips the run.
class SortRun {
public:
    SortRun(benchmark::State& state, const SortCase& c) : m_state(state), m_case(c), m_members(MakeMembers(c.members)) {
        m_ready = m_hall.Ready() && m_hall.Fill(c.groupId, m_members);
        if (!m_ready) {
            state.SkipWithError("the group could not be filled");
            return;
        }
        m_hall.Group()->SetSortMode(c.mode);
    }
    bool Ready() const { return m_ready; }
    ISNSPlaymateProvider* Group() { return m_hall.Group(); }
    bool Reshuffle() {
        if (Shuffle(m_hall, m_case, m_members, m_random)) return true;
        m_state.SkipWithError("the group could not be refilled");
        return false;
    }

private:
    benchmark::State& m_state;
    SortCase m_case;
    std::vector<MemberData> m_members;
    PlaymateHall m_hall;
    std::mt19937 m_random{3};
    bool m_ready = false;
};

void SortOurs(benchmark::State& state, SortCase c) {
    SortRun run(state, c);
    if (!run.Ready()) return;
    for (auto _ : state) {
        state.PauseTiming();
        if (!run.Reshuffle()) break;
        state.ResumeTiming();
        run.Group()->Sort();
        benchmark::ClobberMemory();
    }
    // Once more, against the peer's order from the same start.
    if (!run.Reshuffle()) return;
    std::vector<SortKeys> keys = KeysOf(run.Group());
    PeerSortMode(c.mode, keys);
    run.Group()->Sort();
    std::vector<uint32_t> peerOrder;
    for (const SortKeys& k : keys) peerOrder.push_back(k.uin);
    if (UinsOf(run.Group()) != peerOrder) state.SkipWithError("the peer sorted to another order");
}

// The peer: std::stable_sort of the same keys; with Views, of the keys with their nicks as views.
template <bool Views>
void SortPeer(benchmark::State& state, SortCase c) {
    SortRun run(state, c);
    if (!run.Ready()) return;
    for (auto _ : state) {
        state.PauseTiming();
        if (!run.Reshuffle()) break;
        std::vector<SortKeys> keys = KeysOf(run.Group());
        std::vector<ViewKeys> views = Views ? ViewsOf(keys) : std::vector<ViewKeys>();
        state.ResumeTiming();
        if constexpr (Views)
            PeerSortMode(c.mode, views);
        else
            PeerSortMode(c.mode, keys);
        benchmark::ClobberMemory();
        state.PauseTiming();
        keys.clear();  // freed outside the timed part
        views.clear();
        state.ResumeTiming();
    }
}

const SortCase kSortCases[] = {
    {CSNSPlaymateProvider::kMessengerGroup, CSNSPlaymateProvider::kMaxMessengerMembers, 0},
    {CSNSPlaymateProvider::kFriendsGroup, CSNSPlaymateProvider::kMaxMembers, 0},
    {CSNSPlaymateProvider::kFriendsGroup, CSNSPlaymateProvider::kMaxMembers, 1},
    {CSNSPlaymateProvider::kFriendsGroup, CSNSPlaymateProvider::kMaxMembers, 2},
    {CSNSPlaymateProvider::kFriendsGroup, CSNSPlaymateProvider::kMaxMembers, 3},
    {CSNSPlaymateProvider::kRecentGroup, CSNSPlaymateProvider::kMaxMembers, 4},
};

std::string SortName(const SortCase& c) {
    return "Sort/mode" + std::to_string(c.mode) + "_group" + std::to_string(c.groupId) + "_" +
           std::to_string(c.members) + "_members";
}

const char* const kPushesOurs = "Presence/10000_pushes_1024_members/CSNSPlaymateProvider";
const char* const kPushesPeer = "Presence/10000_pushes_1024_members/unordered_map_and_virtual_call";

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark(kPushesOurs, PushesOurs)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kPushesPeer, PushesPeer)->Unit(benchmark::kMicrosecond);
    std::vector<std::pair<std::string, std::string>> pairs = {{kPushesOurs, kPushesPeer}};
    for (const SortCase& c : kSortCases) {
        const std::string ours = SortName(c) + "/CSNSPlaymateProvider";
        const std::string peer = SortName(c) + "/std_stable_sort";
        const std::string views = SortName(c) + "/std_stable_sort_nick_views";
        benchmark::RegisterBenchmark(ours.c_str(), SortOurs, c)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(peer.c_str(), SortPeer<false>, c)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(views.c_str(), SortPeer<true>, c)->Unit(benchmark::kMicrosecond);
        pairs.emplace_back(ours, peer);
        pairs.emplace_back(ours, views);
    }
    return bench::RunWithRatios(argc, argv, "playmate group", pairs);
}
