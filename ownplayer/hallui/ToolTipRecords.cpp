/*
 * Puts both tooltip records into their cleared state; the bytes are zeroed first, since a later
 * fill would wipe the defaults.
 */
#include "ownplayer/hallui/ToolTipRecords.h"

#include <algorithm>

namespace hallui {

void FriendsToolTipRecord::Clear() {
    bytes.fill(0);
    Set<Mask>(kClearedMask);
    Set<Delay>(500);
    Set<Width>(20);
    Set<Tail>(-1);
}

void MissionToolTipRecord::Clear() {
    bytes.fill(0);
    Set<Mask>(kClearedMask);
    Set<Delay>(500);
    Set<Width>(20);
    Set<Kind>(-1);
    Set<Flag1>(1);
    Set<Flag2>(1);
}

}  // namespace hallui
