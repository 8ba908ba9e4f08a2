// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"

#include "catalog/NationLint.h"

#include <cstdio>
#include <string>

namespace brevane::cli {

namespace {

constexpr const char* kLintUsage =
    "usage: brevane-cli lint NATIONFILE [NATIONFILE ...]\n"
    "\n"
    "Checks nation files for mistakes that the schema (docs/schema/nation.xsd) cannot catch: periods that\n"
    "end before they begin or lie outside 1792-1815, overlapping periods of a unit type, gaps and overlaps\n"
    "in the random-leader and army morale tables and years they leave uncovered, comments among their\n"
    "periods, leaders offered twice at one echelon or at none, and entries the catalog would leave out.\n"
    "Each finding is one line on stdout: FILE:LINE: what is wrong.\n"
    "\n"
    "Exit status: 0 no findings, 1 findings, 2 a file cannot be read, 3 wrong arguments.\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "brevane-cli lint: %s\n\n%s", message.c_str(), kLintUsage);
    return 3;
}

} // namespace

int runLint(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(kLintUsage, stdout);
            return 0;
        }
        if (!arg.empty() && arg[0] == '-' && arg != "-")
            return usageError("unknown option '" + arg + "'");
        files.push_back(arg);
    }
    if (files.empty())
        return usageError("no nation file");

    bool unreadable = false;
    bool found = false;
    for (const std::string& file : files) {
        catalog::NationLint lint;
        if (!lint.lintFile(file)) {
            report(stderrReporter(), lint.error().datafileMessage());
            unreadable = true;
            continue;
        }
        for (const catalog::LintFinding& f : lint.findings())
            std::printf("%s:%d: %s\n", file.c_str(), f.line, f.message.c_str());
        found = found || !lint.findings().empty();
    }
    return unreadable ? 2 : found ? 1 : 0;
}

} // namespace brevane::cli
