/*
 * Keeps the user's messenger friends, their groups and their nicks, and passes them to an iterator
 * supplied by the caller. Two requests go through one shared handler: the plain list, asked for
 * when the hall is ready, fills m_friendUins for GetFriends, while the groups request, sent by
 * EnumerateGroups, fills m_groups and m_friends. Both answers arrive in OnFriendGroups, which
 * tells them apart by kind. Nicks come separately as pushes and are attached to friends already
 * known from the groups answer. Initialize must have bound the handlers before any request can go
 * out.
 */
#include "social/tellufriend/CSNSTelluFriendProvider.h"

#include <algorithm>
#include <string>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/Record.h"

namespace {

// Initialize fetches the shared handler by this name and GroupHandlerHandedOut looks it up again
// by the same one; with different names the provider would not recognise its own handler.
constexpr const char16_t* kGroupHandlerName = u"QUILLET_REQUEST_TELLU_GROUP_PROTOCOL";

// The fields cover bytes 0 to 7 without a gap.
struct TelluGroupRequest : ByteRecord<kTelluGroupRequestSize> {
    using Uin = RecordField<uint32_t, 0>;
    using Kind = RecordField<uint16_t, 4>;
    using Zero = RecordField<uint16_t, 6>;
};

// The answer record (kTelluGroupAnswerSize bytes).
namespace answer {
constexpr size_t kKind = 8;
constexpr size_t kGroupCount = 12;
// Group 1 is at 14, group 2 at 14 + 132 = 146.
constexpr size_t kGroupsStart = 14;  // group i (from 1) at 14 + 132·(i-1)
constexpr size_t kGroupStride = 132;
constexpr size_t kGroupName = 4;  // within a group
// The group area ends here: 14 + 132 * 100 = 13214, so it has room for 100 groups.
constexpr size_t kFriendCount = 13214;
constexpr size_t kFriendsStart = 13216;
constexpr size_t kFriendStride = 16;
constexpr size_t kFriendGroupCount = 4;  // within a friend
// One byte per group. Up to the next friend there is room for 16 - 5 = 11 of them.
constexpr size_t kFriendGroups = 5;
static_assert(kFriendsStart + kFriendStride * 1024 == kTelluGroupAnswerSize, "1024 friends fill the answer");
}  // namespace answer

// The nick push (kTelluFriendNickPushSize bytes): entry j from 16 + 96·j.
namespace nickpush {
constexpr size_t kCount = 8;
constexpr size_t kEntriesStart = 16;
constexpr size_t kFace = 4;  // within an entry
constexpr size_t kNick = 10;
// With entries of 96 bytes this is (96 - 10) / 2 = 43 UTF-16 units.
constexpr size_t kNickRoomUnits = (kTelluFriendNickEntrySize - kNick) / 2;  // to the next entry
}  // namespace nickpush

// A server count kept within 0 .. capacity.
size_t Clamp(int32_t count, size_t capacity) { return count <= 0 ? 0 : std::min(static_cast<size_t>(count), capacity); }

// The text at offset, at most units - 1 of it, always terminated within the field.
void CopyText(const ByteReader& reader, size_t offset, char16_t* field, size_t units) {
    // Text that cannot be read becomes an empty field. units must be at least 1, because units - 1
    // would wrap around at 0.
    std::u16string text;
    if (!reader.ReadText(offset, units - 1, &text)) text.clear();
    // Clearing the whole field first removes the rest of a longer earlier text and supplies the
    // terminator.
    std::fill(field, field + units, u'\0');
    std::copy(text.begin(), text.end(), field);
}

}  // namespace

// The friend table gets its full size once; m_friendCount tells how many entries are in use. The
// condition makes the observation leave the shared handler only while the host still hands it out,
// as the pointer may otherwise be stale.
CSNSTelluFriendProvider::CSNSTelluFriendProvider() : m_friends(kFriendCapacity) {
    m_groupObservation.RemoveOnlyIf([this](IEventProducer* producer) { return GroupHandlerHandedOut(producer); });
}

CSNSTelluFriendProvider::~CSNSTelluFriendProvider() = default;

