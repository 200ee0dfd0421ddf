#pragma once
// The hall around the cross-server queries in their tests (with social/testing's
// FakeRelationships over real playmate groups): fakes of the status proxy and the invitation
// object (registered for their class ids, so the cross query's tests need neither class), and
// builders of the records a cross-server answer carries.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "social/interfaces/CrossSvrRankRecord.h"
#include "social/interfaces/GroupCountRecord.h"
#include "social/interfaces/ISNSInviteToPlayGame.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ISNSStatusProxy.h"
#include "social/interfaces/InviteRequest.h"
#include "social/interfaces/PlaymateRecords.h"

namespace crossquery_test {

class IStatusWithProducer : public ISNSStatusProxy, public IEventProducer {};
class IInviteWithProducer : public ISNSInviteToPlayGame, public IEventProducer {};

// The status proxy and the invitation object as the cross query sees them: what they are asked
// goes into `calls`; the test fires their events on `producer`.
class FakeStatusProxy final : public testkit::FakeProducerObject<IStatusWithProducer, kSNSStatusProxyClassId> {
public:
    bool Initialize(IQuilletProtocolHandlerHost*, ISNSRelationshipManager*, ISNSCrossQueryProxy* proxy) override {
        givenProxy = proxy;
        calls.push_back("status Initialize");
        return initializeAnswer;
    }
    bool Finalize() override { return calls.push_back("status Finalize"), true; }
    void SetFlag(uint32_t uin, uint32_t flag, bool add) override {
        calls.push_back("SetFlag " + std::to_string(uin) + " " + std::to_string(flag) + (add ? " add" : " clear"));
    }
    int32_t OnRegister() override { return 1; }
    void Release() override { calls.push_back("status Release"); }

    std::vector<std::string> calls;
    ISNSCrossQueryProxy* givenProxy = nullptr;
    bool initializeAnswer = true;
};

class FakeInvite final : public testkit::FakeProducerObject<IInviteWithProducer, kSNSInviteToPlayGameClassId> {
public:
    bool Initialize(IQuilletProtocolHandlerHost*, ISNSRelationshipManager*, ISNSCrossQueryProxy* proxy) override {
        givenProxy = proxy;
        calls.push_back("invite Initialize");
        return initializeAnswer;
    }
    void Finalize() override { calls.push_back("invite Finalize"); }
    bool InviteToPlay(const InviteRequest* request) override {
        calls.push_back("InviteToPlay " + std::to_string(request->Get<InviteRequest::Uin>()));
        return true;
    }
    int32_t OnRegister() override { return 1; }
    void Release() override { calls.push_back("invite Release"); }

    std::vector<std::string> calls;
    ISNSCrossQueryProxy* givenProxy = nullptr;
    bool initializeAnswer = true;
};

// --- Records of a cross-server answer ---------------------------------------------------------------

struct GameValue {
    uint16_t gameType;
    int32_t value;
    bool present = true;
};

// The entry count of RankRecord: the number of values given, unless the test names another.
constexpr int16_t kValuesCount = INT16_MIN;

inline CrossSvrRankRecord RankRecord(uint32_t uin, uint16_t group, int16_t rank, const std::vector<GameValue>& values,
                                     int16_t count = kValuesCount) {
    CrossSvrRankRecord record;
    record.Set<CrossSvrRankRecord::Uin>(uin);
    record.Set<CrossSvrRankRecord::GroupId>(group);
    record.Set<CrossSvrRankRecord::Rank>(rank);
    record.Set<CrossSvrRankRecord::EntryCount>(count != kValuesCount ? count : static_cast<int16_t>(values.size()));
    uint8_t entries[CrossSvrRankRecord::Entries::kSize] = {};
    for (size_t i = 0; i < values.size() && i < kMaxCrossSvrRankEntries; ++i) {
        CrossSvrRankEntry entry;
        entry.Set<CrossSvrRankEntry::GameType>(values[i].gameType);
        entry.Set<CrossSvrRankEntry::Value>(values[i].value);
        entry.Set<CrossSvrRankEntry::Present>(values[i].present ? 1u : 0u);
        std::copy(entry.bytes.begin(), entry.bytes.end(), entries + i * CrossSvrRankEntry::kSize);
    }
    record.SetBlock<CrossSvrRankRecord::Entries>(entries);
    return record;
}

inline GroupCountRecord GroupCount(uint16_t group, uint16_t gameType, uint16_t count) {
    GroupCountRecord record;
    record.Set<GroupCountRecord::GroupId>(group);
    record.Set<GroupCountRecord::GameType>(gameType);
    record.Set<GroupCountRecord::Count>(count);
    return record;
}

inline PlaymateInfo Info(uint32_t uin, const std::u16string& socialNick = u"", uint32_t flags = 0, uint16_t face = 0) {
    PlaymateInfo info;
    info.Set<PlaymateInfo::Uin>(uin);
    info.Set<PlaymateInfo::Flags>(flags);
    info.Set<PlaymateInfo::FaceCode>(face);
    info.SetText<PlaymateInfo::SocialNick>(socialNick);
    return info;
}

}  // namespace crossquery_test
