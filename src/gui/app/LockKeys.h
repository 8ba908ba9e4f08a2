// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace brevane::gui {

// The keyboard's Caps Lock, Num Lock and Scroll Lock lights, for the status bar's indicators.
struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;

    // The lights as the X server shows them; none where the platform does not tell (Wayland, offscreen).
    static std::optional<LockKeys> query();
};

} // namespace brevane::gui
