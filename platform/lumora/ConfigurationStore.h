#pragma once
// The hall's configuration store (global 0x30001): read only for the module, loaded from an
// INI-style text ("[Section]" lines and "Key=Value" lines; ';' and '#' start comments). Sections
// and keys are found without regard to letter case. Every read is recorded.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/IClientDataFileAdapter.h"

namespace lumora {

class ConfigurationStore : public IClientDataFileAdapter {
public:
    static constexpr uint32_t kGlobalId = kConfigStoreGlobalId;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return 0; }
    void Release() override {}  // borrowed by everyone, owned by the hall
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    // Decimal (optionally signed) or 0x-hexadecimal; anything else counts as absent.
    void Reserved4() override {}
    void Reserved5() override {}
    int32_t GetInt(const char16_t* section, const char16_t* key, int32_t* out, int32_t defaultValue) override;
    // Copies at most capacity - 1 units and terminates; answers the copied length, -1 when absent
    // or when the buffer cannot hold even the terminator.
    int32_t GetString(const char16_t* section, const char16_t* key, char16_t* buffer, uint32_t capacity) override;
    int32_t GetStringDefault(const char16_t* section, const char16_t* key, char16_t* buffer, uint32_t capacity,
                             const char16_t* defaultText) override;
    virtual ~ConfigurationStore() = default;

    // Adds the settings of the text to those already held (later lines win). Answers the number
    // of lines it could not read (they are skipped).
    size_t Load(std::u16string_view text);
    void Set(std::u16string_view section, std::u16string_view key, std::u16string value);
    void Clear();

    struct Read {
        std::u16string section;
        std::u16string key;
    };
    const std::vector<Read>& Reads() const { return m_reads; }

private:
    const std::u16string* Find(const char16_t* section, const char16_t* key);
    std::map<std::u16string, std::u16string> m_values;  // "section\nkey", folded to lower case
    std::vector<Read> m_reads;
};

}  // namespace lumora
