// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: brevane-cli COMMAND [arguments]\n"
    "\n"
    "Commands:\n"
    "  roster FILE [--scale N] [--format tsv|csv|text|markdown] [-o OUT]\n"
    "                 write the roster of an army file\n"
    "  catalog NATIONFILE [--year Y]\n"
    "                 list what a nation fields in a year\n"
    "  add ARMYFILE --nation NATIONFILE [--year Y] --entry PATH [--entry PATH ...] [--seed N]\n"
    "                 append catalog entries to an army file\n"
    "  lint NATIONFILE [NATIONFILE ...]\n"
    "                 check nation files for mistakes\n"
    "\n"
    "Run 'brevane-cli COMMAND --help' for the options of one command.\n";

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "roster")
        return brevane::cli::runRoster(args);
    if (command == "catalog")
        return brevane::cli::runCatalog(args);
    if (command == "add")
        return brevane::cli::runAdd(args);
    if (command == "lint")
        return brevane::cli::runLint(args);
    std::fprintf(stderr, "brevane-cli: unknown command '%s'\n\n%s", command.c_str(), kUsage);
    return 1;
}
