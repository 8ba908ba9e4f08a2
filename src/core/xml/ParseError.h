// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace brevane::xml {

// Why a file or text could not be read as XML. Line and column are 1-based (0 when the file could not be
// read at all); the column counts characters, not bytes.
struct ParseError {
    std::string url;
    int line = 0;
    int column = 0;
    std::string reason;

    // "Datafile Error:\n%s: Line %d  Column %d\nError: %s", the text shown for a broken army or nation file.
    std::string datafileMessage() const;
};

} // namespace brevane::xml
