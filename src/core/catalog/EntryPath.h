// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/CatalogItem.h"
#include "catalog/CatalogTree.h"

#include <string>
#include <string_view>
#include <vector>

namespace brevane::catalog {

// An entry path names a catalog item by the texts from a top group down, joined by '/':
// "Leaders/Army/Napoleon (A)". A '/' inside a text is written "\/" and a backslash that would be read
// as such an escape "\\"; any other backslash stands for itself.

// The texts of a path, with the escapes undone. Empty texts (from "//" or a '/' at either end) are
// left out.
std::vector<std::string> splitEntryPath(std::string_view path);

// One text written for a path, so that splitEntryPath gives it back.
std::string escapeEntryText(std::string_view text);

// The path of an item as the catalog labels it, ready to be given back to resolveEntryPath.
std::string entryPathOf(const CatalogItem& item);

// The path of every entry of the tree that can be added to an army, in catalog order: an entry whose
// element the nation file lacks ("Random Leader" without a RANDOM table) is left out, and a path that
// two entries share (the same texts) is given once, since it names the first of them.
std::vector<std::string> listEntryPaths(const CatalogTree& tree);

// What a typed path names. Each text is matched among the items of its level by matchName (exact, then
// without regard to case and accents, without the rating or morale suffix, "Corps" for "Corp", an
// unambiguous beginning). A '/' typed without its escape is forgiven where the item's own text holds a
// '/': "Infantry/Foot/Line" finds the entry "Foot/Line (Vet)".
struct EntryPathResult {
    enum class Problem { None, Unknown, Ambiguous, Empty };
    const CatalogItem* item = nullptr; // the item found, a group or an entry
    Problem problem = Problem::Empty;
    // For Unknown and Ambiguous: the text that was not found or fits several items, as typed, and the
    // path of the level it was looked for in (empty for the top groups).
    std::string part;
    std::string within;
    // Unknown: the paths of the closest items of that level; Ambiguous: the paths of those that fit.
    std::vector<std::string> suggestions;
};

EntryPathResult resolveEntryPath(const CatalogTree& tree, std::string_view path);

} // namespace brevane::catalog
