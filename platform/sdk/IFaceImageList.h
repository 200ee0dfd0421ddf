#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's face image list (global 0x11001).
class IFaceImageList : public IObject {
public:
    // The real face id behind a face id of the own record.
    virtual uint32_t GetRealFaceId(uint32_t faceId) = 0;
    // The id of the predefined image showing a face id (the face's own id unless the list maps it).
    virtual uint32_t GetFaceImage(uint32_t faceId) { return faceId; }

protected:
    ~IFaceImageList() = default;
};

constexpr uint32_t kFaceImageListGlobalId = 0x11001;
