// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace brevane::bench {

// Times the operation under test and, in the same iterations, one or more baselines, so that each figure
// can be read as a multiple of work whose cost is known (a pugixml parse, one walk over the rows).
// Interleaving the two keeps both under the same cache and frequency conditions.
//
// The benchmark must be registered with UseManualTime(): only measure() counts as the iteration's time,
// whatever else the iteration does to set up or restore the state.
class RatioTimer {
  public:
    explicit RatioTimer(benchmark::State& state)
        : m_state(state) {}

    template <typename F> void measure(F&& operation) {
        const double s = secondsOf(std::forward<F>(operation));
        m_state.SetIterationTime(s);
        m_total += s;
        ++m_runs;
    }

    template <typename F> void baseline(const std::string& name, F&& operation) {
        const double s = secondsOf(std::forward<F>(operation));
        for (Baseline& b : m_baselines)
            if (b.name == name) {
                b.total += s;
                ++b.runs;
                return;
            }
        m_baselines.push_back({name, s, 1});
    }

    // For each baseline: <name>_us, its mean time in microseconds, and x_<name>, the mean time of the
    // operation as a multiple of it. With rows, ns_row is the operation's time per row.
    void report(double rows = 0) const {
        if (m_runs == 0)
            return;
        const double mean = m_total / static_cast<double>(m_runs);
        for (const Baseline& b : m_baselines) {
            const double baseMean = b.total / static_cast<double>(b.runs);
            m_state.counters[b.name + "_us"] = baseMean * 1e6;
            if (baseMean > 0)
                m_state.counters["x_" + b.name] = mean / baseMean;
        }
        if (rows > 0)
            m_state.counters["ns_row"] = mean * 1e9 / rows;
    }

    template <typename F> static double secondsOf(F&& operation) {
        const auto start = std::chrono::steady_clock::now();
        operation();
        const auto stop = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(stop - start).count();
    }

  private:
    struct Baseline {
        std::string name;
        double total = 0;
        long long runs = 0;
    };

    benchmark::State& m_state;
    double m_total = 0;
    long long m_runs = 0;
    std::vector<Baseline> m_baselines;
};

} // namespace brevane::bench
