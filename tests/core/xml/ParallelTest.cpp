// SPDX-License-Identifier: GPL-3.0-or-later
#include "Parallel.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BREVANE_ADDRESS_SANITIZER 1
#endif

namespace {

#if defined(__linux__) && !defined(BREVANE_ADDRESS_SANITIZER)
// The process's address space in bytes (VmSize), 0 when unknown.
unsigned long long addressSpace() {
    unsigned long long kib = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmSize: %llu kB", &kib) == 1)
                break;
        std::fclose(status);
    }
    return kib * 1024;
}
#endif

} // namespace

TEST(Parallel, EveryPartRunsOnce) {
    std::array<std::atomic<int>, 5> ran{};
    brevane::runParts(ran.size(), [&](std::size_t part) { ++ran[part]; });
    for (const std::atomic<int>& count : ran)
        EXPECT_EQ(count.load(), 1);
}

// A save or an open of a large army runs its parts on threads; where the system starts no more of them, the
// parts run on the calling thread instead of the program ending on the failure. The child process is left
// without the address space a thread's stack takes.
TEST(Parallel, PartsRunOnTheCallingThreadWhereNoThreadStarts) {
#if !defined(__linux__) || defined(BREVANE_ADDRESS_SANITIZER)
    GTEST_SKIP() << "needs Linux, and an address space the sanitizer does not take for itself";
#else
    const unsigned long long used = addressSpace();
    ASSERT_GT(used, 0u);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        // Threads that end leave their stacks for new ones to take: as many threads as can start are started
        // and kept, so that none is left for the parts.
        std::atomic<bool> release{false};
        std::vector<std::thread> holders;
        holders.reserve(64);
        const unsigned long long room = used + (4ull << 20);
        const rlimit limit{room, room};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(4);
        try {
            while (holders.size() < holders.capacity())
                holders.emplace_back([&release] {
                    while (!release)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                });
        } catch (const std::system_error&) {
        }
        if (holders.size() == holders.capacity())
            _exit(3); // the limit did not keep threads from starting
        std::array<std::atomic<int>, 6> ran{};
        brevane::runParts(ran.size(), [&](std::size_t part) { ++ran[part]; });
        release = true;
        for (std::thread& holder : holders)
            holder.join();
        for (const std::atomic<int>& count : ran)
            if (count.load() != 1)
                _exit(1);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended on signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_NE(WEXITSTATUS(status), 3) << "a thread still started under the limit";
    EXPECT_NE(WEXITSTATUS(status), 4) << "the limit could not be set";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a part did not run exactly once";
#endif
}
