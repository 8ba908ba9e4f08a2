// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ArmyFileName.h"

#include <algorithm>
#include <cctype>

namespace brevane::document {

// Completes a file name with the army extension: "Reds.BVA" is kept as typed, while "Reds.xml"
// becomes "Reds.xml.bva".
std::string withArmyExtension(std::string name) {
    if (name.empty())
        return name;
    // The length test must come first, or a shorter name would put the start of the comparison
    // before its beginning.
    const bool ends = name.size() >= kArmyExtension.size() &&
                      std::equal(kArmyExtension.begin(), kArmyExtension.end(),
                                 name.end() - kArmyExtension.size(), [](char a, char b) {
                                     return std::tolower(static_cast<unsigned char>(a)) ==
                                            std::tolower(static_cast<unsigned char>(b));
                                 });
    if (!ends)
        name += kArmyExtension;
    return name;
}

} // namespace brevane::document
