// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArmyInput.h"
#include "CommandLine.h"
#include "Commands.h"
#include "InputLimits.h"
#include "NationArgument.h"
#include "ProcessEnd.h"

#include "catalog/CatalogTree.h"
#include "catalog/EntryPath.h"
#include "catalog/NameMatch.h"
#include "catalog/NationsFolder.h"
#include "document/ArmyFileText.h"
#include "document/ArmyLock.h"
#include "document/CDoc.h"
#include "model/Years.h"
#include "xml/Document.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace brevane::cli {

namespace {

// Adds catalog entries to an army from the command line. runAdd parses the arguments, picks the
// nation, makes sure the files involved are distinct, takes the army's lock, reads or creates the
// document, fills a catalog tree and inserts one element for each --entry before it saves. The
// helpers before it turn a failed step into a message on stderr and a value runAdd can return at
// once. Rows collect in the CDoc in memory, and the new army is written only after the last entry
// went in, so a failing entry leaves the army as it was.
constexpr const char* kAddUsage =
    "usage: brevane-cli add ARMYFILE --nation NATIONFILE [--year Y] --entry PATH [--entry PATH ...] [--seed "
    "N]\n"
    "\n"
    "Appends catalog entries of the nation file to the end of the army file, in the order given, and saves\n"
    "it. PATH is the texts of the catalog items from the top group down, joined by '/', for example\n"
    "'Leaders/Corp/Random Leader'; write a '/' inside a text as '\\/' and a backslash before a '/' as "
    "'\\\\'.\n"
    "Where several items at one level have the same text, the first counts.\n"
    "Each text may also be written as a player would: in any case and without accents ('massena' for\n"
    "'Masséna (B)'), without the rating or morale class in brackets ('Leaders/Army/Napoleon'), 'Corps'\n"
    "for 'Corp', or as the beginning of one item's text ('Infantry/Line Inf'); a '/' of an item's own\n"
    "text may be left unescaped. 'brevane-cli catalog NATIONFILE --paths' lists the exact paths.\n"
    "\n"
    "  --nation N  a nation file, or a nation's name as 'brevane-cli catalog --nations' lists it\n"
    "  --year Y   the catalog year (default: the army file's YEAR, else 1815), 1792 to 1815\n"
    "  --seed N   seed the dice of random leaders, to repeat their ratings\n"
    "  -q, --quiet  no warnings (another nation or year than the army's)\n"
    "\n"
    "A missing ARMYFILE is created with the nation file's name (without .xml) as NATION and the year as\n"
    "YEAR; an existing one must be an army file (root BV_ARMY) and keeps its NATION and YEAR. Nothing is\n"
    "saved unless every entry was added.\n"
    "ARMYFILE '-' reads the army from standard input and writes the new army to standard output, as a\n"
    "filter (nothing is written when an entry fails). The nation file and the army must be two files.\n"
    "'--' ends the options: an ARMYFILE after it may begin with '-'.\n"
    "\n"
    "Exit status: 0 done, 1 wrong arguments, 2 a file cannot be read or written or is no army file, 3 an\n"
    "entry gave no element.\n";

constexpr int kExitEntry = kExitOutput; // add's own meaning of 3, kept from its first release

// Serves only the "did you mean" hint for an unknown option. The parsing in runAdd compares
// against its own literals, so a new option has to be entered in both places.
const std::vector<std::string> kOptions = {"--nation", "--year", "--entry", "--seed", "--quiet", "--help"};

// The cli:: qualifier is needed: inside this namespace a plain usageError finds this one-argument
// function and looks no further.
int usageError(const std::string& message) {
    return cli::usageError("add", message);
}

// May only be called before anything is saved, since its message promises an unchanged army file.
// It returns the exit status so that the loop in runAdd can report and leave in one statement.
int entryError(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "brevane-cli add: entry '%s': %s; the army file is not changed\n", path.c_str(),
                 why.c_str());
    return kExitEntry;
}

// Joins with commas and puts lastJoin before the final path: three paths A, B, C with " or " give
// 'A', 'B' or 'C'. One path stands alone and an empty list gives an empty text.
std::string quotedPaths(const std::vector<std::string>& paths, const char* lastJoin) {
    std::string text;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        if (k > 0)
            text += k + 1 == paths.size() ? lastJoin : ", ";
        text += "'" + paths[k] + "'";
    }
    return text;
}

