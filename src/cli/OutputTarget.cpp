// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputTarget.h"

#include "document/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brevane::cli {

namespace {

int g_standardOutputError = 0;

// Delivers a finished output to standard output, to an open stream or to a file. writeOutput picks
// the way by the target's name and by what stat finds there; this loop serves the direct way,
// where one write may take just part of the text, so it drops the written part and goes on, and it
// retries a call that a signal interrupted.
bool writeAll(int fd, std::string_view text, int& error) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Device and process folders hold no files to replace: their names stand for open streams.
bool isStreamName(const std::string& path) {
    return path.starts_with("/dev/") || path.starts_with("/proc/");
}

bool writeDirectly(const std::string& path, std::string_view text, std::string& reason) {
    // Without O_CREAT a target that vanished since the check is an error, not a new file; O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    int error = 0;
    const bool written = writeAll(fd, text, error);
    // Some errors surface at close; they count unless a write error is already held.
    if (::close(fd) != 0 && written && errno != EINTR)
        error = errno;
    if (!written || error != 0) {
        reason = std::strerror(error);
        return false;
    }
    return true;
}

} // namespace

int standardOutputError() {
    return g_standardOutputError;
}

bool writeOutput(const std::string& target, std::string_view text, std::string& reason,
                 std::string& warning) {
    if (target == "-") {
        // Checked by the program's final flush of standard output, like every other output to it. A large
        // output meets a full disk inside fwrite, which leaves only the stream's error flag behind: the
        // system's reason is kept for that check.
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && errno != 0)
            g_standardOutputError = errno;
        return true;
    }
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if ((exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) || (exists && isStreamName(target)))
        return writeDirectly(target, text, reason);
    const document::AtomicWriteResult result = document::writeFileAtomically(target, text);
    reason = result.reason;
    warning = result.warning;
    return result.written;
}

} // namespace brevane::cli
