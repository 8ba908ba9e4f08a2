// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ProgramSettings.h"

namespace brevane::roster {

namespace {

constexpr std::string_view kTheme = "Theme";
constexpr std::string_view kAutosaveMinutes = "AutosaveMinutes";

} // namespace

ProgramSettings ProgramSettings::load(const SettingsStore& store) {
    ProgramSettings settings;
    if (const std::optional<int> theme = store.readInt(kView, kTheme);
        theme && *theme >= static_cast<int>(Theme::System) && *theme <= static_cast<int>(Theme::Dark))
        settings.theme = static_cast<Theme>(*theme);
    if (const std::optional<int> minutes = store.readInt(kRecovery, kAutosaveMinutes);
        minutes && *minutes >= 0 && *minutes <= kMaxAutosaveMinutes)
        settings.autosaveMinutes = *minutes;
    return settings;
}

void ProgramSettings::save(SettingsStore& store) const {
    store.writeInt(kView, kTheme, static_cast<int>(theme));
    store.writeInt(kRecovery, kAutosaveMinutes, autosaveMinutes);
}

} // namespace brevane::roster
