// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandLine.h"

#include "document/CDoc.h"
#include "xml/Document.h"

#include <string>

namespace brevane::cli {

inline constexpr const char* kArmyRoot = "BV_ARMY";
inline constexpr const char* kNationRoot = "NATION";
// How messages name the file "-".
inline constexpr const char* kStandardInput = "standard input";

// All of standard input; false with the system's reason when it cannot be read.
bool readStandardInput(std::string& text, std::string& reason);

// Reads an army file, or standard input for "-", into file. False, with the one-line Datafile Error on
// stderr, when it cannot be read or is not well-formed.
bool readArmyFile(const std::string& path, xml::Document& file);

// Opens an army file (or standard input for "-") into doc as the roster shows it. A file whose root is
// not BV_ARMY is read all the same, with one warning that names its root instead of a message for every
// element it holds. False when the file cannot be read, with the error on stderr.
bool openArmy(const std::string& path, document::CDoc& doc);

// The warning for a file of the wrong kind: "F is not an army file: its root element is NATION, not
// BV_ARMY".
void warnWrongRoot(const std::string& path, const std::string& root, const char* expectedRoot,
                   const char* kind);

} // namespace brevane::cli
