#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's directory tree of games, zones and rooms (global 0xF010).
class IDirTreeModel : public IObject {
public:
    static constexpr uint32_t kGlobalId = 0xF010;

    // The place text of a room named by two directory keys, terminated and cut to length - 1;
    // false (and an empty buffer when one is given) when the place is unknown.
    virtual bool GetPlaceText(uint16_t key1, uint16_t key2, char16_t* buffer, int32_t length) = 0;

protected:
    ~IDirTreeModel() = default;
};