// A failed subscription is logged but does not fail the registration. The plain list is then not
// requested when the hall becomes ready.
int32_t CSNSTelluFriendProvider::OnRegister() {
    if (!m_broadcast.Subscribe(HostContext(), kGlobalBroadcastId))
        LogError(u"TelluFriendProvider::OnRegister subscribing to the global broadcast 0x%x failed",
                 kGlobalBroadcastId);
    return 1;
}

// The shared handler belongs to the handler host, which the social system may have let go.
bool CSNSTelluFriendProvider::GroupHandlerHandedOut(const IEventProducer* producer) const {
    // The social system is asked first, because m_host may be used only while that system still
    // hands it out.
    if (!producer || !m_host || !SocialSystemHandsOut(HostContext(), m_host)) return false;
    return ProducerOf(m_host->GetQuilletCommonProtocolHandler(kGroupHandlerName)) == producer;
}

// Can be called again with the same host: a nick handler already in it is kept. The answer is true
// only with both handlers bound, but one that did bind stays in use even when the other is
// missing.
bool CSNSTelluFriendProvider::Initialize(IQuilletProtocolHandlerHost* host) {
    if (!host) {
        LogError(u"TelluFriendProvider::Initialize no handler host");
        return false;
    }
    const std::u16string name = framework_detail::ResourceText(kDefaultGroupNameId);
    // Slot 0 is the default group, named from a resource; the server's groups start at slot 1. At
    // most kGroupNameUnits - 1 units are copied, so the terminator from the fill remains.
    m_groups[0].number = 0;
    std::fill(std::begin(m_groups[0].name), std::end(m_groups[0].name), u'\0');
    std::copy_n(name.begin(), std::min(name.size(), kGroupNameUnits - 1), m_groups[0].name);
    m_host = host;

    bool nickBound = m_nickHandler.Host() == host;
    if (!nickBound) {
        if (!CreateScopedHandler(u"Wendrop.dll", kNotifyTelluFriendNickHandlerClassId, m_nickHandler))
            LogError(u"TelluFriendProvider::Initialize no nick handler 0x%x", kNotifyTelluFriendNickHandlerClassId);
        nickBound = m_nickHandler.InsertInto(host);
        // Logged only when a handler exists, since a failed creation has already been reported
        // above.
        if (m_nickHandler && !nickBound) LogError(u"TelluFriendProvider::Initialize the host refused the nick handler");
    }

    // The cast gives null both for a missing handler and for one of another type. The handler
    // belongs to the host and is only borrowed here.
    m_groupHandler =
        dynamic_cast<ISNSRequestTelluGroupProtocolHandler*>(host->GetQuilletCommonProtocolHandler(kGroupHandlerName));
    if (m_groupHandler)
        (void)m_groupObservation.Observe(m_groupHandler);
    else
        LogError(u"TelluFriendProvider::Initialize no shared handler %s", kGroupHandlerName);
    return nickBound && m_groupHandler;
}

// The nick handler stops observing and leaves the host before it is released, so the host is not
// left holding it.
void CSNSTelluFriendProvider::Finalize() {
    m_groupObservation.Reset();
    m_groupHandler = nullptr;
    m_nickHandler.StopObserving();
    m_nickHandler.LeaveHost();
    m_nickHandler.Reset();
    m_friendUins.clear();
    // An answer still on its way will no longer arrive, so the flag must not block the next
    // request.
    m_groupsAsked = false;
}

int32_t CSNSTelluFriendProvider::GetFriends(int32_t index, TelluFriendItem* out, int32_t max) {
    const int32_t count = GetFriendCount();
    if (!out || index < 0 || index >= count) return 0;
    // With 3 friends, index 2 and max 5 this gives 1. A max of zero or less ends in the check
    // below.
    const int32_t n = std::min(max, count - index);
    if (n < 1) return 0;
    for (int32_t i = 0; i < n; ++i) {
        out[i].Set<TelluFriendItem::Uin>(m_friendUins[static_cast<size_t>(index + i)]);
        out[i].Set<TelluFriendItem::Byte4>(0);
        out[i].Set<TelluFriendItem::Byte5>(0);
    }
    return n;
}

void CSNSTelluFriendProvider::EnumerateGroups(ITelluFriendGroupIterator* iterator) {
    if (!iterator || !m_groupHandler) return;
    // Stored before the request goes out, because the answer arrives later and is delivered to
    // this iterator. A newer call replaces it, even while a request is pending.
    m_iterator = iterator;
    if (m_friendCount < 1) {
        // One request at a time: the delivery follows its answer.
        if (!m_groupsAsked) m_groupsAsked = SendRequest(kKindGroups);
        return;
    }
    DeliverGroupsAndFriends();
    // Nicks received earlier are repeated for the new iterator, as the server may not push them
    // again.
    DeliverNicks();
}

