#include "platform/hallsvc/CPlayerInfoDataManagerStandIn.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/tessaly2/TimerQueue.h"

namespace hallsvc {

CPlayerInfoDataManagerStandIn::~CPlayerInfoDataManagerStandIn() {
    for (uint64_t id : m_pending) tessaly2::TimerQueue::Instance().Cancel(id);
}

void CPlayerInfoDataManagerStandIn::RequestPlayerInfo(uint32_t uin) {
    m_requests.push_back({Operation::RequestPlayerInfo, uin});
    if (!m_answer) return;
    auto id = std::make_shared<uint64_t>(0);
    *id = tessaly2::TimerQueue::Instance().Post(m_delay, [this, id, uin, answer = m_answer] {
        m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), *id), m_pending.end());
        if (const AvatarProfileInfo* record = answer(uin)) (void)Deliver(record);
    });
    m_pending.push_back(*id);
}

void CPlayerInfoDataManagerStandIn::RequestPlayerData8(uint32_t uin) {
    m_requests.push_back({Operation::RequestPlayerData8, uin});
}

std::vector<uint32_t> CPlayerInfoDataManagerStandIn::RequestedUins() const {
    std::vector<uint32_t> uins;
    for (const Request& request : m_requests)
        if (request.operation == Operation::RequestPlayerInfo) uins.push_back(request.uin);
    return uins;
}

size_t CPlayerInfoDataManagerStandIn::Deliver(const AvatarProfileInfo* record) {
    const size_t sinks = SinkCount();
    ++m_delivered;
    Producer().Fire(&IPlayerInfoDataManagerEvent::OnGetPlayerInfo, record);
    return sinks;
}

void CPlayerInfoDataManagerStandIn::AnswerRequests(uint32_t delayMilliseconds, AnswerFunction answer) {
    m_delay = delayMilliseconds;
    m_answer = std::move(answer);
}

}  // namespace hallsvc
