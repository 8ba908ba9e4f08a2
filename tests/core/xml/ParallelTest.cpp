// SPDX-License-Identifier: GPL-3.0-or-later
#include "Parallel.h"
#include "core/NoThreadStarts.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>

namespace {

bool everyPartRunsOnce() {
    std::array<std::atomic<int>, 6> ran{};
    brevane::runParts(ran.size(), [&](std::size_t part) { ++ran[part]; });
    for (const std::atomic<int>& count : ran)
        if (count.load() != 1)
            return false;
    return true;
}

} // namespace

TEST(Parallel, EveryPartRunsOnce) {
    EXPECT_TRUE(everyPartRunsOnce());
}

// A save or an open of a large army runs its parts on threads; where the system starts no more of them, the
// parts run on the calling thread instead of the program ending on the failure.
TEST(Parallel, PartsRunOnTheCallingThreadWhereNoThreadStarts) {
#if !defined(BREVANE_CAN_STOP_THREADS)
    GTEST_SKIP() << "needs Linux, and an address space the sanitizer does not take for itself";
#else
    EXPECT_EQ(brevane::test::runWhereNoThreadStarts(everyPartRunsOnce, 4ull << 20), "");
#endif
}
