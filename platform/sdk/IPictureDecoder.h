#pragma once
// The hall's picture decoder (Tessaly2.dll 0x4009007): loads a picture file whose object a picture
// player takes (ISkinGifPlayer::SetPicture) and tells its size. Operations in slot order after the
// object operations.
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kPictureDecoderClassId = 0x4009007;

class IPictureDecoder : public IObject {
public:
    // Loads the file; 1 when it holds a picture, 0 (and no picture) otherwise.
    virtual int32_t LoadFile(const char16_t* path) = 0;
    virtual int32_t GetWidth() = 0;   // 0 without a picture
    virtual int32_t GetHeight() = 0;  // 0 without a picture

protected:
    ~IPictureDecoder() = default;
};
