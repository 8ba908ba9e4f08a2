// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArmyInput.h"
#include "CommandLine.h"
#include "Commands.h"

#include "catalog/ArmyReview.h"
#include "catalog/NationsFolder.h"
#include "document/ArmyCheck.h"
#include "document/CDoc.h"
#include "xml/Document.h"

#include <cstdio>
#include <string>

namespace brevane::cli {

namespace {

// Runs the check command: it opens one army through openArmy, hands the document to checkArmy and
// prints each finding with its row. Findings go to stdout, while warnings, errors and the usage
// text after a wrong call go to stderr, so the findings can be piped on by themselves. That also
// tells the two meanings of status 1 apart.
constexpr int kExitFindings = kExitUsage; // as lint tools do: 1 when there is something to look at

constexpr const char* kCheckUsage =
    "usage: brevane-cli check FILE [--quiet]\n"
    "\n"
    "Reads an army file ('-' for standard input) and writes what a player or an umpire would question,\n"
    "one line each on standard output, \"row N: ...\" with the roster row (1 is the first element):\n"
    "  - units before the first commander, which are in no command;\n"
    "  - commanders with nothing under them;\n"
    "  - a division commander above its corps commander (in no corps, while one follows), and a corps\n"
    "    commander above its army commander;\n"
    "  - values read as unset: a unit without a recognised morale class (\"???\"), a cavalry or artillery\n"
    "    unit without a known type, a commander without a rating A to H or without morale values;\n"
    "  - units and historical leaders that the army's nation does not field in the army's year (or not\n"
    "    at that echelon), when the nation's file can be read;\n"
    "and, as \"army: ...\", an army over its points limit (POINTSLIMIT).\n"
    "A file of another kind (its root element is not BV_ARMY) is a finding of its own:\n"
    "  \"FILE is not an army file: its root element is ROOT, not BV_ARMY\".\n"
    "\n"
    "  -q, --quiet  no warnings about the army file, only errors and the findings\n"
    "\n"
    "Exit status: 0 nothing to question, 1 findings (or wrong arguments), 2 the army file cannot be read,\n"
    "3 standard output cannot be written.\n";

int usageError(const std::string& message) {
    return cli::usageError("check", message);
}

// Reads the army as roster does, except that a file of another kind (another root element than
// BV_ARMY) is a finding of its own, on standard output: what it holds is no army to check. 0 when the
// army was read, else the exit status.
int readArmy(const std::string& path, document::CDoc& doc) {
    xml::Document file;
    if (!readArmyFile(path, file))
        return kExitUnreadable;
    const std::string name = path == "-" ? std::string(kStandardInput) : path;
    if (file.root() && file.root().name() != kArmyRoot) {
        std::printf("%s is not an army file: its root element is %s, not %s\n", name.c_str(),
                    file.root().name().c_str(), kArmyRoot);
        return kExitFindings;
    }
    MessageLog log;
    const bool opened = doc.OnOpenDocument(file, name, log.reporter());
    log.finish(opened);
    return opened ? 0 : kExitUnreadable;
}

} // namespace

int runCheck(const std::vector<std::string>& args) {
    std::string file;
    bool haveFile = false;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded) {
            if (haveFile)
                return usageError("more than one army file");
            file = arg;
            haveFile = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kCheckUsage, stdout);
            return kExitDone;
        }
        if (isQuietOption(arg)) {
            setQuiet(true);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option '" + arg + "'" + didYouMean(arg, {"--quiet", "--help"}));
        } else if (haveFile) {
            return usageError("more than one army file");
        } else {
            file = arg;
            haveFile = true;
        }
    }
    if (!haveFile)
        return usageError("no army file");

    document::CDoc doc;
    if (const int status = readArmy(file, doc); status != 0)
        return status;
    // The rows are compared with the file of the army's nation that its name gives (the player's own
    // where there is one); without it, with nothing.
    const std::vector<document::ArmyFinding> findings = catalog::reviewArmy(doc, nationFolders());
    for (const document::ArmyFinding& finding : findings) {
        if (finding.row == 0)
            std::printf("army: %s\n", finding.text.c_str());
        else
            std::printf("row %zu: %s\n", finding.row, finding.text.c_str());
    }
    return findings.empty() ? kExitDone : kExitFindings;
}

} // namespace brevane::cli
