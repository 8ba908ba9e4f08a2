// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/NationsFolder.h"

#include "InputLimits.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace brevane::catalog {

namespace {

constexpr std::string_view kExtension = ".xml";

bool isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::string joinPath(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '/')
        return folder + std::string(name);
    return folder + "/" + std::string(name);
}

// Where the file at path really is, every symbolic link followed; empty when it does not exist.
std::string realLocation(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(path, ec);
    return ec ? std::string() : real.string();
}

} // namespace

std::string nationNameProblem(const std::string& nation) {
    if (nation.empty())
        return "the nation name is empty";
    if (nation.find('\0') != std::string::npos)
        return "the nation name contains a NUL character";
    // No file system holds a name longer than 255 bytes: such a name (a damaged army's NATION of
    // megabytes) names no file, and is not carried into paths and messages.
    if (nation.size() + kExtension.size() > 255)
        return "the nation name is longer than a file name can be (" + std::to_string(nation.size()) +
               " bytes)";
    // A line break, a tab or another control character is never part of a nation's name; an army that
    // names one was damaged or made to mislead.
    if (std::any_of(nation.begin(), nation.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "the nation name contains a control character";
    if (nation.find_first_of("/\\") != std::string::npos)
        return "the nation name contains a path separator";
    if (nation.find("..") != std::string::npos)
        return "the nation name contains \"..\"";
    // A drive letter (X:) or an alternate data stream on Windows; never part of a nation's name.
    if (nation.find(':') != std::string::npos)
        return "the nation name contains a colon";
    return {};
}

bool findNationsFolder(const std::string& programDir, std::string& folder) {
    const std::string beside = joinPath(programDir, "Data/Nations");
    // A relative or empty folder would be taken from the current directory.
    if (!std::filesystem::path(programDir).is_absolute()) {
        folder = beside;
        return false;
    }
    const std::string installed = joinPath(programDir, "../share/brevane/Data/Nations");
    for (const std::string& candidate : {beside, installed}) {
        if (isFolder(candidate)) {
            folder = candidate;
            return true;
        }
    }
    folder = beside;
    return false;
}

std::string programDirectory(const std::string& programPath) {
    const std::size_t slash = programPath.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return programPath.substr(0, slash);
}

bool nationFilePath(const std::string& nationsFolder, const std::string& nation, std::string& path,
                    std::string& reason) {
    reason = nationNameProblem(nation);
    if (!reason.empty()) {
        reason = "Cannot load the nation " + brevane::quotedText(nation.substr(0, nation.find('\0'))) + ": " +
                 reason;
        return false;
    }
    const std::string file = joinPath(nationsFolder, nation + std::string(kExtension));
    // A symbolic link in the folder may point anywhere; only a file that really lies inside the folder
    // is a nation file. One that does not exist is left to the loader to report.
    const std::string real = realLocation(file);
    const std::string realFolder = realLocation(nationsFolder);
    if (!real.empty() && !realFolder.empty() &&
        !(real.size() > realFolder.size() && real.compare(0, realFolder.size(), realFolder) == 0 &&
          (realFolder.back() == '/' || real[realFolder.size()] == '/'))) {
        reason = "Cannot load the nation " + brevane::quotedText(nation) + ": its file " + file +
                 " leads outside the nations folder, to " + real;
        return false;
    }
    path = file;
    return true;
}

std::vector<std::string> listNations(const std::string& nationsFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(nationsFolder, ec);
    if (ec)
        return names;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const std::string file = it->path().filename().string();
        if (file.size() <= kExtension.size() ||
            file.compare(file.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::string name = file.substr(0, file.size() - kExtension.size());
        // Only what loading takes: a link leading out of the folder is refused there, so not offered here.
        std::string path;
        std::string reason;
        if (nationFilePath(nationsFolder, name, path, reason))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace brevane::catalog
