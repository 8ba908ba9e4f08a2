// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"

#include "catalog/CatalogTree.h"
#include "catalog/WholeNumber.h"
#include "document/CDoc.h"
#include "xml/Document.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace brevane::cli {

namespace {

constexpr const char* kAddUsage =
    "usage: brevane-cli add ARMYFILE --nation NATIONFILE [--year Y] --entry PATH [--entry PATH ...] [--seed "
    "N]\n"
    "\n"
    "Appends catalog entries of the nation file to the end of the army file, in the order given, and saves\n"
    "it. PATH is the texts of the catalog items from the top group down, joined by '/', for example\n"
    "'Leaders/Corp/Random Leader'; write a '/' inside a text as '\\/' and a backslash before a '/' as "
    "'\\\\'.\n"
    "Where several items at one level have the same text, the first counts.\n"
    "\n"
    "  --year Y   the catalog year (default: the army file's YEAR, else 1815)\n"
    "  --seed N   seed the dice of random leaders, to repeat their ratings\n"
    "\n"
    "A missing ARMYFILE is created with the nation file's name (without .xml) as NATION and the year as\n"
    "YEAR; an existing one must be an army file (root BV_ARMY) and keeps its NATION and YEAR. Nothing is\n"
    "saved unless every entry was added.\n"
    "\n"
    "Exit status: 0 done, 1 wrong arguments, 2 a file cannot be read or written or is no army file, 3 an\n"
    "entry gave no element.\n";

constexpr const char* kArmyRoot = "BV_ARMY";

int usageError(const std::string& message) {
    std::fprintf(stderr, "brevane-cli add: %s\n\n%s", message.c_str(), kAddUsage);
    return 1;
}

int entryError(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "brevane-cli add: entry '%s': %s; the army file is not changed\n", path.c_str(),
                 why.c_str());
    return 3;
}

// Splits an entry path at each '/' that is not written "\/"; "\\" stands for one backslash.
std::vector<std::string> splitEntryPath(const std::string& path) {
    std::vector<std::string> texts(1);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '\\' && i + 1 < path.size() && (path[i + 1] == '/' || path[i + 1] == '\\')) {
            texts.back() += path[++i];
        } else if (c == '/') {
            texts.emplace_back();
        } else {
            texts.back() += c;
        }
    }
    return texts;
}

std::optional<std::uint64_t> parseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// The nation's name as an army file keeps it: the nation file's name without ".xml".
std::string nationName(const std::string& nationFile) {
    std::string name = std::filesystem::path(nationFile).filename().string();
    constexpr std::string_view kExtension = ".xml";
    if (name.size() > kExtension.size() &&
        name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0)
        name.resize(name.size() - kExtension.size());
    return name;
}

} // namespace

int runAdd(const std::vector<std::string>& args) {
    std::string armyFile;
    std::string nationFile;
    std::optional<int> year;
    std::optional<std::uint64_t> seed;
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kAddUsage, stdout);
            return 0;
        }
        std::string value;
        const std::string option = arg.substr(0, arg.find('='));
        if (const OptionMatch match =
                optionValue(args, i, {"--nation", "--year", "--entry", "--seed"}, value);
            match != OptionMatch::No) {
            if (match == OptionMatch::Missing)
                return usageError(option + " needs a value");
            if (option == "--nation") {
                nationFile = value;
            } else if (option == "--entry") {
                entries.push_back(value);
            } else if (option == "--year") {
                int y = 0;
                if (!catalog::parseWholeNumber(value, y))
                    return usageError("not a year: '" + value + "'");
                year = y;
            } else {
                seed = parseSeed(value);
                if (!seed)
                    return usageError("not a seed (a whole number from 0 up): '" + value + "'");
            }
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return usageError("unknown option '" + arg + "'");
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

    const Reporter toStderr = stderrReporter();

    document::CDoc doc;
    std::error_code ec;
    const bool existing = std::filesystem::exists(armyFile, ec);
    if (existing) {
        // Saving would replace any other XML file (a nation file given by mistake) by an army, dropping
        // all it held; a file that cannot be read is left to the open step, which reports it.
        xml::Document probe;
        if (probe.loadFile(armyFile) && probe.root().name() != kArmyRoot) {
            std::fprintf(
                stderr,
                "brevane-cli add: %s is not an army file (its root is %s, not %s); it is not changed\n",
                armyFile.c_str(), probe.root().name().c_str(), kArmyRoot);
            return 2;
        }
        if (!doc.OnOpenDocument(armyFile, toStderr))
            return 2;
    } else {
        doc.OnNewDocument();
        doc.setYear(year.value_or(1815));
    }
    if (doc.nation().empty())
        doc.setNation(nationName(nationFile));

    catalog::CatalogTree tree;
    if (seed)
        tree.dice().seed(*seed);
    tree.FillTree(year.value_or(doc.year()));
    if (!tree.LoadNation(nationFile, toStderr))
        return 2;

    for (const std::string& entry : entries) {
        const catalog::CatalogItem* item = tree.findItem(splitEntryPath(entry));
        if (!item)
            return entryError(entry, "no such catalog item for " + std::to_string(tree.year()));
        const std::size_t before = doc.elementCount();
        switch (tree.InsertSelection(item, doc)) {
        case catalog::InsertOutcome::NothingToInsert:
            return entryError(entry, "a group, or an entry the nation file cannot fill, gives no element");
        case catalog::InsertOutcome::Failed:
            return entryError(entry, "its fragment gave no element");
        case catalog::InsertOutcome::Inserted:
            break;
        }
        if (doc.elementCount() != before + 1)
            return entryError(entry, "the element could not be inserted");
    }
    return doc.OnSaveDocument(armyFile, toStderr) ? 0 : 2;
}

} // namespace brevane::cli
