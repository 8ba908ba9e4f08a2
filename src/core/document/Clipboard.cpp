// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Clipboard.h"

#include "document/ArmyFileText.h"
#include "document/CDoc.h"
#include "model/ElementFactory.h"
#include "xml/Document.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace brevane::document {

namespace {

std::string megabytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1 << 20));
    return text;
}

} // namespace

std::string tooMuchToInsertMessage(std::size_t bytes) {
    return "Too much to insert: " + megabytes(bytes) + " MB of data, and at most " +
           megabytes(kMaxPayloadBytes) + " MB can be pasted or dropped.";
}

std::string tooMuchToDragMessage(std::size_t bytes) {
    return "Too much to drag: " + megabytes(bytes) + " MB of data, and at most " + megabytes(kMaxDragBytes) +
           " MB can be dropped. Drag fewer rows at a time.";
}

SelectedRows collectSelectedRows(const CDoc& doc) {
    SelectedRows selected;
    std::string text;
    xml::Document scratch;
    for (const model::ArmyElement& element : doc.elements()) {
        if (!element.selected)
            continue;
        // Written as the file writes it; a row that no file can hold goes as a tree of it prints, which a
        // paste then refuses with the parser's reason, as before.
        const std::size_t start = selected.text.size();
        if (!appendArmyRow(element, selected.text)) {
            selected.text.resize(start);
            selected.asFile = false;
            if (model::ToXmlText(element, text, scratch))
                selected.text += text;
        } else if (element.name.find('\0') != std::string::npos) {
            selected.asFile = false;
        }
        selected.rows.push_back(&element);
    }
    return selected;
}

std::string BuildArmyPayload(std::string_view rows) {
    std::string payload;
    // The 5 is the markup around the two names: 1 + 1 + 2 + 1 characters. Empty rows give 2 * 12 +
    // 5 = 29 bytes.
    payload.reserve(rows.size() + 2 * kPayloadRoot.size() + 5);
    payload += '<';
    payload += kPayloadRoot;
    payload += '>';
    payload += rows;
    payload += "</";
    payload += kPayloadRoot;
    payload += '>';
    return payload;
}

namespace {

// Whether payload bytes are UTF-16, as some programs offer text: a byte order mark, or NUL bytes at
// every other place of the first characters (XML text begins with ASCII, '<' or a blank), at the odd
// places for little-endian, at the even ones for big-endian.
bool looksLikeUtf16(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return true;
    const std::size_t checked = std::min<std::size_t>(bytes.size() / 2 * 2, 64);
    if (checked < 2)
        return false;
    std::size_t even = 0;
    std::size_t odd = 0;
    for (std::size_t i = 0; i < checked; ++i)
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? even : odd);
    return (odd == checked / 2 && even == 0) || (even == checked / 2 && odd == 0);
}

} // namespace

bool ReadPayload(std::string_view bytes, xml::Document& doc, std::string& reason) {
    // Other programs may end the text with NULs: whole NUL characters for UTF-16 (one NUL byte more
    // would cut the last character in half), NUL bytes otherwise.
    const bool utf16 = looksLikeUtf16(bytes);
    if (utf16) {
        if (bytes.size() % 2 == 1 && bytes.back() == '\0')
            bytes.remove_suffix(1);
        while (bytes.size() >= 2 && bytes[bytes.size() - 1] == '\0' && bytes[bytes.size() - 2] == '\0')
            bytes.remove_suffix(2);
    } else {
        while (!bytes.empty() && bytes.back() == '\0')
            bytes.remove_suffix(1);
    }
    // Most payloads are plain UTF-8 text, parsed in place in a copy as a file is; any other text, or one
    // that may hold a fault, is judged by the full parse, which finds the fault and its place.
    bool parsed = false;
    if (!utf16) {
        try {
            auto copy = std::make_unique_for_overwrite<char[]>(bytes.size() + 1);
            std::memcpy(copy.get(), bytes.data(), bytes.size());
            parsed = doc.parsePlainInPlace(std::move(copy), bytes.size(), {});
        } catch (const std::bad_alloc&) {
            // The full parse below says that there is not enough memory.
        }
    }
    if (parsed || doc.parse(bytes)) {
        reason.clear();
        return true;
    }
    reason = utf16 ? "the payload is UTF-16, and " + doc.error().reason : doc.error().reason;
    return false;
}

} // namespace brevane::document
