// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/CatalogFilter.h"

#include "catalog/NameMatch.h"

namespace brevane::catalog {

namespace {

// Appends the shown items of item's subtree; true when an entry below item (or item itself) is shown.
bool collect(const CatalogItem& item, const std::vector<std::string>& words,
             std::vector<const CatalogItem*>& shown) {
    if (item.type == CatalogItem::Type::Entry) {
        if (!holdsEveryWord(item.text, words))
            return false;
        shown.push_back(&item);
        return true;
    }
    // The group goes before its entries, so it is put in first and taken out when none is shown.
    const std::size_t at = shown.size();
    shown.push_back(&item);
    bool any = false;
    for (const std::unique_ptr<CatalogItem>& child : item.children)
        any = collect(*child, words, shown) || any;
    if (!any)
        shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(at), shown.end());
    return any;
}

} // namespace

std::vector<std::string> filterWords(std::string_view typed) {
    const std::string folded = foldName(typed);
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < folded.size()) {
        std::size_t end = folded.find(' ', start);
        if (end == std::string::npos)
            end = folded.size();
        if (end > start)
            words.push_back(folded.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

bool holdsEveryWord(std::string_view text, const std::vector<std::string>& words) {
    if (words.empty())
        return true;
    const std::string folded = foldName(text);
    for (const std::string& word : words)
        if (folded.find(word) == std::string::npos)
            return false;
    return true;
}

std::vector<const CatalogItem*> filterCatalog(const CatalogTree& tree,
                                              const std::vector<std::string>& words) {
    std::vector<const CatalogItem*> shown;
    if (words.empty()) {
        tree.forEachItem([&shown](const CatalogItem& item, int) { shown.push_back(&item); });
        return shown;
    }
    for (const std::unique_ptr<CatalogItem>& top : tree.root().children)
        collect(*top, words, shown);
    return shown;
}

} // namespace brevane::catalog
