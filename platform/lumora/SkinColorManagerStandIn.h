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

    void SetColour(COLORREF colour) {
        m_colour = colour;
        m_producer.Fire(&IColorChangeEvent::OnColorChanged, colour);
    }

private:
    COLORREF m_colour = 0xFFFFFF;
};

}  // namespace lumora
