#include "platform/wendrop/StandInObject.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace wendrop {

namespace {
// Ordered by serial, which only grows; this is what makes LiveStandIns list the oldest first.
std::map<uint64_t, StandInObject*>& Registry() {
    static std::map<uint64_t, StandInObject*> registry;
    return registry;
}
uint64_t g_lastSerial = 0;
bool g_echoDiagnostics = true;
std::vector<std::string>& Diagnostics() {
    static std::vector<std::string> lines;
    return lines;
}
}  // namespace

void Diagnose(const std::string& line) {
    Diagnostics().push_back(line);
    if (g_echoDiagnostics) std::fprintf(stderr, "Wendrop %s\n", line.c_str());
}

void SetDiagnosticsEcho(bool echo) { g_echoDiagnostics = echo; }

std::vector<std::string> TakeDiagnostics() {
    std::vector<std::string> lines;
    lines.swap(Diagnostics());
    return lines;
}

StandInObject::StandInObject(std::u16string moduleName, uint32_t classId)
    : m_module(std::move(moduleName)), m_classId(classId), m_serial(++g_lastSerial) {
    Registry().emplace(m_serial, this);
}

StandInObject::~StandInObject() {
    for (tessaly2::TaskId id : m_posted) tessaly2::TimerQueue::Instance().Cancel(id);
    Registry().erase(m_serial);
}

// The text in what is kept as a bare pointer, so it must outlive the delivery, as a string literal
// does.
void StandInObject::Post(uint32_t delayMilliseconds, std::function<void()> deliver, const char* what) {
    if (m_released) {
        Diagnose(std::string("StandIn::Post: ") + what + " for a released object dropped");
        return;
    }
    const uint64_t serial = m_serial;
    // The task's id is known only once the queue has taken the lambda, so both share this cell,
    // filled in afterwards.
    auto id = std::make_shared<tessaly2::TaskId>(0);
    *id = tessaly2::TimerQueue::Instance().Post(delayMilliseconds, [serial, id, deliver = std::move(deliver), what] {
        // The lambda holds the serial and not the object, so a lookup after the object's end gives
        // null instead of a dangling pointer.
        auto found = Registry().find(serial);
        StandInObject* self = found == Registry().end() ? nullptr : found->second;
        if (!self || self->m_released) {
            Diagnose(std::string("StandIn::Deliver: ") + what + " for a released object dropped");
            return;
        }
        auto& posted = self->m_posted;
        posted.erase(std::remove(posted.begin(), posted.end(), *id), posted.end());
        ++self->m_delivering;
        deliver();
        // Deliveries can nest: at a depth of 2, the inner one leaves 1 and only the outer one
        // deletes. Nothing may touch self after this.
        if (--self->m_delivering == 0 && self->m_released) delete self;
    });
    m_posted.push_back(*id);
}

void StandInObject::ReleaseStandIn() {
    if (m_released) return;
    m_released = true;
    for (tessaly2::TaskId id : m_posted) tessaly2::TimerQueue::Instance().Cancel(id);
    m_posted.clear();
    // A caller must treat the object as gone after this; during a delivery, Post deletes it later.
    // A second release returns at the top.
    if (m_delivering == 0) delete this;
}

std::vector<StandInObject*> LiveStandIns() {
    std::vector<StandInObject*> live;
    for (auto& [serial, object] : Registry())
        if (!object->IsReleased()) live.push_back(object);
    return live;
}

size_t LiveStandInCount() { return LiveStandIns().size(); }

StandInObject* FindStandIn(IObject* object) {
    if (!object) return nullptr;
    for (auto& [serial, standIn] : Registry())
        if (!standIn->IsReleased() && standIn->AsObject() == object) return standIn;
    return nullptr;
}

StandInObject* FindStandIn(uint64_t serial) {
    auto it = Registry().find(serial);
    return it == Registry().end() || it->second->IsReleased() ? nullptr : it->second;
}

}  // namespace wendrop