void CSNSTelluFriendProvider::OnGlobalEvent(uint32_t eventId) {
    if (eventId != kGlobalEventHallReady) return;
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    // Without a logged-in uin there is no list to ask for.
    if (m_groupHandler && manager && manager->GetUin() != 0) (void)SendRequest(kKindPlainList);
    m_broadcast.Reset();  // the hall is ready once
}

bool CSNSTelluFriendProvider::SendRequest(uint16_t kind) {
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!m_groupHandler) return false;
    TelluGroupRequest request;
    request.Set<TelluGroupRequest::Uin>(manager ? manager->GetUin() : 0);
    request.Set<TelluGroupRequest::Kind>(kind);
    request.Set<TelluGroupRequest::Zero>(0);
    // True means only that the request was sent; the answer comes later through OnFriendGroups.
    const bool sent = m_groupHandler->SendRequest(request.data(), kRequestTimeoutMilliseconds);
    if (!sent) LogError(u"TelluFriendProvider::SendRequest kind %u was not sent", kind);
    return sent;
}

void CSNSTelluFriendProvider::OnFriendGroups(const void* answer) {
    if (!answer) return;
    const ByteReader reader(answer, kTelluGroupAnswerSize);
    uint16_t kind = 0xFFFF;
    (void)reader.Read(answer::kKind, &kind);
    if (kind == kKindPlainList)
        TakePlainList(answer);
    else if (kind == kKindGroups)
        TakeGroups(answer);
}

void CSNSTelluFriendProvider::TakePlainList(const void* answer) {
    // An empty list does not count as the first one, so a later answer can still fill it.
    if (!m_friendUins.empty()) return;  // the first list stays
    const ByteReader reader(answer, kTelluGroupAnswerSize);
    int16_t announced = 0;
    (void)reader.Read(answer::kFriendCount, &announced);
    const size_t count = Clamp(announced, kFriendCapacity);
    // Only a count that was cut is logged. A negative one, such as -1, is compared as 0 and simply
    // takes nothing.
    if (count != static_cast<size_t>(std::max<int16_t>(announced, 0)))
        LogError(u"TelluFriendProvider::OnResponseFriendGroups %d friends announced, %u taken", announced,
                 static_cast<uint32_t>(count));
    m_friendUins.reserve(count);
    for (size_t j = 0; j < count; ++j) {
        uint32_t uin = 0;
        (void)reader.Read(answer::kFriendsStart + answer::kFriendStride * j, &uin);
        m_friendUins.push_back(uin);
    }
}

void CSNSTelluFriendProvider::TakeGroups(const void* answer) {
    // Cleared before the early return, so an answer that is then ignored also permits a new
    // request.
    m_groupsAsked = false;
    if (m_friendCount >= 1) return;  // known already
    const ByteReader reader(answer, kTelluGroupAnswerSize);
    uint16_t groups = 0;
    int16_t friends = 0;
    (void)reader.Read(answer::kGroupCount, &groups);
    (void)reader.Read(answer::kFriendCount, &friends);
    // One slot less than the capacity, because slot 0 is taken by the default group.
    const size_t groupCount = Clamp(groups, kGroupCapacity - 1);
    const size_t friendCount = Clamp(friends, kFriendCapacity);
    if (groupCount != groups || friendCount != static_cast<size_t>(std::max<int16_t>(friends, 0)))
        LogError(u"TelluFriendProvider::OnResponseFriendGroups %u groups and %d friends announced, %u and %u taken",
                 groups, friends, static_cast<uint32_t>(groupCount), static_cast<uint32_t>(friendCount));

    // The default group is counted too: 3 announced groups give 4, in slots 0 to 3.
    m_groupCount = static_cast<int16_t>(groupCount + 1);
    for (size_t i = 1; i <= groupCount; ++i) {
        const size_t at = answer::kGroupsStart + answer::kGroupStride * (i - 1);
        (void)reader.Read(at, &m_groups[i].number);
        CopyText(reader, at + answer::kGroupName, m_groups[i].name, kGroupNameUnits);
    }
    m_friendCount = static_cast<int16_t>(friendCount);
    for (size_t j = 0; j < friendCount; ++j) {
        const size_t at = answer::kFriendsStart + answer::kFriendStride * j;
        Friend& entry = m_friends[j];
        // Resets the nick, the face and nickReceived, which are not part of this answer.
        entry = Friend{};
        (void)reader.Read(at, &entry.uin);
        int8_t memberships = 0;
        (void)reader.Read(at + answer::kFriendGroupCount, &memberships);
        // The group bytes are copied in full, but only the first groupCount are delivered. A
        // negative count becomes 0.
        entry.groupCount = static_cast<int8_t>(Clamp(memberships, kGroupsPerFriend));
        (void)reader.ReadBytes(at + answer::kFriendGroups, entry.groups, kGroupsPerFriend);
    }
    DeliverGroupsAndFriends();
}

