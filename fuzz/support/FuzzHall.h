#pragma once
// What the fuzz targets that drive module objects share: a check that names itself, a reader of
// the fuzzer's bytes that answers zeros once they run out, and one stand-in hall for the whole run
// whose module classes a target registers once. After each input a target gives everything back
// and calls `FuzzHall::CheckNothingLeft`, so that a leak of one input is caught at that input.
//
//   static FuzzHall& hall = FuzzHall::Get();
//   static bool once = [] { hall.Register<CSNSPlaymate>(kSNSPlaymateClassId); return true; }();
//   FuzzInput in(data, size);
//   ... drive the objects in hall.Deliver ...
//   hall.CheckNothingLeft();
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/fennow2/LogStandIn.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lumora/Hall.h"
#include "platform/tessaly2/TimerQueue.h"

namespace fuzzsupport {

// The failed check goes to stderr: an inlined check's stack does not show which one it was.
inline void Check(bool condition, const char* what, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s (line %d)\n", what, line);
    __builtin_trap();
}

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_at >= m_size; }
    size_t Left() const { return m_size - m_at; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
    uint32_t U32() { return static_cast<uint32_t>(U16()) | static_cast<uint32_t>(U16()) << 16; }
    // At most `count` bytes, as many as are left.
    std::vector<uint8_t> Bytes(size_t count) {
        const size_t n = std::min(count, Left());
        std::vector<uint8_t> out(m_data + m_at, m_data + m_at + n);
        m_at += n;
        return out;
    }
    // A length word (little-endian, cut at `max`) and that many bytes.
    std::vector<uint8_t> Sized(size_t max) { return Bytes(std::min<size_t>(U16(), max)); }
    // UTF-16 units: a length byte and that many units.
    std::u16string Text() {
        const std::vector<uint8_t> bytes = Bytes(size_t{Byte()} * 2);
        std::u16string text(bytes.size() / 2, u'\0');
        if (!text.empty()) std::memcpy(text.data(), bytes.data(), text.size() * 2);
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

class FuzzHall {
public:
    static FuzzHall& Get() {
        static FuzzHall instance;
        return instance;
    }
    lumora::Hall& Hall() { return m_hall; }
    IHostContext* Context() { return &m_hall.Context(); }
    void Deliver(const std::function<void()>& stimulus) { m_hall.Deliver(stimulus); }

    void Register(uint32_t classId, std::function<IObject*()> create) { m_classes[classId] = std::move(create); }
    template <class C>
    void Register(uint32_t classId) {
        Register(classId, [] { return static_cast<IObject*>(new C); });
    }

    // Creates a module object as the hall does; null when unknown or of another type.
    template <class T>
    T* Create(uint32_t classId) {
        IObject* object = m_hall.Context().CreateObject(nullptr, u"Idento.dll", classId);
        T* typed = object ? dynamic_cast<T*>(object) : nullptr;
        if (object && !typed) m_hall.Context().ReleaseObject(object, 0);
        return typed;
    }
    template <class T>
    void Release(T* object) {
        if (object) m_hall.Context().ReleaseObject(static_cast<IObject*>(object), 0);
    }

    // Every object of the host context and the Kelmar2 factories given back; the log emptied.
    void CheckNothingLeft() {
        m_hall.Context().FlushDeferredReleases();
        for (const std::u16string& leftover : m_hall.Leftovers()) {
            std::string narrow;
            for (char16_t c : leftover) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
            std::fprintf(stderr, "left behind: %s\n", narrow.c_str());
        }
        Check(m_hall.Leftovers().empty(), "an object of the host context was left behind");
        Check(kelmar2::OutstandingObjectClassIds().empty(), "a Kelmar2 factory object was left behind");
        Check(kelmar2::OutstandingBlockCount() == 0, "a Kelmar2 memory block was left behind");
        m_hall.Context().ClearErrors();
        fennow2::ClearLines();
    }

private:
    FuzzHall() {
        kelmar2::Install();
        fennow2::Install();
        fennow2::Reset();
        // Every line written, so that a fault in making one is seen too.
        fennow2::SetAllLevels(0, 10);
        m_hall.Context().SetModuleEntry([this](uint32_t classId) -> IObject* {
            auto it = m_classes.find(classId);
            return it == m_classes.end() ? nullptr : it->second();
        });
        tessaly2::TimerQueue::Instance().SetDelivery(
            [this](const std::function<void()>& task) { m_hall.Deliver(task); });
    }

    lumora::Hall m_hall;
    std::map<uint32_t, std::function<IObject*()>> m_classes;
};

}  // namespace fuzzsupport
