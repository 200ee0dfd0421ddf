#pragma once
// Journaling fakes of the objects of the system-message pipeline: the manager, the ten message
// controls (the three the manager keeps with their own interfaces) and the seven displays, all
// writing into one journal, and a set of them that a test registers under their class ids in one
// call. A control also keeps a copy of every message it is offered; onMessage lets a test act
// from inside the dispatch (remove itself, send another message).
//
//   sysmsgtesting::MessageObjectFakes fakes;
//   fakes.RegisterAll([this](uint32_t id, std::function<IObject*()> make) { RegisterModuleClass(id, make); });
//   fakes.tipMessage2.initializeAnswer = false;
//   ...
//   EXPECT_THAT(fakes.journal.Starting("SystemMessageManager."), ElementsAre(...));
//
// A control on its own, as the manager's tests use it:
//   socialtesting::CallJournal journal;
//   sysmsgtesting::FakeMessageControl<0x9021> control{journal, "EnterHallMessageControl"};
//   manager->AddController(&control);
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/FixedObjects.h"
#include "platform/sdk/Types.h"
#include "social/testing/CallJournal.h"
#include "social/testing/TJournalingFake.h"
#include "sysmsg/interfaces/IMessageDisplay.h"
#include "sysmsg/interfaces/IMsgCenterController.h"
#include "sysmsg/interfaces/INormalMessageController.h"
#include "sysmsg/interfaces/INormalMessageDisplay.h"
#include "sysmsg/interfaces/IRoundAdController.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"
#include "sysmsg/interfaces/MessageControls.h"

namespace sysmsgtesting {

using socialtesting::CallJournal;

// A control: ControllerPart is ISystemMessageController or a kept control's interface, ObjectPart
// the object interface beside it.
template <class ControllerPart, class ObjectPart, uint32_t ClassId>
class TFakeControl : public ControllerPart, public socialtesting::TJournalingFake<ObjectPart, ClassId> {
public:
    using socialtesting::TJournalingFake<ObjectPart, ClassId>::TJournalingFake;

    void OnSystemMessage(const SystemMessageInfo* message) override {
        if (!message) return;
        received.push_back(*message);
        this->Note("OnSystemMessage " + std::to_string(message->nInfoID));
        if (onMessage) onMessage(*message);
    }
    bool Initialize() override { return this->Initialized(); }
    void Finalize() override { this->Note("Finalize"); }

    std::vector<SystemMessageInfo> received;
    std::function<void(const SystemMessageInfo&)> onMessage;
};

template <uint32_t ClassId>
using FakeMessageControl = TFakeControl<ISystemMessageController, ILogicObject, ClassId>;

class FakeRoundAdController final : public TFakeControl<IRoundAdController, ILogicObject, kRoundAdControllerClassId> {
public:
    using TFakeControl::TFakeControl;
    const RoundAdInfo* GetRoundAdInfo() override { return nullptr; }
    void ReportStaticInfo(uint16_t) override {}
};

class FakeMsgCenterController final
    : public TFakeControl<IMsgCenterController, ILogicObject, kMsgCenterControllerClassId> {
public:
    using TFakeControl::TFakeControl;
    int32_t GetSubServiceTagNum(uint32_t, uint32_t*) override { return 0; }
    int32_t GetSubServiceMsgNum(uint32_t, uint32_t) override { return 0; }
    const void* GetSubServiceInfo(uint32_t, uint32_t) override { return nullptr; }
    void SetSubServiceRead(uint32_t) override {}
    uint32_t HasNewMessage(uint32_t) override { return 0; }
};

class FakeNormalMessageController final
    : public TFakeControl<ISystemMessageController, INormalMessageController, kNormalMessageControllerClassId> {
public:
    using TFakeControl::TFakeControl;
    void ShowTaskEnd() override {}
    void ShowNextVipTip() override {}
};

// Names what a display or the manager is handed: a control's name, "null" or "other".
using NameOf = std::function<std::string(const void*)>;

// One of the six displays of the same shape (which one is told by its name and where it is registered).
class FakeMessageDisplay final : public socialtesting::TJournalingFake<IMessageDisplay, 0> {
public:
    FakeMessageDisplay(CallJournal& journal, std::string name, NameOf nameOf)
        : TJournalingFake(journal, std::move(name)), m_nameOf(std::move(nameOf)) {}
    bool Initialize(HWND window, ISystemMessageController* control) override {
        this->window = window;
        Note("Initialize " + m_nameOf(control));
        ++initializeCalls;
        return initializeAnswer;
    }
    void Finalize() override { Note("Finalize"); }

