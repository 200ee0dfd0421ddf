#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's configuration store: read only, sections and keys without regard to case.
constexpr uint32_t kConfigStoreGlobalId = 0x30001;

class IClientDataFileAdapter : public IObject {
public:
    // 4 and 5: operations the module does not use; the others sit where the hall numbers them.
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    // out holds the setting, or the default when absent.
    virtual int32_t GetInt(const char16_t* section, const char16_t* key, int32_t* out, int32_t defaultValue) = 0;
    // Answers the text length; 0 or less means absent.
    virtual int32_t GetString(const char16_t* section, const char16_t* key, char16_t* buffer, uint32_t capacity) = 0;
    // The buffer holds the setting or the default text.
    virtual int32_t GetStringDefault(const char16_t* section, const char16_t* key, char16_t* buffer, uint32_t capacity,
                                     const char16_t* defaultText) = 0;

protected:
    ~IClientDataFileAdapter() = default;
};
