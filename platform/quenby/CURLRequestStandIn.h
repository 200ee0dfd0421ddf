#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IURLRequest.h"
#include "platform/sdk/URLRequestParam.h"
#include "platform/tessaly2/TimerQueue.h"

namespace quenby {

// One URL request of the stand-in library. Events go to its sinks only while a request runs; a
// release asked for inside one of its events waits until the event has returned.
class CURLRequestStandIn final : public lumora::TProducerPart<IURLRequest> {
public:
    CURLRequestStandIn();
    virtual ~CURLRequestStandIn();
    CURLRequestStandIn(const CURLRequestStandIn&) = delete;
    CURLRequestStandIn& operator=(const CURLRequestStandIn&) = delete;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kURLRequestClassId; }
    void Release() override;
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    bool Initialize(uint32_t flags) override;
    bool Request(const URLRequestParam* param) override;
    void Stop() override;

    // What the module asked: every Initialize flag word and request record, in order.
    const std::vector<uint32_t>& Initializations() const { return m_initializations; }
    const std::vector<URLRequestParam>& Requests() const { return m_requests; }
    bool IsRunning() const { return m_running; }
    int StopCount() const { return m_stops; }

    // The test's answers to the running request, delivered at once; nothing when none runs.
    void DeliverHead(const std::string& bytes);
    void DeliverBody(const std::string& bytes);
    void DeliverFinished();
    void DeliverFailure(int32_t errorCode);

    // The newest live request, or null.
    static CURLRequestStandIn* Newest();

private:
    template <class Event>
    void Deliver(Event event);
    void AnswerFromFile(const std::u16string& path);
    void CancelScheduled();

    std::vector<uint32_t> m_initializations;
    std::vector<URLRequestParam> m_requests;
    std::vector<tessaly2::TaskId> m_scheduled;
    bool m_running = false;
    int m_stops = 0;
    int m_delivering = 0;
    bool m_released = false;
};

}  // namespace quenby
