// Input: steps of a kind byte (even: the plain list, odd: groups and memberships), a u16 group
// count, an i16 friend count, a u16 length n and n bytes, half laid from the first group on and
// half from the first friend on (the rest of the answer is zero). Every answer goes through the
// provider, which delivers to an iterator that checks the limits of the tables: at most 100
// groups with names within 64 units, at most 1024 friends each in at most 10 groups.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sdk/ISNSRequestTelluGroupProtocolHandler.h"
#include "social/tellufriend/CSNSTelluFriendProvider.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

size_t Length(const char16_t* text, size_t limit) {
    Check(text != nullptr);
    size_t n = 0;
    while (n < limit && text[n]) ++n;
    Check(n < limit);
    return n;
}

class CheckingIterator final : public ITelluFriendGroupIterator {
public:
    void BeginGroups() override { m_groups = 0; }
    void AddGroup(uint8_t, const char16_t* name) override {
        Check(++m_groups <= 100);
        (void)Length(name, 64);
    }
    void EndGroups() override {}
    void BeginFriends() override { m_memberships = 0; }
    void AddFriend(uint32_t, uint8_t) override { Check(++m_memberships <= 1024 * 10); }
    void EndFriends() override {}
    void BeginNicks() override {}
    void SetFriendNick(uint32_t, const char16_t* nick, uint16_t) override { (void)Length(nick, 40); }
    void EndNicks() override {}

private:
    size_t m_groups = 0;
    size_t m_memberships = 0;
};

template <class T>
T Take(const uint8_t*& data, size_t& size) {
    T value{};
    const size_t n = size < sizeof value ? size : sizeof value;
    if (n) std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSNSTelluFriendProvider provider;
    CheckingIterator iterator;
    provider.SetIteratorForTesting(&iterator);
    std::vector<uint8_t> answer(kTelluGroupAnswerSize);
    for (int step = 0; step < 8 && size > 0; ++step) {
        std::fill(answer.begin(), answer.end(), 0);
        const uint16_t kind = Take<uint8_t>(data, size) & 1 ? 3 : 0;
        const uint16_t groups = Take<uint16_t>(data, size);
        const int16_t friends = Take<int16_t>(data, size);
        size_t n = Take<uint16_t>(data, size);
        if (n > size) n = size;
        std::memcpy(answer.data() + 8, &kind, 2);
        std::memcpy(answer.data() + 12, &groups, 2);
        std::memcpy(answer.data() + 13214, &friends, 2);
        const size_t half = n / 2;
        std::memcpy(answer.data() + 14, data, half < 13200 ? half : 13200);
        std::memcpy(answer.data() + 13216, data + half, n - half < 16384 ? n - half : 16384);
        data += n;
        size -= n;
        provider.OnResponseFriendGroupsForTesting(answer.data());
        Check(provider.GroupCountForTesting() >= 1 && provider.GroupCountForTesting() <= 100);
        Check(provider.FriendCountForTesting() >= 0 && provider.FriendCountForTesting() <= 1024);
        Check(provider.GetFriendCount() >= 0 && provider.GetFriendCount() <= 1024);
    }
    std::vector<TelluFriendItem> items(1100);
    Check(provider.GetFriends(0, items.data(), 1100) == provider.GetFriendCount() || provider.GetFriendCount() == 0);
    return 0;
}
