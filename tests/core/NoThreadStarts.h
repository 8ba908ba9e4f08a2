// SPDX-License-Identifier: GPL-3.0-or-later
// Runs work in a child process in which no further thread can start: its address space is held to what it
// takes already and a little more than one thread's stack, and the threads that can still start are started
// and kept waiting (threads that end leave their stacks for new ones to take).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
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

// The sanitizer takes address space for itself as it runs, which the limit would refuse it.
#if defined(__linux__) && !defined(BREVANE_ADDRESS_SANITIZER)
#define BREVANE_CAN_STOP_THREADS 1
#endif

namespace brevane::test {

#if defined(BREVANE_CAN_STOP_THREADS)

// The process's address space in bytes (VmSize), 0 when unknown.
inline unsigned long long addressSpace() {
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

// What became of the work: "" when it ran and returned true, else what went wrong.
inline std::string runWhereNoThreadStarts(const std::function<bool()>& work, unsigned long long roomBytes) {
    const unsigned long long used = addressSpace();
    if (used == 0)
        return "the address space is unknown";
    const pid_t child = fork();
    if (child < 0)
        return "no child process";
    if (child == 0) {
        std::atomic<bool> release{false};
        std::vector<std::thread> holders;
        holders.reserve(64);
        const rlimit limit{used + roomBytes, used + roomBytes};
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
            _exit(3);
        const bool done = work();
        release = true;
        for (std::thread& holder : holders)
            holder.join();
        _exit(done ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return "the child was lost";
    if (WIFSIGNALED(status))
        return "the child ended on signal " + std::to_string(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
    case 0:
        return "";
    case 3:
        return "threads still started under the limit";
    case 4:
        return "the limit could not be set";
    default:
        return "the work did not give what was expected";
    }
}

#endif

} // namespace brevane::test
