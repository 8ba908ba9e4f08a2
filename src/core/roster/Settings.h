// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/FontSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::roster {

// Where the settings live: the desktop program and the command line each give an adapter over their
// platform's store (QSettings("Quillmere", "Brevane") on both). Values are addressed by section and
// name, as the store keeps them ("Appearance", "Scale").
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Nothing when the value is absent or is not a whole number in int's range.
    virtual std::optional<int> readInt(std::string_view section, std::string_view name) const = 0;
    virtual std::optional<std::string> readString(std::string_view section, std::string_view name) const = 0;
    virtual void writeInt(std::string_view section, std::string_view name, int value) = 0;
    virtual void writeString(std::string_view section, std::string_view name, std::string_view value) = 0;
    virtual void remove(std::string_view section, std::string_view name) = 0;
};

// The user's two settings: the ground scale (FigureScale index) and the roster font.
struct Settings {
    static constexpr std::string_view kAppearance = "Appearance";
    static constexpr std::string_view kNormalFont = "NormalFont";
    static constexpr std::size_t kMaxFaceName = 31;

    int scale = 0;
    FontSettings font;

    // Every value of the table or its default. The face name is cut to 31 characters (whole UTF-8
    // characters), the width is 0, and a scale outside the five ground scales reads as 0.
    static Settings load(const SettingsStore& store);
    // Writes every value of the table: the font values first, the scale last.
    void save(SettingsStore& store) const;
};

// The File menu's recent files ("Recent File List", File1 to File4): the most recent first, each once, at
// most four.
struct RecentFiles {
    static constexpr std::string_view kSection = "Recent File List";
    static constexpr std::size_t kCount = 4;

    std::vector<std::string> files;

    // File1 to File4, skipping absent and empty ones.
    static RecentFiles load(const SettingsStore& store);
    // File1 onwards, removing the names beyond the files held.
    void save(SettingsStore& store) const;
    // Puts file first, dropping another mention of it and the oldest beyond four.
    void add(const std::string& file);
    // False when file was not among them.
    bool remove(const std::string& file);
};

// The first kMaxFaceName characters of a face name, never cutting a UTF-8 sequence.
std::string clampFaceName(std::string_view faceName);

} // namespace brevane::roster
