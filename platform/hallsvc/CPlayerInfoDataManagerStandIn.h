#pragma once
// Stand-in of the hall's player-info data manager (global 0x70033). It records every request,
// and the test or the hall program answers: Deliver hands a profile to every subscribed sink at
// once, as the hall does whoever asked for it; with AnswerRequests set, each RequestPlayerInfo
// is answered from the pump after a delay with what the answer function gives for the UIN
// (nothing for null). Answers still queued when the stand-in goes are dropped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IPlayerInfoDataManager.h"

namespace hallsvc {

class CPlayerInfoDataManagerStandIn final
    : public lumora::TProducerPart<lumora::TGlobalService<IPlayerInfoDataManager>> {
public:
    enum class Operation { RequestPlayerInfo, RequestPlayerData8 };
    struct Request {
        Operation operation;
        uint32_t uin = 0;
    };
    // The profile for a UIN; the pointer must stay valid until the answer has been delivered.
    using AnswerFunction = std::function<const AvatarProfileInfo*(uint32_t uin)>;

    CPlayerInfoDataManagerStandIn() : TProducerPart(kPlayerInfoDataManagerGlobalId) {}
    ~CPlayerInfoDataManagerStandIn() override;

    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    void RequestPlayerInfo(uint32_t uin) override;
    void RequestPlayerData8(uint32_t uin) override;

    const std::vector<Request>& Requests() const { return m_requests; }
    // The UINs of the RequestPlayerInfo calls, in order.
    std::vector<uint32_t> RequestedUins() const;
    void ClearRequests() { m_requests.clear(); }

    // Fires OnGetPlayerInfo(record) on every sink now (record may be null); answers how many
    // sinks there were.
    size_t Deliver(const AvatarProfileInfo* record);
    // Answers later requests after `delayMilliseconds` on the pump; an empty function stops it.
    void AnswerRequests(uint32_t delayMilliseconds, AnswerFunction answer);
    size_t PendingAnswers() const { return m_pending.size(); }
    size_t Delivered() const { return m_delivered; }

private:
    std::vector<Request> m_requests;
    AnswerFunction m_answer;
    uint32_t m_delay = 0;
    std::vector<uint64_t> m_pending;  // queued answer tasks
    size_t m_delivered = 0;
};

}  // namespace hallsvc
