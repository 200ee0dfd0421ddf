#pragma once
// The relationship manager as the objects over it see it, with real playmate groups over a real
// collection: FindPlaymate asks the collection, the group look-ups ask the providers, and the
// moves are kept with the block their caller handed over and answer as scripted (false, the result
// word left as it was, by default). The test makes the collection and the providers (the real classes it
// registers) with MakeGroups and gives them back with ReleaseGroups.
//
//   socialtesting::FakeRelationships relationships;
//   socialtesting::MakeGroups(relationships, [&] { return Create<ISNSPlaymateCollection>(...); },
//                             [&] { return Create<ISNSPlaymateProvider>(...); });
//   ISNSPlaymate* playmate = relationships.collection->CreatePlaymate(uin);
//   ...
//   socialtesting::ReleaseGroups(relationships, [&](auto* object) { Release(object); });
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/sdk/IEventProducer.h"
#include "platform/testkit/FakeObject.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateCollection.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/interfaces/RelationshipRecords.h"

namespace socialtesting {

class IRelationshipsWithProducer : public ISNSRelationshipManager, public IEventProducer {};

class FakeRelationships final
    : public testkit::FakeProducerObject<IRelationshipsWithProducer, kSNSRelationshipManagerClassId> {
public:
    bool Initialize(IQuilletProtocolHandlerHost*) override { return true; }
    void Finalize() override {}
    ISNSPlaymate* FindPlaymate(uint32_t uin) override {
        auto it = playmates.find(uin);
        if (it != playmates.end()) return it->second;
        return collection ? collection->FindPlaymate(uin) : nullptr;
    }
    uint16_t GetGroupCount() override { return static_cast<uint16_t>(indexed.size()); }
    ISNSPlaymateProvider* GetProviderByIndex(uint16_t index) override {
        return index < indexed.size() ? indexed[index] : nullptr;
    }
    ISNSPlaymateProvider* GetProviderByGroupId(uint16_t groupId) override {
        auto it = groups.find(groupId);
        return it == groups.end() ? nullptr : it->second;
    }
    bool IsInGroup(uint16_t groupId, uint32_t uin) override {
        ISNSPlaymateProvider* provider = GetProviderByGroupId(groupId);
        return provider && provider->FindPlaymate(uin);
    }
    void BeginUpdateRelationship() override { ++batchBegins; }
    // The caller hands a block of kMoveBlockSize bytes with the request at its head, as the social
    // user interface does.
    bool UpdateRelationship(const UpdateRelationshipRequest* request, int32_t* result) override {
        if (!request) return false;
        const auto* bytes = reinterpret_cast<const uint8_t*>(request);
        moves.push_back(Move{request->Get<UpdateRelationshipRequest::Uin>(),
                             request->Get<UpdateRelationshipRequest::FromGroup>(),
                             request->Get<UpdateRelationshipRequest::ToGroup>(), result ? *result : 0,
                             std::vector<uint8_t>(bytes, bytes + kMoveBlockSize), batchBegins > batchEnds});
        if (result && resultWritten) *result = *resultWritten;
        return updateAnswer;
    }
    void EndUpdateRelationship() override { ++batchEnds; }
    void AckAddFriend(const AckAddFriendAnswer* answer) override {
        if (onAckAddFriend) onAckAddFriend(answer);
    }
    int32_t OnRegister() override { return 1; }

    static constexpr size_t kMoveBlockSize = 312;
    struct Move {
        uint32_t uin;
        uint16_t from;
        uint16_t to;
        int32_t resultOnEntry;
        std::vector<uint8_t> block;
        bool inBatch;  // between a BeginUpdateRelationship and its EndUpdateRelationship
    };
    int32_t batchBegins = 0;
    int32_t batchEnds = 0;
    // Sees each answer to a friend request (its caller's whole block starts at the pointer).
    std::function<void(const AckAddFriendAnswer*)> onAckAddFriend;

    ISNSPlaymateCollection* collection = nullptr;
    std::map<uint32_t, ISNSPlaymate*> playmates;  // found before the collection (scripted records)
    std::map<uint16_t, ISNSPlaymateProvider*> groups;
    std::vector<Move> moves;
    bool updateAnswer = false;
    std::optional<int32_t> resultWritten;        // written to the result word when set
    std::vector<ISNSPlaymateProvider*> indexed;  // the groups with an index, messenger group not among them
};

// Groups 1 to 4 and the messenger friends (-2) over one collection, as the relationship manager
// keeps them: `makeCollection` and `makeProvider` are the test's makers of the real classes,
// `release` gives an object back; the groups with an index are 1 to 4.
template <class MakeCollection, class MakeProvider>
void MakeGroups(FakeRelationships& relationships, MakeCollection makeCollection, MakeProvider makeProvider) {
    relationships.collection = makeCollection();
    for (uint16_t id : {uint16_t{1}, uint16_t{2}, uint16_t{3}, uint16_t{4}, uint16_t{0xfffe}}) {
        ISNSPlaymateProvider* provider = makeProvider();
        GroupRecord record;
        record.Set<GroupRecord::GroupId>(id);
        (void)provider->Initialize(relationships.collection, &record);
        relationships.groups[id] = provider;
        if (id != 0xfffe) relationships.indexed.push_back(provider);
    }
}
template <class Release>
void ReleaseGroups(FakeRelationships& relationships, Release release) {
    for (auto& [id, provider] : relationships.groups) {
        provider->Uninitialize();
        release(provider);
    }
    relationships.groups.clear();
    relationships.indexed.clear();
    release(relationships.collection);
    relationships.collection = nullptr;
}

}  // namespace socialtesting
