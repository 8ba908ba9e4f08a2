// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Recovery.h"

#include "document/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brevane::document {

namespace {

// Writes copies of modified armies into a session folder and finds the copies that ended programs
// left behind. recoveryFileText and parseRecoveryFile turn an entry and its army text into one
// file and back. A RecoverySession holds a lock on its folder from start to finish or destruction;
// StaleRecoveries::claim tries that same lock on the other sessions, and getting it is the sign
// that the owner is gone. Both sides agree on the file names through the constants below, and both
// delete folders through removeSession, which needs the lock held.
constexpr std::string_view kMagic = "Brevane recovery file\n";
constexpr std::string_view kLockName = "lock";
constexpr std::string_view kSessionPrefix = "session-";
constexpr std::string_view kFilePrefix = "army-";
constexpr std::string_view kFileSuffix = ".recovery";
// The header is read alone when the entries are listed; a path of PATH_MAX, escaped, fits many times.
constexpr std::size_t kHeaderLimit = 64 * 1024;

std::string escapeLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The percent sign is escaped as well, or a name that really contains "%0A" would come
        // back with a line break. As it is, "a%0Ab" is written "a%250Ab" and reads back unchanged.
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    }
    return out;
}

std::string unescapeLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the percent sign: in "x%25" it is at 1 and 1 + 2 < 4 holds,
        // while "x%2" fails the test and is copied as it stands. Other codes are kept literally
        // too.
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string_view code = text.substr(i + 1, 2);
            if (code == "25" || code == "0A" || code == "0D") {
                out += code == "25" ? '%' : code == "0A" ? '\n' : '\r';
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string systemReason(int error) {
    return std::strerror(error);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Reads at most limit bytes of the file (all of it without a limit).
bool readFile(const std::string& path, std::string& text, std::string& reason,
              std::size_t limit = std::string::npos) {
    text.clear();
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    char buffer[65536];
    while (text.size() < limit) {
        // The last read is cut to what the limit leaves: with a limit of 65536 and 60000 bytes
        // read, it asks for 5536. Without a limit the buffer size decides.
        const std::size_t want = std::min(sizeof buffer, limit - text.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            // A signal interrupted the read before any data came; it is simply tried again.
            if (errno == EINTR)
                continue;
            reason = systemReason(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

// Takes the lock of a session folder when no running program holds it: the lock file's descriptor, or -1.
// The file must still be the one at its path once locked: a program removing an emptied session unlinks
// the lock file while holding it, and a lock taken on the unlinked file would guard nothing.
int tryLock(const std::string& session) {
    const std::string lockPath = session + "/" + std::string(kLockName);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return -1;
    // LOCK_NB makes this return at once when another program holds the lock, instead of waiting
    // until that program ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    struct stat held {};
    struct stat atPath {};
    if (::fstat(fd, &held) != 0 || ::lstat(lockPath.c_str(), &atPath) != 0 || held.st_dev != atPath.st_dev ||
        held.st_ino != atPath.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The names are gathered before the caller acts on them, so files can be deleted without
// disturbing an open directory scan. A folder that cannot be opened gives an empty list.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                names.emplace_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> recoveryFilesIn(const std::string& session) {
    std::vector<std::string> files;
    for (const std::string& name : namesIn(session))
        if (startsWith(name, kFilePrefix) && endsWith(name, kFileSuffix))
            files.push_back(session + "/" + name);
    return files;
}

// Removes a session whose lock this program holds: its lock file goes first, while still held, so that no
// other program can take it afterwards, then the folder.
void removeSession(const std::string& session, int lockFd) {
    // The other files go while the lock file still stands at its path. Failures are not reported;
    // rmdir removes only an empty folder, so anything that could not be deleted keeps the folder
    // in place.
    for (const std::string& name : namesIn(session))
        if (name != kLockName)
            ::unlink((session + "/" + name).c_str());
    ::unlink((session + "/" + std::string(kLockName)).c_str());
    ::close(lockFd);
    ::rmdir(session.c_str());
}

} // namespace

// ---- the file's text -----------------------------------------------------------------------------------

std::string recoveryFileText(const RecoveryEntry& about, std::string_view armyText) {
    std::string text(kMagic);
    text += "army=" + escapeLine(about.armyPath) + "\n";
    text += "title=" + escapeLine(about.title) + "\n";
    // The second line break makes the blank line that ends the header. Since the path and title
    // are escaped, neither can produce such a line earlier.
    text += "saved=" + std::to_string(about.savedAt) + "\n\n";
    text += armyText;
    return text;
}

bool parseRecoveryFile(std::string_view text, RecoveryEntry& about, std::string_view& armyText) {
    if (!startsWith(text, kMagic))
        return false;
    std::size_t at = kMagic.size();
    RecoveryEntry read;
    while (true) {
        const std::size_t end = text.find('\n', at);
        // A header cut off before its blank line is refused, and about is left untouched because
        // the values are collected in read.
        if (end == std::string_view::npos)
            return false;
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty())
            break;
        // Only the first equals sign divides the line, so a path may contain more of them. Lines
        // without one, and keys not known here, are passed over.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key == "army")
            read.armyPath = unescapeLine(value);
        else if (key == "title")
            read.title = unescapeLine(value);
        else if (key == "saved")
            read.savedAt = std::strtoll(std::string(value).c_str(), nullptr, 10);
    }
    // The text does not say which file it came from, so the caller's value is carried over before
    // the rest is replaced.
    read.file = std::move(about.file);
    about = std::move(read);
    // This is a view, valid only as long as the memory behind text. It is empty when nothing
    // follows the blank line.
    armyText = text.substr(at);
    return true;
}

// ---- the running program's session ---------------------------------------------------------------------

std::unique_ptr<RecoverySession> RecoverySession::start(const std::string& folder, std::string& reason) {
    // Each missing level of the folder is made, private to the user.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        // The search starts at 1 to step over a leading slash. For "/home/u/rec" the levels are
        // "/home", "/home/u" and, once no slash is left, the whole path.
        const std::string level = folder.substr(0, slash);
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = "cannot make \"" + level + "\": " + systemReason(errno);
            return nullptr;
        }
        if (slash == std::string::npos)
            break;
    }
    // mkdtemp replaces the X characters in place, so from here on pattern is the path of the new
    // folder.
    std::string pattern = folder + "/" + std::string(kSessionPrefix) + "XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        reason = "cannot make a folder in \"" + folder + "\": " + systemReason(errno);
        return nullptr;
    }
    const std::string lockPath = pattern + "/" + std::string(kLockName);
    // A flock lasts until every descriptor of the opened file is closed. O_CLOEXEC keeps a program
    // started from this one from inheriting it and making the session look alive after its owner
    // ended.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The reason is put together before the cleanup, whose own calls may change errno.
        reason = "cannot lock \"" + lockPath + "\": " + systemReason(errno);
        if (fd >= 0)
            ::close(fd);
        ::unlink(lockPath.c_str());
        ::rmdir(pattern.c_str());
        return nullptr;
    }
    return std::unique_ptr<RecoverySession>(new RecoverySession(pattern, fd));
}

RecoverySession::~RecoverySession() {
    // Closing the descriptor releases the lock. After finish it is -1 and there is nothing left to
    // close.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

std::string RecoverySession::fileOf(unsigned long long key) const {
    // Key 7 gives "army-7.recovery", a name recoveryFilesIn recognises. The same key gives the
    // same name, which is how a later copy replaces the earlier one.
    return m_path + "/" + std::string(kFilePrefix) + std::to_string(key) + std::string(kFileSuffix);
}

bool RecoverySession::write(unsigned long long key, const RecoveryEntry& about, std::string_view armyText,
                            std::string& reason) {
    // After finish the folder is gone, so there is nowhere to write.
    if (m_lockFd < 0) {
        reason = "the recovery folder is closed";
        return false;
    }
    const AtomicWriteResult written = writeFileAtomically(fileOf(key), recoveryFileText(about, armyText));
    if (!written.written)
        reason = written.reason;
    return written.written;
}

void RecoverySession::remove(unsigned long long key) {
    ::unlink(fileOf(key).c_str());
}

void RecoverySession::finish() {
    if (m_lockFd < 0)
        return;
    removeSession(m_path, m_lockFd);
    // removeSession has closed the descriptor; -1 keeps the destructor or a second finish from
    // closing a number that may by then belong to another file.
    m_lockFd = -1;
}

// ---- sessions of programs that ended -------------------------------------------------------------------

std::unique_ptr<StaleRecoveries> StaleRecoveries::claim(const std::string& folder,
                                                        const std::string& ownSession) {
    std::unique_ptr<StaleRecoveries> stale(new StaleRecoveries);
    for (const std::string& name : namesIn(folder)) {
        if (!startsWith(name, kSessionPrefix))
            continue;
        const std::string session = folder + "/" + name;
        if (session == ownSession)
            continue;
        const int fd = tryLock(session);
        if (fd < 0)
            continue;
        const std::vector<std::string> files = recoveryFilesIn(session);
        if (files.empty()) {
            removeSession(session, fd);
            continue;
        }
        // From here the object owns the descriptor, and its destructor closes it.
        stale->m_sessions.push_back({session, fd});
        for (const std::string& file : files) {
            std::string header;
            std::string reason;
            RecoveryEntry entry;
            std::string_view army;
            entry.file = file;
            // A file that is not whole enough to be read is still listed, so that it can be discarded.
            if (!readFile(file, header, reason, kHeaderLimit) || !parseRecoveryFile(header, entry, army)) {
                // The whole entry is reset, leaving path and title empty; the file's modification
                // time, where it can be had, takes the place of the saved time so that the entry
                // still sorts sensibly.
                entry = RecoveryEntry{};
                entry.file = file;
                struct stat st {};
                if (::stat(file.c_str(), &st) == 0)
                    entry.savedAt = st.st_mtim.tv_sec;
            }
            stale->m_entries.push_back(std::move(entry));
        }
    }
    // Stable, so entries with equal times keep the order of session and file names. Those sort as
    // text: "army-10" comes before "army-2".
    std::stable_sort(stale->m_entries.begin(), stale->m_entries.end(),
                     [](const RecoveryEntry& a, const RecoveryEntry& b) { return a.savedAt < b.savedAt; });
    return stale;
}

StaleRecoveries::~StaleRecoveries() {
    for (const Claimed& session : m_sessions) {
        // The folder is looked at again instead of trusting m_entries, so a file that discard
        // could not delete keeps its session.
        if (recoveryFilesIn(session.path).empty())
            removeSession(session.path, session.lockFd);
        else
            ::close(session.lockFd);
    }
}

bool StaleRecoveries::read(const RecoveryEntry& entry, std::string& armyText, std::string& reason) const {
    std::string text;
    // Read without a limit, unlike in claim, where the header alone was wanted.
    if (!readFile(entry.file, text, reason))
        return false;
    RecoveryEntry about;
    std::string_view army;
    if (!parseRecoveryFile(text, about, army)) {
        reason = "it is not a whole recovery file";
        return false;
    }
    // A copy is needed, because army views the local text that ends with this call.
    armyText.assign(army);
    return true;
}

void StaleRecoveries::discard(const RecoveryEntry& entry) {
    ::unlink(entry.file.c_str());
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const RecoveryEntry& e) { return e.file == entry.file; }),
                    m_entries.end());
}

} // namespace brevane::document
