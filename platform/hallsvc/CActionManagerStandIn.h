#pragma once
// Stand-in of the hall's action manager (global 0x70031). A number asked for (AddCallNumber)
// waits until taken (RemoveCallNumber); RunCalls calls every waiting number back at the next
// pump (unless calls are held), and tests (or the hall program) call the waiting numbers back
// whenever they choose. A
// number whose asker answers 1 (not now) keeps waiting. Every call and every answer is recorded.
//   hallsvc::CActionManagerStandIn actions;
//   hall.Objects().RegisterGlobalObject(kActionManagerGlobalId, &actions);
//   ... actions.CallWaiting();   // answers the last number's result
#include <cstdint>
#include <string>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IActionManager.h"

namespace hallsvc {

class CActionManagerStandIn final : public lumora::TProducerPart<TServiceObject<IActionManager>> {
public:
    CActionManagerStandIn() : TProducerPart(kActionManagerGlobalId) {}
    ~CActionManagerStandIn() override;

    void RunCalls() override;
    void AddCallNumber(int32_t number) override;
    void RemoveCallNumber(int32_t number) override;

    // Calls number back now; answers the result the sinks wrote (0 when none did).
    int32_t CallBack(int32_t number);
    // Calls every waiting number back, oldest first; answers the last result (0 when none waits).
    int32_t CallWaiting();

    // Held calls wait for CallBack or CallWaiting: RunCalls calls nothing back by itself.
    void SetHoldCalls(bool hold) { m_hold = hold; }

    const std::vector<int32_t>& Waiting() const { return m_waiting; }
    // "AddCallNumber 5", "RunCalls", "RemoveCallNumber 5", and "call 5 -> 2" for each call-back.
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    std::vector<int32_t> m_waiting;
    std::vector<std::string> m_calls;
    bool m_hold = false;
    uint64_t m_posted = 0;  // the queued call-back of RunCalls, 0 when none
};

}  // namespace hallsvc
