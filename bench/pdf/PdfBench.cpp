// SPDX-License-Identifier: GPL-3.0-or-later
// `brevane-cli roster ARMY --format pdf` as a user runs it (a process, the PDF on standard output sent to a
// file), timed from its spawn to its end beside its floor: pdf_floor, a plain Qt Gui process that parses
// the same army file with pugixml, reads every attribute of every element, and draws the same pages with
// QPdfWriter and QPainter from a list prepared before the timing (pdf_page_list). Before the timing the two
// PDFs are checked to be the same pages: the same number and size of pages (pdfinfo), the same words at
// the same places (pdftotext -bbox), the same pixels of every page rendered without antialiasing (pdftoppm;
// rules and shading included). The floor runs before the command in every repetition, on as many
// processors as the benchmark may use, then with both held to two and to one processor (CpuLimit.h).
#include "CpuLimit.h"
#include "GeneratedArmy.h"
#include "Goals.h"
#include "SpawnedProcess.h"
#include "TempFolder.h"

#include "document/CDoc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using brevane::bench::ProcessRun;

using brevane::bench::record;

constexpr std::size_t kRows = 10'000;

const brevane::bench::TempFolder& work() {
    static const brevane::bench::TempFolder folder;
    return folder;
}

std::string key(std::string_view what, const brevane::bench::CpuCount& count) {
    return std::string(what) + "/" + std::to_string(kRows) + count.suffix;
}

// The generated army, saved as the desktop program saves it, in a child process (see ProcessBench.cpp:
// a spawned child's peak size counts this process's).
std::string armyFile() {
    const std::string file = work().file("army.bva");
    return brevane::bench::saveArmyInChild(file, kRows) ? file : std::string();
}

