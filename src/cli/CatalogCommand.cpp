// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"

#include "catalog/CatalogTree.h"
#include "catalog/NationsFolder.h"
#include "catalog/WholeNumber.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace brevane::cli {

namespace {

constexpr const char* kCatalogUsage =
    "usage: brevane-cli catalog NATIONFILE [--year Y]\n"
    "       brevane-cli catalog --nations\n"
    "\n"
    "Lists what the nation file fields in year Y (default 1815): one catalog item a line, in the order of\n"
    "the catalog, indented two blanks for each level below the five top groups.\n"
    "--nations lists the nations of the Data/Nations folder beside the program instead.\n"
    "\n"
    "Exit status: 0 done, 1 wrong arguments, 2 the file or folder cannot be read.\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "brevane-cli catalog: %s\n\n%s", message.c_str(), kCatalogUsage);
    return 1;
}

// The folder of the running program, from the kernel's link to its file; empty when that is unknown,
// which finds no nations folder rather than the current directory.
std::string ownProgramDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : catalog::programDirectory(exe.string());
}

int listNationsBesideProgram() {
    std::string folder;
    if (!catalog::findNationsFolder(ownProgramDirectory(), folder)) {
        std::fprintf(stderr, "brevane-cli catalog: no nations folder: %s\n", folder.c_str());
        return 2;
    }
    for (const std::string& nation : catalog::listNations(folder))
        std::printf("%s\n", nation.c_str());
    return 0;
}

} // namespace

int runCatalog(const std::vector<std::string>& args) {
    std::string nationFile;
    int year = 1815;
    bool listNations = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kCatalogUsage, stdout);
            return 0;
        }
        if (arg == "--nations") {
            listNations = true;
            continue;
        }
        std::string value;
        if (const OptionMatch match = optionValue(args, i, {"--year"}, value); match != OptionMatch::No) {
            if (match == OptionMatch::Missing)
                return usageError("--year needs a year");
            if (!catalog::parseWholeNumber(value, year))
                return usageError("not a year: '" + value + "'");
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return usageError("unknown option '" + arg + "'");
        } else if (nationFile.empty()) {
            nationFile = arg;
        } else {
            return usageError("more than one nation file");
        }
    }
    if (listNations)
        return nationFile.empty() ? listNationsBesideProgram() : usageError("--nations takes no nation file");
    if (nationFile.empty())
        return usageError("no nation file");

    catalog::CatalogTree tree;
    tree.FillTree(year);
    if (!tree.LoadNation(nationFile, stderrReporter()))
        return 2;
    for (const std::string& reason : tree.skipped())
        std::fprintf(stderr, "brevane-cli catalog: skipped: %s\n", reason.c_str());
    tree.forEachItem([](const catalog::CatalogItem& item, int depth) {
        std::printf("%*s%s\n", depth * 2, "", item.text.c_str());
    });
    return 0;
}

} // namespace brevane::cli
