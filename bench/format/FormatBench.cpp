// Times crt::FormatTo against glibc snprintf and libfmt on what the module formats most: a log
// line (a text, two numbers, a pointer) and a per-user path. snprintf and libfmt format the same
// text as bytes, which is their fastest form; ours writes UTF-16 as the module needs.
#include <fmt/format.h>

#include <benchmark/benchmark.h>
#include <cstdio>

#include "bench/common/RatioReport.h"
#include "platform/crt/WideFormat.h"

namespace {

// The same 30 characters in both widths, so ours and the peers format equal text.
const char16_t kWideName[] = u"IdentoManager::StartInitialize";
const char kNarrowName[] = "IdentoManager::StartInitialize";
const uint32_t kUin = 123456789;
const int kCount = -42;
// Only its address matters, as a non-null pointer to print; the value is never read.
int g_object;
const void* const kPointer = &g_object;

void LogLineOurs(benchmark::State& state) {
    char16_t buffer[1024];
    for (auto _ : state) {
        // The bound 1024 counts char16_t elements; sizeof buffer would give 2048 here.
        const int n = crt::FormatTo(buffer, 1024, u"%s uin=%u count=%d object=%p", kWideName, kUin, kCount, kPointer);
        // Keeps the length in use, while ClobberMemory makes the compiler treat the written buffer
        // as read, so the formatting cannot be dropped as dead work.
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
}

void LogLineSnprintf(benchmark::State& state) {
    char buffer[1024];
    for (auto _ : state) {
        const int n =
            std::snprintf(buffer, sizeof buffer, "%s uin=%u count=%d object=%p", kNarrowName, kUin, kCount, kPointer);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
}

void LogLineFmt(benchmark::State& state) {
    char buffer[1024];
    for (auto _ : state) {
        // format_to_n writes no terminator, so the limit of 1023 leaves a place for the zero
        // stored at r.out, one past the last character written.
        const auto r = fmt::format_to_n(buffer, sizeof buffer - 1, "{} uin={} count={} object={}", kNarrowName, kUin,
                                        kCount, kPointer);
        *r.out = 0;
        benchmark::DoNotOptimize(r.size);
        benchmark::ClobberMemory();
    }
}

void PathOurs(benchmark::State& state) {
    char16_t buffer[260];
    for (auto _ : state) {
        // Gives C:\Lumora\Config\Users\123456789\Config.ini, 43 characters, so the 260 limit never
        // cuts it.
        const int n = crt::FormatTo(buffer, 260, u"%s\\Config\\Users\\%u\\%s", u"C:\\Lumora", kUin, u"Config.ini");
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
}

void PathSnprintf(benchmark::State& state) {
    char buffer[260];
    for (auto _ : state) {
        // Unlike format_to_n, snprintf counts the terminator within its bound, so the whole buffer
        // size is passed.
        const int n =
            std::snprintf(buffer, sizeof buffer, "%s\\Config\\Users\\%u\\%s", "C:\\Lumora", kUin, "Config.ini");
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
}

void PathFmt(benchmark::State& state) {
    char buffer[260];
    for (auto _ : state) {
        const auto r =
            fmt::format_to_n(buffer, sizeof buffer - 1, "{}\\Config\\Users\\{}\\{}", "C:\\Lumora", kUin, "Config.ini");
        *r.out = 0;
        benchmark::DoNotOptimize(r.size);
        benchmark::ClobberMemory();
    }
}

// The function names become the run names that main pairs by string; after renaming one only here,
// its ratio lines would silently vanish.
BENCHMARK(LogLineOurs);
BENCHMARK(LogLineSnprintf);
BENCHMARK(LogLineFmt);
BENCHMARK(PathOurs);
BENCHMARK(PathSnprintf);
BENCHMARK(PathFmt);

}  // namespace

int main(int argc, char** argv) {
    // Ours comes first in each pair, so 50 ns against a peer's 100 ns prints 0.50, and below 1
    // means ours is faster.
    return bench::RunWithRatios(argc, argv, "format",
                                {{"LogLineOurs", "LogLineSnprintf"},
                                 {"LogLineOurs", "LogLineFmt"},
                                 {"PathOurs", "PathSnprintf"},
                                 {"PathOurs", "PathFmt"}});
}
