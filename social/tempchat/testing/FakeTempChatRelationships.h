#pragma once
// The relationship manager as the temporary-chat manager sees it: groups are sets of UINs the
// test fills, and every group asked about is kept in order.
//
//   tempchat_test::FakeTempChatRelationships relationships;
//   relationships.groups[1] = {20001};
//   chat->Initialize(&relationships, &host);
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "social/interfaces/ISNSRelationshipManager.h"

namespace tempchat_test {

class FakeTempChatRelationships final
    : public testkit::FakeObject<ISNSRelationshipManager, kSNSRelationshipManagerClassId> {
public:
    bool Initialize(IQuilletProtocolHandlerHost*) override { return true; }
    void Finalize() override {}
    ISNSPlaymate* FindPlaymate(uint32_t) override { return nullptr; }
    uint16_t GetGroupCount() override { return 0; }
    ISNSPlaymateProvider* GetProviderByIndex(uint16_t) override { return nullptr; }
    ISNSPlaymateProvider* GetProviderByGroupId(uint16_t) override { return nullptr; }
    bool IsInGroup(uint16_t groupId, uint32_t uin) override {
        asked.push_back(groupId);
        auto it = groups.find(groupId);
        return it != groups.end() && it->second.count(uin) != 0;
    }
    void BeginUpdateRelationship() override {}
    bool UpdateRelationship(const UpdateRelationshipRequest*, int32_t*) override { return false; }
    void EndUpdateRelationship() override {}
    void AckAddFriend(const AckAddFriendAnswer*) override {}

    std::map<uint16_t, std::set<uint32_t>> groups;
    std::vector<uint16_t> asked;
};

}  // namespace tempchat_test
