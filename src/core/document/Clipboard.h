// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/Document.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace brevane::document {

class CDoc;

// The private clipboard and drag formats: army rows, and one catalog entry.
inline constexpr std::string_view kArmyElementFormat = "Brevane: ArmyElement";
inline constexpr std::string_view kNationElementFormat = "Brevane: NationElement";

// The root of an army-rows payload.
inline constexpr std::string_view kPayloadRoot = "BrevaneUnits";

// The army form of every selected element, in list order, joined without separators; returns how many.
std::size_t CollectSelectedXml(const CDoc& doc, std::string& rows);

// "<BrevaneUnits>" rows "</BrevaneUnits>": the bytes put on the clipboard or into a drag (UTF-8, no NUL).
std::string BuildArmyPayload(std::string_view rows);

// Parses payload bytes taken from the clipboard or a drop. Other programs may end the text with NUL
// bytes, which are ignored. On failure, reason is the parser's reason text and doc is empty.
bool ReadPayload(std::string_view bytes, xml::Document& doc, std::string& reason);

} // namespace brevane::document
