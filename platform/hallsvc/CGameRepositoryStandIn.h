#pragma once
// Stand-in of the hall's game repository manager (global 0xF022) and its request object.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IGameRepositoryManager.h"

namespace hallsvc {

class CGameRepositoryProtocolsStandIn final
    : public lumora::TProducerPart<TServiceObject<IGameRepositoryProtocolsQuillet>> {
public:
    int32_t SendRequest(uint32_t a, uint32_t b) override {
        m_requests.emplace_back(a, b);
        return 1;
    }

    void Answer(uint32_t a, const void* record, uint32_t length) {
        m_producer.Fire(&IGameRepositoryProtocolsQuilletEvent::OnResponse, a, record, length);
    }
    const std::vector<std::pair<uint32_t, uint32_t>>& Requests() const { return m_requests; }

private:
    std::vector<std::pair<uint32_t, uint32_t>> m_requests;
};

// The repository object is also a producer of IGameRepositoryManagerEvent: listeners add their
// sink to it, as they do to the hall's repository object.
class CGameRepositoryStandIn final : public TServiceObject<IGameRepositoryManager>,
                                     public lumora::TProducerPart<IEventProducer> {
public:
    CGameRepositoryStandIn() : TServiceObject(kGameRepositoryGlobalId) {}
    IGameRepositoryProtocolsQuillet* GetProtocols() override { return &m_protocols; }
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved10() override {}
    void Reserved11() override {}
    void Reserved12() override {}
    int32_t GetBaseDataStatus() override { return m_status; }

    // Until the base data is ready a status other than 2 (1: loading).
    void SetBaseDataStatus(int32_t status) { m_status = status; }
    // The base data became ready: the status turns to 2 and the object's own sinks hear it. A hall
    // that also announces it through its event centre passes that producer (event 0xF002), which
    // is told after the object's sinks.
    void FireBaseDataReady(lumora::StandInProducer* eventCentre = nullptr) {
        m_status = kBaseDataReady;
        m_producer.Fire(&IGameRepositoryManagerEvent::OnBaseDataIsReady);
        if (eventCentre) eventCentre->Fire(&IGameRepositoryManagerEvent::OnBaseDataIsReady);
    }
    CGameRepositoryProtocolsStandIn& Protocols() { return m_protocols; }

private:
    CGameRepositoryProtocolsStandIn m_protocols;
    int32_t m_status = kBaseDataReady;
};

}  // namespace hallsvc
