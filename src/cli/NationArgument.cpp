// SPDX-License-Identifier: GPL-3.0-or-later
#include "NationArgument.h"

#include "CommandLine.h"

#include "catalog/NameMatch.h"
#include "catalog/NationsFolder.h"

#include <filesystem>
#include <sys/stat.h>

namespace brevane::cli {

namespace {

constexpr std::string_view kExtension = ".xml";

bool endsWithExtension(std::string_view name) {
    // A name that is nothing but ".xml" does not count, so cutting the extension off never leaves
    // an empty name.
    if (name.size() <= kExtension.size())
        return false;
    const std::string_view end = name.substr(name.size() - kExtension.size());
    // The ending is folded before it is compared, so kExtension has to be written in its folded
    // form.
    return catalog::foldName(end) == kExtension;
}

std::string quotedList(const std::vector<std::string>& names, const std::vector<std::size_t>& indexes,
                       const char* lastJoin) {
    std::string text;
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        // lastJoin stands only before the final name: three names with " or " give 'A', 'B' or
        // 'C'.
        if (k > 0)
            text += k + 1 == indexes.size() ? lastJoin : ", ";
        text += "'" + names[indexes[k]] + "'";
    }
    return text;
}

} // namespace

bool chooseNation(const std::string& argument, NationChoice& choice) {
    struct stat st {};
    // A word with a slash is a path even if nothing is there, and an existing file goes before a
    // nation of the same name. lstat does not follow links, so a dangling link also counts as a
    // file and fails later when it is read, not as an unknown nation.
    if (argument.find('/') != std::string::npos || ::lstat(argument.c_str(), &st) == 0) {
        choice.named = false;
        choice.path = argument;
        // The nation as an army file names it: the file's name without ".xml".
        std::string name = std::filesystem::path(argument).filename().string();
        if (name.size() > kExtension.size() && name.ends_with(kExtension))
            name.resize(name.size() - kExtension.size());
        choice.name = name;
        return true;
    }

    std::string folder;
    const bool found = catalog::findNationsFolder(ownProgramDirectory(), folder);
    const std::vector<catalog::NationListing> listed = catalog::listNations(nationFolders());
    // Gives up only when there is nothing to match against: without the program's own folder,
    // nations listed from the other folders can still be chosen.
    if (!found && listed.empty()) {
        printError("no file '" + argument + "', and no nations folder to find a nation of that name in (" +
                   displayFolder(folder) + ")");
        return false;
    }
    const std::string typed =
        endsWithExtension(argument) ? argument.substr(0, argument.size() - kExtension.size()) : argument;
    const std::vector<std::string> nations = catalog::nationNames(listed);
    const catalog::NameMatch match = catalog::matchName(nations, typed);
    switch (match.outcome) {
    case catalog::NameMatch::Outcome::Found:
        choice.named = true;
        choice.name = nations[match.index];
        // The match index is used for both lists, so nations must keep one name per listing in the
        // order of listed.
        choice.folder = listed[match.index].folder;
        return true;
    case catalog::NameMatch::Outcome::Ambiguous:
        printError("'" + argument + "' could be the nation " + quotedList(nations, match.candidates, " or ") +
                   ": give more of the name");
        return false;
    case catalog::NameMatch::Outcome::Unknown:
        break;
    }
    std::string message =
        "no file '" + argument + "', and no nation of that name in " + displayFolder(folder);
    // An unknown name can still come with candidates, which are offered as suggestions and never
    // chosen.
    if (!match.candidates.empty())
        message += " (closest: " + quotedList(nations, match.candidates, ", ") + ")";
    printError(message + "; 'brevane-cli catalog --nations' lists the nations");
    return false;
}

bool loadNation(catalog::CatalogTree& tree, const NationChoice& choice, const Reporter& reporter) {
    // Only the fields that chooseNation() filled are used: folder and name for a named nation,
    // path for a file.
    if (choice.named)
        return tree.LoadNationNamed(choice.folder, choice.name, reporter);
    return tree.LoadNation(choice.path, reporter);
}

} // namespace brevane::cli