// Why a typed path names no item, and what to type instead.
std::string pathProblem(const catalog::EntryPathResult& result, int year) {
    using Problem = catalog::EntryPathResult::Problem;
    // An empty within means that the search already failed at the first level, where there is no
    // parent path to name.
    const std::string where = result.within.empty() ? "among the top groups" : "in '" + result.within + "'";
    switch (result.problem) {
    case Problem::Empty:
        return "an empty path";
    case Problem::Ambiguous:
        return "'" + result.part + "' " + where + " could be " + quotedPaths(result.suggestions, " or ") +
               ": give more of the text";
    // None shares the general text, so a result without an item still gets an explanation when it
    // states no problem.
    case Problem::Unknown:
    case Problem::None:
        break;
    }
    // The year is part of the message because the tree holds the catalog of one year only; the
    // same path may exist in another.
    std::string why = "no '" + result.part + "' " + where + " for " + std::to_string(year);
    if (!result.suggestions.empty())
        why += " (closest: " + quotedPaths(result.suggestions, ", ") + ")";
    return why;
}

// " (under it: 'A', 'B', ...)" for a group, to say what to give instead; empty for an entry.
std::string itemsUnder(const catalog::CatalogItem& item) {
    // Five children give four paths and ", ...", while exactly four give the four paths without
    // dots. Full paths are shown rather than bare texts, so that one can be given to --entry as it
    // stands.
    constexpr std::size_t kShown = 4;
    std::vector<std::string> paths;
    for (std::size_t k = 0; k < item.children.size() && k < kShown; ++k)
        paths.push_back(catalog::entryPathOf(*item.children[k]));
    if (paths.empty())
        return {};
    std::string text = " (under it: " + quotedPaths(paths, ", ");
    if (item.children.size() > kShown)
        text += ", ...";
    return text + ")";
}

// Accepts the text only if all of it is one decimal number that fits 64 bits. For "12x" from_chars
// stops at the x, so ptr differs from end and the seed is refused; 18446744073709551616 is one too
// large and comes back as an error in ec. A sign or a leading blank is refused as well.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// An existing army: read it, and refuse any other XML file, which saving would replace by an army,
// dropping all it held.
bool openExistingArmy(const std::string& armyFile, document::CDoc& doc) {
    xml::Document file;
    if (!readArmyFile(armyFile, file))
        return false;
    const std::string name = armyFile == "-" ? std::string(kStandardInput) : armyFile;
    // Checked before the document takes anything from the file. openArmy only warns about a wrong
    // root, which is enough for reading, but here the result would be saved over the file.
    if (file.root().name() != kArmyRoot) {
        std::fprintf(stderr,
                     "brevane-cli add: %s is not an army file (its root is %s, not %s); it is not changed\n",
                     name.c_str(), shortQuote(file.root().name()).c_str(), kArmyRoot);
        return false;
    }
    MessageLog log;
    const bool opened = doc.OnOpenDocument(file, name, log.reporter());
    log.finish(opened);
    return opened;
}

// add as a filter: the new army goes to standard output, the same bytes a save writes to a file; the
// program's final flush reports an output that cannot be written.
int writeArmyToStandardOutput(const document::CDoc& doc) {
    // The rows are pointers to doc's own elements, so doc must not change until the text has been
    // built from them.
    std::vector<const model::ArmyElement*> rows;
    rows.reserve(doc.elementCount());
    for (const model::ArmyElement& element : doc.elements())
        rows.push_back(&element);
    const document::ArmyFileText file = document::armyFileText(rows, doc.nation(), doc.year());
    // The whole text exists before the first byte is written, so an army that cannot be turned
    // into text leaves standard output empty.
    if (!file.written) {
        printError("cannot write the army to standard output: " + file.reason);
        return kExitUnreadable;
    }
    std::fwrite(file.text.data(), 1, file.text.size(), stdout);
    return kExitDone;
}

