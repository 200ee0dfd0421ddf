#pragma once
// A benchmark main that ends the run with the ratios of ours to each peer doing the same work,
// from the mean time per iteration of each named run:
//
//   int main(int argc, char** argv) {
//       return bench::RunWithRatios(argc, argv, "log line", {{"LogLineOurs", "LogLineSnprintf"}, ...});
//   }
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The console report, keeping the time per iteration of each run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = {run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit)};
        ConsoleReporter::ReportRuns(runs);
    }
    struct Time {
        double value;  // per iteration, in the run's unit
        const char* unit;
    };
    std::map<std::string, Time> times;
};

// pairs: (ours, peer) run names; a pair whose runs were filtered out prints nothing.
inline int RunWithRatios(int argc, char** argv, const char* work,
                         const std::vector<std::pair<std::string, std::string>>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [ours, peer] : pairs) {
        auto a = reporter.times.find(ours), b = reporter.times.find(peer);
        if (a == reporter.times.end() || b == reporter.times.end() || b->second.value <= 0) continue;
        // Both runs of a pair share their unit.
        std::printf("same work (%s): %s %.1f %s, %s %.1f %s, ratio %.2f\n", work, ours.c_str(), a->second.value,
                    a->second.unit, peer.c_str(), b->second.value, b->second.unit, a->second.value / b->second.value);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
