/*
 * Answers image requests from a table that tests fill, and passes their "ready" notices to the
 * event sinks. The catalogue creates collectors through the factory in RegisterClasses; each one
 * enters itself in the shared state and leaves it when destroyed. NotifyImageReady walks that list
 * and fires through each collector's own producer. Setting data does not notify anyone, so a test
 * calls SetImageData first and NotifyImageReady after it.
 */
#include "platform/dunvel/CustomImageCollector.h"

#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <map>
#include <utility>

#include "platform/dunvel/RoomVipInfo.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/ICustomImageProviderCollector.h"

namespace dunvel {
namespace {

class CCustomImageCollector;

struct State {
    // Keyed by (uin, kind); the owner of a request plays no part in the lookup.
    std::map<std::pair<uint32_t, uint32_t>, std::vector<uint8_t>> data;
    std::vector<ImageRequest> requests;
    // Not owned: a collector is deleted by its Release.
    std::vector<CCustomImageCollector*> live;
};

State& Shared() {
    static State state;
    return state;
}

class CCustomImageCollector final : public ICustomImageProviderCollector {
public:
    CCustomImageCollector() { Shared().live.push_back(this); }
    ~CCustomImageCollector() {
        auto& live = Shared().live;
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kCustomImageCollectorClassId; }
    // There is no reference count, so the first Release ends the object and it must have come from
    // new.
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    void AddEventSink(IEvent* sink, uint32_t cookie) override { m_producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { m_producer.RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { m_producer.SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        m_producer.AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { m_producer.RemoveWeakEventSink(sink); }

    int32_t GetImageData(uint32_t uin, uint32_t ownerUin, uint32_t kind, const void** data, uint32_t* size) override {
        // Recorded before any check, so requests that find nothing are counted too.
        Shared().requests.push_back(ImageRequest{uin, ownerUin, kind});
        if (data) *data = nullptr;
        if (size) *size = 0;
        auto it = Shared().data.find({uin, kind});
        if (it == Shared().data.end() || it->second.empty() || !data || !size) return 0;
        // The caller gets a pointer into this copy, so it outlives SetImageData and
        // ClearImageData. It holds until the next successful call on the same collector, or its
        // release.
        m_answer = it->second;
        *data = m_answer.data();
        *size = static_cast<uint32_t>(m_answer.size());
        return 1;
    }

    void Fire(uint32_t uin, uint32_t kind, int32_t ok) {
        m_producer.Fire(&ICustomImageProviderCollectorEvent::OnCustomImageReady, uin, kind, ok);
    }

private:
    lumora::StandInProducer m_producer;
    std::vector<uint8_t> m_answer;
};

}  // namespace

void RegisterClasses() {
    kelmar2::RegisterClass(kCustomImageCollectorModule, kCustomImageCollectorClassId,
                           [](IObject*) -> IObject* { return new CCustomImageCollector; });
    RegisterRoomVipClass();
}
void UnregisterClasses() {
    kelmar2::UnregisterClass(kCustomImageCollectorModule, kCustomImageCollectorClassId);
    UnregisterRoomVipClass();
}

// Replaces earlier bytes of the same key; an empty vector makes GetImageData answer 0, as if
// nothing were set.
void SetImageData(uint32_t uin, uint32_t kind, std::vector<uint8_t> bytes) {
    Shared().data[{uin, kind}] = std::move(bytes);
}
void ClearImageData() { Shared().data.clear(); }

void NotifyImageReady(uint32_t uin, uint32_t kind, int32_t ok) {
    // A sink may release collectors while it is being told, so the loop runs over a copy and looks
    // each pointer up in the current list before using it.
    std::vector<CCustomImageCollector*> live = Shared().live;
    for (CCustomImageCollector* collector : live)
        if (std::find(Shared().live.begin(), Shared().live.end(), collector) != Shared().live.end())
            collector->Fire(uin, kind, ok);
}

const std::vector<ImageRequest>& Requests() { return Shared().requests; }
void ClearRequests() { Shared().requests.clear(); }
size_t LiveCollectorCount() { return Shared().live.size(); }

}  // namespace dunvel