// The nation file read as the army, or the army written over the nation file or its own input, would
// lose one of them: each must be a file of its own, whatever names lead to it.
bool filesApart(const std::string& armyFile, const NationChoice& nation) {
    std::string nationPath = nation.path;
    std::string reason;
    // A nation given by name has no path yet, so it is derived from its folder and name. If that
    // fails the path is cleared, and the comparisons that need it are skipped.
    if (nation.named && !catalog::nationFilePath(nation.folder, nation.name, nationPath, reason))
        nationPath.clear();
    const auto refuse = [](const std::string& what) {
        std::fprintf(stderr, "brevane-cli add: %s; nothing is changed\n", what.c_str());
        return false;
    };
    const std::string army = armyFile == "-" ? std::string(kStandardInput) : "'" + armyFile + "'";
    // The descriptor beside each path stands for the stream when the path is "-", so this one call
    // covers both a named army file and one redirected to standard input.
    if (!nationPath.empty() && sameRegularFile(nationPath, -1, armyFile, STDIN_FILENO))
        return refuse("the nation file '" + nationPath + "' is the army file " + army + " itself");
    // Catches a call such as "add - < army.xml >> army.xml", where the output would land in the
    // file that is being read.
    if (armyFile == "-" && sameRegularFile("-", STDIN_FILENO, "-", STDOUT_FILENO))
        return refuse("standard output is the army file of standard input itself");
    // Matters for the filter only: with a named army file the new army does not go to standard
    // output.
    if (armyFile == "-" && !nationPath.empty() && sameRegularFile(nationPath, -1, "-", STDOUT_FILENO))
        return refuse("standard output is the nation file '" + nationPath + "' itself");
    return true;
}

} // namespace

