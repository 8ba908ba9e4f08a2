// SPDX-License-Identifier: GPL-3.0-or-later
// brevane-cli as a user runs it: each command is a process, timed from its spawn to its end, with its peak
// resident size, beside a floor process doing the same work the plainest way on the same file.
// - roster FILE --format F with standard output sent to a file, against parsing the file with pugixml and
//   reading every attribute of every element (process_floor_read); for tsv also with -o OUT, which
//   replaces OUT atomically and syncs it (a figure, no goal);
// - add FILE --nation France --entry ..., against copying the file into memory, the same parse and read,
//   and a safe write of the same bytes with the same syncs (process_floor_save).
// The floor runs before every command in each repetition, so the two share the machine's state. At the goal
// size every pair runs three times in each repetition: on as many processors as the benchmark may use, and
// with both processes held to two and to one processor (CpuLimit.h, as taskset holds a program). Each run
// records its wall time, its processor time (user + system, from wait4) and its peak resident size.
#include "CpuLimit.h"
#include "GeneratedArmy.h"
#include "Goals.h"
#include "SpawnedProcess.h"
#include "TempFolder.h"

#include "document/CDoc.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <span>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using brevane::bench::ProcessRun;

using brevane::bench::record;
using brevane::bench::TempFolder;

constexpr std::array<std::size_t, 4> kSizes{1'000, 10'000, 100'000, 1'000'000};
constexpr std::size_t kGoalSize = 100'000;
// The formats with goals, then the ones shown as figures only (the PDF up to kPdfRows: it lays out and
// renders every page).
constexpr std::array<std::string_view, 5> kGoalFormats{"tsv", "csv", "text", "markdown", "html"};
constexpr std::array<std::string_view, 1> kFigureFormats{"pdf"};
constexpr std::size_t kPdfRows = 10'000;
constexpr std::string_view kEntry = "Infantry/Line Infantry (Veteran)";

const TempFolder& work() {
    static const TempFolder folder;
    return folder;
}

std::string sizeKey(std::string_view what, std::size_t rows) {
    return std::string(what) + "/" + std::to_string(rows);
}

// The generated army of that many rows, saved once per size as the desktop program saves it. It is built
// in a child process: a spawned process shares this one's memory until it runs its program, and the
// kernel counts this process's peak in the peak size of the child; building armies here would raise it.
const std::string& armyFile(std::size_t rows) {
    static std::map<std::size_t, std::string> files;
    std::string& path = files[rows];
    if (!path.empty())
        return path;
    const std::string file = work().file("army-" + std::to_string(rows) + ".bva");
    if (brevane::bench::saveArmyInChild(file, rows))
        path = file;
    return path;
}

// The tools run with the settings folders of the scratch folder and Qt's offscreen platform for the PDF.
const std::vector<std::string>& childEnvironment() {
    static const std::vector<std::string> environment =
        brevane::bench::toolEnvironment(work().file("config"));
    return environment;
}

// Spawns the program with stdout and stderr to files of the scratch folder, emptied beforehand.
ProcessRun runProcess(const std::vector<std::string>& args) {
    return brevane::bench::runProcess(args, childEnvironment(), work().file("stdout"), work().file("stderr"));
}

bool hasPdf(std::size_t rows) {
    return rows <= kPdfRows;
}

// The goal size at every processor count; the other sizes as many as the benchmark may use.
std::span<const brevane::bench::CpuCount> cpuCountsAt(std::size_t rows) {
    const std::span<const brevane::bench::CpuCount> all(brevane::bench::kCpuCounts);
    return rows == kGoalSize ? all : all.first(1);
}

// Each repetition: for every format, the floor process and then the export of the same army to a file.
void BM_Roster(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const std::string& army = armyFile(rows);
    if (army.empty()) {
        state.SkipWithError("cannot generate the army");
        return;
    }
    std::vector<std::string_view> formats(kGoalFormats.begin(), kGoalFormats.end());
    if (hasPdf(rows))
        formats.push_back("pdf");
    for (auto _ : state) {
        double tsvSeconds = 0;
        for (const brevane::bench::CpuCount& count : cpuCountsAt(rows)) {
            const brevane::bench::CpuLimit limit(count.cpus);
            if (!limit.held(count.cpus)) {
                state.SkipWithError("cannot hold the processes to fewer processors");
                return;
            }
            const auto key = [&](const std::string& what) { return sizeKey(what, rows) + count.suffix; };
            for (const std::string_view format : formats) {
                const ProcessRun floor = runProcess({BREVANE_FLOOR_READ, army});
                // As a user runs it, standard output sent to a file.
                const ProcessRun roster =
                    runProcess({BREVANE_CLI, "roster", army, "--format", std::string(format)});
                if (!floor.ok || !roster.ok) {
                    state.SkipWithError((floor.ok ? roster.error : floor.error).c_str());
                    return;
                }
                if (format == "tsv" && count.cpus == 0) {
                    // And with -o: the output replaced atomically, its data and folder synced.
                    const ProcessRun replaced = runProcess(
                        {BREVANE_CLI, "roster", army, "--format", "tsv", "-o", work().file("roster.tsv")});
                    if (!replaced.ok) {
                        state.SkipWithError(replaced.error.c_str());
                        return;
                    }
                    record(key("roster-tsv-o"), replaced.seconds);
                    record(key("roster-tsv-o-rss"), replaced.peakMiB);
                }
                const std::string op = "roster-" + std::string(format);
                record(key("floor-read"), floor.seconds);
                record(key("floor-read-cpu"), floor.cpuSeconds);
                record(key("floor-read-rss"), floor.peakMiB);
                record(key(op), roster.seconds);
                record(key(op + "-cpu"), roster.cpuSeconds);
                record(key(op + "-rss"), roster.peakMiB);
                if (format == "tsv" && count.cpus == 0)
                    tsvSeconds = roster.seconds;
            }
        }
        state.SetIterationTime(tsvSeconds);
    }
}

// Each repetition: a fresh copy of the army (not timed), add of one catalog entry to it, then the floor
// process on the same army.
void BM_Add(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const std::string& army = armyFile(rows);
    if (army.empty()) {
        state.SkipWithError("cannot generate the army");
        return;
    }
    const std::string target = work().file("added.bva");
    const std::string floorTarget = work().file("floor.bva");
    const std::string nation = std::string(BREVANE_DATA_DIR) + "/Nations/France.xml";
    for (auto _ : state) {
        double seconds = 0;
        for (const brevane::bench::CpuCount& count : cpuCountsAt(rows)) {
            const brevane::bench::CpuLimit limit(count.cpus);
            if (!limit.held(count.cpus)) {
                state.SkipWithError("cannot hold the processes to fewer processors");
                return;
            }
            std::error_code error;
            std::filesystem::copy_file(army, target, std::filesystem::copy_options::overwrite_existing,
                                       error);
            if (error) {
                state.SkipWithError(error.message().c_str());
                return;
            }
            const ProcessRun add =
                runProcess({BREVANE_CLI, "add", target, "--nation", nation, "--entry", std::string(kEntry)});
            const ProcessRun floor = runProcess({BREVANE_FLOOR_SAVE, army, floorTarget});
            if (!floor.ok || !add.ok) {
                state.SkipWithError((floor.ok ? add.error : floor.error).c_str());
                return;
            }
            if (count.cpus == 0)
                seconds = add.seconds;
            record(sizeKey("add", rows) + count.suffix, add.seconds);
            record(sizeKey("add-cpu", rows) + count.suffix, add.cpuSeconds);
            record(sizeKey("floor-save", rows) + count.suffix, floor.seconds);
            record(sizeKey("floor-save-cpu", rows) + count.suffix, floor.cpuSeconds);
        }
        state.SetIterationTime(seconds);
    }
}

void armySizes(benchmark::internal::Benchmark* b) {
    b->ArgName("rows");
    for (const std::size_t rows : kSizes)
        b->Arg(static_cast<std::int64_t>(rows));
    b->UseManualTime()->Iterations(1)->Repetitions(11)->ReportAggregatesOnly(true)->Unit(
        benchmark::kMillisecond);
}

BENCHMARK(BM_Roster)->Apply(armySizes);
BENCHMARK(BM_Add)->Apply(armySizes);

std::string rowsLabel(std::size_t rows) {
    return rows >= 1'000'000 ? std::to_string(rows / 1'000'000) + "M" : std::to_string(rows / 1'000) + "k";
}

// Every size and format as figures (medians), the goals at 100k rows.
void checkGoals() {
    using brevane::bench::median;
    struct rusage self {};
    ::getrusage(RUSAGE_SELF, &self);
    // A child's peak size is at least this program's own (see armyFile).
    std::printf("\nPeak size of this program, the least any child shows: %.1f MiB\n",
                static_cast<double>(self.ru_maxrss) / 1024.0);
    std::printf("%-22s %10s %10s %7s %10s %10s %7s\n", "Figure", "ms", "floor ms", "ratio", "peak MiB",
                "floor MiB", "ratio");
    const auto figure = [](const std::string& name, const std::string& key, const std::string& floorKey,
                           const std::string& rssKey, const std::string& floorRssKey) {
        const double value = median(key);
        if (std::isnan(value))
            return;
        const double floor = median(floorKey);
        std::printf("%-22s %10.2f %10.2f %6.2fx", name.c_str(), value * 1e3, floor * 1e3, value / floor);
        if (!rssKey.empty())
            std::printf(" %10.1f %10.1f %6.2fx", median(rssKey), median(floorRssKey),
                        median(rssKey) / median(floorRssKey));
        std::printf("\n");
    };
    for (const std::size_t rows : kSizes) {
        std::vector<std::string_view> formats(kGoalFormats.begin(), kGoalFormats.end());
        formats.insert(formats.end(), kFigureFormats.begin(), kFigureFormats.end());
        for (const std::string_view format : formats) {
            const std::string op = "roster-" + std::string(format);
            figure("roster " + std::string(format) + " " + rowsLabel(rows), sizeKey(op, rows),
                   sizeKey("floor-read", rows), sizeKey(op + "-rss", rows), sizeKey("floor-read-rss", rows));
        }
        figure("roster tsv -o " + rowsLabel(rows), sizeKey("roster-tsv-o", rows), sizeKey("floor-read", rows),
               sizeKey("roster-tsv-o-rss", rows), sizeKey("floor-read-rss", rows));
        figure("add " + rowsLabel(rows), sizeKey("add", rows), sizeKey("floor-save", rows), {}, {});
    }

    const std::string label = rowsLabel(kGoalSize);
    const auto at = [](const char* what, const brevane::bench::CpuCount& count) {
        return sizeKey(what, kGoalSize) + count.suffix;
    };
    for (const brevane::bench::CpuCount& count : brevane::bench::kCpuCounts) {
        for (const std::string_view format : kGoalFormats) {
            const std::string op = "roster-" + std::string(format);
            brevane::bench::ratioGoal("cli roster " + std::string(format) + " " + label + count.label,
                                      sizeKey(op, kGoalSize) + count.suffix, "parse-and-read process",
                                      at("floor-read", count), 2.0);
            brevane::bench::ratioGoal("cli roster " + std::string(format) + " " + label + " CPU" +
                                          count.label,
                                      sizeKey(op + "-cpu", kGoalSize) + count.suffix,
                                      "parse-and-read process CPU", at("floor-read-cpu", count), 2.0);
        }
        brevane::bench::ratioGoal("cli add " + label + count.label, at("add", count),
                                  "copy + parse-and-read + synced write", at("floor-save", count), 2.0);
    }
    for (const std::string_view format : kGoalFormats) {
        const std::string op = sizeKey("roster-" + std::string(format) + "-rss", kGoalSize);
        brevane::bench::ratioGoal("cli roster " + std::string(format) + " " + label + " peak memory", op,
                                  "parse-and-read process", sizeKey("floor-read-rss", kGoalSize), 1.2, "MiB");
    }
}

} // namespace

BREVANE_BENCH_MAIN(checkGoals)
