// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
int AtomicFileOps::fchown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}
int AtomicFileOps::fstat(int fd, struct stat* st) {
    return ::fstat(fd, st);
}
int AtomicFileOps::linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    return ::linkat(fromFolder, from, toFolder, to, flags);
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
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kTempEnding = ".tmp";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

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

// Six letters that differ between calls and processes; an existing name is never replaced.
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
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) {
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

// The errors with which open() says that the file system or the kernel has no unnamed files.
bool noUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == ENOTSUP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file open on fd the name `to`. Without privileges that goes through /proc; where
// that is missing the direct form is tried, which needs them.
int linkUnnamed(AtomicFileOps& ops, int fd, const std::string& to) {
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (ops.linkat(AT_FDCWD, proc, AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int error = errno;
    if (error != ENOENT || ::access("/proc/self/fd", F_OK) == 0) {
        errno = error;
        return -1;
    }
#ifdef AT_EMPTY_PATH
    return ops.linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH);
#else
    errno = error;
    return -1;
#endif
}

// The hidden name that saves of `base` give a file before it replaces the target: ".<base>.XXXXXX.tmp".
bool isTempNameOf(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kSuffixLength + kTempEnding.size() || !name.starts_with(prefix) ||
        !name.ends_with(kTempEnding))
        return false;
    for (const char c : name.substr(prefix.size(), kSuffixLength))
        if (std::strchr(kLetters, c) == nullptr || c == '\0')
            return false;
    return true;
}

// Removes what killed saves of the same target left behind: files of ours with the hidden name that no
// running save holds locked (each save locks its file while it works on it). Best effort: an error only
// leaves a file where it was.
void removeAbandonedTempFiles(const std::string& folder, const std::string& namePrefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTempNameOf(entry->d_name, namePrefix))
            continue;
        const std::string path = (folder == "/" ? std::string("/") : folder + "/") + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// One save: the steps share the open file, its temporary name and the first error.
class AtomicWrite {
  public:
    AtomicWrite(AtomicFileOps& ops, std::string target)
        : m_ops(ops)
        , m_target(std::move(target)) {}

    AtomicWriteResult run(std::string_view data);

  private:
    bool fail(const std::string& reason) {
        m_result.reason = reason;
        if (m_fd >= 0)
            m_ops.close(m_fd);
        m_fd = -1;
        if (!m_temp.empty())
            m_ops.unlink(m_temp.c_str());
        m_temp.clear();
        return false;
    }
    bool failWithErrno() { return fail(systemReason(errno)); }

    bool checkTarget();
    bool create(bool unnamed);
    bool keepOwnerAndMode();
    bool putInPlace();
    void flushFolder();

    AtomicFileOps& m_ops;
    std::string m_target;
    std::string m_folder;
    std::string m_namePrefix; // of the hidden name, without the folder
    std::string m_temp;       // the hidden name while the file has it
    bool m_existing = false;
    struct stat m_old {};
    bool m_unnamed = false;
    int m_fd = -1;
    AtomicWriteResult m_result;
};

bool AtomicWrite::checkTarget() {
    if (m_target.empty())
        return fail(systemReason(ENOENT));
    struct stat st {};
    if (::stat(m_target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(systemReason(EISDIR));
        if (!S_ISREG(st.st_mode))
            return fail("not a regular file");
        // The rename would replace a write-protected file that writing in place may not touch.
        if (m_ops.access(m_target.c_str(), W_OK) != 0)
            return failWithErrno();
        m_existing = true;
        m_old = st;
    } else if (errno != ENOENT) {
        return failWithErrno();
    }
    std::string base;
    splitPath(m_target, m_folder, base);
    if (base.empty())
        return fail(systemReason(EISDIR));
    m_namePrefix = "." + base.substr(0, kMaxBaseInTempName) + ".";
    return true;
}

// Opens the new file, unnamed or under a fresh hidden name, with the old file's permissions from the
// start (the umask may take some away; keepOwnerAndMode gives them back), and locks it against the
// clean-up of other saves.
bool AtomicWrite::create(bool unnamed) {
    const mode_t mode = m_existing ? (m_old.st_mode & 07777) : 0666;
    m_unnamed = unnamed;
    if (unnamed) {
#ifdef O_TMPFILE
        m_fd = m_ops.open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#else
        errno = EOPNOTSUPP; // a system without unnamed files
#endif
        if (m_fd < 0) {
            if (noUnnamedFiles(errno))
                return create(false);
            return failWithErrno();
        }
    } else {
        const std::string prefix = (m_folder == "/" ? std::string("/") : m_folder + "/") + m_namePrefix;
        for (int attempt = 0; attempt < kTempNameAttempts && m_fd < 0; ++attempt) {
            m_temp = prefix + uniqueSuffix() + std::string(kTempEnding);
            m_fd = m_ops.open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (m_fd < 0 && errno != EEXIST && errno != EINTR) {
                m_temp.clear();
                return failWithErrno();
            }
        }
        if (m_fd < 0) {
            m_temp.clear();
            return fail(systemReason(EEXIST));
        }
    }
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    return true;
}

// The new file takes the old one's owner, group and permissions; a save that cannot keep them fails
// rather than leave a file that others may read, or its owner may not.
bool AtomicWrite::keepOwnerAndMode() {
    if (!m_existing)
        return true;
    struct stat now {};
    if (m_ops.fstat(m_fd, &now) != 0)
        return failWithErrno();
    const bool otherOwner = now.st_uid != m_old.st_uid || now.st_gid != m_old.st_gid;
    if (otherOwner && m_ops.fchown(m_fd, m_old.st_uid, m_old.st_gid) != 0)
        return fail("cannot keep the file's owner: " + systemReason(errno));
    // Changing the owner may clear the set-user-ID and set-group-ID bits, so they are set again after it.
    const mode_t mode = m_old.st_mode & 07777;
    if ((otherOwner || (now.st_mode & 07777) != mode) && m_ops.fchmod(m_fd, mode) != 0)
        return fail("cannot keep the file's permissions: " + systemReason(errno));
    return true;
}

// The file, written and flushed, takes the target's name. An unnamed file for a target that does not
// exist is linked under it directly; otherwise the file gets its hidden name and is renamed over the
// target, the one moment at which a killed save leaves a file behind, which the next save removes.
bool AtomicWrite::putInPlace() {
    if (m_unnamed) {
        if (!m_existing) {
            if (linkUnnamed(m_ops, m_fd, m_target) == 0) {
                const int fd = m_fd;
                m_fd = -1;
                if (m_ops.close(fd) != 0) {
                    const int error = errno;
                    m_ops.unlink(m_target.c_str()); // it was not there before this save
                    return fail(systemReason(error));
                }
                return true;
            }
            if (errno != EEXIST)
                return failWithErrno();
        }
        const std::string prefix = (m_folder == "/" ? std::string("/") : m_folder + "/") + m_namePrefix;
        for (int attempt = 0; attempt < kTempNameAttempts && m_temp.empty(); ++attempt) {
            const std::string name = prefix + uniqueSuffix() + std::string(kTempEnding);
            if (linkUnnamed(m_ops, m_fd, name) == 0)
                m_temp = name;
            else if (errno != EEXIST)
                return failWithErrno();
        }
        if (m_temp.empty())
            return fail(systemReason(EEXIST));
    }
    const int fd = m_fd;
    m_fd = -1;
    if (m_ops.close(fd) != 0)
        return failWithErrno();
    if (m_ops.rename(m_temp.c_str(), m_target.c_str()) != 0)
        return failWithErrno();
    m_temp.clear();
    return true;
}

// The new name is in place and the army saved; flushing the folder makes the name survive a crash of
// the system. When that cannot be confirmed the save still stands, with a warning. A file system that
// does not flush folders is no reason for one.
void AtomicWrite::flushFolder() {
    const int folderFd = m_ops.open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    int error = 0;
    if (folderFd < 0) {
        error = errno;
    } else {
        if (m_ops.fsync(folderFd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EOPNOTSUPP)
            error = errno;
        m_ops.close(folderFd);
    }
    if (error != 0)
        m_result.warning =
            "the system could not confirm that the file reached the disk: " + systemReason(error);
}

AtomicWriteResult AtomicWrite::run(std::string_view data) {
    if (!checkTarget() || !create(true) || !keepOwnerAndMode())
        return m_result;
    int error = 0;
    if (!writeAll(m_ops, m_fd, data, error)) {
        fail(systemReason(error));
        return m_result;
    }
    if (m_ops.fsync(m_fd) != 0) {
        failWithErrno();
        return m_result;
    }
    if (!putInPlace())
        return m_result;
    m_result.written = true;
    flushFolder();
    removeAbandonedTempFiles(m_folder, m_namePrefix);
    return m_result;
}

} // namespace

AtomicFileOps* setAtomicFileOpsForTesting(AtomicFileOps* ops) {
    AtomicFileOps* previous = g_ops;
    g_ops = ops ? ops : &g_systemOps;
    return previous == &g_systemOps ? nullptr : previous;
}

AtomicWriteResult writeFileAtomically(const std::string& path, std::string_view data) {
    AtomicWrite write(*g_ops, path.empty() ? path : resolveTarget(path));
    return write.run(data);
}

bool writeFileAtomically(const std::string& path, std::string_view data, std::string& reason) {
    const AtomicWriteResult result = writeFileAtomically(path, data);
    reason = result.written ? result.warning : result.reason;
    return result.written;
}

} // namespace brevane::document
