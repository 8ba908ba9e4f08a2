// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArmyInput.h"

#include "InputLimits.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace brevane::cli {

// Reads standard input up to maxInputBytes(): a file given as standard input that is larger is refused
// before it is read, a pipe once more than that came (an endless one too), and a shortage of memory on
// the way is a reason like any other.
bool readStandardInput(std::string& text, std::string& reason) {
    const std::uint64_t limit = maxInputBytes();
    struct stat st {};
    if (::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) > limit) {
        reason = tooLargeReason(kStandardInput, static_cast<std::uint64_t>(st.st_size));
        return false;
    }
    try {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n == 0)
                return true;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                reason = std::strerror(errno);
                return false;
            }
            if (text.size() + static_cast<std::size_t>(n) > limit) {
                reason = tooLargeReason(kStandardInput, limit, true);
                text = std::string();
                return false;
            }
            // Grown by doubling, but never beyond one byte more than the limit.
            if (text.size() + static_cast<std::size_t>(n) > text.capacity())
                text.reserve(static_cast<std::size_t>(
                    std::min<std::uint64_t>(limit + 1, std::max<std::size_t>(2 * text.capacity(), 1 << 16))));
            text.append(buffer, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        const std::size_t size = text.size();
        text = std::string();
        reason = outOfMemoryReason(size);
        return false;
    }
}

bool readArmyFile(const std::string& path, xml::Document& file) {
    if (path == "-") {
        std::string text;
        std::string reason;
        if (!readStandardInput(text, reason)) {
            // Nothing was parsed yet, so line and column are 0, and printError then leaves the
            // position out.
            printError(xml::ParseError{kStandardInput, 0, 0, reason}.datafileMessage());
            return false;
        }
        if (!file.parse(text, kStandardInput)) {
            printError(file.error().datafileMessage());
            return false;
        }
        return true;
    }
    if (!file.loadFile(path)) {
        printError(file.error().datafileMessage());
        return false;
    }
    return true;
}

bool openArmy(const std::string& path, document::CDoc& doc) {
    MessageLog log;
    bool opened = false;
    std::string root;
    if (path == "-") {
        xml::Document file;
        if (!readArmyFile(path, file))
            return false;
        opened = doc.OnOpenDocument(file, kStandardInput, log.reporter());
        root = file.root() ? file.root().name() : std::string();
    } else {
        // A named file is opened as the desktop program opens it: a large army a piece at a time, so that
        // neither the whole file nor its whole tree is held beside the army.
        opened = doc.OnOpenDocument(path, log.reporter(), root);
    }
    if (opened && root != kArmyRoot) {
        log.discardWarnings();
        warnWrongRoot(path == "-" ? kStandardInput : path, root, kArmyRoot, "an army file");
    }
    log.finish(opened);
    return opened;
}

void warnWrongRoot(const std::string& path, const std::string& root, const char* expectedRoot,
                   const char* kind) {
    printWarning(path + " is not " + kind + ": its root element is " + shortQuote(root) + ", not " +
                 expectedRoot);
}

} // namespace brevane::cli
