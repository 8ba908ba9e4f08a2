// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

namespace brevane::document {

// An advisory lock on an army file, held by whoever rewrites it from its read to the rename that puts the
// new file in place, so that two programs saving one army take turns instead of one losing the other's
// rows. It is an exclusive flock() on the open file; since a save puts a new file (another inode) under
// the name, the lock is checked against the path once held, and taken again on the new file when the
// path has moved on. An army that does not exist yet is locked through its folder until it does. No
// lock file is left anywhere. Only programs that take it are held back: it is advisory.
class ArmyLock {
  public:
    // How long take() waits for another holder by default: saves take milliseconds.
    static constexpr std::chrono::milliseconds kDefaultWait{2000};

    ArmyLock() = default;
    ArmyLock(const ArmyLock&) = delete;
    ArmyLock& operator=(const ArmyLock&) = delete;
    ArmyLock(ArmyLock&& other) noexcept;
    ArmyLock& operator=(ArmyLock&& other) noexcept;
    ~ArmyLock();

    // Takes the lock on the army at path, waiting up to `wait` while another holds it. False, with
    // reason ("another program is saving it" or the system's words), when it cannot.
    bool take(const std::string& path, std::string& reason, std::chrono::milliseconds wait = kDefaultWait);
    bool held() const { return m_fd >= 0; }
    void release();

  private:
    int m_fd = -1;
};

// The reason take() gives when another holder kept the lock for the whole wait.
inline constexpr const char* kArmyLockedReason = "another program is saving it (it holds the army's lock)";

} // namespace brevane::document
