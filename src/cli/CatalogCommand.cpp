// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArmyInput.h"
#include "CommandLine.h"
#include "Commands.h"
#include "NationArgument.h"
#include "OneLine.h"

#include "catalog/CatalogTree.h"
#include "catalog/EntryPath.h"
#include "catalog/NameMatch.h"
#include "catalog/NationsFolder.h"
#include "model/Years.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace brevane::cli {

namespace {

// Lists what a nation file offers, or which nations there are, as lines on standard output.
// runCatalog collects the options first and rejects combinations that contradict each other.
// Listing nations then ends early without loading a catalog; otherwise a CatalogTree is filled for
// the year, loaded from the chosen nation and printed as completions, as paths or as an indented
// list. Warnings and skipped entries go to stderr, so that scripts and the shell's completion read
// only results.
constexpr const char* kCatalogUsage =
    "usage: brevane-cli catalog NATIONFILE [--year Y]\n"
    "       brevane-cli catalog --nations [--origin]\n"
    "       brevane-cli catalog NATIONFILE --paths [--year Y]\n"
    "       brevane-cli catalog NATIONFILE --complete TEXT [--year Y]\n"
    "\n"
    "Lists what the nation file fields in year Y (default 1815): one catalog item a line, in the order of\n"
    "the catalog, indented two blanks for each level below the five top groups.\n"
    "--nations lists the nations of the nations folders (named below) instead, one name a line; with\n"
    "--origin each name is followed by a tab and where it is read from: 'bundled' (the nations folder),\n"
    "'own' (the player's own folder, also for a nation that is in both) or 'added' (--nations-dir).\n"
    "--paths lists every entry as a path for 'brevane-cli add --entry' instead.\n"
    "--complete TEXT lists the paths that TEXT, a path being typed for 'add --entry', goes on to, read as\n"
    "add reads it (in any case, without accents, 'Corps' for 'Corp'): the items of its last level, groups\n"
    "with a '/' after them, for the shell's completion.\n"
    "\n"
    "NATIONFILE may also be the name of a nation as --nations lists it, in any case and with or without\n"
    "accents ('france', 'Duchy of Warsaw'); it is then read from the nations folder. A path with a '/' or\n"
    "a file that exists is read as a file. Y is a year of the game, 1792 to 1815.\n"
    "  -q, --quiet  no warnings (entries left out, a file that is no nation file)\n"
    "\n"
    "Exit status: 0 done, 1 wrong arguments, 2 the file or folder cannot be read or no nation has that\n"
    "name, 3 standard output cannot be written.\n";

// Used only to suggest a similar option for an unknown one; runCatalog tests for each option by
// itself, so a new one belongs in both places.
const std::vector<std::string> kOptions = {"--year",     "--nations", "--origin", "--paths",
                                           "--complete", "--quiet",   "--help"};

// Fills in the command's name. The qualifier cli:: selects the two-argument function, which this
// one hides inside the unnamed namespace.
int usageError(const std::string& message) {
    return cli::usageError("catalog", message);
}

// One name a line, as ever; the origin only when asked for, after a tab, so that a script that reads
// names reads the same lines whatever folders the player has.
int listNationsOfFolders(bool withOrigin) {
    std::string folder;
    const std::vector<catalog::NationListing> nations = catalog::listNations(nationFolders());
    // A missing nations folder is an error only if no other folder gave a nation either.
    // findNationsFolder stands first in the condition because it fills folder, which the message
    // needs.
    if (!catalog::findNationsFolder(ownProgramDirectory(), folder) && nations.empty()) {
        std::fprintf(stderr, "brevane-cli catalog: no nations folder: %s\n", displayFolder(folder).c_str());
        return kExitUnreadable;
    }
    for (const catalog::NationListing& nation : nations) {
        if (withOrigin)
            std::printf("%s\t%s\n", oneLineText(nation.name).c_str(), catalog::originWord(nation.origin));
        else
            std::printf("%s\n", oneLineText(nation.name).c_str());
    }
    return kExitDone;
}

// The last '/' of a typed path that is no escape ("\\/" is one, "\\\\/" is not), or npos.
std::size_t lastSeparator(std::string_view text) {
    // Scans from the left, since only then is it clear which backslash escapes what. In "A/B\/C"
    // the backslash at 3 skips the '/' at 4, so the answer is 1; in "A\\/B" the first backslash
    // skips the second and the '/' at 3 counts.
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '\\'))
            ++i;
        else if (text[i] == '/')
            found = i;
    }
    return found;
}

