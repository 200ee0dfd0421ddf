#pragma once
// The controls and displays of the two social tip pipelines as the social tip manager sees them:
// journaling fakes (social/testing/TJournalingFake.h) whose Initialize answers what the test
// scripted; a control keeps a copy of every record it is handed, a display what it was given.
//
//   socialtesting::CallJournal journal;
//   socialuitesting::FakeChangeRelationshipControl relationshipControl{journal};
//   RegisterModuleClass(kChangeRelationshipMsgControlClassId, [&] { return relationshipControl.Create(); });
//   ... relationshipControl.records ...
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/Types.h"
#include "social/testing/TJournalingFake.h"
#include "socialui/interfaces/IChangeRelationMagControl.h"
#include "socialui/interfaces/IChangeRelationshipMsgDisplay.h"
#include "socialui/interfaces/IInviteToGameTipMsgControl.h"
#include "socialui/interfaces/IInviteToGameTipMsgDisplay.h"
#include "socialui/interfaces/SNSSysMessageInfo.h"

namespace socialuitesting {

template <class I, uint32_t ClassId>
class TFakeTipControl final : public socialtesting::TJournalingFake<I, ClassId> {
public:
    TFakeTipControl(socialtesting::CallJournal& journal, std::string name)
        : socialtesting::TJournalingFake<I, ClassId>(journal, std::move(name)) {}
    int32_t Initialize() override { return this->Initialized() ? 1 : 0; }
    void OnSNSSysMessage(const SNSSysMessageInfo* record) override {
        this->Note("OnSNSSysMessage");
        if (record) records.push_back(*record);
    }
    void Uninitialize() override { this->Note("Uninitialize"); }

    std::vector<SNSSysMessageInfo> records;  // copies, in order
};

template <class I, class Control, uint32_t ClassId>
class TFakeTipDisplay final : public socialtesting::TJournalingFake<I, ClassId> {
public:
    TFakeTipDisplay(socialtesting::CallJournal& journal, std::string name)
        : socialtesting::TJournalingFake<I, ClassId>(journal, std::move(name)) {}
    bool Initialize(HWND mainWindow, Control* control, ISNSRelationshipManager* relationshipManager) override {
        this->mainWindow = mainWindow;
        this->control = control;
        this->relationshipManager = relationshipManager;
        return this->Initialized();
    }
    void Finalize() override { this->Note("Finalize"); }

    HWND mainWindow = nullptr;  // as the last Initialize was given them
    Control* control = nullptr;
    ISNSRelationshipManager* relationshipManager = nullptr;
};

using FakeChangeRelationshipControl = TFakeTipControl<IChangeRelationMagControl, kChangeRelationshipMsgControlClassId>;
using FakeInviteTipControl = TFakeTipControl<IInviteToGameTipMsgControl, kInviteToGameTipMsgControlClassId>;
using FakeChangeRelationshipDisplay =
    TFakeTipDisplay<IChangeRelationshipMsgDisplay, IChangeRelationMagControl, kChangeRelationshipMsgDisplayClassId>;
using FakeInviteTipDisplay =
    TFakeTipDisplay<IInviteToGameTipMsgDisplay, IInviteToGameTipMsgControl, kInviteToGameTipMsgDisplayClassId>;

}  // namespace socialuitesting
