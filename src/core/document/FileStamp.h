// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>
#include <sys/types.h>

namespace brevane::document {

// What identifies the content of an army file on disk: the file the path leads to (device and inode), its
// size and its modification time. An atomic save by any program gives the path a new inode, an edit in
// place a new time or size, so either shows as a change.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    // The stamp of the file at path now (a symbolic link is followed); exists is false when there is none
    // or it cannot be looked at.
    static FileStamp of(const std::string& path);
};

enum class FileChange {
    Unchanged,
    Changed, // another file or another content is at the path now
    Removed, // nothing is at the path any more (removed or renamed)
};

// How the file has changed between the stamp noted when it was opened or saved and the one of now.
FileChange compareStamps(const FileStamp& noted, const FileStamp& now);

} // namespace brevane::document
