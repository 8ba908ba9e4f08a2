// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace brevane::cli {

// Writes a command's whole output to the target given with -o. "-" is standard output. A target that
// exists and is not a regular file (a pipe, a terminal, /dev/null, /dev/full) or that lies in /dev or
// /proc (/dev/stdout) is opened and written directly; anything else is a file, replaced in one step so
// that it holds either its old content or the whole new one. False with the system's reason otherwise.
// warning: written, but the system could not confirm that the replaced file reached the disk (why).
bool writeOutput(const std::string& target, std::string_view text, std::string& reason, std::string& warning);

// The system's reason (an errno) why a write to standard output through writeOutput failed; 0 when none
// did.
int standardOutputError();

} // namespace brevane::cli
