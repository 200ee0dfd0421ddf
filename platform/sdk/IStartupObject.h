#pragma once
// The start-up object of "Ostrel.dll" (class 0x2e003): the hall's start-up work of the own-player
// area. The module creates it and tells it to finish before it releases it.
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr const char16_t* kStartupObjectModule = u"Ostrel.dll";
constexpr uint32_t kStartupObjectClassId = 0x2e003;

class IStartupObject : public IObject {
public:
    virtual void Finish() = 0;

protected:
    ~IStartupObject() = default;
};