// What a path being typed goes on to: its levels but the last are read as add reads a path, and the
// items of the level they name are offered that the last text begins as add would read it; when none
// does, the ones add would take it for ("Corps" for "Corp", a name without its rating). Entries that add
// cannot add are left out, as --paths leaves them out.
void listCompletions(const catalog::CatalogTree& tree, const std::string& typed) {
    const std::size_t slash = lastSeparator(typed);
    const catalog::CatalogItem* level = &tree.root();
    std::string partial = typed;
    // For "Leaders/Corp/Ra" the level is 'Leaders/Corp' and partial is "Ra". Without a separator
    // the level stays the root and the whole text is matched against the top groups.
    if (slash != std::string::npos) {
        const catalog::EntryPathResult found = catalog::resolveEntryPath(tree, typed.substr(0, slash));
        // Says nothing on purpose of the output: a path that leads nowhere simply has no
        // completions, and runCatalog still ends with kExitDone.
        if (!found.item)
            return;
        level = found.item;
        partial = typed.substr(slash + 1);
    }
    // Fetched once for all candidates, because offered searches this list for each of them.
    const std::vector<std::string> addable = catalog::listEntryPaths(tree);
    // Tells whether the item leads to something add can insert, and leaves in shown the text to
    // print. For a refused item shown is filled too, so it may be used only after a true result.
    const auto offered = [&](const catalog::CatalogItem& item, std::string& shown) {
        shown = catalog::entryPathOf(item);
        const bool group = !item.children.empty();
        // A group counts if at least one addable path lies below it, an entry only if its own path
        // is in the list. The '/' in the prefix keeps a group 'Corp' from matching paths under a
        // sibling 'Corps'.
        for (const std::string& path : addable)
            if (group ? path.starts_with(shown + "/") : path == shown) {
                // The slash tells the user that the path goes on, and lets the next completion
                // start one level deeper.
                if (group)
                    shown += "/";
                return true;
            }
        return false;
    };
    const std::vector<std::string> parts = catalog::splitEntryPath(partial);
    // Text that ends in a separator, such as "Leaders/", leaves nothing to match. The word is then
    // empty, each child's text begins with it, and the whole level is offered.
    const std::string word = catalog::foldName(parts.empty() ? std::string() : parts.back());
    std::vector<const catalog::CatalogItem*> items;
    std::vector<std::string> texts;
    for (const auto& child : level->children) {
        // Filled for all children, matching or not, so that an index from matchName is also the
        // index in level->children.
        texts.push_back(child->text);
        if (catalog::foldName(child->text).starts_with(word))
            items.push_back(child.get());
    }
    // The looser matching is a fallback only: once some text begins with the word, those items
    // alone are offered. A word that is not empty also means that parts has a last element to pass
    // on.
    if (items.empty() && !word.empty()) {
        const catalog::NameMatch match = catalog::matchName(texts, parts.back());
        if (match.outcome == catalog::NameMatch::Outcome::Found)
            items.push_back(level->children[match.index].get());
        // Any outcome but Ambiguous yields an empty list here, so the loop then does nothing.
        for (const std::size_t i : match.outcome == catalog::NameMatch::Outcome::Ambiguous
                                       ? match.candidates
                                       : std::vector<std::size_t>{})
            items.push_back(level->children[i].get());
    }
    std::vector<std::string> shownPaths;
    for (const catalog::CatalogItem* item : items) {
        std::string shown;
        // Siblings with the same text have the same path, and add takes the first of them, so a
        // path is printed once.
        if (offered(*item, shown) &&
            std::find(shownPaths.begin(), shownPaths.end(), shown) == shownPaths.end()) {
            shownPaths.push_back(shown);
            std::printf("%s\n", oneLineText(shown).c_str());
        }
    }
}

} // namespace

int runCatalog(const std::vector<std::string>& args) {
    std::string nationFile;
    int year = model::kDefaultYear;
    bool listNations = false;
    bool withOrigin = false;
    bool listPaths = false;
    std::optional<std::string> complete;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" ends the options; a second one is taken as the name of the nation
        // file.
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
            std::printf("\n%s", nationsFolderText().c_str());
            return kExitDone;
        }
        if (arg == "--nations") {
            listNations = true;
            continue;
        }
        if (arg == "--origin") {
            withOrigin = true;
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
        // Asked for separately from --year so that a missing value gets a message of its own.
        if (const OptionMatch completeMatch = optionValue(args, i, {"--complete"}, value);
            completeMatch != OptionMatch::No) {
            if (completeMatch == OptionMatch::Missing)
                return usageError("--complete needs the text of a path");
            // An optional rather than a plain string, because --complete with an empty text is a
            // valid request: it lists the top groups.
            complete = value;
        } else if (const OptionMatch match = optionValue(args, i, {"--year"}, value);
                   match != OptionMatch::No) {
            if (match == OptionMatch::Missing)
                return usageError("--year needs a year");
            // Writes straight into year, which keeps the default when the option is absent.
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
    // Combinations are judged after the loop, so the order in which the options were typed does
    // not matter.
    if (listPaths && complete)
        return usageError("--paths and --complete do not go together");
    // Comes before the test for a missing nation file, since this mode must be given none.
    if (listNations) {
        if (listPaths || complete)
            return usageError(listPaths ? "--nations and --paths do not go together"
                                        : "--nations and --complete do not go together");
        return nationFile.empty() ? listNationsOfFolders(withOrigin)
                                  : usageError("--nations takes no nation file");
    }
    if (withOrigin)
        return usageError("--origin goes with --nations");
    if (nationFile.empty())
        return usageError("no nation file");
    // The loop lets "-" through as a nation file so that it can be answered here with an
    // explanation instead of as an unknown option.
    if (nationFile == "-")
        return usageError("'-' is no nation file here: roster, check, add and lint read standard input, "
                          "catalog reads a nation file or a nation's name ('./-' for a file named '-')");

    NationChoice nation;
    if (!chooseNation(nationFile, nation))
        return kExitUnreadable;
    catalog::CatalogTree tree;
    // The tree is filled for the year before the nation is loaded into it, the same order as in
    // add, so both commands see the same catalog.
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
        // Reported on stderr and left out under --quiet; the listing on standard output is the
        // same either way.
        for (const std::string& reason : tree.skipped())
            std::fprintf(stderr, "brevane-cli catalog: skipped: %s\n", reason.c_str());
    }
    if (complete) {
        listCompletions(tree, *complete);
        return kExitDone;
    }
    if (listPaths) {
        for (const std::string& path : catalog::listEntryPaths(tree))
            std::printf("%s\n", oneLineText(path).c_str());
        return kExitDone;
    }
    // The width depth * 2 pads an empty string, which makes the indent: depth 0 prints no blanks,
    // depth 2 prints four.
    tree.forEachItem([](const catalog::CatalogItem& item, int depth) {
        std::printf("%*s%s\n", depth * 2, "", oneLineText(item.text).c_str());
    });
    return kExitDone;
}

} // namespace brevane::cli