    HWND window = nullptr;

private:
    NameOf m_nameOf;
};

class FakeNormalMessageDisplay final
    : public socialtesting::TJournalingFake<INormalMessageDisplay, kNormalMessageDisplayClassId> {
public:
    FakeNormalMessageDisplay(CallJournal& journal, NameOf nameOf)
        : TJournalingFake(journal, "NormalMessageDisplay"), m_nameOf(std::move(nameOf)) {}
    bool Initialize(HWND window, INormalMessageController* control, void* value) override {
        this->window = window;
        this->value = value;
        Note("Initialize " + m_nameOf(control));
        ++initializeCalls;
        return initializeAnswer;
    }
    void SetMainRootView(KIV::IRootView* rootView) override {
        this->rootView = rootView;
        Note("SetMainRootView");
    }
    void Finalize() override { Note("Finalize"); }

    HWND window = nullptr;
    void* value = nullptr;
    KIV::IRootView* rootView = nullptr;

private:
    NameOf m_nameOf;
};

// Journals every call but ReceiveMessage, whose messages it keeps; onMessage sees each message
// during the call, while its raw record is still there.
class FakeSystemMessageManager final
    : public socialtesting::TJournalingFake<ISystemMessageManager, kSystemMessageManagerClassId> {
public:
    FakeSystemMessageManager(CallJournal& journal, NameOf nameOf)
        : TJournalingFake(journal, "SystemMessageManager"), m_nameOf(std::move(nameOf)) {}
    bool Initialize() override { return Initialized(); }
    void SetParams(int32_t maxDelaySeconds, int32_t checkIntervalSeconds) override {
        Note("SetParams " + std::to_string(maxDelaySeconds) + " " + std::to_string(checkIntervalSeconds));
    }
    void Finalize() override { Note("Finalize"); }
    void ReceiveMessage(const SystemMessageInfo* message) override {
        if (!message) return;
        received.push_back(*message);
        if (onMessage) onMessage(*message);
    }
    void AddController(ISystemMessageController* c) override { Note("AddController " + m_nameOf(c)); }
    void RemoveController(ISystemMessageController* c) override { Note("RemoveController " + m_nameOf(c)); }
    void SetRoundAdController(IRoundAdController* c) override {
        roundAd = c;
        Note("SetRoundAdController " + m_nameOf(c));
    }
    IRoundAdController* GetRoundAdController() override { return roundAd; }
    void SetMsgCenterController(IMsgCenterController* c) override {
        msgCenter = c;
        Note("SetMsgCenterController " + m_nameOf(c));
    }
    IMsgCenterController* GetMsgCenterController() override { return msgCenter; }
    void SetNormalMessageController(INormalMessageController* c) override {
        normal = c;
        Note("SetNormalMessageController " + m_nameOf(c));
    }
    INormalMessageController* GetNormalMessageController() override { return normal; }
    bool ReqNoLongerRemind(NoLongerRemindRequest*) override { return false; }
    bool FetchBubbleTipMsg() override { return false; }

    std::vector<SystemMessageInfo> received;
    std::function<void(const SystemMessageInfo&)> onMessage;
    IRoundAdController* roundAd = nullptr;
    IMsgCenterController* msgCenter = nullptr;
    INormalMessageController* normal = nullptr;

private:
    NameOf m_nameOf;
};

// Every object the builder makes, on one journal, under the builder's class ids.
struct MessageObjectFakes {
    using Registrar = std::function<void(uint32_t classId, std::function<IObject*()> make)>;

    MessageObjectFakes() = default;
    MessageObjectFakes(const MessageObjectFakes&) = delete;
    MessageObjectFakes& operator=(const MessageObjectFakes&) = delete;

