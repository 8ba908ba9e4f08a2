// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program as a process, from its start to the first paint of its main window (the build of it
// that ends there, FirstPaintProgram.cpp), on the offscreen platform with this run's home and settings:
//   - with a new, empty army, against a minimal Qt Widgets program (a QMainWindow with a menu bar and a
//     toolbar, ending at its first paint);
//   - with an army of 2,000 rows named on the command line, against the empty start plus 1.5 times the
//     document's open of the same file, measured in this process;
//   - the peak resident size the program reports as it ends (VmHWM) after opening 100,000 rows, against
//     the empty program's plus twice the file's size; and its resident size then (VmRSS), likewise.
// The splash window shows as it does for a user; it paints beside the main window and does not delay it.
#include "GuiBench.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using brevane::bench::record;
using brevane::bench::secondsOf;
using brevane::bench::gui::armyFile;
using brevane::bench::gui::openSeconds;

struct Run {
    double seconds = 0;
    double residentMiB = 0;
    double peakMiB = 0;
    bool ok = false;
};

// The VmRSS and VmHWM lines the program wrote to its standard error as it ended, in MiB; 0 without them.
void readResidentSizes(const std::string& path, Run& run) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, file)) {
        if (std::sscanf(line, "VmRSS: %lf kB", &kib) == 1)
            run.residentMiB = kib / 1024.0;
        if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1)
            run.peakMiB = kib / 1024.0;
    }
    std::fclose(file);
}

// Runs the program to its end with its standard error in a file; the time from the spawn to the end, and
// the resident size it reported. (The child's ru_maxrss would count this process's memory, which a
// spawned child shares until it runs its program.)
Run runProgram(const std::vector<std::string>& arguments) {
    static brevane::bench::TempFolder folder;
    const std::string errors = folder.file("stderr.txt");
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Run run;
    int status = 0;
    run.seconds = secondsOf([&] {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            return;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    });
    posix_spawn_file_actions_destroy(&actions);
    readResidentSizes(errors, run);
    return run;
}

const std::string kProgram = BREVANE_PROGRAM;
const std::string kMinimal = BREVANE_MINIMAL_WINDOW;

void BM_StartEmpty(benchmark::State& state) {
    for (auto _ : state) {
        const Run program = runProgram({kProgram});
        const Run minimal = runProgram({kMinimal});
        if (!program.ok || !minimal.ok) {
            state.SkipWithError("a program did not end at its first paint");
            return;
        }
        state.SetIterationTime(program.seconds);
        record("start-empty", program.seconds);
        record("start-minimal", minimal.seconds);
    }
}

void BM_StartWithArmy(benchmark::State& state) {
    const std::string& file = armyFile(2'000);
    for (auto _ : state) {
        const Run army = runProgram({kProgram, file});
        const Run empty = runProgram({kProgram});
        const double open = openSeconds(file);
        if (!army.ok || !empty.ok) {
            state.SkipWithError("the program did not end at its first paint");
            return;
        }
        state.SetIterationTime(army.seconds);
        record("start-2000", army.seconds);
        record("start-empty-paired", empty.seconds);
        record("open/2000", open);
    }
}

void BM_MemoryWithArmy(benchmark::State& state) {
    const std::string& file = armyFile(100'000);
    for (auto _ : state) {
        const Run army = runProgram({kProgram, file});
        const Run empty = runProgram({kProgram});
        if (!army.ok || !empty.ok || army.residentMiB <= 0 || empty.residentMiB <= 0 || army.peakMiB <= 0 ||
            empty.peakMiB <= 0) {
            state.SkipWithError("the program did not end at its first paint with its resident size");
            return;
        }
        state.SetIterationTime(army.seconds);
        record("rss-100000", army.residentMiB);
        record("rss-empty", empty.residentMiB);
        record("peak-100000", army.peakMiB);
        record("peak-empty", empty.peakMiB);
    }
    state.counters["rss_MiB"] = brevane::bench::median("rss-100000");
}

BENCHMARK(BM_StartEmpty)->UseManualTime()->Iterations(1)->Repetitions(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWithArmy)->UseManualTime()->Iterations(1)->Repetitions(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryWithArmy)->UseManualTime()->Iterations(1)->Repetitions(11)->Unit(benchmark::kMillisecond);

void checkGoals() {
    using brevane::bench::boundGoal;
    using brevane::bench::median;
    using brevane::bench::ratioGoal;
    ratioGoal("start-up, empty army", "start-empty", "minimal QMainWindow", "start-minimal", 1.3);
    const double empty = median("start-empty-paired");
    const double open = median("open/2000");
    boundGoal("start-up, 2k rows", median("start-2000"), "empty start + 1.5x open 2k", empty + 1.5 * open,
              empty + 1.5 * open, "<= 1x", "ms");
    const double fileMiB = static_cast<double>(brevane::bench::gui::fileSize(armyFile(100'000))) / (1 << 20);
    const double emptyRss = median("rss-empty");
    const double emptyPeak = median("peak-empty");
    boundGoal("peak resident size opening 100k", median("peak-100000"), "empty program's peak + 2x file",
              emptyPeak, emptyPeak + 2 * fileMiB, "<= +2x file", "MiB");
    boundGoal("resident size after opening 100k", median("rss-100000"), "empty program + 2x file", emptyRss,
              emptyRss + 2 * fileMiB, "<= +2x file", "MiB");
}

} // namespace

BREVANE_GUI_BENCH_MAIN(checkGoals)
