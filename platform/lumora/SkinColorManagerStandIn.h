#pragma once
// Stand-in of the hall's skin colours (global 0x7000C).
#include "platform/lumora/StandInProducer.h"
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/ISkinColorManager.h"

namespace lumora {

class SkinColorManagerStandIn final : public TGlobalService<ISkinColorManager> {
public:
    SkinColorManagerStandIn() : TGlobalService(kSkinColorManagerGlobalId) {}

    void AddEventSink(IEvent* sink, uint32_t cookie) override { m_producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { m_producer.RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { m_producer.SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override { m_producer.AddWeakEventSink(sink, cookie); }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { m_producer.RemoveWeakEventSink(sink); }
    COLORREF GetSkinColor() override { return m_colour; }

    void SetColour(COLORREF colour) {
        m_colour = colour;
        m_producer.Fire(&IColorChangeEvent::OnColorChanged, colour);
    }
    StandInProducer& Producer() { return m_producer; }

private:
    StandInProducer m_producer;
    COLORREF m_colour = 0xFFFFFF;
};

}  // namespace lumora
