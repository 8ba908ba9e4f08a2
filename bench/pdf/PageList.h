// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page list that the PDF floor draws: what is on every page of a printed roster, one record after the
// other in drawing order, in native byte order (written and read on the same machine). Each record is a
// kind byte and its fields:
//   'L' layout:  i32 paper (QPageSize::PageSizeId), i32 orientation (QPageLayout::Orientation),
//                f64 margins left, top, right, bottom in points, i32 resolution, str title
//   'F' font:    i32 pixel size, i32 weight, u8 italic, u8 underline, u8 strike-out, str family
//                (fonts are numbered 0, 1, ... in the order they come)
//   'P' a new page (the first page starts with the first one too)
//   'R' fill:    i32 left, top, width, height in device pixels, u8 red, green, blue
//   'N' lines:   u8 red, green, blue, i32 width, u32 count, then count x i32 x1, y1, x2, y2 (device pixels):
//                lines of one solid pen with a flat cap
//   'T' text:    i32 font, f64 x, y of the baseline's start in device pixels, str text (UTF-8)
//   'E' the end
// str is a u32 length and that many bytes.

#include <cstdint>

namespace brevane::bench::pagelist {

constexpr char kMagic[8] = {'B', 'V', 'P', 'A', 'G', 'E', 'S', '1'};

enum Kind : char {
    kLayout = 'L',
    kFont = 'F',
    kPage = 'P',
    kFill = 'R',
    kLines = 'N',
    kText = 'T',
    kEnd = 'E',
};

} // namespace brevane::bench::pagelist
