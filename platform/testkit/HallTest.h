#pragma once
// The fixture of every test that drives module objects against the hall. It holds one
// deterministic stand-in hall (host context, registry, event centre with the hall's producers,
// configuration store 0x30001, recording command executor 0x300b), installs the stand-ins of
// Kelmar2.dll and Fennow2.dll, and at teardown fails the test when anything was left behind: an
// object created through the host context and never released, a sink still attached or subscribed,
// an object or memory block of the Kelmar2 factories not given back, or misuse of the context.
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/fennow2/LogStandIn.h"
#include "platform/lumora/Hall.h"

// ASCII as it is, anything else as '?': for test messages and recorded call lines.
inline std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

class HallTest : public ::testing::Test {
protected:
    using ModuleClass = std::function<IObject*()>;

    void SetUp() override;
    void TearDown() override;

    lumora::Hall& Hall() { return m_hall; }
    IHostContext* Context() { return &m_hall.Context(); }

    // Every stimulus goes through here: releases with flag 1 asked for meanwhile happen after it.
    void Deliver(const std::function<void()>& stimulus) { m_hall.Deliver(stimulus); }

    // Classes of the module that this test can create under "Idento.dll" (tests link only the
    // libraries they need, not the whole module). Replaced by SetModuleEntry.
    void RegisterModuleClass(uint32_t classId, ModuleClass create) { m_moduleClasses[classId] = std::move(create); }
    template <class C>
    void RegisterModuleClass(uint32_t classId) {
        RegisterModuleClass(classId, [] { return static_cast<IObject*>(new C); });
    }
    void SetModuleEntry(std::function<IObject*(uint32_t)> entry) { m_hall.Context().SetModuleEntry(std::move(entry)); }

    // Creates and initialises a module object as the hall would; null when unknown or of another type.
    template <class T = IObject>
    T* Create(uint32_t classId) {
        IObject* object = m_hall.Context().CreateObject(nullptr, u"Idento.dll", classId);
        if (!object) return nullptr;
        T* typed = nullptr;
        if constexpr (std::is_same_v<T, IObject>)
            typed = object;
        else
            typed = dynamic_cast<T*>(object);
        if (!typed) m_hall.Context().ReleaseObject(object, 0);
        return typed;
    }
    template <class T>
    void Release(T* object) {
        if (object) m_hall.Context().ReleaseObject(static_cast<IObject*>(object), 0);
    }

    // Settings of the configuration store, as INI text ("[Section]" / "Key=Value").
    void LoadConfig(std::u16string_view text) { m_hall.Config().Load(text); }
    const std::vector<lumora::ExecutedCommand>& Commands() { return m_hall.Commands().Commands(); }
    lumora::StandInProducer& Producer(uint32_t id) { return m_hall.Producer(id); }

    // Lowers threshold 0 of every switch so that lines from this level on are written.
    void EnableLogging(int32_t level = 10) { fennow2::SetAllLevels(0, level); }
    std::vector<fennow2::LogLine> LogLines() { return fennow2::Lines(); }
    // True when a recorded line contains the text.
    bool Logged(std::u16string_view text);

    // A further check for teardown: answers a description of what was left behind, or "".
    void AddTeardownCheck(std::function<std::string()> check) { m_checks.push_back(std::move(check)); }

private:
    lumora::Hall m_hall;
    std::map<uint32_t, ModuleClass> m_moduleClasses;
    std::vector<std::function<std::string()>> m_checks;
};
