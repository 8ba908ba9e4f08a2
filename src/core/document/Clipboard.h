// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ArmyElement.h"
#include "xml/Document.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::document {

class CDoc;

// The private clipboard and drag formats: army rows, and one catalog entry.
inline constexpr std::string_view kArmyElementFormat = "Brevane: ArmyElement";
inline constexpr std::string_view kNationElementFormat = "Brevane: NationElement";

// The root of an army-rows payload.
inline constexpr std::string_view kPayloadRoot = "BrevaneUnits";

// A paste or drop takes at most this much from another program: far more than any army holds (a file of
// 100,000 rows is 14 MB), while reading the rows of more would hold the window for many seconds. Larger
// payloads are refused unread.
inline constexpr std::size_t kMaxPayloadBytes = std::size_t{16} << 20;
// A drag carries at most this much. The X server closes the connection of a program that sends a
// request over 16 MiB (a drag's data goes to another program in one request), which would end the program
// with its armies unsaved; a roster would refuse such a drop anyway. A larger drag is not started.
inline constexpr std::size_t kMaxDragBytes = kMaxPayloadBytes - (std::size_t{64} << 10);

// The refusals of a payload over kMaxPayloadBytes and of a drag over kMaxDragBytes, sizes in MB with one
// decimal: "Too much to insert: 17.0 MB of data, and at most 16.0 MB can be pasted or dropped."
std::string tooMuchToInsertMessage(std::size_t bytes);
std::string tooMuchToDragMessage(std::size_t bytes);

// The selected elements in list order with their army form joined without separators. asFile is
// false when a row holds what a file cannot: a value no XML file holds (that row's text is then what a
// tree of it prints) or a NUL byte in its name (its text ends the name there).
struct SelectedRows {
    std::string text;
    std::vector<const model::ArmyElement*> rows;
    bool asFile = true;
};
SelectedRows collectSelectedRows(const CDoc& doc);

// "<BrevaneUnits>" rows "</BrevaneUnits>": the bytes put on the clipboard or into a drag (UTF-8, no NUL).
std::string BuildArmyPayload(std::string_view rows);

// Parses payload bytes taken from the clipboard or a drop. Other programs may end the text with NUL
// bytes, which are ignored. On failure, reason is the parser's reason text and doc is empty.
bool ReadPayload(std::string_view bytes, xml::Document& doc, std::string& reason);

} // namespace brevane::document
