#pragma once
// Stand-in of the hall's directory tree (global 0xF010): place texts by two keys, set by the test;
// a room is known once it has a place text. The test fires the tree's events.
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IDirTreeModel.h"

namespace hallsvc {

class CDirTreeModelStandIn final : public TServiceObject<IDirTreeModel> {
public:
    CDirTreeModelStandIn() : TServiceObject(IDirTreeModel::kGlobalId) {}
    bool GetPlaceText(uint16_t key1, uint16_t key2, char16_t* buffer, int32_t length) override {
        if (!buffer || length < 1) return false;
        buffer[0] = 0;
        auto it = m_places.find({key1, key2});
        if (it == m_places.end()) return false;
        const size_t capacity = static_cast<size_t>(length) - 1;
        const size_t n = it->second.size() < capacity ? it->second.size() : capacity;
        if (n) std::memcpy(buffer, it->second.data(), n * 2);
        buffer[n] = 0;
        return true;
    }
    bool IsRoomKnown(uint16_t serverId, uint16_t roomId) override { return m_places.count({serverId, roomId}) > 0; }

    void AddEventSink(IEvent* sink, uint32_t cookie) override { m_producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { m_producer.RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { m_producer.SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        m_producer.AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { m_producer.RemoveWeakEventSink(sink); }

    void SetPlaceText(uint16_t key1, uint16_t key2, std::u16string text) { m_places[{key1, key2}] = std::move(text); }
    void FireUpdated() { m_producer.Fire(&IDirTreeModelEvent::OnDirTreeUpdated); }
    void FireRefreshed() { m_producer.Fire(&IDirTreeModelEvent::OnDirTreeRefreshed); }
    void FireRoomTextsChanged() { m_producer.Fire(&IDirTreeModelEvent::OnRoomTextsChanged); }
    size_t SinkCount() const { return m_producer.SinkCount(); }

private:
    std::map<std::pair<uint16_t, uint16_t>, std::u16string> m_places;
    lumora::StandInProducer m_producer;
};

}  // namespace hallsvc
