// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LockKeys.h"

#include <QGuiApplication>

#include <cstdlib>
#include <xcb/xcb.h>

namespace brevane::gui {

std::optional<LockKeys> LockKeys::query() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    xcb_get_keyboard_control_reply_t* reply =
        xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr);
    if (!reply)
        return std::nullopt;
    // The X keyboard's first three lights are Caps Lock, Num Lock and Scroll Lock.
    LockKeys keys;
    keys.caps = (reply->led_mask & 1u) != 0;
    keys.num = (reply->led_mask & 2u) != 0;
    keys.scroll = (reply->led_mask & 4u) != 0;
    std::free(reply);
    return keys;
}

} // namespace brevane::gui
