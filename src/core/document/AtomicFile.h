// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace brevane::document {

// Replaces the file at path by data so that, whatever happens, the path holds either the old content or
// the whole new one. The data go to a new temporary file beside the target, which is flushed to disk,
// closed and renamed over the target; then the folder is flushed. A symbolic link is followed, and an
// existing file's permissions are kept (a new file gets 0666 less the umask); an existing file that may
// not be written is refused, as writing it in place would be. On failure the temporary file is gone
// and reason says why (the system's text, e.g. "No space left on device"); the old file is untouched,
// except when only the flush of the folder failed: then the new content is in place but may not
// survive a crash.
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
    virtual int access(const char* path, int mode);
};

// Makes writeFileAtomically use ops (none: the system's) and returns the ones used before. For tests.
AtomicFileOps* setAtomicFileOpsForTesting(AtomicFileOps* ops);

} // namespace brevane::document
