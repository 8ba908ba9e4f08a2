#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads what the feature tests look for in the XWD frame buffer that Xvfb -fbdir keeps, within the
screen rectangle X,Y,W,H (a main window).

usage: features_screen.py lines XWDFILE X Y W H COLUMN
       features_screen.py red XWDFILE X Y W H
lines: the lines of text of the lowest white area (a list or table pane docked at the window's bottom)
that the screen column COLUMN crosses beside its text, one "X Y" a line, the screen point in the middle of each line's
height, a little right of the area's left edge. Nothing, and status 1, when no such area is found.
red: how many pixels of the warning red (a strong red, little green or blue) the rectangle holds."""
import sys

import xwd_frame

WHITE = 250
MIN_AREA_HEIGHT = 30


def read(path):
    frame = xwd_frame.Frame(path, "features_screen")
    return frame.width, frame.height, frame.pixel


def main():
    if len(sys.argv) < 7 or sys.argv[1] not in ("lines", "red"):
        sys.exit(__doc__)
    width, height, pixel = read(sys.argv[2])
    x0, y0, w, h = (int(v) for v in sys.argv[3:7])
    x0, y0 = max(0, x0), max(0, y0)
    x1, y1 = min(width, x0 + w), min(height, y0 + h)

    if sys.argv[1] == "red":
        count = 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                r, g, b = pixel(x, y)
                if r >= 150 and g <= 60 and b <= 60:
                    count += 1
        print(count)
        return

    def white(x, y):
        return all(v >= WHITE for v in pixel(x, y))

    def dark(x, y):
        return sum(pixel(x, y)) < 384

    column = int(sys.argv[7])
    # The lowest white run of the column that is tall enough for a line of text (the column is to pass
    # beside the area's text).
    bottom = None
    y = y1 - 1
    while y >= y0:
        if white(column, y):
            if bottom is None:
                bottom = y
        elif bottom is not None:
            if bottom - y >= MIN_AREA_HEIGHT:
                break
            bottom = None
        y -= 1
    if bottom is None or bottom - y < MIN_AREA_HEIGHT:
        sys.exit(1)
    top = y + 1
    # The area's width along its top row, which holds no text.
    left = column
    while left > x0 and white(left - 1, top):
        left -= 1
    right = column
    while right < x1 - 1 and white(right + 1, top):
        right += 1
    bands, start = [], None
    for y in range(top, bottom + 2):
        inked = y <= bottom and any(dark(x, y) for x in range(left, right + 1))
        if inked and start is None:
            start = y
        elif not inked and start is not None:
            bands.append((start, y - 1))
            start = None
    for a, b in bands:
        print(left + 40, (a + b) // 2)


if __name__ == "__main__":
    main()
