// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of `brevane-cli roster`: a process that parses the army file with pugixml and reads every
// attribute of every element, then ends as the tool does, without freeing what it built.
//
// usage: process_floor_read FILE   (exit 0 when parsed, 2 otherwise)
#include "ParseAndRead.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 1;
    auto* doc = new pugi::xml_document;
    if (!doc->load_file(argv[1])) {
        std::fprintf(stderr, "cannot parse %s\n", argv[1]);
        return 2;
    }
    const std::size_t sum = brevane::bench::readEveryAttribute(*doc);
    std::fflush(stdout);
    ::_exit(sum == 0 ? 2 : 0);
}
