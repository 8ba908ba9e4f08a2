// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace brevane::document {

// The army file's extension and the file dialogs' filter for it.
inline constexpr std::string_view kArmyExtension = ".bva";
inline constexpr std::string_view kArmyFilter = "BV Army (*.bva)";

// The name a saved army gets: the name as given when it ends in ".bva" (in any case), else with ".bva"
// appended; an empty name stays empty.
std::string withArmyExtension(std::string name);

} // namespace brevane::document
