// SPDX-License-Identifier: GPL-3.0-or-later
#include "Parallel.h"

#include <algorithm>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace brevane {

std::size_t usableProcessors() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t partCount(std::size_t items, std::size_t perPart, std::size_t maxParts) {
    return std::max<std::size_t>(1, std::min({maxParts, usableProcessors(), items / perPart}));
}

void runParts(std::size_t parts, const std::function<void(std::size_t)>& part) {
    std::vector<std::jthread> others;
    for (std::size_t i = 1; i < parts; ++i)
        others.emplace_back(part, i);
    if (parts > 0)
        part(0);
}

} // namespace brevane
