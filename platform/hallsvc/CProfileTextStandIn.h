#pragma once
// Stand-in of the hall's profile text service (global 0x30011).
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IProfileTextService.h"

namespace hallsvc {

class CProfileTextStandIn final : public TServiceObject<IProfileTextService> {
public:
    CProfileTextStandIn() : TServiceObject(kProfileTextServiceGlobalId) {}
    int32_t LookUp(uint32_t kind, uint32_t id, char16_t* buffer, uint32_t capacity) override {
        if (!buffer || capacity == 0) return 0;
        buffer[0] = 0;
        auto it = m_texts.find({kind, id});
        if (it == m_texts.end()) return 0;
        const size_t n = it->second.size() < capacity - 1 ? it->second.size() : capacity - 1;
        std::memcpy(buffer, it->second.data(), n * 2);
        buffer[n] = 0;
        return 1;
    }
    void SetText(uint32_t kind, uint32_t id, std::u16string text) { m_texts[{kind, id}] = std::move(text); }

private:
    std::map<std::pair<uint32_t, uint32_t>, std::u16string> m_texts;
};

}  // namespace hallsvc
