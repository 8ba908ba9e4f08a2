// SPDX-License-Identifier: GPL-3.0-or-later
#include "SavedScale.h"

#include "model/GroundScale.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <sys/stat.h>

namespace brevane::cli {

namespace {

// Finds the saved ground scale by reading the settings file without Qt. settingsPlaces builds the
// candidate paths from the environment, and plainSavedScale takes them, makes sure that only the
// user's file counts and parses it line by line. An empty result means "ask Qt", not "no scale
// saved", which is 0; runRoster then starts the Qt program. Whatever the parser does not recognise
// must therefore end in nullopt, not in a guess.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Leaves out '/' as well, so that section + "/" + key in plainSavedScale stands for one pair only.
bool isWord(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// A value as Qt writes plain text: printable ASCII without what Qt would read as a quote, an escape, a
// list, a variant, a comment or blanks to trim.
bool isPlainValue(std::string_view value) {
    // Bytes outside ASCII fail whether char is signed (below 0x20) or not (above 0x7E). A carriage
    // return fails too, so a file with CRLF line ends is left to Qt.
    for (const char c : value)
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\' || c == ',' || c == ';' || c == '#' || c == '%' ||
            c == '@' || c == '=')
            return false;
    return value.empty() || (value.front() != ' ' && value.back() != ' ');
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::optional<SettingsPlaces> settingsPlaces() {
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty()) {
        const std::string home = environment("HOME");
        if (home.empty() || home.front() != '/')
            return std::nullopt;
        config = home + "/.config";
    } else if (config.front() != '/') {
        return std::nullopt;
    }
    SettingsPlaces places;
    places.userFile = config + "/Quillmere/Brevane.conf";
    places.otherFiles.push_back(config + "/Quillmere.conf");
    std::vector<std::string> systems{"/etc/xdg"};
    const std::string dirs = environment("XDG_CONFIG_DIRS");
    // Empty parts are skipped: "/a::/b" adds "/a" and "/b". At the last part find gives npos,
    // which min turns into the size, and start then passes the end.
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        if (colon > start)
            systems.push_back(dirs.substr(start, colon - start));
        start = colon + 1;
    }
    for (const std::string& system : systems) {
        places.otherFiles.push_back(system + "/Quillmere/Brevane.conf");
        places.otherFiles.push_back(system + "/Quillmere.conf");
    }
    return places;
}

std::optional<int> plainSavedScale(const std::optional<SettingsPlaces>& places) {
    if (!places)
        return std::nullopt;
    // Another file could supply or change a value, so its mere existence is enough to give up,
    // whatever it holds.
    for (const std::string& other : places->otherFiles)
        if (exists(other))
            return std::nullopt;
    if (!exists(places->userFile))
        return 0;
    std::FILE* file = std::fopen(places->userFile.c_str(), "rb");
    if (!file)
        return std::nullopt;
    // One byte more than the limit is asked for, so a file that is too large shows itself by
    // filling it.
    std::string text(kMaxSettingsBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    const bool readWhole = !std::ferror(file) && text.size() <= kMaxSettingsBytes;
    std::fclose(file);
    if (!readWhole)
        return std::nullopt;

    std::set<std::string> sections;
    std::set<std::string> keys;
    std::string section;
    std::optional<std::string> scale;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        const std::string_view line(text.data() + start, newline - start);
        start = newline + 1;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            // This also refuses a lone "[", so the size is at least 2 when 2 is taken from it
            // below.
            if (line.back() != ']')
                return std::nullopt;
            section = std::string(line.substr(1, line.size() - 2));
            // Qt treats a section named General in its own way, and a section that appears twice
            // would have to be merged; both are left to Qt.
            if (!isWord(section) || section == "General" || !sections.insert(section).second)
                return std::nullopt;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (section.empty() || equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (!isWord(key) || !isPlainValue(value) || !keys.insert(section + "/" + std::string(key)).second)
            return std::nullopt;
        // The loop goes on after the scale is found, because a later line may still show that the
        // file is not plain.
        if (section == "Appearance" && key == "Scale")
            scale = std::string(value);
    }
    if (!scale)
        return 0;
    // Qt takes digits for a number; anything else here is left to it.
    if (scale->empty() || scale->size() > 9 || scale->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int value = std::atoi(scale->c_str());
    return model::isGroundScale(value) ? value : 0;
}

} // namespace brevane::cli
