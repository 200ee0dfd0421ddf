#pragma once
#include "platform/sdk/IEvent.h"

// Events of the own avatar info centre (global 0x70008).
class ISelfAvatarInfoCenterEvent : public IEvent {
public:
    // record: the centre's kept 3668-byte avatar part, valid while the centre lives.
    virtual void OnAvatarInfoChanged(const void* record) { (void)record; }

protected:
    ~ISelfAvatarInfoCenterEvent() = default;
};
