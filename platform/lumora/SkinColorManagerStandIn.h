#pragma once
// Stand-in of the hall's skin colours (global 0x7000C).
#include "platform/lumora/StandInProducer.h"
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/ISkinColorManager.h"

namespace lumora {

class SkinColorManagerStandIn final : public TProducerPart<TGlobalService<ISkinColorManager>> {
public:
    SkinColorManagerStandIn() : TProducerPart(kSkinColorManagerGlobalId) {}

    COLORREF GetSkinColor() override { return m_colour; }
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    // Tinted towards the skin: each channel is the mean of the base's and the skin's, so a
    // test can tell an adjusted colour from its base (white leaves every colour as it is).
    COLORREF AdjustColor(COLORREF colour, int32_t) override {
        if (m_colour == kUntinted) return colour;
        COLORREF mixed = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const uint32_t a = (colour >> shift) & 0xFF, b = (m_colour >> shift) & 0xFF;
            mixed |= ((a + b) / 2) << shift;
        }
        return mixed;
    }

    void SetColour(COLORREF colour) {
        m_colour = colour;
        m_producer.Fire(&IColorChangeEvent::OnColorChanged, colour);
    }

private:
    static constexpr COLORREF kUntinted = 0xFFFFFF;
    COLORREF m_colour = kUntinted;
};

}  // namespace lumora
