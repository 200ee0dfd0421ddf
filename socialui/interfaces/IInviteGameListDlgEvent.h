#pragma once
#include "platform/sdk/IEvent.h"

struct InviteGameRecord;

// What the invite game list dialog reports: the game the user chose, a record of the buffer the
// dialog was shown with (valid while that buffer is).
class IInviteGameListDlgEvent : public IEvent {
public:
    virtual void OnGameChosen(const InviteGameRecord* record) = 0;

protected:
    ~IInviteGameListDlgEvent() = default;
};
