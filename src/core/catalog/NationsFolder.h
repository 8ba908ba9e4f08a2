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

} // namespace brevane::catalog
