// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace brevane::cli {

// The arguments the program was started with, kept by main for a command that hands itself on.
void keepProgramArguments(int argc, char** argv);

// A PDF roster needs Qt Gui, which brevane-cli does without so that every other command starts and runs
// light: the command goes on in brevane-cli-pdf, the same tool with the PDF writer, found beside this
// program (in the build) or in ../libexec/brevane (installed), with the same arguments, standard streams
// and exit status. Returns only when that program cannot be started, with the reason.
std::string runPdfProgram();

} // namespace brevane::cli
