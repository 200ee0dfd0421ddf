#pragma once
// The presence peer's member and the applier that merges a push into it. The applier lives in
// StatusApplier.cpp, another translation unit, so its call is a real virtual call, as a push into
// a playmate is: the compiler can neither inline it nor guess its target.
#include "social/interfaces/PlaymateRecords.h"

// The peer's member: the status record a push is merged into.
struct Peer {
    StatusRecord status;
};

class StatusApplier {
public:
    virtual ~StatusApplier() = default;
    virtual void Apply(Peer& peer, const StatusRecord& record) = 0;
};

// The same merge as a playmate's: the basic part replaces the record (the game count clamped
// to 0..10) and the online bits, each mark part its own bit.
class MergingApplier final : public StatusApplier {
public:
    void Apply(Peer& peer, const StatusRecord& record) override;
};
