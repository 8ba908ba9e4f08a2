// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::document {

// One army kept in the recovery folder: a copy written while it was modified, so that a crash, a killed
// program or a power loss loses at most the changes since the last copy.
struct RecoveryEntry {
    std::string file;      // the recovery file itself
    std::string armyPath;  // the army's own file; empty for an army that was never saved
    std::string title;     // the army's window title when it was written ("New Army", "France-1809.bva")
    long long savedAt = 0; // when it was written, seconds since 1970
};

// A recovery file: a few header lines (what it is, the army's path and title, the time), a blank line,
// then the army file's text exactly as a save writes it. Line breaks and '%' in the path and the title are
// written as %0A, %0D and %25, so that any name fits on its line.
std::string recoveryFileText(const RecoveryEntry& about, std::string_view armyText);
// Reads a recovery file's text back: false when it is none. armyText then views the army's part of text.
bool parseRecoveryFile(std::string_view text, RecoveryEntry& about, std::string_view& armyText);

// The recovery files of one running program: a session folder of its own inside the recovery folder,
// with a file "lock" that the program holds locked (flock) as long as it runs. The system lets go of the
// lock however the process ends, so a session whose lock can be taken is one whose program ended without
// cleaning up: its armies are the ones to offer. No program ever writes into another's session.
class RecoverySession {
  public:
    // Makes the recovery folder (0700) where needed and a new session in it. None, with the reason, when
    // the folder cannot be made or written.
    static std::unique_ptr<RecoverySession> start(const std::string& folder, std::string& reason);
    // Lets go of the lock; the files stay (the end of a program that did not finish cleanly).
    ~RecoverySession();
    RecoverySession(const RecoverySession&) = delete;
    RecoverySession& operator=(const RecoverySession&) = delete;

    const std::string& path() const { return m_path; }

    // Writes the copy of the army known to this program as key, replacing the previous one atomically:
    // the recovery file is always a whole copy, old or new. about.file is ignored.
    bool write(unsigned long long key, const RecoveryEntry& about, std::string_view armyText,
               std::string& reason);
    // The army was saved, closed without saving, or is no longer modified: its copy goes.
    void remove(unsigned long long key);
    // A clean end of the program: every copy, the lock and the session folder go.
    void finish();

  private:
    RecoverySession(std::string path, int lockFd)
        : m_path(std::move(path))
        , m_lockFd(lockFd) {}
    std::string fileOf(unsigned long long key) const;

    std::string m_path;
    int m_lockFd = -1;
};

// The sessions of programs that ended without cleaning up, claimed by this program: it holds their locks
// while the player decides, so that a second Brevane starting meanwhile offers none of them again.
class StaleRecoveries {
  public:
    // Claims every session in folder whose lock is free, except ownSession (a path). Sessions of programs
    // that still run are left alone; a claimed session without any recovery file is removed at once.
    static std::unique_ptr<StaleRecoveries> claim(const std::string& folder, const std::string& ownSession);
    // Lets go of the sessions still holding files (kept for later), removes those emptied.
    ~StaleRecoveries();
    StaleRecoveries(const StaleRecoveries&) = delete;
    StaleRecoveries& operator=(const StaleRecoveries&) = delete;

    // Oldest first.
    const std::vector<RecoveryEntry>& entries() const { return m_entries; }
    // The army's text of an entry (what a save would have written).
    bool read(const RecoveryEntry& entry, std::string& armyText, std::string& reason) const;
    // Recovered or discarded: the entry's file goes.
    void discard(const RecoveryEntry& entry);

  private:
    struct Claimed {
        std::string path;
        int lockFd;
    };
    StaleRecoveries() = default;

    std::vector<Claimed> m_sessions;
    std::vector<RecoveryEntry> m_entries;
};

} // namespace brevane::document
