// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program run as a process for the process benchmarks: spawned, timed to its end, its processor time
// (user + system) and peak resident size taken from wait4.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace brevane::bench {

// The benchmark's own environment with the settings folders set to configFolder (no user's saved scale or
// font reaches the tool) and Qt's offscreen platform.
inline std::vector<std::string> toolEnvironment(const std::string& configFolder) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        if (!text.starts_with("HOME=") && !text.starts_with("XDG_CONFIG_HOME=") &&
            !text.starts_with("QT_QPA_PLATFORM="))
            env.emplace_back(text);
    }
    std::filesystem::create_directories(configFolder);
    env.push_back("HOME=" + configFolder);
    env.push_back("XDG_CONFIG_HOME=" + configFolder);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

struct ProcessRun {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0; // user + system
    double peakMiB = 0;    // the child's peak resident size
    std::string error;
};

// Spawns the program (found on PATH when it has no slash) with standard input from /dev/null and standard
// output and error to the files out and err, emptied beforehand, and waits for it.
inline ProcessRun runProcess(const std::vector<std::string>& args,
                             const std::vector<std::string>& environment, const std::string& out,
                             const std::string& err) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    // Emptied here, outside the timing: a spawned process that truncated the output of the one before it
    // (74 MB of web page) would pay for freeing it.
    ::truncate(out.c_str(), 0);
    ::truncate(err.c_str(), 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.error = args[0] + ": " + std::strerror(spawned);
        return run;
    }
    int status = 0;
    struct rusage usage {};
    while (::wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) {
            run.error = std::string("wait4: ") + std::strerror(errno);
            return run;
        }
    const auto stop = std::chrono::steady_clock::now();
    run.seconds = std::chrono::duration<double>(stop - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) {
        std::string said;
        if (std::FILE* f = std::fopen(err.c_str(), "r")) {
            char buffer[512];
            said.assign(buffer, std::fread(buffer, 1, sizeof buffer, f));
            std::fclose(f);
        }
        run.error = args[0] + " " + (args.size() > 1 ? args[1] : "") + " exited " +
                    std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ": " + said;
    }
    return run;
}

} // namespace brevane::bench
