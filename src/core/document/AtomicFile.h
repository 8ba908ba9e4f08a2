// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace brevane::document {

// What writeFileAtomically did. written: the path holds the whole new content (then reason is empty);
// otherwise it holds what it held before and reason says why, in the system's words ("No space left on
// device"). warning: written, but the system could not confirm that the new name reached the disk, so a
// crash of the system could still bring the old file back.
struct AtomicWriteResult {
    bool written = false;
    std::string reason;
    std::string warning;
};

// Replaces the file at path by data so that, whatever happens, the path holds either the old content or
// the whole new one. The data go to a new file in the target's folder: an unnamed one where the file
// system offers it (a killed save then leaves nothing), else a hidden ".<name>.XXXXXX.tmp"; it is
// created with the old file's permissions and given its owner before any data go in, flushed to disk,
// given the target's name, and then the folder is flushed. A symbolic link is followed; an existing file
// that may not be written is refused, as writing it in place would be, and so is one whose permissions
// or owner the new file cannot take. A new file gets 0666 less the umask. After a save, hidden files
// that killed saves of the same target left behind are removed.
AtomicWriteResult writeFileAtomically(const std::string& path, std::string_view data);

// The same, for callers that only tell written from not: true when written, reason then holds the
// warning if there is one.
bool writeFileAtomically(const std::string& path, std::string_view data, std::string& reason);

// The system calls of writeFileAtomically. Each behaves as the call of the same name: -1 and errno on
// failure. Tests derive from it to make one step fail.
class AtomicFileOps {
  public:
    virtual ~AtomicFileOps() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int fstat(int fd, struct stat* st);
    virtual int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags);
    virtual int access(const char* path, int mode);
};

// Makes writeFileAtomically use ops (none: the system's) and returns the ones used before. For tests.
AtomicFileOps* setAtomicFileOpsForTesting(AtomicFileOps* ops);

} // namespace brevane::document
