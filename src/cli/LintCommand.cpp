// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArmyInput.h"
#include "CommandLine.h"
#include "Commands.h"
#include "NationArgument.h"

#include "catalog/NationLint.h"
#include "catalog/NationsFolder.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace brevane::cli {

namespace {

constexpr int kExitFindings = kExitUsage; // as check does: 1 when there is something to look at

constexpr const char* kLintUsage =
    "usage: brevane-cli lint NATIONFILE [NATIONFILE ...]\n"
    "\n"
    "Checks nation files for the mistakes that the schema (docs/schema/nation.xsd) cannot catch and writes\n"
    "each finding as one line on standard output, \"FILE:LINE: ...\" with the line of the element:\n"
    "  - periods that end before they begin or lie outside 1792-1815, and periods of one unit type that\n"
    "    overlap (the type is listed twice);\n"
    "  - gaps and overlaps in the random-leader and army morale tables, years they leave uncovered while\n"
    "    the nation fields units, and comments, instructions or text among their periods;\n"
    "  - a leader offered twice at one echelon in a year, or at no echelon;\n"
    "  - a leader offered in a year in which his nation fields no units;\n"
    "  - entries the catalog leaves out for a missing or malformed attribute.\n"
    "A NATIONFILE may also be a nation's name as 'brevane-cli catalog --nations' lists it.\n"
    "NATIONFILE '-' reads a nation file from standard input (named \"standard input\" in the findings).\n"
    "\n"
    "Exit status: 0 nothing to question, 1 findings (or wrong arguments), 2 a file cannot be read or no\n"
    "nation has that name, 3 standard output cannot be written.\n";

int usageError(const std::string& message) {
    // The cli:: is needed: a plain call from in here would find only this one-argument function.
    return cli::usageError("lint", message);
}

// The file of the nation the argument names: the file as given, or the named nation's file in the
// nations folder.
bool nationFileOf(const std::string& argument, std::string& path) {
    NationChoice choice;
    // chooseNation() has already printed why it failed, so nothing is added here. The one failure
    // left to report is that of nationFilePath() below, which hands back its reason instead of
    // printing it.
    if (!chooseNation(argument, choice))
        return false;
    if (!choice.named) {
        path = choice.path;
        return true;
    }
    std::string reason;
    if (catalog::nationFilePath(choice.folder, choice.name, path, reason))
        return true;
    printError(reason);
    return false;
}

} // namespace

// Gathers all arguments first, then checks the files one after another. A file that cannot be read
// is reported and skipped, so the findings of the others are still written, and the exit status is
// worked out from two flags at the end.
int runLint(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded) {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kLintUsage, stdout);
            return kExitDone;
        }
        if (isQuietOption(arg))
            setQuiet(true);
        else if (arg.size() > 1 && arg[0] == '-')
            return usageError("unknown option '" + arg + "'" + didYouMean(arg, {"--quiet", "--help"}));
        else
            files.push_back(arg);
    }
    if (files.empty())
        return usageError("no nation file");

    // The first read uses standard input up, leaving nothing for a second. This is tested before
    // any file is opened, so no findings are printed ahead of the usage error, and a "-" given
    // after "--" counts too.
    if (std::count(files.begin(), files.end(), "-") > 1)
        return usageError("standard input ('-') can be read once only");

    bool unreadable = false;
    bool found = false;
    for (const std::string& file : files) {
        std::string path;
        // A new object for each file, so that findings do not carry over to the next one.
        catalog::NationLint lint;
        if (file == "-") {
            // There is no real path here; this name is what the findings below print before the
            // line number.
            path = kStandardInput;
            std::string text;
            std::string reason;
            if (!readStandardInput(text, reason)) {
                printError(xml::ParseError{kStandardInput, 0, 0, reason}.datafileMessage());
                unreadable = true;
                continue;
            }
            if (!lint.lintText(text, kStandardInput)) {
                printError(lint.error().datafileMessage());
                unreadable = true;
                continue;
            }
        } else if (!nationFileOf(file, path)) {
            // nationFileOf() has printed the error by now; here it only counts toward the exit
            // status.
            unreadable = true;
            continue;
        } else if (!lint.lintFile(path)) {
            printError(lint.error().datafileMessage());
            unreadable = true;
            continue;
        }
        for (const catalog::LintFinding& f : lint.findings())
            std::printf("%s:%d: %s\n", path.c_str(), f.line, f.message.c_str());
        found = found || !lint.findings().empty();
    }
    // Unreadable outranks findings: with one file missing and another questioned, the findings are
    // on standard output but the status is 2.
    return unreadable ? kExitUnreadable : found ? kExitFindings : kExitDone;
}

} // namespace brevane::cli
