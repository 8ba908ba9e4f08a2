// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brevane::cli {

// Where the settings that Qt reads for the desktop program may be, from the environment.
struct SettingsPlaces {
    std::string userFile;                // CONFIG/Quillmere/Brevane.conf
    std::vector<std::string> otherFiles; // the organisation's and the system's files, read after it
};

// The places, or none when the environment leaves them to Qt's own rules (no absolute home or config
// folder).
std::optional<SettingsPlaces> settingsPlaces();

// The ground scale the desktop program saved (Appearance/Scale), 0 to 4, or 0 when none is saved or the
// saved value is no scale, read without Qt as Qt reads it. Only a settings file written as Qt writes one
// is read so: in any other case (settings in more than the user's file, a line this reader does not know,
// a value that Qt might read otherwise) there is no answer, and Qt must read the settings.
std::optional<int> plainSavedScale(const std::optional<SettingsPlaces>& places);

} // namespace brevane::cli
