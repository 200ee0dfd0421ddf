#include "platform/hallsvc/CActionManagerStandIn.h"

#include <algorithm>

#include "platform/tessaly2/TimerQueue.h"

namespace hallsvc {

CActionManagerStandIn::~CActionManagerStandIn() {
    if (m_posted) tessaly2::TimerQueue::Instance().Cancel(m_posted);
}

void CActionManagerStandIn::RunCalls() {
    m_calls.push_back("RunCalls");
    if (m_hold || m_posted) return;
    m_posted = tessaly2::TimerQueue::Instance().Post(0, [this] {
        m_posted = 0;
        (void)CallWaiting();
    });
}

void CActionManagerStandIn::AddCallNumber(int32_t number) {
    m_calls.push_back("AddCallNumber " + std::to_string(number));
    if (std::find(m_waiting.begin(), m_waiting.end(), number) == m_waiting.end()) m_waiting.push_back(number);
}

void CActionManagerStandIn::RemoveCallNumber(int32_t number) {
    m_calls.push_back("RemoveCallNumber " + std::to_string(number));
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), number), m_waiting.end());
}

int32_t CActionManagerStandIn::CallBack(int32_t number) {
    int32_t result = 0;
    m_producer.Fire(&IActionManagerEvent::OnCallNumber, number, &result);
    m_calls.push_back("call " + std::to_string(number) + " -> " + std::to_string(result));
    return result;
}

int32_t CActionManagerStandIn::CallWaiting() {
    // A sink may take its number off (or ask for another) while it is called.
    const std::vector<int32_t> waiting = m_waiting;
    int32_t result = 0;
    for (int32_t number : waiting) result = CallBack(number);
    return result;
}

}  // namespace hallsvc
