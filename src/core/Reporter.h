// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace brevane {

// Where core sends a message meant for the user: a message box in the desktop program, stderr on the
// command line. Core never shows anything itself. An empty reporter drops the message.
using Reporter = std::function<void(const std::string& message)>;

inline void report(const Reporter& reporter, const std::string& message) {
    if (reporter)
        reporter(message);
}

} // namespace brevane
