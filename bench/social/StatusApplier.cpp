#include "bench/social/StatusApplier.h"

void MergingApplier::Apply(Peer& peer, const StatusRecord& record) {
    const uint16_t word = record.Get<StatusRecord::Status>();
    uint16_t status = peer.status.Get<StatusRecord::Status>();
    if (word & 0x4000) {
        status = static_cast<uint16_t>((status & ~0xDu) | (word & 0xDu));
        peer.status = record;
        int16_t count = record.Get<StatusRecord::Count>();
        if (count > kMaxGameStatusEntries) count = kMaxGameStatusEntries;
        if (count < 0) count = 0;
        peer.status.Set<StatusRecord::Count>(count);
    }
    if (word & 0x8000) status = static_cast<uint16_t>((status & ~0x10u) | (word & 0x10u));
    if (word & 0x2000) status = static_cast<uint16_t>((status & ~0x100u) | (word & 0x100u));
    peer.status.Set<StatusRecord::Status>(status);
}
