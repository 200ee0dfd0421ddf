#pragma once
// The social user interface's game proxy (0x9085) as the social root and builder see it.
#include "social/interfaces/ISNSGameProxy.h"
#include "social/testing/TJournalingFake.h"

namespace socialtesting {

class FakeSNSGameProxy final : public TJournalingFake<ISNSGameProxy, kSNSGameProxyClassId> {
public:
    explicit FakeSNSGameProxy(CallJournal& journal, std::string name = "SNSGameProxy")
        : TJournalingFake(journal, std::move(name)) {}

    bool Initialize(ISNSRelationshipManager* relationshipManager) override {
        this->relationshipManager = relationshipManager;
        return Initialized();
    }
    void Uninitialize() override { Note("Uninitialize"); }

    ISNSRelationshipManager* relationshipManager = nullptr;  // as the last Initialize was given it
};

}  // namespace socialtesting
