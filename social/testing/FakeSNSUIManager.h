#pragma once
// The social user interface's main manager (0x9070) as the social root and builder see it.
#include "social/interfaces/ISNSUIManager.h"
#include "social/testing/TJournalingFake.h"

namespace socialtesting {

class FakeSNSUIManager final : public TJournalingFake<ISNSUIManager, kSNSUIManagerClassId> {
public:
    explicit FakeSNSUIManager(CallJournal& journal, std::string name = "SNSUIManager")
        : TJournalingFake(journal, std::move(name)) {}

    bool Initialize(ISNSCrossQuery* crossQuery, ISNSTelluFriendProvider* friendProvider) override {
        this->crossQuery = crossQuery;
        this->friendProvider = friendProvider;
        return Initialized();
    }
    void Uninitialize() override { Note("Uninitialize"); }
    bool ShowMainPanel() override {
        Note("ShowMainPanel");
        return showAnswer;
    }
    void CloseMainPanel() override { Note("CloseMainPanel"); }

    bool showAnswer = true;
    ISNSCrossQuery* crossQuery = nullptr;  // as the last Initialize was given them
    ISNSTelluFriendProvider* friendProvider = nullptr;
};

}  // namespace socialtesting
