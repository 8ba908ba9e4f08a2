// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/MoraleClass.h"

namespace brevane::model {

int MoraleClassFromName(std::string_view name) {
    for (int i = 0; i < kMoraleClassCount; ++i)
        if (kMoraleClasses[static_cast<std::size_t>(i)].name == name)
            return i;
    return -1;
}

int MoraleClassFromCatalog(std::string_view value, bool acceptSpacedMilitia) {
    // An empty text never matches: the empty entries only pad the table.
    if (value.empty())
        return -1;
    for (int i = 0; i < kMoraleClassCount; ++i) {
        for (std::string_view candidate : kMoraleClasses[static_cast<std::size_t>(i)].catalogValues)
            if (candidate == value)
                return i;
        if (i == 0 && acceptSpacedMilitia && value == kSpacedUntrainedMilitia)
            return 0;
    }
    return -1;
}

} // namespace brevane::model