    void RegisterAll(const Registrar& registrar) {
        ForEach([&](auto& fake, uint32_t classId) { registrar(classId, [&fake] { return fake.Create(); }); });
    }
    // Every fake made and initialised as by default again.
    void ResetAnswers() {
        ForEach([](auto& fake, uint32_t) {
            fake.refuseCreation = false;
            fake.initializeAnswer = true;
        });
    }
    bool AnyLive() {
        bool live = false;
        ForEach([&](auto& fake, uint32_t) { live = live || fake.Live(); });
        return live;
    }
    template <class F>
    void ForEach(F&& visit) {
        visit(manager, FixedObjectPair(FixedObject::SystemMessageManager).classId);
        visit(roomTopTip, kMessageControls[kRoomTopTip].classId);
        visit(enterHall, kMessageControls[kEnterHall].classId);
        visit(tipMessage2, kMessageControls[kTipMessage2].classId);
        visit(vipTip, kMessageControls[kVIPTip].classId);
        visit(antiIndulgence, kMessageControls[kAntiIndulgence].classId);
        visit(comUserTip, kMessageControls[kComUserTip].classId);
        visit(webGameTip, kMessageControls[kSNSWebGameTip].classId);
        visit(normal, kMessageControls[kNormalMessage].classId);
        visit(roundAd, kMessageControls[kRoundAd].classId);
        visit(msgCenter, kMessageControls[kMsgCenter].classId);
        visit(enterHallDisplay, FixedObjectPair(FixedObject::EnterHallMessageDisplay).classId);
        visit(tipMessage2Display, FixedObjectPair(FixedObject::TipMessage2Display).classId);
        visit(vipTipDisplay, FixedObjectPair(FixedObject::VIPTipMessageDisplay).classId);
        visit(antiIndulgenceDisplay, FixedObjectPair(FixedObject::AntiIndulgenceMessageDisplay).classId);
        visit(comUserTipDisplay, FixedObjectPair(FixedObject::ComUserTipMessageDisplay).classId);
        visit(webGameTipDisplay, FixedObjectPair(FixedObject::SNSWebGameTipMessageDisplay).classId);
        visit(normalDisplay, FixedObjectPair(FixedObject::NormalMessageDisplay).classId);
    }
    // The control of a row of the builder's table, by its controller part.
    ISystemMessageController* Controller(size_t row) {
        ISystemMessageController* controllers[] = {&roomTopTip, &enterHall,  &tipMessage2, &vipTip,  &antiIndulgence,
                                                   &comUserTip, &webGameTip, &normal,      &roundAd, &msgCenter};
        return row < std::size(controllers) ? controllers[row] : nullptr;
    }
    std::string Name(const void* what) {
        if (!what) return "null";
        for (size_t row = 0; row < kMessageControlCount; ++row) {
            ISystemMessageController* c = Controller(row);
            if (what == c || what == static_cast<const void*>(dynamic_cast<IObject*>(c)) ||
                what == dynamic_cast<INormalMessageController*>(c) || what == dynamic_cast<IRoundAdController*>(c) ||
                what == dynamic_cast<IMsgCenterController*>(c))
                return kMessageControls[row].name;
        }
        return "other";
    }

    CallJournal journal;
    NameOf nameOf = [this](const void* what) { return Name(what); };
    FakeSystemMessageManager manager{journal, nameOf};
    FakeMessageControl<kMessageControls[kRoomTopTip].classId> roomTopTip{journal, kMessageControls[kRoomTopTip].name};
    FakeMessageControl<kMessageControls[kEnterHall].classId> enterHall{journal, kMessageControls[kEnterHall].name};
    FakeMessageControl<kMessageControls[kTipMessage2].classId> tipMessage2{journal,
                                                                           kMessageControls[kTipMessage2].name};
    FakeMessageControl<kMessageControls[kVIPTip].classId> vipTip{journal, kMessageControls[kVIPTip].name};
    FakeMessageControl<kMessageControls[kAntiIndulgence].classId> antiIndulgence{
        journal, kMessageControls[kAntiIndulgence].name};
    FakeMessageControl<kMessageControls[kComUserTip].classId> comUserTip{journal, kMessageControls[kComUserTip].name};
    FakeMessageControl<kMessageControls[kSNSWebGameTip].classId> webGameTip{journal,
                                                                            kMessageControls[kSNSWebGameTip].name};
    FakeNormalMessageController normal{journal, kMessageControls[kNormalMessage].name};
    FakeRoundAdController roundAd{journal, kMessageControls[kRoundAd].name};
    FakeMsgCenterController msgCenter{journal, kMessageControls[kMsgCenter].name};
    FakeMessageDisplay enterHallDisplay{journal, "EnterHallMessageDisplay", nameOf};
    FakeMessageDisplay tipMessage2Display{journal, "TipMessage2Display", nameOf};
    FakeMessageDisplay vipTipDisplay{journal, "VIPTipMessageDisplay", nameOf};
    FakeMessageDisplay antiIndulgenceDisplay{journal, "AntiIndulgenceMessageDisplay", nameOf};
    FakeMessageDisplay comUserTipDisplay{journal, "ComUserTipMessageDisplay", nameOf};
    FakeMessageDisplay webGameTipDisplay{journal, "SNSWebGameTipMessageDisplay", nameOf};
    FakeNormalMessageDisplay normalDisplay{journal, nameOf};
};

}  // namespace sysmsgtesting
