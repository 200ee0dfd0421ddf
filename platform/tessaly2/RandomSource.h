#pragma once
// The process's random numbers, 0 to 32767 as the module's formulas expect. Module code asks
// tessaly2::Random() and never rand(); tests seed it or script the exact values.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaly2 {

constexpr int32_t kRandomMax = 32767;

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    virtual int32_t Next() = 0;  // 0 to kRandomMax
};

// The Microsoft C runtime's generator: the same seed gives the same sequence as its rand().
class SeededRandom : public IRandomSource {
public:
    explicit SeededRandom(uint32_t seed = 1) : m_state(seed) {}
    int32_t Next() override;
    void Seed(uint32_t seed) { m_state = seed; }

private:
    uint32_t m_state;
};

// Answers the given values in turn and then starts over; values outside 0..32767 are clamped.
// Without values it answers 0.
class ScriptedRandom : public IRandomSource {
public:
    explicit ScriptedRandom(std::vector<int32_t> values) : m_values(std::move(values)) {}
    int32_t Next() override;

private:
    std::vector<int32_t> m_values;
    size_t m_next = 0;
};

// The source in use: a SeededRandom seeded from the real clock at first use, unless one was
// installed (borrowed; null puts the default back).
IRandomSource& GetRandomSource();
void SetRandomSource(IRandomSource* source);
inline int32_t Random() { return GetRandomSource().Next(); }
// Seeds the default source, as srand does for rand; an installed source (a test's) keeps its own
// sequence.
void SeedRandom(uint32_t seed);

// Installs a source for the life of a scope (a test).
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(IRandomSource& source) : m_previous(nullptr) {
        m_previous = &GetRandomSource();
        SetRandomSource(&source);
    }
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    IRandomSource* m_previous;
};

}  // namespace tessaly2
