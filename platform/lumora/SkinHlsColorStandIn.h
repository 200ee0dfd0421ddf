#pragma once
// Stand-in of the hall's skin colour in hue, saturation and lightness (global 0x7000E): answers
// the values a test or the hall program sets and counts the questions.
#include <cstdint>

#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/ISkinHlsColor.h"

namespace lumora {

class SkinHlsColorStandIn final : public TGlobalService<ISkinHlsColor> {
public:
    SkinHlsColorStandIn() : TGlobalService(kSkinHlsColorGlobalId) {}

    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    void Reserved8() override {}
    void GetSkinHls(int32_t* hue, int32_t* saturation, int32_t* lightness) override {
        ++m_reads;
        if (hue) *hue = m_hue;
        if (saturation) *saturation = m_saturation;
        if (lightness) *lightness = m_lightness;
    }

    void SetHls(int32_t hue, int32_t saturation, int32_t lightness) {
        m_hue = hue;
        m_saturation = saturation;
        m_lightness = lightness;
    }
    int32_t Reads() const { return m_reads; }

private:
    // The hall's default blue skin.
    int32_t m_hue = 140;
    int32_t m_saturation = 160;
    int32_t m_lightness = 120;
    int32_t m_reads = 0;
};

}  // namespace lumora
