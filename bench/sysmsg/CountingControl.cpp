#include "bench/sysmsg/CountingControl.h"

void CountingControl::OnSystemMessage(const SystemMessageInfo* message) {
    ++offered;
    if (message && message->nType == type) ++taken;
}
