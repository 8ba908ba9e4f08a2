// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace brevane::roster {

// The roster font record: the fourteen fields kept in the settings, with their defaults. A negative height
// is a character height in device pixels of the screen.
struct FontSettings {
    int height = -10;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 300;
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;
    int charSet = 0;
    int outPrecision = 4;
    int clipPrecision = 32;
    int quality = 2;
    int pitchAndFamily = 48;
    std::string faceName = "Arial"; // at most 31 characters

    bool operator==(const FontSettings&) const = default;
};

} // namespace brevane::roster
