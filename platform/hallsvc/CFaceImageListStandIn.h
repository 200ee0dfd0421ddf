#pragma once
// Stand-in of the hall's face image list (global 0x11001): every face id is its own real face and
// its own image unless the test or the hall program maps it.
#include <cstdint>
#include <map>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IFaceImageList.h"

namespace hallsvc {

class CFaceImageListStandIn final : public TServiceObject<IFaceImageList> {
public:
    CFaceImageListStandIn() : TServiceObject(kFaceImageListGlobalId) {}

    uint32_t GetRealFaceId(uint32_t faceId) override { return Look(m_realFaces, faceId); }
    uint32_t GetFaceImage(uint32_t faceId) override { return Look(m_images, faceId); }

    void SetRealFaceId(uint32_t faceId, uint32_t realFaceId) { m_realFaces[faceId] = realFaceId; }
    void SetFaceImage(uint32_t faceId, uint32_t imageId) { m_images[faceId] = imageId; }

private:
    static uint32_t Look(const std::map<uint32_t, uint32_t>& map, uint32_t faceId) {
        auto found = map.find(faceId);
        return found == map.end() ? faceId : found->second;
    }

    std::map<uint32_t, uint32_t> m_realFaces;
    std::map<uint32_t, uint32_t> m_images;
};

}  // namespace hallsvc
