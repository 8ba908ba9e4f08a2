// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/NationsFolder.h"

#include "InputLimits.h"

#include <algorithm>
#include <cstdlib>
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

std::string userNationsFolder(const char* xdgDataHome, const char* home) {
    std::string dataHome;
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules say (it would depend on the
    // current directory).
    if (xdgDataHome && xdgDataHome[0] == '/')
        dataHome = xdgDataHome;
    else if (home && home[0] == '/')
        dataHome = joinPath(home, ".local/share");
    else
        return {};
    return joinPath(dataHome, "Quillmere/Brevane/Nations");
}

std::string userNationsFolder() {
    return userNationsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

const char* originWord(NationOrigin origin) {
    switch (origin) {
    case NationOrigin::Own:
        return "own";
    case NationOrigin::Added:
        return "added";
    case NationOrigin::Bundled:
        break;
    }
    return "bundled";
}

std::vector<NationListing> listNations(const NationFolders& folders) {
    std::vector<NationListing> nations;
    const auto read = [&nations](const std::string& folder, NationOrigin origin) {
        if (folder.empty())
            return;
        for (std::string& name : listNations(folder)) {
            const auto same = std::find_if(nations.begin(), nations.end(),
                                           [&name](const NationListing& n) { return n.name == name; });
            if (same != nations.end()) {
                same->folder = folder;
                same->origin = origin;
            } else {
                nations.push_back({std::move(name), folder, origin});
            }
        }
    };
    read(folders.bundled, NationOrigin::Bundled);
    read(folders.own, NationOrigin::Own);
    for (const std::string& added : folders.added)
        read(added, NationOrigin::Added);
    std::sort(nations.begin(), nations.end(),
              [](const NationListing& a, const NationListing& b) { return a.name < b.name; });
    return nations;
}

std::vector<std::string> nationNames(const std::vector<NationListing>& nations) {
    std::vector<std::string> names;
    names.reserve(nations.size());
    for (const NationListing& nation : nations)
        names.push_back(nation.name);
    return names;
}

std::string folderOfNation(const NationFolders& folders, const std::string& nation) {
    for (const NationListing& listed : listNations(folders))
        if (listed.name == nation)
            return listed.folder;
    if (!folders.bundled.empty())
        return folders.bundled;
    return folders.own;
}

bool nationFilePath(const NationFolders& folders, const std::string& nation, std::string& path,
                    std::string& reason) {
    const std::string folder = folderOfNation(folders, nation);
    // Without any folder the name would be looked for in the current directory.
    if (folder.empty() && nationNameProblem(nation).empty()) {
        reason = "Cannot load the nation " + brevane::quotedText(nation) + ": there is no nations folder";
        return false;
    }
    return nationFilePath(folder, nation, path, reason);
}

} // namespace brevane::catalog
