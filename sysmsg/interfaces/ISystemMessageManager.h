#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "sysmsg/interfaces/SystemMessageInfo.h"

constexpr uint32_t kSystemMessageManagerGlobalId = 0x70003;
constexpr uint32_t kSystemMessageManagerClassId = 0x9028;

class ISystemMessageController;
class IRoundAdController;
class IMsgCenterController;
class INormalMessageController;
struct NoLongerRemindRequest;

// The system-message manager (global 0x70003), as the sources of messages and the message
// controls reach it. ReceiveMessage is the entry every source calls; the record is the caller's
// and valid during the call only. The controls are borrowed (their builder owns them).
class ISystemMessageManager : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual void SetParams(int32_t maxDelaySeconds, int32_t checkIntervalSeconds) = 0;
    virtual void Finalize() = 0;
    virtual void ReceiveMessage(const SystemMessageInfo* message) = 0;
    // A controller added twice is offered every message twice; removing drops every entry of it.
    virtual void AddController(ISystemMessageController* controller) = 0;
    virtual void RemoveController(ISystemMessageController* controller) = 0;
    virtual void SetRoundAdController(IRoundAdController* controller) = 0;
    virtual IRoundAdController* GetRoundAdController() = 0;
    virtual void SetMsgCenterController(IMsgCenterController* controller) = 0;
    virtual IMsgCenterController* GetMsgCenterController() = 0;
    virtual void SetNormalMessageController(INormalMessageController* controller) = 0;
    virtual INormalMessageController* GetNormalMessageController() = 0;
    // Asks the server not to show one offline message again.
    virtual bool ReqNoLongerRemind(NoLongerRemindRequest* request) = 0;
    // Asks the server for the own player's bubble tips; false without the offline-message handler.
    virtual bool FetchBubbleTipMsg() = 0;
    virtual ~ISystemMessageManager() = default;
};