// The tools run with a settings folder of the scratch folder and Qt's offscreen platform.
const std::vector<std::string>& childEnvironment() {
    static const std::vector<std::string> environment =
        brevane::bench::toolEnvironment(work().file("config"));
    return environment;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Spawns the program (found on PATH when it has no slash) with standard output to the file out.
ProcessRun runProcess(const std::vector<std::string>& args, const std::string& out) {
    return brevane::bench::runProcess(args, childEnvironment(), out, work().file("stderr"));
}

// What a tool prints for the PDF, or why it could not be run.
bool toolOutput(const std::vector<std::string>& args, std::string& text, std::string& reason) {
    const std::string out = work().file("tool.out");
    const ProcessRun run = runProcess(args, out);
    if (!run.ok) {
        reason = run.error;
        return false;
    }
    text = fileText(out);
    return true;
}

std::string infoField(const std::string& info, const std::string& field) {
    const std::size_t at = info.find("\n" + field + ":");
    if (at == std::string::npos)
        return {};
    const std::size_t start = info.find_first_not_of(' ', at + field.size() + 2);
    return info.substr(start, info.find('\n', start) - start);
}

// The pages of the two PDFs are the same: their number and size, their words at the same places, and
// the pixels of every page rendered without antialiasing. Empty when they are, else what differs.
std::string pageDifference(const std::string& roster, const std::string& floor) {
    std::string reason;
    std::string info[2];
    std::string words[2];
    const std::string pdfs[2] = {roster, floor};
    for (int i = 0; i < 2; ++i) {
        if (!toolOutput({"pdfinfo", pdfs[i]}, info[i], reason) ||
            !toolOutput({"pdftotext", "-bbox", pdfs[i], "-"}, words[i], reason))
            return reason + " (pdfinfo, pdftotext and pdftoppm of poppler-utils check the floor's pages)";
        // The words of the pages, without the head that names the file.
        words[i].erase(0, words[i].find("<doc>"));
    }
    for (const char* field : {"Pages", "Page size"})
        if (infoField(info[0], field) != infoField(info[1], field))
            return std::string(field) + ": " + infoField(info[0], field) + " against the floor's " +
                   infoField(info[1], field);
    if (infoField(info[0], "Pages").empty())
        return "pdfinfo gives no pages";
    if (words[0] != words[1]) {
        std::size_t at = 0;
        while (at < words[0].size() && at < words[1].size() && words[0][at] == words[1][at])
            ++at;
        const std::size_t from = words[0].rfind('\n', at);
        return "words differ from: " + words[0].substr(from == std::string::npos ? 0 : from + 1, 200) +
               " against the floor's " + words[1].substr(from == std::string::npos ? 0 : from + 1, 200);
    }
    const int pages = std::stoi(infoField(info[0], "Pages"));
    // Every page at a low resolution, a hundred at a time (the images take room), and the first pages,
    // which hold every kind of row and shading, at a resolution where a rule's width shows.
    struct Pass {
        const char* dpi;
        int first, last;
    };
    std::vector<Pass> passes;
    for (int first = 1; first <= pages; first += 100)
        passes.push_back({"50", first, std::min(pages, first + 99)});
    passes.push_back({"300", 1, std::min(pages, 40)});
    for (const Pass& pass : passes) {
        for (int i = 0; i < 2; ++i) {
            std::string unused;
            if (!toolOutput({"pdftoppm", "-r", pass.dpi, "-f", std::to_string(pass.first), "-l",
                             std::to_string(pass.last), "-gray", "-aa", "no", "-aaVector", "no", pdfs[i],
                             work().file(i == 0 ? "roster-page" : "floor-page")},
                            unused, reason))
                return reason;
        }
        // pdftoppm numbers the pages with as many digits as the document's last one has.
        const int digits = static_cast<int>(std::to_string(pages).size());
        for (int page = pass.first; page <= pass.last; ++page) {
            std::string number = std::to_string(page);
            number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
            const std::string names[2] = {work().file("roster-page-" + number + ".pgm"),
                                          work().file("floor-page-" + number + ".pgm")};
            const std::string a = fileText(names[0]);
            const std::string b = fileText(names[1]);
            std::filesystem::remove(names[0]);
            std::filesystem::remove(names[1]);
            if (a.empty() || a != b)
                return "the pixels of page " + std::to_string(page) + " at " + pass.dpi + " dpi differ";
        }
    }
    return {};
}

// Each repetition, at every processor count: the floor, then the command, on the same army.
void BM_RosterPdf(benchmark::State& state) {
    static const std::string army = armyFile();
    if (army.empty()) {
        state.SkipWithError("cannot generate the army");
        return;
    }
    const std::string list = work().file("pages.list");
    const std::string rosterPdf = work().file("roster.pdf");
    const std::string floorPdf = work().file("floor.pdf");
    static const std::string prepared = [&] {
        const ProcessRun made = runProcess({BREVANE_PDF_PAGE_LIST, army, list}, work().file("list.out"));
        if (!made.ok)
            return made.error;
        const ProcessRun roster = runProcess({BREVANE_CLI, "roster", army, "--format", "pdf"}, rosterPdf);
        const ProcessRun floor = runProcess({BREVANE_PDF_FLOOR, army, list}, floorPdf);
        if (!roster.ok || !floor.ok)
            return roster.ok ? floor.error : roster.error;
        const std::string difference = pageDifference(rosterPdf, floorPdf);
        return difference.empty() ? difference : "the floor's pages are not the roster's: " + difference;
    }();
    if (!prepared.empty()) {
        state.SkipWithError(prepared.c_str());
        return;
    }
    for (auto _ : state) {
        double seconds = 0;
        for (const brevane::bench::CpuCount& count : brevane::bench::kCpuCounts) {
            const brevane::bench::CpuLimit limit(count.cpus);
            if (!limit.held(count.cpus)) {
                state.SkipWithError("cannot hold the processes to fewer processors");
                return;
            }
            const ProcessRun floor = runProcess({BREVANE_PDF_FLOOR, army, list}, floorPdf);
            const ProcessRun roster = runProcess({BREVANE_CLI, "roster", army, "--format", "pdf"}, rosterPdf);
            if (!floor.ok || !roster.ok) {
                state.SkipWithError((floor.ok ? roster.error : floor.error).c_str());
                return;
            }
            record(key("roster-pdf", count), roster.seconds);
            record(key("roster-pdf-cpu", count), roster.cpuSeconds);
            record(key("floor-pdf", count), floor.seconds);
            record(key("floor-pdf-cpu", count), floor.cpuSeconds);
            if (count.cpus == 0)
                seconds = roster.seconds;
        }
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_RosterPdf)
    ->ArgName("rows")
    ->Arg(static_cast<std::int64_t>(kRows))
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void checkGoals() {
    using brevane::bench::median;
    std::printf("\n%-34s %10s %10s %7s\n", "Processor time (user + system)", "ms", "floor ms", "ratio");
    for (const brevane::bench::CpuCount& count : brevane::bench::kCpuCounts) {
        const double value = median(key("roster-pdf-cpu", count));
        const double floor = median(key("floor-pdf-cpu", count));
        if (!std::isnan(value))
            std::printf("%-34s %10.1f %10.1f %6.2fx\n", ("roster pdf 10k" + std::string(count.label)).c_str(),
                        value * 1e3, floor * 1e3, value / floor);
    }
    for (const brevane::bench::CpuCount& count : brevane::bench::kCpuCounts)
        brevane::bench::ratioGoal("cli roster pdf 10k" + std::string(count.label), key("roster-pdf", count),
                                  "parse + QPdfWriter drawing of the same pages", key("floor-pdf", count),
                                  1.3);
}

} // namespace

BREVANE_BENCH_MAIN(checkGoals)
