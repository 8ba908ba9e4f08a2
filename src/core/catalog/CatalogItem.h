// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/Element.h"

#include <memory>
#include <string>
#include <vector>

namespace brevane::catalog {

// The echelon codes of the three leader groups; 0 for every other group.
enum Echelon : int {
    kNoEchelon = 0,
    kArmy = 1,
    kCorp = 2,
    kDivision = 3,
};

// One line of the catalog tree. A group (the top groups and the sub-groups of "Special Units"), an
// echelon group ("Army", "Corp", "Division", with their code) or an entry that refers to one element
// of the nation document: a unit's DATA element, a historical leader's LDRDATA or the RANDOM table.
// Items own their children; the element belongs to the tree's nation document, which outlives every
// item because the tree deletes its items before it loads another file.
class CatalogItem {
  public:
    enum class Type { Group, Echelon, Entry };

    CatalogItem() = default;
    CatalogItem(Type itemType, std::string itemText, int itemCode, xml::Element itemElement,
                CatalogItem* owner);
    CatalogItem(const CatalogItem&) = delete;
    CatalogItem& operator=(const CatalogItem&) = delete;

    CatalogItem* appendChild(Type itemType, std::string itemText, int itemCode = kNoEchelon,
                             xml::Element itemElement = {});
    CatalogItem* prependChild(Type itemType, std::string itemText, int itemCode = kNoEchelon,
                              xml::Element itemElement = {});

    Type type = Type::Group;
    std::string text;
    int code = kNoEchelon; // the echelon of an echelon group
    xml::Element element;  // empty for groups, and for an entry whose element the file lacks
    bool expanded = false;
    CatalogItem* parent = nullptr; // none for the tree's invisible root
    std::vector<std::unique_ptr<CatalogItem>> children;
};

} // namespace brevane::catalog
