#pragma once
// What every stand-in handler and connection shares: its place in the registry of live stand-ins,
// its producer part, and deliveries that run from the thread's pump after the call that caused
// them has returned. A released object's queued deliveries are dropped; released from inside one
// of its own deliveries, it is freed when that delivery returns.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IObject.h"
#include "platform/tessaly2/TimerQueue.h"

namespace wendrop {

class StandInObject {
public:
    StandInObject(std::u16string moduleName, uint32_t classId);
    virtual ~StandInObject();
    StandInObject(const StandInObject&) = delete;
    StandInObject& operator=(const StandInObject&) = delete;

    const std::u16string& ModuleName() const { return m_module; }
    uint32_t ClassId() const { return m_classId; }
    // The object that asked the factory for this one.
    IObject* Owner() const { return m_owner; }
    void SetOwner(IObject* owner) { m_owner = owner; }
    // A number that stays unique for the process, also after release.
    uint64_t Serial() const { return m_serial; }
    lumora::StandInProducer& Producer() { return m_producer; }
    size_t SinkCount() const { return m_producer.SinkCount(); }
    bool IsReleased() const { return m_released; }

    // The stand-in's own IObject part.
    virtual IObject* AsObject() = 0;

protected:
    // Runs `deliver` from the pump after delayMilliseconds, unless this object is released first.
    void Post(uint32_t delayMilliseconds, std::function<void()> deliver, const char* what);
    // Releases the object: queued deliveries are dropped and it is freed now, or after the
    // delivery in progress.
    void ReleaseStandIn();

private:
    std::u16string m_module;
    uint32_t m_classId;
    IObject* m_owner = nullptr;
    uint64_t m_serial;
    lumora::StandInProducer m_producer;
    std::vector<tessaly2::TaskId> m_posted;
    int m_delivering = 0;
    bool m_released = false;
};

// Live stand-ins (not released), oldest first.
std::vector<StandInObject*> LiveStandIns();
size_t LiveStandInCount();
// The stand-in behind an object this library made, or null.
StandInObject* FindStandIn(IObject* object);
// The stand-in with this serial if it is still alive, or null.
StandInObject* FindStandIn(uint64_t serial);

// The newest live stand-in of a class, as its own type, or null.
template <class T>
T* FindLatest(uint32_t classId) {
    std::vector<StandInObject*> live = LiveStandIns();
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->ClassId() == classId)
            if (T* typed = dynamic_cast<T*>(*it)) return typed;
    return nullptr;
}

// Lines the stand-ins wrote about bad or dropped input; tests read and clear them.
std::vector<std::string> TakeDiagnostics();
void Diagnose(const std::string& line);
// Whether Diagnose also writes its line to stderr (on by default); a caller that tells the
// problem itself turns it off meanwhile.
void SetDiagnosticsEcho(bool echo);

}  // namespace wendrop
