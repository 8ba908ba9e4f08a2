// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/CatalogItem.h"

namespace brevane::catalog {

// Builds the catalog tree from items that own their children and point back to their parent. Both
// insert methods pass this as the owner and return a plain pointer, which stays the parent's to
// free.
CatalogItem::CatalogItem(Type itemType, std::string itemText, int itemCode, xml::Element itemElement,
                         CatalogItem* owner)
    : type(itemType)
    , text(std::move(itemText))
    , code(itemCode)
    , element(itemElement)
    , parent(owner) {}

CatalogItem* CatalogItem::appendChild(Type itemType, std::string itemText, int itemCode,
                                      xml::Element itemElement) {
    children.push_back(
        std::make_unique<CatalogItem>(itemType, std::move(itemText), itemCode, itemElement, this));
    return children.back().get();
}

CatalogItem* CatalogItem::prependChild(Type itemType, std::string itemText, int itemCode,
                                       xml::Element itemElement) {
    // Inserting at the front shifts the owning pointers, not the items, so pointers to existing
    // children and their parent links stay valid.
    children.insert(children.begin(), std::make_unique<CatalogItem>(itemType, std::move(itemText), itemCode,
                                                                    itemElement, this));
    return children.front().get();
}

} // namespace brevane::catalog
