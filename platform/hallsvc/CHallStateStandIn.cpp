#include "platform/hallsvc/CHallStateStandIn.h"

#include <cstring>

namespace hallsvc {

int32_t CHallStateStandIn::GetStateRecord(void* record) {
    ++m_calls;
    if (!record || m_refuse) return 0;
    const uint32_t words[2] = {0, m_state};
    static_assert(sizeof words == kHallStateRecordSize, "the record is two words");
    std::memcpy(record, words, sizeof words);
    return 1;
}

}  // namespace hallsvc
