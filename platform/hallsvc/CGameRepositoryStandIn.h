#pragma once
// Stand-in of the hall's game repository manager (global 0xF022) and its request object.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IGameRepositoryManager.h"

namespace hallsvc {

class CGameRepositoryProtocolsStandIn final : public TServiceObject<IGameRepositoryProtocolsQuillet> {
public:
    int32_t SendRequest(uint32_t a, uint32_t b) override {
        m_requests.emplace_back(a, b);
        return 1;
    }
    void AddEventSink(IEvent* sink, uint32_t cookie) override { m_producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { m_producer.RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { m_producer.SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override { m_producer.AddWeakEventSink(sink, cookie); }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { m_producer.RemoveWeakEventSink(sink); }

    void Answer(uint32_t a, const void* record, uint32_t length) {
        m_producer.Fire(&IGameRepositoryProtocolsQuilletEvent::OnResponse, a, record, length);
    }
    const std::vector<std::pair<uint32_t, uint32_t>>& Requests() const { return m_requests; }
    size_t SinkCount() const { return m_producer.SinkCount(); }

private:
    lumora::StandInProducer m_producer;
    std::vector<std::pair<uint32_t, uint32_t>> m_requests;
};

class CGameRepositoryStandIn final : public TServiceObject<IGameRepositoryManager> {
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
    CGameRepositoryProtocolsStandIn& Protocols() { return m_protocols; }

private:
    CGameRepositoryProtocolsStandIn m_protocols;
};

}  // namespace hallsvc
