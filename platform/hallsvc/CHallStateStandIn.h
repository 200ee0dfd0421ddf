#pragma once
// Stand-in of the hall's state service (global 0x15001): fills the 8-byte state record with the
// state a test or the hall program sets (0 unless set), and counts the calls.
#include <cstdint>

#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IHallStateService.h"

namespace hallsvc {

class CHallStateStandIn final : public lumora::TGlobalService<IHallStateService> {
public:
    CHallStateStandIn() : TGlobalService(kHallStateServiceGlobalId) {}

    // Writes 0 at byte 0 and the state at byte 4; 0 for a null record or while refusing.
    int32_t GetStateRecord(void* record) override;

    void SetState(uint32_t state) { m_state = state; }
    // The hall that cannot say its state: every call answers 0.
    void Refuse(bool refuse) { m_refuse = refuse; }
    int Calls() const { return m_calls; }

private:
    uint32_t m_state = 0;
    bool m_refuse = false;
    int m_calls = 0;
};

}  // namespace hallsvc
