// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace brevane::xml {

// Removes namespace declaration attributes (xmlns="..." and xmlns:p="...") from XML text; nothing else.
std::string StripNamespaceDeclarations(std::string_view text);

} // namespace brevane::xml
