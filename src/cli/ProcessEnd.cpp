// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessEnd.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Holds objects until the process ends, then leaves without tearing them down, or frees them first
// when AddressSanitizer is on.
#define BREVANE_CLI_TEARDOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANE_CLI_TEARDOWN 1
#endif
#endif

namespace brevane::cli {

namespace {

std::vector<std::shared_ptr<void>>& keptObjects() {
    static std::vector<std::shared_ptr<void>> objects;
    return objects;
}

} // namespace

void detail::keep(std::shared_ptr<void> object) {
    // The shared_ptr<void> still carries the deleter of the real type, so clearing the list runs
    // the right destructors.
    keptObjects().push_back(std::move(object));
}

void endProcess(int status) {
    // _exit flushes no stdio buffers, so pending messages must go out here.
    std::fflush(stderr);
#ifdef BREVANE_CLI_TEARDOWN
    keptObjects().clear();
    std::exit(status);
#else
    ::_exit(status);
#endif
}

} // namespace brevane::cli
