// Input: byte 0 is the number of server records (low 3 bits); each is a 16-bit server id, a length
// byte and that many bytes (the record of the base data, in an exact-size block); the rest is the
// configuration text as UTF-16LE units. The groups read are those a plain model of the "AssnInfo"
// settings gives, within their limits; a server's address is the record's second word or 0 for a
// record too short; each family id goes to the first group whose range holds it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ownplayer/familycache/CGetFamilyInfoFromServer.h"
#include "platform/fennow2/LogStandIn.h"
#include "platform/hallsvc/CBaseDataStandIn.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lumora/ConfigurationStore.h"
#include "platform/lumora/Hall.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/ulvent/Ulvent.h"
#include "platform/wendrop/Wendrop.h"

namespace {

// Aborts instead of using assert, so the checks also run in builds with NDEBUG, and the fuzzing
// engine sees a crash and keeps the input.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Widens char by char, which is right only for ASCII; the keys built here, such as "Rc1IpNum",
// are.
std::u16string Key(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Keeps a failed GetInt apart from a stored 0, so that each caller picks its own fallback.
std::optional<int32_t> Int(lumora::ConfigurationStore& store, const std::u16string& key) {
    int32_t value = 0;
    if (!store.GetInt(u"AssnInfo", key.c_str(), &value, 0)) return std::nullopt;
    return value;
}

// A decimal with an optional sign after white space, within 32 bits; the rest of the text follows.
std::optional<int32_t> Number(const std::u16string& text, size_t& at) {
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t' || text[at] == u'\r' || text[at] == u'\n')) ++at;
    bool negative = false;
    // Takes one sign at most: in "+-5" the minus then fails the digit test below.
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
    if (at >= text.size() || text[at] < u'0' || text[at] > u'9') return std::nullopt;
    __int128 value = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        value = value * 10 + (text[at++] - u'0');
        // Tested after each digit, so value never grows beyond about ten times 2^40 however long
        // the digit run is.
        if (value > (static_cast<__int128>(1) << 40)) return std::nullopt;
    }
    // The sign goes in before the range test, so -2147483648 is accepted while 2147483648 is
    // refused.
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Both ends belong to the range and are signed. Nothing orders them, so lowest may exceed highest;
// such a group is kept but matches no id.
struct Group {
    int32_t lowest, highest;
    std::vector<uint16_t> servers;
};

// Works out the expected groups from the store alone, without asking the client. Position in the
// result matters, because it is compared index by index with the client's groups: if Rc1 is
// malformed and Rc2 is good, Rc2 becomes group 0.
std::vector<Group> Model(lumora::ConfigurationStore& store) {
    std::vector<Group> groups;
    const int32_t entries = Int(store, u"RCSvrNum").value_or(0);
    for (int32_t n = 1; n <= entries && n <= 64 && groups.size() < 5; ++n) {
        std::vector<char16_t> buffer(200000);
        if (store.GetString(u"AssnInfo", Key("Rc" + std::to_string(n)).c_str(), buffer.data(),
                            static_cast<uint32_t>(buffer.size())) <= 0)
            break;
        // The cut comes before parsing, so a number that crosses it loses its tail: one starting
        // at unit 124 keeps two digits at most.
        const std::u16string text = std::u16string(buffer.data()).substr(0, 126);  // what the client's buffer holds
        if (text.empty()) break;
        size_t at = 0;
        const auto lowest = Number(text, at);
        // Goes on where the first number stopped, with no separator needed: "10 20" gives 10 and
        // 20, "10-20" gives 10 and -20, and "10,20" fails at the comma.
        const auto highest = lowest ? Number(text, at) : std::nullopt;
        // A malformed entry is only skipped, whereas a missing or empty one above ends the scan.
        if (!highest) continue;
        Group group{*lowest, *highest, {}};
        const int32_t count = Int(store, Key("Rc" + std::to_string(n) + "IpNum")).value_or(0);
        // The limit of ten is on the indexes tried, not the ids accepted, so a missing or
        // out-of-range id still uses up its place.
        for (int32_t j = 1; j <= count && j <= 10; ++j) {
            const auto id = Int(store, Key("Rc" + std::to_string(n) + "ServerID" + std::to_string(j)));
            if (id && *id >= 0 && *id <= 0xffff) group.servers.push_back(static_cast<uint16_t>(*id));
        }
        // A group left without servers is dropped and does not count towards the five.
        if (!group.servers.empty()) groups.push_back(group);
    }
    return groups;
}

// Sets up the registrations and the hall once, on the first call; later inputs share them. The
// hall is never deleted, so no destructor runs for it at exit.
lumora::Hall& TheHall() {
    static lumora::Hall* hall = [] {
        kelmar2::Install();
        fennow2::Install();
        tessaly2::RegisterClasses();
        wendrop::ResetCatalogue();
        ulvent::RegisterClasses();
        auto* h = new lumora::Hall;
        h->Context().SetModuleEntry([](uint32_t classId) -> IObject* {
            return classId == kGetFamilyInfoFromServerClassId ? static_cast<IObject*>(new CGetFamilyInfoFromServer)
                                                              : nullptr;
        });
        h->Context().SetProtocolHandlerFactory(wendrop::GetProtocolHandlerFactory());
        // Static because the hall is handed its address and outlives this lambda.
        static hallsvc::CGameRepositoryStandIn repository;
        h->Objects().RegisterGlobalObject(kGameRepositoryGlobalId, &repository);
        return h;
    }();
    return *hall;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tessaly2::ScopedManualClock clock;
    lumora::Hall& hall = TheHall();
    if (size < 1) return 0;
    hallsvc::CBaseDataStandIn baseData;
    std::map<uint16_t, std::vector<uint8_t>> records;
    size_t at = 1;
    for (size_t r = 0; r < (data[0] & 7u) && at + 3 <= size; ++r) {
        const uint16_t id = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
        size_t length = data[at + 2];
        at += 3;
        // The loop condition guarantees the three header bytes, so at is no greater than size here
        // and the subtraction cannot wrap.
        if (length > size - at) length = size - at;
        // A repeated id replaces the earlier bytes, so the base data gets one record per id, the
        // last one read.
        records[id].assign(data + at, data + at + length);
        at += length;
    }
    for (const auto& [id, bytes] : records)
        baseData.SetRecord(hallsvc::CBaseDataStandIn::kFamilyInfoServerKind, id, bytes);
    std::u16string text;
    for (; at + 1 < size; at += 2) text.push_back(static_cast<char16_t>(data[at] | data[at + 1] << 8));
    lumora::ConfigurationStore store;
    store.Load(text);

    IObject* object = hall.Context().CreateObject(nullptr, u"Idento.dll", kGetFamilyInfoFromServerClassId);
    auto* client = dynamic_cast<CGetFamilyInfoFromServer*>(object);
    Check(client != nullptr);
    Check(client->Initialize(&store, &baseData));
    Check(client->IsReady());

    const std::vector<Group> expected = Model(store);
    // Equal counts are required first, which keeps the indexes used below valid on both sides.
    Check(client->GroupCount() == expected.size() && client->GroupCount() <= CGetFamilyInfoFromServer::kMaxGroups);
    // The cast keeps the low 16 bits, so a setting of 65979 is expected as port 443, the same as a
    // missing one.
    const uint16_t port = static_cast<uint16_t>(Int(store, u"serverport").value_or(443));
    for (size_t g = 0; g < expected.size(); ++g) {
        const FamilyServerGroup& group = client->Group(g);
        Check(group.lowest == expected[g].lowest && group.highest == expected[g].highest && group.port == port);
        Check(group.servers.size() == expected[g].servers.size() &&
              group.servers.size() <= FamilyServerGroup::kMaxServers);
        for (size_t s = 0; s < group.servers.size(); ++s) {
            const uint16_t id = expected[g].servers[s];
            Check(group.servers[s].id == id);
            uint32_t address = 0;
            auto found = records.find(id);
            if (found != records.end() && found->second.size() >= 8) std::memcpy(&address, found->second.data() + 4, 4);
            Check(group.servers[s].ipv4 == address);
        }
    }
    // Each family id goes to the first group whose range holds it (ids as the server's signed words).
    std::vector<uint32_t> probes = {0, 1, 0x7fffffffu, 0x80000000u};
    for (const Group& group : expected) {
        probes.push_back(static_cast<uint32_t>(group.lowest));
        probes.push_back(static_cast<uint32_t>(group.highest));
        // Added as unsigned because highest may be INT32_MAX, where a signed addition would
        // overflow; here it gives 0x80000000.
        probes.push_back(static_cast<uint32_t>(group.highest) + 1);
    }
    for (uint32_t id : probes) {
        // Stays -1 when no range holds the id. With ranges 1 to 10 and 5 to 20, id 7 belongs to
        // group 0.
        int32_t first = -1;
        for (size_t g = 0; g < expected.size() && first < 0; ++g)
            if (expected[g].lowest <= static_cast<int32_t>(id) && static_cast<int32_t>(id) <= expected[g].highest)
                first = static_cast<int32_t>(g);
        Check(client->GroupOfFamily(id) == first);
    }

    // A request for every probe is taken, queued or sent, without touching the groups.
    FamilyInfoRequest request;
    request.Set<FamilyInfoRequest::Tag>(7);
    // Five groups at most give 4 + 3 * 5 = 19 probes, so all of them fit in one request.
    request.Set<FamilyInfoRequest::Count>(static_cast<int16_t>(probes.size() < 100 ? probes.size() : 100));
    for (size_t i = 0; i < probes.size() && i < 100; ++i) {
        FamilyInfoRequestItem item;
        item.Set<FamilyInfoRequestItem::FamilyId>(probes[i]);
        request.SetItem(static_cast<int32_t>(i), item);
    }
    Check(client->GetFamilyInfo(&request));
    Check(client->GroupCount() == expected.size());

    // The client was given pointers to store and baseData, which are locals, so it is finalized,
    // released and flushed before they go out of scope.
    client->Finalize();
    hall.Context().ReleaseObject(object, 0);
    hall.Context().FlushDeferredReleases();
    fennow2::ClearLines();
    return 0;
}
