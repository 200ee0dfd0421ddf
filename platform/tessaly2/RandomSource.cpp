/*
 * Supplies the process's random numbers from an installed source or, when g_installed is null,
 * from a default generator that is created and clock-seeded on first use.
 */
#include "platform/tessaly2/RandomSource.h"

#include <chrono>

namespace tessaly2 {

namespace {
IRandomSource* g_installed = nullptr;

SeededRandom& DefaultSource() {
    static SeededRandom source(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return source;
}
}  // namespace

int32_t SeededRandom::Next() {
    // Unsigned arithmetic wraps at 32 bits, and bits 16 to 30 are the answer. From seed 1 the
    // state becomes 2745024, which gives 41.
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int32_t>((m_state >> 16) & 0x7fff);
}

int32_t ScriptedRandom::Next() {
    if (m_values.empty()) return 0;
    int32_t value = m_values[m_next];
    m_next = (m_next + 1) % m_values.size();
    if (value < 0) value = 0;
    if (value > kRandomMax) value = kRandomMax;
    return value;
}

IRandomSource& GetRandomSource() { return g_installed ? *g_installed : DefaultSource(); }

void SetRandomSource(IRandomSource* source) { g_installed = source; }

void SeedRandom(uint32_t seed) { DefaultSource().Seed(seed); }

// The constructor saved the default's address if nothing was installed; that is turned back into
// null here.
ScopedRandomSource::~ScopedRandomSource() { SetRandomSource(m_previous == &DefaultSource() ? nullptr : m_previous); }

}  // namespace tessaly2