// Wrong arguments, and files that are not apart, end with kExitUsage; a nation or army that cannot
// be read, locked or written ends with kExitUnreadable. A failing entry has its own status.
int runAdd(const std::vector<std::string>& args) {
    std::string armyFile;
    std::string nationFile;
    std::optional<int> year;
    std::optional<std::uint64_t> seed;
    std::vector<std::string> entries;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--" each argument is taken as the army file, even "--help" or a second "--", so
        // this test has to come before the option tests.
        if (optionsEnded) {
            if (!armyFile.empty())
                return usageError("more than one army file");
            armyFile = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kAddUsage, stdout);
            return kExitDone;
        }
        if (isQuietOption(arg)) {
            setQuiet(true);
            continue;
        }
        std::string value;
        // Cuts "--year=1805" down to "--year". Without a '=' find gives npos and substr keeps the
        // whole argument.
        const std::string option = arg.substr(0, arg.find('='));
        if (const OptionMatch match =
                optionValue(args, i, {"--nation", "--year", "--entry", "--seed"}, value);
            match != OptionMatch::No) {
            if (match == OptionMatch::Missing)
                return usageError(option + " needs a value");
            // A repeated --nation, --year or --seed replaces the earlier value, while each --entry
            // is added to the list, whose order becomes the order of the new rows.
            if (option == "--nation") {
                nationFile = value;
            } else if (option == "--entry") {
                entries.push_back(value);
            } else if (option == "--year") {
                int y = 0;
                // An empty problem text means that the year is good and y holds it.
                if (const std::string problem = yearProblem(value, y); !problem.empty())
                    return usageError(problem);
                // Stays unset unless --year was given, because later steps must tell a year that
                // was asked for from the army's own.
                year = y;
            } else {
                // Only --seed is left here, as optionValue was given just four names and the other
                // three are handled above.
                seed = parseSeed(value);
                if (!seed)
                    return usageError("not a seed (a whole number from 0 up): '" + value + "'");
            }
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return usageError("unknown option '" + arg + "'" + didYouMean(arg, kOptions));
        } else if (armyFile.empty()) {
            armyFile = arg;
        } else {
            return usageError("more than one army file");
        }
    }
    if (armyFile.empty())
        return usageError("no army file");
    if (nationFile.empty())
        return usageError("no nation file (--nation)");
    if (entries.empty())
        return usageError("no entry (--entry)");

    NationChoice nation;
    if (!chooseNation(nationFile, nation))
        return kExitUnreadable;
    // Done before the lock and before any reading, so a mix-up of files is refused while nothing
    // has been touched.
    if (!filesApart(armyFile, nation))
        return kExitUsage;

    // The army's lock is held from before it is read until its new file is in place, so that two adds
    // (or an add and the desktop program's save) take turns and neither loses the other's rows.
    document::ArmyLock lock;
    // Standard input has no path to lock, so the filter runs without the lock.
    if (armyFile != "-") {
        std::string reason;
        if (!lock.take(armyFile, reason)) {
            std::fprintf(stderr, "brevane-cli add: cannot lock %s: %s; it is not changed\n", armyFile.c_str(),
                         reason.c_str());
            return kExitUnreadable;
        }
    }
    document::CDoc& doc = keepUntilEnd(std::make_unique<document::CDoc>());
    std::error_code ec;
    // Asked only once the lock is held: an army that another add created during the wait is then
    // read instead of being replaced by a new one. The error_code overload keeps exists from
    // throwing.
    const bool existing = armyFile == "-" || std::filesystem::exists(armyFile, ec);
    if (existing) {
        if (!openExistingArmy(armyFile, doc))
            return kExitUnreadable;
        const std::string shown = armyFile == "-" ? std::string(kStandardInput) : armyFile;
        // Both names are folded, so a difference that folding removes gives no warning. The army
        // keeps its own NATION in either case.
        if (!doc.nation().empty() && catalog::foldName(doc.nation()) != catalog::foldName(nation.name))
            printWarning(shown + " is an army of " + shortQuote(doc.nation()) + "; the entries come from " +
                         nation.name);
        // Compares only a year that was given; without --year the catalog follows the army's year
        // and there is nothing to warn about.
        if (year && *year != doc.year())
            printWarning(shown + " is an army of " + std::to_string(doc.year()) +
                         "; the entries come from the catalog of " + std::to_string(*year));
    } else {
        doc.OnNewDocument();
        doc.setYear(year.value_or(model::kDefaultYear));
    }
    // Holds for a new army and also for an existing one that states no nation.
    if (doc.nation().empty()) {
        // The same rules as for a nation named by an army file that is read: a name the nations folder
        // could not hold would be refused when the army is opened.
        std::string path;
        std::string reason;
        // The folder "." is a placeholder: the resulting path is not used, only whether the name
        // is acceptable and the reason if not.
        if (!catalog::nationFilePath(".", nation.name, path, reason)) {
            printError("the nation file's name cannot be an army's NATION: " + reason +
                       "; rename the file or give the nation's name");
            return kExitUsage;
        }
        doc.setNation(nation.name);
    }

    catalog::CatalogTree tree;
    // Must come before the first insertion, or rolls made for random leaders would not depend on
    // the seed.
    if (seed)
        tree.dice().seed(*seed);
    // An army of 1809 with --year 1812 gets entries from the catalog of 1812 and stays an army of
    // 1809. For a new army both years are the same, since setYear already took the option.
    tree.FillTree(year.value_or(doc.year()));
    MessageLog log;
    const bool loaded = loadNation(tree, nation, log.reporter());
    log.finish(loaded);
    if (!loaded)
        return kExitUnreadable;

    // Each entry goes into doc at once, so the same path given twice adds two rows. If the third
    // entry fails, the first two are dropped with the document.
    for (const std::string& entry : entries) {
        const catalog::EntryPathResult found = catalog::resolveEntryPath(tree, entry);
        if (!found.item)
            return entryError(entry, pathProblem(found, tree.year()));
        // Taken before the insertion so that the outcome can be checked against the document
        // itself: Inserted counts only if there is exactly one more element.
        const std::size_t before = doc.elementCount();
        switch (tree.InsertSelection(found.item, doc)) {
        case catalog::InsertOutcome::NothingToInsert:
            return entryError(entry, "a group, or an entry the nation file cannot fill, gives no element" +
                                         itemsUnder(*found.item));
        case catalog::InsertOutcome::Failed:
            return entryError(entry, "its fragment gave no element");
        case catalog::InsertOutcome::Inserted:
            break;
        }
        if (doc.elementCount() != before + 1)
            return entryError(entry, "the element could not be inserted");
    }
    if (armyFile == "-")
        return writeArmyToStandardOutput(doc);
    MessageLog saveLog;
    // Passes on the lock taken before the army was read, so the save happens under the same hold
    // and no other add can slip in between.
    const bool saved = doc.OnSaveDocument(armyFile, saveLog.reporter(), lock);
    saveLog.finish(saved);
    return saved ? kExitDone : kExitUnreadable;
}

} // namespace brevane::cli
