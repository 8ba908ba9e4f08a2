// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/CatalogTree.h"

#include <string>
#include <string_view>
#include <vector>

namespace brevane::catalog {

// The words of a text typed into the catalog's search field, each folded as foldName folds a name
// ("Chass  À" gives "chass" and "a"); none for a blank text.
std::vector<std::string> filterWords(std::string_view typed);

// True when the folded text holds every word, in any order and anywhere ("chass a ch" is held by
// "Chasseurs à Cheval"). Every text holds no words.
bool holdsEveryWord(std::string_view text, const std::vector<std::string>& words);

// What the catalog shows for the words typed: with no words every item; else the entries whose text
// holds every word and every group above such an entry, in display order. A group whose text alone
// matches shows nothing: only entries are looked for.
std::vector<const CatalogItem*> filterCatalog(const CatalogTree& tree, const std::vector<std::string>& words);

} // namespace brevane::catalog
