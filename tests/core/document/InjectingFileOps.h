// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <string>
#include <vector>

namespace brevane::document::test {

// The atomic writer's system calls, each counted and named, with one of them made to fail: the n-th call
// of all (failAt), or the n-th of one kind (failKind, failCount). A hook may look at the folder while a
// call runs. Lives as long as the save it watches.
class InjectingFileOps : public AtomicFileOps {
  public:
    InjectingFileOps() { m_previous = setAtomicFileOpsForTesting(this); }
    ~InjectingFileOps() override { setAtomicFileOpsForTesting(m_previous); }
    InjectingFileOps(const InjectingFileOps&) = delete;
    InjectingFileOps& operator=(const InjectingFileOps&) = delete;

    // The calls made, in order: "open-unnamed", "open-named", "open-folder", "write", "fsync", "close",
    // "rename", "unlink", "fchmod", "fchown", "fstat", "linkat", "access".
    std::vector<std::string> calls;
    int failAt = -1;
    std::string failKind;
    int failCount = 0; // of failKind: 0 the first
    int error = EIO;
    // Called before each call with its kind; the call then runs as usual.
    std::function<void(const std::string& kind, int fd)> hook;
    // Refuses unnamed files as a file system without them does.
    bool noUnnamedFiles = false;
    // Made to report another owner than the file has, so that the writer has to give it the old one.
    bool reportOtherOwner = false;

    int open(const char* path, int flags, mode_t mode) override {
        const char* kind = (flags & O_TMPFILE) == O_TMPFILE ? "open-unnamed"
                           : (flags & O_CREAT)              ? "open-named"
                                                            : "open-folder";
        if (fails(kind, -1))
            return -1;
        if (noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return AtomicFileOps::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return fails("write", fd) ? -1 : AtomicFileOps::write(fd, data, size);
    }
    int fsync(int fd) override { return fails("fsync", fd) ? -1 : AtomicFileOps::fsync(fd); }
    int close(int fd) override {
        // A failed close still closes, as the system's does.
        if (fails("close", fd)) {
            const int saved = errno;
            AtomicFileOps::close(fd);
            errno = saved;
            return -1;
        }
        return AtomicFileOps::close(fd);
    }
    int rename(const char* from, const char* to) override {
        return fails("rename", -1) ? -1 : AtomicFileOps::rename(from, to);
    }
    int unlink(const char* path) override { return fails("unlink", -1) ? -1 : AtomicFileOps::unlink(path); }
    int fchmod(int fd, mode_t mode) override {
        return fails("fchmod", fd) ? -1 : AtomicFileOps::fchmod(fd, mode);
    }
    int fchown(int fd, uid_t owner, gid_t group) override {
        if (fails("fchown", fd))
            return -1;
        return reportOtherOwner ? 0 : AtomicFileOps::fchown(fd, owner, group);
    }
    int fstat(int fd, struct stat* st) override {
        if (fails("fstat", fd))
            return -1;
        const int result = AtomicFileOps::fstat(fd, st);
        if (result == 0 && reportOtherOwner)
            ++st->st_uid;
        return result;
    }
    int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) override {
        return fails("linkat", -1) ? -1 : AtomicFileOps::linkat(fromFolder, from, toFolder, to, flags);
    }
    int access(const char* path, int mode) override {
        return fails("access", -1) ? -1 : AtomicFileOps::access(path, mode);
    }

  private:
    bool fails(const std::string& kind, int fd) {
        if (hook)
            hook(kind, fd);
        const int index = static_cast<int>(calls.size());
        calls.push_back(kind);
        bool fail = index == failAt;
        if (kind == failKind && m_kindCalls++ == failCount)
            fail = true;
        if (fail)
            errno = error;
        return fail;
    }

    int m_kindCalls = 0;
    AtomicFileOps* m_previous = nullptr;
};

} // namespace brevane::document::test
