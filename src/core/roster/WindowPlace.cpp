// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/WindowPlace.h"

#include <algorithm>
#include <cstdlib>

namespace brevane::roster {

namespace {

// load and save share these keys; renaming one makes settings already stored under it read as
// missing.
constexpr std::string_view kX = "X";
constexpr std::string_view kY = "Y";
constexpr std::string_view kWidth = "Width";
constexpr std::string_view kHeight = "Height";
constexpr std::string_view kMaximized = "Maximized";
constexpr std::string_view kCatalogWidth = "CatalogWidth";

int widthOf(const Rect& r) {
    return r.right - r.left;
}
int heightOf(const Rect& r) {
    return r.bottom - r.top;
}

} // namespace

// Whatever is missing or out of range keeps its default, each setting on its own.
WindowSettings WindowSettings::load(const SettingsStore& store) {
    WindowSettings settings;
    const std::optional<int> x = store.readInt(kWindow, kX);
    const std::optional<int> y = store.readInt(kWindow, kY);
    const std::optional<int> width = store.readInt(kWindow, kWidth);
    const std::optional<int> height = store.readInt(kWindow, kHeight);
    // Far beyond any screen is no place either: the sums below stay within int.
    constexpr int kFar = 1 << 20;
    // The place is taken whole or not at all, and the optionals are tested before they are read.
    // Negative x and y are allowed, since a screen may lie left of or above the primary one.
    if (x && y && width && height && *width > 0 && *height > 0 && *width < kFar && *height < kFar &&
        std::abs(*x) < kFar && std::abs(*y) < kFar)
        settings.place = Rect{*x, *y, *x + *width, *y + *height};
    // Only a stored 1 means maximized.
    settings.maximized = store.readInt(kWindow, kMaximized).value_or(0) == 1;
    if (const std::optional<int> catalog = store.readInt(kWindow, kCatalogWidth);
        catalog && *catalog > 0 && *catalog < kFar)
        settings.catalogWidth = *catalog;
    return settings;
}

void WindowSettings::save(SettingsStore& store) const {
    // Without a place the four values already in the store stay untouched.
    if (place) {
        store.writeInt(kWindow, kX, place->left);
        store.writeInt(kWindow, kY, place->top);
        // The size is stored rather than the far edges: left 100 and right 900 are kept as 100 and
        // 800, and load adds them up again.
        store.writeInt(kWindow, kWidth, widthOf(*place));
        store.writeInt(kWindow, kHeight, heightOf(*place));
    }
    store.writeInt(kWindow, kMaximized, maximized ? 1 : 0);
    store.writeInt(kWindow, kCatalogWidth, catalogWidth);
}

Rect placeOnScreens(const Rect& saved, const std::vector<Rect>& screens) {
    // This must come first: front() below needs at least one screen.
    if (screens.empty())
        return saved;
    for (const Rect& screen : screens) {
        // The overlap is negative when the two lie apart, which fails the test below. A window
        // from 1900 to 2700 shows 20 pixels on a screen from 0 to 1920, too few to stay.
        const int visibleWidth = std::min(saved.right, screen.right) - std::max(saved.left, screen.left);
        const int visibleHeight = std::min(saved.bottom, screen.bottom) - std::max(saved.top, screen.top);
        // The title bar is at the top: it must be on the screen, not above it.
        if (visibleWidth >= kMinVisible && visibleHeight >= kMinVisible && saved.top >= screen.top)
            return saved;
    }
    const Rect& primary = screens.front();
    // Cutting the size first keeps the halved differences below from being negative, so the top
    // left corner never falls outside the primary screen. A width of 800 on a screen from 0 to
    // 1920 starts at 560.
    const int width = std::min(widthOf(saved), widthOf(primary));
    const int height = std::min(heightOf(saved), heightOf(primary));
    const int left = primary.left + (widthOf(primary) - width) / 2;
    const int top = primary.top + (heightOf(primary) - height) / 2;
    return {left, top, left + width, top + height};
}

} // namespace brevane::roster
