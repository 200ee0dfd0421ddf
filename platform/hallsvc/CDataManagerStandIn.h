#pragma once
// Stand-in of the hall's named values (global 0x70030).
#include <map>
#include <string>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IDataManager.h"

namespace hallsvc {

class CDataManagerStandIn final : public TServiceObject<IDataManager> {
public:
    CDataManagerStandIn() : TServiceObject(kDataManagerGlobalId) {}
    uint32_t GetValue(const char16_t* name) override {
        auto it = name ? m_values.find(name) : m_values.end();
        return it == m_values.end() ? 0xFFFFFFFFu : it->second;
    }
    void SetValue(const char16_t* name, uint32_t value) override {
        if (name) m_values[name] = value;
    }
    const std::map<std::u16string, uint32_t>& Values() const { return m_values; }

private:
    std::map<std::u16string, uint32_t> m_values;
};

}  // namespace hallsvc
