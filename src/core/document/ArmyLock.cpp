// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ArmyLock.h"

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace brevane::document {

namespace {

#ifndef _WIN32
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What the lock must still stand for once it is held: the file at path is the one locked, or, for a
// folder's lock, there is still no file at path.
bool stillMeant(int fd, const std::string& path, bool folder) {
    struct stat now {};
    const bool exists = ::stat(path.c_str(), &now) == 0;
    if (folder)
        return !exists;
    struct stat locked {};
    return exists && ::fstat(fd, &locked) == 0 && sameFile(now, locked);
}
#endif

} // namespace

ArmyLock::ArmyLock(ArmyLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

ArmyLock& ArmyLock::operator=(ArmyLock&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

ArmyLock::~ArmyLock() {
    release();
}

void ArmyLock::release() {
#ifndef _WIN32
    if (m_fd >= 0)
        ::close(m_fd); // closing the last descriptor of the open file releases its flock
#endif
    m_fd = -1;
}

bool ArmyLock::take(const std::string& path, std::string& reason, std::chrono::milliseconds wait) {
    release();
#ifdef _WIN32
    (void)path;
    (void)reason;
    (void)wait;
    return true;
#else
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // The file itself (a link followed, as the save follows it), or its folder while it does not
        // exist. Opened for reading only: a write-protected army can still be locked and refused later.
        bool folder = false;
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0 && errno == ENOENT) {
            folder = true;
            fd = ::open(folderOf(path).c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
        }
        if (fd < 0) {
            reason = std::strerror(errno);
            return false;
        }
        bool locked = false;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                locked = true;
                break;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                // A file system without locks (some network ones) locks nothing: the save goes on.
                if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) {
                    m_fd = fd;
                    return true;
                }
                reason = std::strerror(errno);
                ::close(fd);
                return false;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!locked) {
            ::close(fd);
            reason = kArmyLockedReason;
            return false;
        }
        if (stillMeant(fd, path, folder)) {
            m_fd = fd;
            return true;
        }
        // The holder before put a new file in place (or created the army): lock that one instead.
        ::close(fd);
        if (std::chrono::steady_clock::now() >= deadline) {
            reason = kArmyLockedReason;
            return false;
        }
    }
#endif
}

} // namespace brevane::document
