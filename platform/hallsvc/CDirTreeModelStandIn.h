#pragma once
// Stand-in of the hall's directory tree (global 0xF010): place texts by two keys, set by the test.
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IDirTreeModel.h"

namespace hallsvc {

class CDirTreeModelStandIn final : public TServiceObject<IDirTreeModel> {
public:
    CDirTreeModelStandIn() : TServiceObject(IDirTreeModel::kGlobalId) {}
    bool GetPlaceText(uint16_t key1, uint16_t key2, char16_t* buffer, int32_t length) override {
        if (!buffer || length < 1) return false;
        buffer[0] = 0;
        auto it = m_places.find({key1, key2});
        if (it == m_places.end()) return false;
        const size_t capacity = static_cast<size_t>(length) - 1;
        const size_t n = it->second.size() < capacity ? it->second.size() : capacity;
        if (n) std::memcpy(buffer, it->second.data(), n * 2);
        buffer[n] = 0;
        return true;
    }
    void SetPlaceText(uint16_t key1, uint16_t key2, std::u16string text) { m_places[{key1, key2}] = std::move(text); }

private:
    std::map<std::pair<uint16_t, uint16_t>, std::u16string> m_places;
};

}  // namespace hallsvc
