// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/ParseError.h"

namespace brevane::xml {

std::string ParseError::datafileMessage() const {
    return "Datafile Error:\n" + url + ": Line " + std::to_string(line) + "  Column " +
           std::to_string(column) + "\nError: " + reason;
}

} // namespace brevane::xml
