#pragma once
// Stand-in of the cell renderer of Harrik.dll (0x100a006): keeps the images and the list it was
// handed and reads a row as drawn from the list's data word; tests and the hall program play the
// gestures on a row. Install() registers the class in the Kelmar2 catalogue.
#include <cstdint>

#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/ISNSCellControlUI.h"

namespace harrik {

class CSNSCellControlStandIn final : public ISNSCellControlUI {
public:
    CSNSCellControlStandIn();
    ~CSNSCellControlStandIn();

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kSNSCellControlUIClassId; }
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    void AddEventSink(IEvent* sink, uint32_t cookie) override { m_producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { m_producer.RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { m_producer.SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        m_producer.AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { m_producer.RemoveWeakEventSink(sink); }

    void SetCellImages(const SNSCellImages* images, ISkinList* list) override;

    const SNSCellImages* images = nullptr;
    ISkinList* list = nullptr;
    size_t SinkCount() const { return m_producer.SinkCount(); }

    // What a user does on a row.
    void ShowPlayerCard(int32_t row) { m_producer.Fire(&ISNSCellControlUIEvent::OnShowPlayerCard, row); }
    void JoinGame(int32_t row) { m_producer.Fire(&ISNSCellControlUIEvent::OnJoinGameRequest, row); }
    void RestOnGameArea(int32_t row) { m_producer.Fire(&ISNSCellControlUIEvent::OnShowGameList, row); }

private:
    lumora::StandInProducer m_producer;
};

// The row as the renderer would draw it: the list draws the row (its sinks fill it) and the data
// word is read; null when the row has no data or is not the renderer's.
const SNSCellData* DrawnRow(ISkinList* list, int32_t row);
size_t LiveRendererCount();

void Install();
void Uninstall();

}  // namespace harrik
