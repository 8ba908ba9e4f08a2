// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArmyInput.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace brevane::cli {

bool readStandardInput(std::string& text, std::string& reason) {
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
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

bool readArmyFile(const std::string& path, xml::Document& file) {
    if (path == "-") {
        std::string text;
        std::string reason;
        if (!readStandardInput(text, reason)) {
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
    xml::Document file;
    if (!readArmyFile(path, file))
        return false;
    MessageLog log;
    const bool opened = doc.OnOpenDocument(file, path == "-" ? kStandardInput : path, log.reporter());
    const std::string root = file.root() ? file.root().name() : std::string();
    if (opened && root != kArmyRoot) {
        log.discardWarnings();
        warnWrongRoot(path == "-" ? kStandardInput : path, root, kArmyRoot, "an army file");
    }
    log.finish(opened);
    return opened;
}

void warnWrongRoot(const std::string& path, const std::string& root, const char* expectedRoot,
                   const char* kind) {
    printWarning(path + " is not " + kind + ": its root element is " + root + ", not " + expectedRoot);
}

} // namespace brevane::cli
