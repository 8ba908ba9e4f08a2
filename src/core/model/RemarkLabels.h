// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace brevane::model {

// The labels the remark column lists for set flags; each is followed by "; " in the remark.
namespace remark {
inline constexpr std::string_view kSkirmisher = "Skirmisher";
inline constexpr std::string_view kShock = "Shock";
inline constexpr std::string_view kFanatic = "Fanatic";
inline constexpr std::string_view kEngineer = "Engineer";
inline constexpr std::string_view kHolyStandard = "Holy Standard";
inline constexpr std::string_view kLance = "Lance";
inline constexpr std::string_view kCarabines = "Carabines";
inline constexpr std::string_view kBow = "Bow";
inline constexpr std::string_view kLicorne = "Licorne";
inline constexpr std::string_view kCavalry = "Cavalry";
} // namespace remark

} // namespace brevane::model
