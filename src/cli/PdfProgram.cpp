// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfProgram.h"

#include "CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace brevane::cli {

namespace {

// Replaces the running process with brevane-cli-pdf: keepProgramArguments must have stored argv
// before runPdfProgram passes it to execv, so a return from runPdfProgram means that the start
// failed and carries the reason.
char** g_arguments = nullptr;

constexpr const char* kPdfProgram = "brevane-cli-pdf";

} // namespace

void keepProgramArguments(int, char** argv) {
    g_arguments = argv;
}

std::string runPdfProgram() {
    const std::string directory = ownProgramDirectory();
    if (directory.empty() || !g_arguments)
        return std::string("the PDF writer ") + kPdfProgram + " cannot be found";
    const std::string candidates[] = {
        directory + "/" + kPdfProgram,
        directory + "/" + BREVANE_PDF_PROGRAM_DIR + "/" + kPdfProgram,
    };
    // execv throws away whatever stdio still holds in its buffers, so both streams are flushed
    // first.
    std::fflush(stdout);
    std::fflush(stderr);
    int error = ENOENT;
    std::string tried;
    for (const std::string& path : candidates) {
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        ::execv(path.c_str(), g_arguments);
        // Reached only when execv failed: the first candidate that exists decides, and the next
        // one is not tried.
        error = errno;
        tried = path;
        break;
    }
    if (tried.empty())
        return std::string("the PDF writer ") + kPdfProgram + " is not installed beside " + directory;
    return "the PDF writer " + tried + " cannot be started: " + std::strerror(error);
}

} // namespace brevane::cli
