// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ProgramSettings.h"

namespace brevane::roster {

namespace {

// Keeps the theme and the autosave interval as integers in two sections, each checked on its own,
// so that a bad value in one does not cost the other.
constexpr std::string_view kTheme = "Theme";
constexpr std::string_view kAutosaveSeconds = "AutosaveSeconds";

} // namespace

ProgramSettings ProgramSettings::load(const SettingsStore& store) {
    ProgramSettings settings;
    // Tested before the cast: a stored 3 leaves Theme::System. A theme added after Dark needs a
    // new upper bound.
    if (const std::optional<int> theme = store.readInt(kView, kTheme);
        theme && *theme >= static_cast<int>(Theme::System) && *theme <= static_cast<int>(Theme::Dark))
        settings.theme = static_cast<Theme>(*theme);
    // Zero is let through because it means never; 3601 leaves the default of 120.
    if (const std::optional<int> seconds = store.readInt(kRecovery, kAutosaveSeconds);
        seconds && *seconds >= 0 && *seconds <= kMaxAutosaveSeconds)
        settings.autosaveSeconds = *seconds;
    return settings;
}

void ProgramSettings::save(SettingsStore& store) const {
    store.writeInt(kView, kTheme, static_cast<int>(theme));
    store.writeInt(kRecovery, kAutosaveSeconds, autosaveSeconds);
}

} // namespace brevane::roster
