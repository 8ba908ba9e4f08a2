// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/Settings.h"

#include <string_view>

namespace brevane::roster {

// How the desktop program looks: the system's style and colours, or Qt's Fusion style in light or dark
// colours. Printing and exported pages always use light paper colours.
enum class Theme { System = 0, Light = 1, Dark = 2 };

// The desktop program's settings beyond the ground scale and the roster font, each in a section of its
// own ("View", "Recovery") beside the sections those two keep.
struct ProgramSettings {
    static constexpr std::string_view kView = "View";
    static constexpr std::string_view kRecovery = "Recovery";
    static constexpr int kDefaultAutosaveSeconds = 120;
    static constexpr int kMaxAutosaveSeconds = 3600;

    Theme theme = Theme::System;
    // How often a modified army is copied to the recovery folder, in seconds (the Options dialog sets
    // whole minutes); 0: never.
    int autosaveSeconds = kDefaultAutosaveSeconds;

    // A stored value out of range reads as the default.
    static ProgramSettings load(const SettingsStore& store);
    void save(SettingsStore& store) const;
};

} // namespace brevane::roster
