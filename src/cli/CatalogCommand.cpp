// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArmyInput.h"
#include "CommandLine.h"
#include "Commands.h"
#include "NationArgument.h"

#include "catalog/CatalogTree.h"
#include "catalog/EntryPath.h"
#include "catalog/NationsFolder.h"
#include "model/Years.h"

#include <cstdio>
#include <string>

namespace brevane::cli {

namespace {

constexpr const char* kCatalogUsage =
    "usage: brevane-cli catalog NATIONFILE [--year Y]\n"
    "       brevane-cli catalog --nations\n"
    "       brevane-cli catalog NATIONFILE --paths [--year Y]\n"
    "\n"
    "Lists what the nation file fields in year Y (default 1815): one catalog item a line, in the order of\n"
    "the catalog, indented two blanks for each level below the five top groups.\n"
    "--nations lists the nations of the Data/Nations folder beside the program instead.\n"
    "--paths lists every entry as a path for 'brevane-cli add --entry' instead.\n"
    "\n"
    "NATIONFILE may also be the name of a nation as --nations lists it, in any case and with or without\n"
    "accents ('france', 'Duchy of Warsaw'); it is then read from the nations folder. A path with a '/' or\n"
    "a file that exists is read as a file. Y is a year of the game, 1792 to 1815.\n"
    "  -q, --quiet  no warnings (entries left out, a file that is no nation file)\n"
    "\n"
    "Exit status: 0 done, 1 wrong arguments, 2 the file or folder cannot be read or no nation has that\n"
    "name, 3 standard output cannot be written.\n";

const std::vector<std::string> kOptions = {"--year", "--nations", "--paths", "--quiet", "--help"};

int usageError(const std::string& message) {
    return cli::usageError("catalog", message);
}

int listNationsBesideProgram() {
    std::string folder;
    if (!catalog::findNationsFolder(ownProgramDirectory(), folder)) {
        std::fprintf(stderr, "brevane-cli catalog: no nations folder: %s\n", displayFolder(folder).c_str());
        return kExitUnreadable;
    }
    for (const std::string& nation : catalog::listNations(folder))
        std::printf("%s\n", nation.c_str());
    return kExitDone;
}

} // namespace

int runCatalog(const std::vector<std::string>& args) {
    std::string nationFile;
    int year = model::kDefaultYear;
    bool listNations = false;
    bool listPaths = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "--") {
            if (!optionsEnded) {
                optionsEnded = true;
            } else if (nationFile.empty()) {
                nationFile = arg;
            } else {
                return usageError("more than one nation file");
            }
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kCatalogUsage, stdout);
            return kExitDone;
        }
        if (arg == "--nations") {
            listNations = true;
            continue;
        }
        if (arg == "--paths") {
            listPaths = true;
            continue;
        }
        if (isQuietOption(arg)) {
            setQuiet(true);
            continue;
        }
        std::string value;
        if (const OptionMatch match = optionValue(args, i, {"--year"}, value); match != OptionMatch::No) {
            if (match == OptionMatch::Missing)
                return usageError("--year needs a year");
            if (const std::string problem = yearProblem(value, year); !problem.empty())
                return usageError(problem);
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return usageError("unknown option '" + arg + "'" + didYouMean(arg, kOptions));
        } else if (nationFile.empty()) {
            nationFile = arg;
        } else {
            return usageError("more than one nation file");
        }
    }
    if (listNations) {
        if (listPaths)
            return usageError("--nations and --paths do not go together");
        return nationFile.empty() ? listNationsBesideProgram() : usageError("--nations takes no nation file");
    }
    if (nationFile.empty())
        return usageError("no nation file");
    if (nationFile == "-")
        return usageError("'-' is no nation file here: roster, check, add and lint read standard input, "
                          "catalog reads a nation file or a nation's name ('./-' for a file named '-')");

    NationChoice nation;
    if (!chooseNation(nationFile, nation))
        return kExitUnreadable;
    catalog::CatalogTree tree;
    tree.FillTree(year);
    MessageLog log;
    const bool loaded = loadNation(tree, nation, log.reporter());
    log.finish(loaded);
    if (!loaded)
        return kExitUnreadable;
    // Another kind of file is read as the design reads any root; one warning says what it is instead of
    // a line for everything that is missing from it.
    if (const std::string root = tree.document().root().name(); root != kNationRoot) {
        warnWrongRoot(nation.named ? nation.name : nationFile, root, kNationRoot, "a nation file");
    } else if (!isQuiet()) {
        for (const std::string& reason : tree.skipped())
            std::fprintf(stderr, "brevane-cli catalog: skipped: %s\n", reason.c_str());
    }
    if (listPaths) {
        for (const std::string& path : catalog::listEntryPaths(tree))
            std::printf("%s\n", path.c_str());
        return kExitDone;
    }
    tree.forEachItem([](const catalog::CatalogItem& item, int depth) {
        std::printf("%*s%s\n", depth * 2, "", item.text.c_str());
    });
    return kExitDone;
}

} // namespace brevane::cli
