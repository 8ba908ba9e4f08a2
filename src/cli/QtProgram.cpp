// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtProgram.h"

#include "CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace brevane::cli {

namespace {

// Continues the command in brevane-cli-qt under the same process: execv takes the argv that
// keepProgramArguments stored earlier, and runQtProgram comes back only with the text of a
// failure.
char** g_arguments = nullptr;

constexpr const char* kQtProgram = "brevane-cli-qt";

} // namespace

void keepProgramArguments(int, char** argv) {
    g_arguments = argv;
}

std::string runQtProgram() {
    const std::string directory = ownProgramDirectory();
    if (directory.empty() || !g_arguments)
        return std::string(kQtProgram) + " cannot be found";
    const std::string candidates[] = {
        directory + "/" + kQtProgram,
        directory + "/" + BREVANE_QT_PROGRAM_DIR + "/" + kQtProgram,
    };
    // Buffered text would vanish with the old program image, so it goes out before execv.
    std::fflush(stdout);
    std::fflush(stderr);
    int error = ENOENT;
    std::string tried;
    for (const std::string& path : candidates) {
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        ::execv(path.c_str(), g_arguments);
        error = errno;
        tried = path;
        break;
    }
    // Still empty when neither path exists; a program that exists but fails to start is reported
    // with its errno instead.
    if (tried.empty())
        return std::string(kQtProgram) + " is not installed beside " + directory;
    return tried + " cannot be started: " + std::strerror(error);
}

} // namespace brevane::cli
