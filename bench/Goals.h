// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Goals of the benchmark programs: every figure is the median of paired samples (the operation and its
// floor measured alternately in the same repetition), compared with a limit, and printed with PASS or
// FAIL after Google Benchmark's own output. `--json FILE` writes the goals of the run as a JSON array.
//
// A benchmark function records one sample per key and repetition:
//     for (auto _ : state) {
//         const double op = brevane::bench::secondsOf([&] { ... });
//         const double floor = brevane::bench::secondsOf([&] { ... });
//         state.SetIterationTime(op);
//         brevane::bench::record("open/100000", op);
//         brevane::bench::record("open-floor/100000", floor);
//     }
// registered with ->UseManualTime()->Iterations(1)->Repetitions(11) (or more), and the program ends with
//     BREVANE_BENCH_MAIN(checkGoals)
// where checkGoals() calls ratioGoal() and boundGoal() on the recorded keys.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brevane::bench {

template <typename F> double secondsOf(F&& operation) {
    const auto start = std::chrono::steady_clock::now();
    operation();
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(stop - start).count();
}

struct GoalResult {
    std::string goal;      // what is compared, e.g. "open 100k"
    std::string floorName; // what it is compared with
    std::string unit;      // "ms", "MiB" or "" for a plain ratio
    double value = 0;
    double floor = 0;
    double ratio = 0;
    std::string limitText; // e.g. "<= 1.5x"
    bool pass = false;
};

class GoalRegistry {
  public:
    static GoalRegistry& instance() {
        static GoalRegistry registry;
        return registry;
    }

    void record(const std::string& key, double value) { m_samples[key].push_back(value); }

    bool has(const std::string& key) const {
        const auto it = m_samples.find(key);
        return it != m_samples.end() && !it->second.empty();
    }

    // The median of a key's samples; NaN when it has none (the benchmark was filtered out or failed).
    double median(const std::string& key) const {
        const auto it = m_samples.find(key);
        if (it == m_samples.end() || it->second.empty())
            return std::nan("");
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::size_t count(const std::string& key) const {
        const auto it = m_samples.find(key);
        return it == m_samples.end() ? 0 : it->second.size();
    }

    void add(GoalResult result) { m_results.push_back(std::move(result)); }
    const std::vector<GoalResult>& results() const { return m_results; }

  private:
    std::map<std::string, std::vector<double>> m_samples;
    std::vector<GoalResult> m_results;
};

inline void record(const std::string& key, double value) {
    GoalRegistry::instance().record(key, value);
}
inline double median(const std::string& key) {
    return GoalRegistry::instance().median(key);
}

// value <= limit, both given directly; unit is how value and floor print ("ms" values are in seconds).
inline void boundGoal(const std::string& goal, double value, const std::string& floorName, double floor,
                      double limit, const std::string& limitText, const std::string& unit) {
    if (std::isnan(value) || std::isnan(limit))
        return;
    GoalResult r;
    r.goal = goal;
    r.floorName = floorName;
    r.unit = unit;
    r.value = value;
    r.floor = floor;
    r.ratio = floor > 0 ? value / floor : 0;
    r.limitText = limitText;
    r.pass = value <= limit;
    GoalRegistry::instance().add(std::move(r));
}

// median(opKey) <= limit * median(floorKey).
inline void ratioGoal(const std::string& goal, const std::string& opKey, const std::string& floorName,
                      const std::string& floorKey, double limit, const std::string& unit = "ms") {
    const double op = median(opKey);
    const double floor = median(floorKey);
    char text[32];
    std::snprintf(text, sizeof text, "<= %.3gx", limit);
    boundGoal(goal, op, floorName, floor, limit * floor, text, unit);
}

inline std::string jsonEscaped(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20)
            continue;
        out += c;
    }
    return out;
}

inline double shown(double v, const std::string& unit) {
    return unit == "ms" ? v * 1e3 : v;
}

// Prints the table of goals and writes the JSON file if one was asked for. Returns 0.
inline int reportGoals(const char* jsonPath) {
    const auto& results = GoalRegistry::instance().results();
    std::printf("\n%-44s %12s  %-40s %12s %8s  %-10s %s\n", "Goal", "Value", "Floor", "Floor value", "Ratio",
                "Limit", "Result");
    for (const GoalResult& r : results)
        std::printf("%-44s %9.2f %-3s %-40s %9.2f %-3s %7.2fx  %-10s %s\n", r.goal.c_str(),
                    shown(r.value, r.unit), r.unit.c_str(), r.floorName.c_str(), shown(r.floor, r.unit),
                    r.unit.c_str(), r.ratio, r.limitText.c_str(), r.pass ? "PASS" : "FAIL");
    std::fflush(stdout);
    if (jsonPath == nullptr)
        return 0;
    std::FILE* out = std::fopen(jsonPath, "w");
    if (out == nullptr) {
        std::fprintf(stderr, "cannot write %s: %s\n", jsonPath, std::strerror(errno));
        return 1;
    }
    std::fprintf(out, "[\n");
    for (std::size_t i = 0; i < results.size(); ++i) {
        const GoalResult& r = results[i];
        std::fprintf(
            out,
            "  {\"goal\": \"%s\", \"value\": %.6g, \"floor_name\": \"%s\", \"floor\": %.6g, \"unit\": "
            "\"%s\", \"ratio\": %.4f, \"limit\": \"%s\", \"pass\": %s}%s\n",
            jsonEscaped(r.goal).c_str(), shown(r.value, r.unit), jsonEscaped(r.floorName).c_str(),
            shown(r.floor, r.unit), r.unit.c_str(), r.ratio, jsonEscaped(r.limitText).c_str(),
            r.pass ? "true" : "false", i + 1 < results.size() ? "," : "");
    }
    std::fprintf(out, "]\n");
    const bool ok = std::fclose(out) == 0;
    return ok ? 0 : 1;
}

// Takes `--json FILE` out of the arguments (Google Benchmark refuses flags it does not know).
inline const char* takeJsonFlag(int& argc, char** argv) {
    const char* path = nullptr;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0 && i + 1 < argc) {
            path = argv[++i];
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return path;
}

} // namespace brevane::bench

#define BREVANE_BENCH_MAIN(checkGoals)                                                                       \
    int main(int argc, char** argv) {                                                                        \
        const char* jsonPath = brevane::bench::takeJsonFlag(argc, argv);                                     \
        benchmark::Initialize(&argc, argv);                                                                  \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                              \
            return 1;                                                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        checkGoals();                                                                                        \
        return brevane::bench::reportGoals(jsonPath);                                                        \
    }
