// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Reporter.h"
#include "catalog/CatalogTree.h"

#include <string>

namespace brevane::cli {

// The nation a command was given: a nation file, or a nation's name as `catalog --nations` lists it.
struct NationChoice {
    bool named = false; // looked up by name in the nations folder
    std::string name;   // the nation as an army file names it
    std::string path;   // the file given (for a file)
    std::string folder; // the nations folder (for a name)
};

// Takes the argument as a file when it holds a '/' or names something that exists, else as a nation's
// name, matched among the nations of the folder beside the program without regard to case and
// accents (a trailing ".xml" is left out). A name that fits no nation, or several, is an error on stderr
// that lists the closest nations; the result is then false.
bool chooseNation(const std::string& argument, NationChoice& choice);

// Loads the chosen nation into the tree: by name through the nations folder's safe lookup, the same the
// desktop program uses, or the file as given.
bool loadNation(catalog::CatalogTree& tree, const NationChoice& choice, const Reporter& reporter);

} // namespace brevane::cli
