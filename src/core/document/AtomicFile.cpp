// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brevane::document {

int AtomicFileOps::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t AtomicFileOps::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int AtomicFileOps::fsync(int fd) {
    return ::fsync(fd);
}
int AtomicFileOps::close(int fd) {
    return ::close(fd);
}
int AtomicFileOps::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int AtomicFileOps::unlink(const char* path) {
    return ::unlink(path);
}
int AtomicFileOps::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int AtomicFileOps::access(const char* path, int mode) {
    return ::access(path, mode);
}

namespace {

AtomicFileOps g_systemOps;
AtomicFileOps* g_ops = &g_systemOps;

// Keeps the temporary name within the usual 255-byte limit of one name.
constexpr std::size_t kMaxBaseInTempName = 200;
constexpr int kTempNameAttempts = 100;

std::string systemReason(int error) {
    return std::strerror(error);
}

// Follows a symbolic link to the file it names, so that saving replaces that file and keeps the link.
// A dangling link is replaced by the file.
std::string resolveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

void splitPath(const std::string& path, std::string& folder, std::string& base) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        base = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        base = path.substr(slash + 1);
    }
}

// Six letters that differ between calls and processes; O_EXCL settles any collision.
std::string uniqueSuffix() {
    static std::atomic<std::uint64_t> counter{0};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t x = static_cast<std::uint64_t>(now.tv_nsec) ^
                      (static_cast<std::uint64_t>(now.tv_sec) << 20) ^
                      (static_cast<std::uint64_t>(::getpid()) << 40) ^ (++counter * 0x9E3779B97F4A7C15ULL);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    x ^= x >> 31;
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        suffix += kLetters[x % 62];
        x /= 62;
    }
    return suffix;
}

bool writeAll(AtomicFileOps& ops, int fd, std::string_view data, int& error) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ops.write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

AtomicFileOps* setAtomicFileOpsForTesting(AtomicFileOps* ops) {
    AtomicFileOps* previous = g_ops;
    g_ops = ops ? ops : &g_systemOps;
    return previous == &g_systemOps ? nullptr : previous;
}

bool writeFileAtomically(const std::string& path, std::string_view data, std::string& reason) {
    AtomicFileOps& ops = *g_ops;
    if (path.empty()) {
        reason = systemReason(ENOENT);
        return false;
    }
    const std::string target = resolveTarget(path);

    bool keepMode = false;
    mode_t mode = 0;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            reason = systemReason(EISDIR);
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            reason = "not a regular file";
            return false;
        }
        // The rename would replace a write-protected file that writing in place may not touch.
        if (ops.access(target.c_str(), W_OK) != 0) {
            reason = systemReason(errno);
            return false;
        }
        keepMode = true;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        reason = systemReason(errno);
        return false;
    }

    std::string folder;
    std::string base;
    splitPath(target, folder, base);
    if (base.empty()) {
        reason = systemReason(EISDIR);
        return false;
    }
    const std::string tempPrefix =
        (folder == "/" ? std::string("/") : folder + "/") + "." + base.substr(0, kMaxBaseInTempName) + ".";

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < kTempNameAttempts && fd < 0; ++attempt) {
        temp = tempPrefix + uniqueSuffix() + ".tmp";
        fd = ops.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) {
            reason = systemReason(errno);
            return false;
        }
    }
    if (fd < 0) {
        reason = systemReason(EEXIST);
        return false;
    }

    auto fail = [&](int error, bool open) {
        reason = systemReason(error);
        if (open)
            ops.close(fd);
        ops.unlink(temp.c_str());
        return false;
    };

    // A file system without permissions (FAT) refuses this; the save itself is still sound.
    if (keepMode)
        ops.fchmod(fd, mode);
    int error = 0;
    if (!writeAll(ops, fd, data, error))
        return fail(error, true);
    if (ops.fsync(fd) != 0)
        return fail(errno, true);
    if (ops.close(fd) != 0)
        return fail(errno, false);
    if (ops.rename(temp.c_str(), target.c_str()) != 0)
        return fail(errno, false);

    // The new name is in place; flushing the folder makes it survive a crash. A folder that cannot be
    // opened for reading, or a file system that does not flush folders, leaves that to the system; an
    // error of the device while flushing is a failed save.
    const int folderFd = ops.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd >= 0) {
        const bool flushed = ops.fsync(folderFd) == 0 || errno == EINVAL || errno == ENOTSUP;
        const int flushError = errno;
        ops.close(folderFd);
        if (!flushed) {
            reason = systemReason(flushError);
            return false;
        }
    }
    return true;
}

} // namespace brevane::document
