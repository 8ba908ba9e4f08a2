// SPDX-License-Identifier: GPL-3.0-or-later
#include "Parallel.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace brevane {

// Spreads work over threads: partCount chooses how many parts are worth making from the item count
// and usableProcessors, and runParts runs them and waits.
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
    // The division rounds down, so 2500 items at 1000 each allow 2 parts, and 999 allow 0, which
    // max raises to 1. perPart must not be 0.
    return std::max<std::size_t>(1, std::min({maxParts, usableProcessors(), items / perPart}));
}

void runParts(std::size_t parts, const std::function<void(std::size_t)>& part) {
    // A jthread joins when destroyed, so leaving this function waits for the threads, even when a
    // part on this thread throws.
    std::vector<std::jthread> others;
    others.reserve(parts > 0 ? parts - 1 : 0);
    // Where the system starts no more threads, the parts left run on this one, after part 0.
    std::size_t onThisThread = parts;
    for (std::size_t i = 1; i < parts; ++i) {
        try {
            others.emplace_back(part, i);
        } catch (const std::system_error&) {
            onThisThread = i;
            break;
        }
    }
    if (parts > 0)
        part(0);
    for (std::size_t i = onThisThread; i < parts; ++i)
        part(i);
}

} // namespace brevane
