#pragma once
#include "platform/sdk/IObject.h"

// Room component 200003. It answers the players' exclusion operation for the room as a whole:
// true means the room's players are not to be recorded now.
class IRoomStateComponent : public IObject {
public:
    virtual bool IsExcluded() = 0;

protected:
    ~IRoomStateComponent() = default;
};
