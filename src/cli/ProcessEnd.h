// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>

namespace brevane::cli {

namespace detail {
void keep(std::shared_ptr<void> object);
}

// Keeps the object until the process ends and returns it. Its memory goes back to the system with the
// process, at once: freeing a large army element by element would cost a good part of the command.
template <typename T> T& keepUntilEnd(std::unique_ptr<T> object) {
    T& kept = *object;
    detail::keep(std::shared_ptr<void>(std::move(object)));
    return kept;
}

// Ends the process with that status once every output has been flushed, closed and checked: nothing is
// torn down. A sanitizer build frees what was kept and exits normally, so its leak check still runs.
[[noreturn]] void endProcess(int status);

} // namespace brevane::cli
