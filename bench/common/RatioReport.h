#pragma once
// A benchmark main that ends the run with the ratios of ours to each peer doing the same work,
// from the time per iteration of each named run:
//
//   int main(int argc, char** argv) {
//       return bench::RunWithRatios(argc, argv, "log line", {{"LogLineOurs", "LogLineSnprintf"}, ...});
//   }
//
// With --benchmark_repetitions=N each ratio is taken per repetition (the i-th run of ours against
// the i-th of the peer) and printed as the median with the lowest and highest of the N. Runs
// named in `shown` get a line of their own with the median and range of their time and of each
// counter they set.
#include <unistd.h>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The console report, keeping the time per iteration and the counters of each run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a run kept in a file or piped to grep stays plain.
    RatioReporter() : ConsoleReporter(::isatty(::fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            Samples& s = samples[run.benchmark_name()];
            s.unit = benchmark::GetTimeUnitString(run.time_unit);
            s.times.push_back(run.GetAdjustedRealTime());
            for (const auto& [name, counter] : run.counters) s.counters[name].push_back(counter.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Samples {
        const char* unit = "";      // both runs of a pair share their unit
        std::vector<double> times;  // per iteration, one per repetition
        std::map<std::string, std::vector<double>> counters;
    };
    std::map<std::string, Samples> samples;
};

struct Spread {
    double median, low, high;
};

inline Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

inline std::string Describe(const Spread& s, const char* format) {
    char text[128];
    if (s.low == s.high) {
        std::snprintf(text, sizeof text, format, s.median);
        return text;
    }
    std::string out;
    std::snprintf(text, sizeof text, format, s.median);
    out = text;
    std::snprintf(text, sizeof text, format, s.low);
    out += std::string(" (") + text;
    std::snprintf(text, sizeof text, format, s.high);
    return out + "-" + text + ")";
}

// pairs: (ours, peer) run names; a pair whose runs were filtered out prints nothing.
inline int RunWithRatios(int argc, char** argv, const char* work,
                         const std::vector<std::pair<std::string, std::string>>& pairs,
                         const std::vector<std::string>& shown = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const std::string& name : shown) {
        auto it = reporter.samples.find(name);
        if (it == reporter.samples.end() || it->second.times.empty()) continue;
        std::string line = name + ": " + Describe(SpreadOf(it->second.times), "%.2f") + " " + it->second.unit;
        for (const auto& [counter, values] : it->second.counters)
            line += ", " + counter + " " + Describe(SpreadOf(values), "%.3g");
        std::printf("%s\n", line.c_str());
    }
    for (const auto& [ours, peer] : pairs) {
        auto a = reporter.samples.find(ours), b = reporter.samples.find(peer);
        if (a == reporter.samples.end() || b == reporter.samples.end()) continue;
        const size_t n = std::min(a->second.times.size(), b->second.times.size());
        std::vector<double> ratios;
        for (size_t i = 0; i < n; ++i)
            if (b->second.times[i] > 0) ratios.push_back(a->second.times[i] / b->second.times[i]);
        if (ratios.empty()) continue;
        std::printf("same work (%s): %s %s %s, %s %s %s, ratio %s over %zu runs\n", work, ours.c_str(),
                    Describe(SpreadOf(a->second.times), "%.1f").c_str(), a->second.unit, peer.c_str(),
                    Describe(SpreadOf(b->second.times), "%.1f").c_str(), b->second.unit,
                    Describe(SpreadOf(ratios), "%.2f").c_str(), ratios.size());
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