void CSNSTelluFriendProvider::OnFriendNick(const void* push) {
    // Nicks are stored in the friend entries, so a push that comes before the groups answer has
    // nowhere to go.
    if (!push || m_friendCount < 1) return;
    const ByteReader reader(push, kTelluFriendNickPushSize);
    int16_t announced = 0;
    (void)reader.Read(nickpush::kCount, &announced);
    const size_t count = Clamp(announced, kTelluFriendNickEntryCapacity);
    if (count != static_cast<size_t>(std::max<int16_t>(announced, 0)))
        LogError(u"TelluFriendProvider::OnNotifyFriendNick %d entries announced, %u taken", announced,
                 static_cast<uint32_t>(count));
    // The table is larger than the number of friends; entries past this point are unused and must
    // not be matched.
    const auto friendsEnd = m_friends.begin() + m_friendCount;
    for (size_t j = 0; j < count; ++j) {
        const size_t at = nickpush::kEntriesStart + kTelluFriendNickEntrySize * j;
        uint32_t uin = 0;
        uint16_t face = 0;
        std::u16string nick;
        if (!reader.Read(at, &uin) || !reader.Read(at + nickpush::kFace, &face)) break;
        (void)reader.ReadText(at + nickpush::kNick, nickpush::kNickRoomUnits, &nick);
        auto found = std::find_if(m_friends.begin(), friendsEnd, [uin](const Friend& f) { return f.uin == uin; });
        if (found == friendsEnd) continue;  // not a friend
        found->nickReceived = true;
        found->faceId = face;
        // A nick without room for its terminator is not shortened: the earlier text stays, while
        // the face and the flag are still updated.
        if (nick.size() < kNickUnits) {
            std::fill(std::begin(found->nick), std::end(found->nick), u'\0');
            std::copy(nick.begin(), nick.end(), found->nick);
        }
    }
    // Delivers all nicks known so far, not just those in this push.
    DeliverNicks();
}

void CSNSTelluFriendProvider::DeliverGroupsAndFriends() {
    if (!m_iterator) return;
    if (m_groupCount > 0) {
        m_iterator->BeginGroups();
        for (int16_t i = 0; i < m_groupCount; ++i) m_iterator->AddGroup(m_groups[i].number, m_groups[i].name);
        m_iterator->EndGroups();
    }
    if (m_friendCount > 0) {
        m_iterator->BeginFriends();
        for (int16_t j = 0; j < m_friendCount; ++j) {
            const Friend& entry = m_friends[static_cast<size_t>(j)];
            // One call per membership: a friend in two groups is reported twice, one with no group
            // not at all.
            for (int8_t k = 0; k < entry.groupCount; ++k) m_iterator->AddFriend(entry.uin, entry.groups[k]);
        }
        m_iterator->EndFriends();
    }
}

void CSNSTelluFriendProvider::DeliverNicks() {
    if (!m_iterator || m_friendCount < 1) return;
    m_iterator->BeginNicks();
    for (int16_t j = 0; j < m_friendCount; ++j) {
        const Friend& entry = m_friends[static_cast<size_t>(j)];
        // Friends whose nick has not arrived are left out, so the receiver does not get an empty
        // name for them.
        if (entry.nickReceived) m_iterator->SetFriendNick(entry.uin, entry.nick, entry.faceId);
    }
    m_iterator->EndNicks();
}
