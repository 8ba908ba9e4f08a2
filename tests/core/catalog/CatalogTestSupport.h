// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/CatalogTree.h"
#include "xml/Document.h"

#include <string>
#include <vector>

namespace brevane::catalog::test {

inline std::string fixture(const std::string& name) {
    return std::string(BREVANE_FIXTURES_DIR) + "/catalog/" + name;
}

// The tree as the command line lists it: two blanks per depth, then the item text.
inline std::vector<std::string> render(const CatalogTree& tree) {
    std::vector<std::string> lines;
    tree.forEachItem([&lines](const CatalogItem& item, int depth) {
        lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + item.text);
    });
    return lines;
}

// The texts of the children of the item at path.
inline std::vector<std::string> childTexts(const CatalogTree& tree, const std::vector<std::string>& path) {
    std::vector<std::string> texts;
    if (const CatalogItem* item = tree.findItem(path))
        for (const auto& child : item->children)
            texts.push_back(child->text);
    return texts;
}

} // namespace brevane::catalog::test
