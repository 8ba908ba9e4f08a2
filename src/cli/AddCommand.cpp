// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"

#include <cstdio>

namespace brevane::cli {

int runAdd(const std::vector<std::string>&) {
    std::fputs("brevane-cli: this command is not available yet\n", stderr);
    return 1;
}

} // namespace brevane::cli
