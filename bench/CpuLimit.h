// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The processor counts every goal is measured at: as many as the benchmark may use, two and one. A
// CpuLimit holds the calling thread, and every process it starts while it lives, to the first processors
// of the thread's affinity mask, as `taskset -c 0,1` or `taskset -c 0` would hold a program; it gives the
// thread its mask back when it ends.
#include <array>
#include <sched.h>
#include <string>

namespace brevane::bench {

struct CpuCount {
    int cpus;           // 0: as many as the benchmark may use
    const char* label;  // added to a goal's name: "", " on 2 CPUs", " on 1 CPU"
    const char* suffix; // added to a sample's key
};

constexpr std::array<CpuCount, 3> kCpuCounts{{
    {0, "", ""},
    {2, " on 2 CPUs", "@2cpu"},
    {1, " on 1 CPU", "@1cpu"},
}};

class CpuLimit {
  public:
    explicit CpuLimit(int cpus) {
        CPU_ZERO(&m_saved);
        if (cpus <= 0 || ::sched_getaffinity(0, sizeof m_saved, &m_saved) != 0)
            return;
        cpu_set_t limited;
        CPU_ZERO(&limited);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu)
            if (CPU_ISSET(cpu, &m_saved)) {
                CPU_SET(cpu, &limited);
                ++taken;
            }
        m_limited = taken == cpus && ::sched_setaffinity(0, sizeof limited, &limited) == 0;
    }
    ~CpuLimit() {
        if (m_limited)
            ::sched_setaffinity(0, sizeof m_saved, &m_saved);
    }
    CpuLimit(const CpuLimit&) = delete;
    CpuLimit& operator=(const CpuLimit&) = delete;

    // False when the limit was asked for and could not be set (fewer processors than asked for).
    bool held(int cpus) const { return cpus <= 0 || m_limited; }

  private:
    cpu_set_t m_saved;
    bool m_limited = false;
};

} // namespace brevane::bench
