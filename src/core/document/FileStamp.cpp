// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/FileStamp.h"

#include <sys/stat.h>

namespace brevane::document {

// Reads a file's metadata into a stamp and compares two stamps field by field, without opening the
// file's content.
FileStamp FileStamp::of(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    // Any stat failure, such as a denied directory, looks like a missing file, which compareStamps
    // reports as Removed after an existing stamp.
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    return stamp;
}

FileChange compareStamps(const FileStamp& noted, const FileStamp& now) {
    if (!now.exists)
        return noted.exists ? FileChange::Removed : FileChange::Unchanged;
    if (!noted.exists)
        return FileChange::Changed;
    // Nanoseconds let a same-size edit within one second still show.
    const bool same = noted.device == now.device && noted.inode == now.inode && noted.size == now.size &&
                      noted.modified.tv_sec == now.modified.tv_sec &&
                      noted.modified.tv_nsec == now.modified.tv_nsec;
    return same ? FileChange::Unchanged : FileChange::Changed;
}

} // namespace brevane::document
