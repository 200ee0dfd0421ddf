#pragma once
#include <cstdint>

#include "platform/gdi/Gdi.h"
#include "platform/sdk/IPictureDecoder.h"

namespace tessaly2 {

// The picture decoder over the image codec: a file of at most kMaxFileBytes is read whole and
// decoded; anything else (missing, too large, not an image) leaves no picture.
class CPictureDecoder final : public IPictureDecoder {
public:
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;

    CPictureDecoder();
    virtual ~CPictureDecoder();

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kPictureDecoderClassId; }
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    int32_t LoadFile(const char16_t* path) override;
    int32_t GetWidth() override { return m_image.width; }
    int32_t GetHeight() override { return m_image.height; }

    const gdi::PixelImage& Image() const { return m_image; }

private:
    gdi::PixelImage m_image;
};

}  // namespace tessaly2
