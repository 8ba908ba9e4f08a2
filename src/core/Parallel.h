// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

namespace brevane {

// The processors this process may run on: on Linux those of its affinity mask (a process started with
// taskset, or in a container pinned to two cores, gets no more threads than it may use), else every one.
std::size_t usableProcessors();

// How many parts of about `perPart` items each `items` make, at most `maxParts` and no more than the
// processors the process may use; at least one.
std::size_t partCount(std::size_t items, std::size_t perPart, std::size_t maxParts);

// Runs part(i) for every i below `parts`: part 0 on the calling thread, each other on a thread of its
// own (on the calling thread too where no thread can be started), and returns once all are done.
void runParts(std::size_t parts, const std::function<void(std::size_t)>& part);

} // namespace brevane
