// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace brevane::cli {

// The arguments the program was started with, kept by main for a command that hands itself on.
void keepProgramArguments(int argc, char** argv);

// brevane-cli does without Qt, so that its commands start and run light. What needs Qt (a PDF roster, or
// settings that only Qt reads as Qt does) goes on in brevane-cli-qt, the same tool built with Qt: found
// beside this program (in the build) or in ../libexec/brevane (installed), and started with the same
// arguments, standard streams and exit status. Returns only when that program cannot be started, with
// the reason.
std::string runQtProgram();

} // namespace brevane::cli
