// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/Settings.h"

#include "model/GroundScale.h"

#include <algorithm>
#include <array>

namespace brevane::roster {

namespace {

// The integer values of the font section, in the order they are written.
struct FontValue {
    std::string_view name;
    // The member pointer lets load and save walk the same table, so a value added there is both
    // read and written.
    int FontSettings::*field;
};

// The array size must match the rows: a spare entry would hold a null member pointer, which load
// and save would then use.
constexpr std::array<FontValue, 12> kFontValues{{
    {"Height", &FontSettings::height},
    {"Escapement", &FontSettings::escapement},
    {"Orientation", &FontSettings::orientation},
    {"Weight", &FontSettings::weight},
    {"Italic", &FontSettings::italic},
    {"Underline", &FontSettings::underline},
    {"StrikeOut", &FontSettings::strikeOut},
    {"CharSet", &FontSettings::charSet},
    {"OutPrecision", &FontSettings::outPrecision},
    {"ClipPrecision", &FontSettings::clipPrecision},
    {"Quality", &FontSettings::quality},
    {"PitchAndFamily", &FontSettings::pitchAndFamily},
}};

constexpr std::string_view kScale = "Scale";
constexpr std::string_view kFaceName = "FaceName";

} // namespace

std::string clampFaceName(std::string_view faceName) {
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < faceName.size() && characters < Settings::kMaxFaceName) {
        // The first byte is taken whatever it is, so the loop advances even on a stray
        // continuation byte. A two-byte letter such as "é" moves end by 2 but characters by 1.
        ++end;
        // Continuation bytes belong to the character before them.
        while (end < faceName.size() && (static_cast<unsigned char>(faceName[end]) & 0xC0) == 0x80)
            ++end;
        ++characters;
    }
    return std::string(faceName.substr(0, end));
}

Settings Settings::load(const SettingsStore& store) {
    Settings settings;
    // An absent value leaves the default that FontSettings gave the field.
    for (const FontValue& value : kFontValues)
        if (const std::optional<int> stored = store.readInt(kNormalFont, value.name))
            settings.font.*value.field = *stored;
    if (const std::optional<std::string> face = store.readString(kNormalFont, kFaceName))
        settings.font.faceName = clampFaceName(*face);
    // Width has no entry in the table, so it is neither read nor saved.
    settings.font.width = 0;
    const std::optional<int> scale = store.readInt(kAppearance, kScale);
    // The presence test comes first because an empty optional must not be dereferenced; an absent
    // scale and a rejected one both end as 0.
    settings.scale = scale && model::isGroundScale(*scale) ? *scale : 0;
    return settings;
}

void Settings::save(SettingsStore& store) const {
    for (const FontValue& value : kFontValues)
        store.writeInt(kNormalFont, value.name, font.*value.field);
    store.writeString(kNormalFont, kFaceName, font.faceName);
    store.writeInt(kAppearance, kScale, scale);
}

namespace {

std::string recentName(std::size_t i) {
    return "File" + std::to_string(i + 1);
}

} // namespace

RecentFiles RecentFiles::load(const SettingsStore& store) {
    RecentFiles recent;
    for (std::size_t i = 0; i < kCount; ++i)
        if (const std::optional<std::string> file = store.readString(kSection, recentName(i));
            file && !file->empty())
            recent.files.push_back(*file);
    return recent;
}

void RecentFiles::save(SettingsStore& store) const {
    for (std::size_t i = 0; i < kCount; ++i) {
        if (i < files.size())
            store.writeString(kSection, recentName(i), files[i]);
        else
            store.remove(kSection, recentName(i));
    }
}

void RecentFiles::add(const std::string& file) {
    remove(file);
    files.insert(files.begin(), file);
    if (files.size() > kCount)
        files.resize(kCount);
}

bool RecentFiles::remove(const std::string& file) {
    const auto end = std::remove(files.begin(), files.end(), file);
    const bool found = end != files.end();
    files.erase(end, files.end());
    return found;
}

} // namespace brevane::roster
