#pragma once
// The social user interface's tip-message manager (0x907e) as the social builder sees it.
#include "social/interfaces/ISNSSysMsgManager.h"
#include "social/testing/TJournalingFake.h"

namespace socialtesting {

class FakeSNSSysMsgManager final : public TJournalingFake<ISNSSysMsgManager, kSNSSysMsgManagerClassId> {
public:
    explicit FakeSNSSysMsgManager(CallJournal& journal, std::string name = "SNSSysMsgManager")
        : TJournalingFake(journal, std::move(name)) {}

    bool Initialize(ISNSCrossQuery* crossQuery) override {
        this->crossQuery = crossQuery;
        return Initialized();
    }
    void Uninitialize() override { Note("Uninitialize"); }

    ISNSCrossQuery* crossQuery = nullptr;  // as the last Initialize was given it
};

}  // namespace socialtesting
