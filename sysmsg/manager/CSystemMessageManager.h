#pragma once
// The system-message manager (global 0x70003, registered by the builder): every system message
// enters through ReceiveMessage. Types 3 and 4 are de-duplicated by id and held back for a random
// delay of up to m_nMaxDelayPeriod, leaving one per tick of the postponement timer once due; every
// other message is offered at once to each registered control, in registration order.
//
// A control may add or remove controls, or send a message, from inside OnSystemMessage: the walk
// goes by index, a control removed meanwhile is skipped, one added meanwhile is offered the next
// message, and the list is compacted once the outermost walk is over.
//
// The offline-message handler, a member, sends the start-up requests of the offline messages and
// the message centre from Initialize and turns their answers into messages of types 20 to 22.
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/IIntervalEvent2.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"
#include "sysmsg/manager/COfflineMessageHandler.h"

class CSystemMessageManager final
    : public ILogicObjectImpl<kSystemMessageManagerClassId, 1, CSystemMessageManager, ISystemMessageManager> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CSystemMessageManager";
    static constexpr int32_t kDefaultMaxDelayPeriod = 3600000;     // one hour, in milliseconds
    static constexpr int32_t kDefaultMessageCheckInterval = 5000;  // milliseconds
    // The two kinds that are postponed and de-duplicated.
    static constexpr uint32_t kPostponedTypeA = 3;
    static constexpr uint32_t kPostponedTypeB = 4;

    CSystemMessageManager() = default;
    ~CSystemMessageManager() override = default;

    bool Initialize() override;
    void SetParams(int32_t maxDelaySeconds, int32_t checkIntervalSeconds) override;
    void Finalize() override;
    void ReceiveMessage(const SystemMessageInfo* message) override;
    void AddController(ISystemMessageController* controller) override;
    void RemoveController(ISystemMessageController* controller) override;
    void SetRoundAdController(IRoundAdController* controller) override { m_pRoundAdController = controller; }
    IRoundAdController* GetRoundAdController() override { return m_pRoundAdController; }
    void SetMsgCenterController(IMsgCenterController* controller) override { m_pMsgCenterController = controller; }
    IMsgCenterController* GetMsgCenterController() override { return m_pMsgCenterController; }
    void SetNormalMessageController(INormalMessageController* controller) override {
        m_pNormalMessageController = controller;
    }
    INormalMessageController* GetNormalMessageController() override { return m_pNormalMessageController; }
    bool ReqNoLongerRemind(NoLongerRemindRequest* request) override { return m_offline.ReqNoLongerRemind(request); }
    bool FetchBubbleTipMsg() override { return m_offline.FetchBubbleTipMsg(); }

    int32_t MaxDelayPeriodForTesting() const { return m_nMaxDelayPeriod; }
    int32_t MessageCheckIntervalForTesting() const { return m_nMessageCheckInterval; }
    size_t PostponedCountForTesting() const { return m_postponed.size(); }

private:
    class IntervalSink final : public Sink<IIntervalEvent2> {
    public:
        using Sink::Sink;
        void OnInterval(uint32_t) override { owner().OnInterval(); }
    };

    struct Postponed {
        uint32_t due;  // tick count, 32-bit: it wraps
        SystemMessageInfo message;
    };

    bool IsCanShowThisMessage(const SystemMessageInfo& message);
    void Postpone(const SystemMessageInfo& message);
    void Dispatch(const SystemMessageInfo& message);
    void OnInterval();

    int32_t m_nMaxDelayPeriod = kDefaultMaxDelayPeriod;
    int32_t m_nMessageCheckInterval = kDefaultMessageCheckInterval;
    // Borrowed (the builder owns the controls); entries removed during a walk are nulled first.
    std::vector<ISystemMessageController*> m_controllers;
    int m_walkDepth = 0;
    bool m_removedDuringWalk = false;
    // In arrival order; a list, so that an entry due leaves it without being copied.
    std::list<Postponed> m_postponed;
    std::map<uint32_t, uint32_t> m_seenMessages;  // id -> the type seen first
    IRoundAdController* m_pRoundAdController = nullptr;
    IMsgCenterController* m_pMsgCenterController = nullptr;
    INormalMessageController* m_pNormalMessageController = nullptr;
    IntervalSink m_intervalSink{this};
    FactoryObject<IInterval2> m_timer{[](IInterval2* timer) { timer->Stop(); }};
    // Its answers reach this manager, so it goes first.
    COfflineMessageHandler m_offline;
};
