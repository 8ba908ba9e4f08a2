// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/EntryPath.h"

#include "catalog/NameMatch.h"

#include <algorithm>
#include <cstddef>

namespace brevane::catalog {

namespace {

// Converts between catalog items and typed paths, in both directions. Writing climbs from an item
// to the root and escapes each text; reading splits the path into parts and matches them level by
// level from the root down. Because a '/' may be typed without its escape, the search also tries
// joined parts and backs out of readings that lead nowhere. A shared Search record keeps the
// failure that got furthest, so that an unresolved path can be explained. Splitting must undo
// exactly what escaping writes, or listed paths would not resolve again.
bool isEscaped(char next) {
    return next == '/' || next == '\\';
}

// The state of one resolution: the parts, and the failure that got furthest, to report when no reading
// of the path finds an item.
struct Search {
    // Refers to the caller's vector, which must outlive the search.
    const std::vector<std::string>& parts;
    EntryPathResult failure;
    std::size_t failureDepth = 0;
    bool failed = false;

    void fail(std::size_t depth, EntryPathResult::Problem problem, const CatalogItem& level, std::string part,
              std::vector<std::string> suggestions) {
        // Only a strictly deeper failure replaces the stored one. At equal depth the first stays,
        // which comes from the reading with fewer joined parts, as those are tried first.
        if (failed && depth <= failureDepth)
            return;
        failed = true;
        failureDepth = depth;
        failure.problem = problem;
        failure.part = std::move(part);
        // The root has no parent, so a failure among the top groups leaves this empty.
        failure.within = level.parent ? entryPathOf(level) : std::string();
        failure.suggestions = std::move(suggestions);
    }
};

// Both ends are included, and last must be a valid index.
std::string joinParts(const std::vector<std::string>& parts, std::size_t first, std::size_t last) {
    std::string text = parts[first];
    for (std::size_t k = first + 1; k <= last; ++k)
        text += "/" + parts[k];
    return text;
}

std::vector<std::string> pathsOf(const CatalogItem& level, const std::vector<std::size_t>& indexes) {
    std::vector<std::string> paths;
    for (const std::size_t i : indexes)
        paths.push_back(entryPathOf(*level.children[i]));
    return paths;
}

// Finds parts[first..] below level. Each text is first taken alone; when that names an entry with no
// items below it while parts remain, or names nothing, the following parts are joined to it with '/'.
const CatalogItem* resolveBelow(const CatalogItem& level, std::size_t first, Search& search) {
    std::vector<std::string> texts;
    texts.reserve(level.children.size());
    for (const auto& child : level.children)
        texts.push_back(child->text);

    const std::vector<std::string>& parts = search.parts;
    // Take "Infantry/Foot/Line" where "Foot/Line (Vet)" is the only infantry item beginning with
    // "Foot". "Foot" finds it as a beginning, but "Line" remains and the entry has no children, so
    // a failure is noted. The next pass joins "Foot/Line", which matches without the suffix and
    // uses up the parts.
    for (std::size_t last = first; last < parts.size(); ++last) {
        const std::string text = joinParts(parts, first, last);
        const NameMatch match = matchName(texts, text);
        if (match.outcome != NameMatch::Outcome::Found) {
            // Only the text taken alone is reported: it is how the path reads.
            if (last == first)
                search.fail(first,
                            match.outcome == NameMatch::Outcome::Ambiguous
                                ? EntryPathResult::Problem::Ambiguous
                                : EntryPathResult::Problem::Unknown,
                            level, text, pathsOf(level, match.candidates));
            continue;
        }
        const CatalogItem& item = *level.children[match.index];
        if (last + 1 == parts.size())
            return &item;
        if (item.children.empty()) {
            search.fail(last + 1, EntryPathResult::Problem::Unknown, item, parts[last + 1], {});
            continue;
        }
        // A dead end below this item does not end the search: the loop goes on with a longer
        // joined text at this level.
        if (const CatalogItem* found = resolveBelow(item, last + 1, search))
            return found;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> splitEntryPath(std::string_view path) {
    std::vector<std::string> texts;
    std::string text;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        // The backslash is dropped and the next character taken literally, so "A\/B" is one text,
        // "A/B". Before any other character, or at the end of the path, the backslash is kept.
        if (c == '\\' && i + 1 < path.size() && isEscaped(path[i + 1])) {
            text += path[++i];
        } else if (c == '/') {
            if (!text.empty())
                texts.push_back(std::move(text));
            // A moved-from string has no specified content, so it is cleared before the next text.
            text.clear();
        } else {
            text += c;
        }
    }
    if (!text.empty())
        texts.push_back(std::move(text));
    return texts;
}

std::string escapeEntryText(std::string_view text) {
    std::string written;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A final backslash is doubled because entryPathOf may put a '/' after it: "A\" followed
        // by "B" is written "A\\/B", which splits back into the two texts. In "A\B" it can't be
        // misread and stays single.
        if (c == '/')
            written += "\\/";
        else if (c == '\\' && (i + 1 == text.size() || isEscaped(text[i + 1])))
            written += "\\\\";
        else
            written += c;
    }
    return written;
}

std::string entryPathOf(const CatalogItem& item) {
    std::vector<const CatalogItem*> chain;
    // Stops at the item without a parent, so the root adds no text and its own path is empty.
    for (const CatalogItem* at = &item; at && at->parent; at = at->parent)
        chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += escapeEntryText((*it)->text);
    }
    return path;
}

std::vector<std::string> listEntryPaths(const CatalogTree& tree) {
    std::vector<std::string> paths;
    tree.forEachItem([&paths](const CatalogItem& item, int) {
        if (item.type != CatalogItem::Type::Entry || !item.element)
            return;
        std::string path = entryPathOf(item);
        // Compares whole paths, so equal texts under different groups are both kept.
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(std::move(path));
    });
    return paths;
}

EntryPathResult resolveEntryPath(const CatalogTree& tree, std::string_view path) {
    const std::vector<std::string> parts = splitEntryPath(path);
    EntryPathResult result;
    if (parts.empty())
        return result;
    Search search{parts, {}, 0, false};
    if (const CatalogItem* item = resolveBelow(tree.root(), 0, search)) {
        result.item = item;
        result.problem = EntryPathResult::Problem::None;
        return result;
    }
    // With at least one part, a search that finds nothing has noted a failure, so the problem here
    // is Unknown or Ambiguous, not Empty.
    return search.failure;
}

} // namespace brevane::catalog
