// Input: a u16 friend count and the friends' UINs (u32 each, at most 1024) for a groups answer,
// then steps of an i16 entry count, a u16 length n and n bytes laid from the first entry on (the
// rest of the push is zero). Nicks go through the provider to an iterator that checks every nick
// ends within 40 units and only friends of the answer get one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "platform/sdk/ISNSNotifyTelluFriendNickProtocolHandler.h"
#include "platform/sdk/ISNSRequestTelluGroupProtocolHandler.h"
#include "social/tellufriend/CSNSTelluFriendProvider.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

template <class T>
T Take(const uint8_t*& data, size_t& size) {
    T value{};
    const size_t n = size < sizeof value ? size : sizeof value;
    if (n) std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

class CheckingIterator final : public ITelluFriendGroupIterator {
public:
    explicit CheckingIterator(const std::set<uint32_t>& friends) : m_friends(friends) {}
    void BeginGroups() override {}
    void AddGroup(uint8_t, const char16_t*) override {}
    void EndGroups() override {}
    void BeginFriends() override {}
    void AddFriend(uint32_t, uint8_t) override {}
    void EndFriends() override {}
    void BeginNicks() override {}
    void SetFriendNick(uint32_t uin, const char16_t* nick, uint16_t) override {
        Check(m_friends.count(uin) == 1);
        Check(nick != nullptr);
        size_t n = 0;
        while (n < 40 && nick[n]) ++n;
        Check(n < 40);
    }
    void EndNicks() override {}

private:
    const std::set<uint32_t>& m_friends;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> answer(kTelluGroupAnswerSize, 0);
    const uint16_t kind = 3;
    std::memcpy(answer.data() + 8, &kind, 2);
    const size_t friends = std::min<size_t>(Take<uint16_t>(data, size), 1024);
    std::set<uint32_t> uins;
    for (size_t j = 0; j < friends; ++j) {
        const uint32_t uin = Take<uint32_t>(data, size);
        std::memcpy(answer.data() + 13216 + 16 * j, &uin, 4);
        uins.insert(uin);
    }
    const auto count = static_cast<int16_t>(friends);
    std::memcpy(answer.data() + 13214, &count, 2);

    CSNSTelluFriendProvider provider;
    CheckingIterator iterator(uins);
    provider.SetIteratorForTesting(&iterator);
    provider.OnResponseFriendGroupsForTesting(answer.data());
    std::vector<uint8_t> push(kTelluFriendNickPushSize);
    for (int step = 0; step < 8 && size > 0; ++step) {
        std::fill(push.begin(), push.end(), 0);
        const int16_t entries = Take<int16_t>(data, size);
        std::memcpy(push.data() + 8, &entries, 2);
        size_t n = Take<uint16_t>(data, size);
        if (n > size) n = size;
        std::memcpy(push.data() + 16, data, std::min<size_t>(n, push.size() - 16));
        data += n;
        size -= n;
        provider.OnNotifyFriendNickForTesting(push.data());
    }
    return 0;
}
