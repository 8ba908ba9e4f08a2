// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace brevane::catalog {

// The folder of the nation files for a program in programDir: Data/Nations beside the program, or, for
// an installed program in <prefix>/bin, <prefix>/share/brevane/Data/Nations. True when one of them is a
// folder; otherwise folder names the first place looked at. Never depends on the current directory: a
// programDir that is not an absolute path finds nothing.
bool findNationsFolder(const std::string& programDir, std::string& folder);

// The folder part of a program's own path (everything before the last '/'); "." when there is none.
std::string programDirectory(const std::string& programPath);

// Why a nation name cannot be one, or empty when it can: a nation name is only ever a plain file name
// inside the nations folder, so an empty name, one with a path separator, "..", a drive or stream colon,
// a NUL or another control character (a line break) is refused. The same rule holds where a name is
// written into an army file as where it is read from one.
std::string nationNameProblem(const std::string& nation);

// The file of a nation: nationsFolder/<nation>.xml. A name that nationNameProblem refuses, and a file
// that is a symbolic link to a place outside the folder, are refused with a reason that names the
// nation, and no path is made.
bool nationFilePath(const std::string& nationsFolder, const std::string& nation, std::string& path,
                    std::string& reason);

// The nations of a folder: the names of its files ending in ".xml", without that ending, sorted; only
// those that nationFilePath takes (no name that nationNameProblem refuses, no link leading outside the
// folder), so that every nation listed can be loaded. Empty when the folder is missing or cannot be read.
std::vector<std::string> listNations(const std::string& nationsFolder);

// The player's own nations folder: <data home>/Quillmere/Brevane/Nations, the data home being
// XDG_DATA_HOME when that is an absolute path, else HOME/.local/share (where the desktop program's
// application data lies). Empty when neither gives one. Both programs take it from here.
std::string userNationsFolder(const char* xdgDataHome, const char* home);

// The same from this process's environment.
std::string userNationsFolder();

// Where a nation is read from: the bundled nations folder, the player's own folder, or a folder added
// for one run (--nations-dir).
enum class NationOrigin { Bundled, Own, Added };

// "bundled", "own" or "added", as brevane-cli catalog --nations --origin writes it.
const char* originWord(NationOrigin origin);

// The folders nations are read from, in this order; a nation in several is read from the last of them
// that lists it, so that the player's file of a nation stands in for the bundled one.
struct NationFolders {
    std::string bundled;
    std::string own;
    std::vector<std::string> added;
};

struct NationListing {
    std::string name;
    std::string folder;
    NationOrigin origin = NationOrigin::Bundled;
};

// Every nation of the folders, each name once (from the last folder that lists it, see listNations for
// what a folder lists), sorted by name. This is the one list the catalog pane, brevane-cli's names and
// the shell's completion all see.
std::vector<NationListing> listNations(const NationFolders& folders);

// The names of a listing, in its order.
std::vector<std::string> nationNames(const std::vector<NationListing>& nations);

// The folder a nation of that exact name is read from: the last folder that lists it, else the
// bundled folder (where the loader then reports it missing).
std::string folderOfNation(const NationFolders& folders, const std::string& nation);

// The file of a nation of the folders: nationFilePath in the folder it is read from, with the same
// refusals (a bad name, a link that leads outside that folder).
bool nationFilePath(const NationFolders& folders, const std::string& nation, std::string& path,
                    std::string& reason);

} // namespace brevane::catalog
