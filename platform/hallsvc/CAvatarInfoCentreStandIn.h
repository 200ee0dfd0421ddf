#pragma once
// Stand-in of the own avatar info centre (global 0x70008) and of the face image list (0x11001).
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IFaceImageList.h"

namespace hallsvc {

// Records the avatar parts pushed to it; the module's interface of the centre is declared with
// the module, so this stand-in offers the same operations by layout through a template.
template <class Interface>
class TAvatarInfoCentreStandIn final : public TServiceObject<Interface> {
public:
    static constexpr size_t kAvatarPartSize = 3668;
    TAvatarInfoCentreStandIn() : TServiceObject<Interface>(0x70008) {}
    int32_t Init(IHostContext*) override { return 1; }
    int32_t Initialize() override { return 1; }
    void Finalize() override {}
    void SetAvatarInfo(const void* record) override {
        if (!record) return;
        const auto* p = static_cast<const uint8_t*>(record);
        m_last.assign(p, p + kAvatarPartSize);
        ++m_pushes;
    }
    int32_t GetAvatarInfo(const void** out) override {
        if (!out || m_last.empty()) return 0;
        *out = m_last.data();
        return 1;
    }
    int Pushes() const { return m_pushes; }
    const std::vector<uint8_t>& Last() const { return m_last; }

private:
    std::vector<uint8_t> m_last;
    int m_pushes = 0;
};

class CFaceImageListStandIn final : public TServiceObject<IFaceImageList> {
public:
    CFaceImageListStandIn() : TServiceObject(kFaceImageListGlobalId) {}
    uint32_t GetRealFaceId(uint32_t faceId) override {
        auto it = m_map.find(faceId);
        return it == m_map.end() ? faceId : it->second;
    }
    void Map(uint32_t faceId, uint32_t realId) { m_map[faceId] = realId; }

private:
    std::map<uint32_t, uint32_t> m_map;
};

}  // namespace hallsvc
