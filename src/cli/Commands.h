// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace brevane::cli {

// Each command takes the arguments after its name and returns the exit status.
int runRoster(const std::vector<std::string>& args);
int runCatalog(const std::vector<std::string>& args);
int runAdd(const std::vector<std::string>& args);
int runCheck(const std::vector<std::string>& args);
int runLint(const std::vector<std::string>& args);
int runSummary(const std::vector<std::string>& args);

} // namespace brevane::cli
