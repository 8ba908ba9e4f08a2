#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds the roster's heading line in the XWD frame buffer that Xvfb -fbdir keeps, within the screen
rectangle X,Y,W,H (a main window), and prints "LEFT TOP LINEHEIGHT" in screen pixels: the left edge and
the top rule of the heading line, and the distance to the next rule, one roster line.

usage: roster_geometry.py XWDFILE X Y W H
       roster_geometry.py --highlight XWDFILE X Y W H
The heading is the first long dark horizontal rule in the rectangle; nothing may be selected then, as a
selected row is a dark band. With --highlight it prints "X Y", the middle of the first band of the
selection colour (a selected item of a focused list or tree) in the rectangle."""
import sys

import xwd_frame

MIN_RUN = 300
DARK = 90


def main():
    args = sys.argv[1:]
    highlight = args[:1] == ["--highlight"]
    if highlight:
        args = args[1:]
    if len(args) != 5:
        sys.exit(__doc__)
    frame = xwd_frame.Frame(args[0], "roster_geometry")
    width, height, channels = frame.width, frame.height, frame.channels
    x0, y0, w, h = (int(v) for v in args[1:5])
    x0, y0 = max(0, x0), max(0, y0)
    x1, y1 = min(width, x0 + w), min(height, y0 + h)

    def runs(y):
        """The long dark runs of row y as (start, length)."""
        line = frame.line(y)
        found, start = [], None
        for x in range(x0, x1 + 1):
            dark = x < x1 and all(line[4 * x + c] < DARK for c in channels)
            if dark and start is None:
                start = x
            elif not dark and start is not None:
                if x - start >= MIN_RUN:
                    found.append((start, x - start))
                start = None
        return found

    if highlight:
        # Blue well above red: the highlight of the default palette, not text, rules or shading.
        band = []
        for y in range(y0, y1):
            line = frame.line(y)
            blue = [x for x in range(x0, x1)
                    if line[4 * x + channels[2]] > 150 and line[4 * x + channels[0]] < 120]
            if len(blue) >= 60:
                band.append((y, blue[0], blue[-1]))
            elif band:
                break
        if not band:
            sys.exit("roster_geometry: no highlighted item found")
        y = (band[0][0] + band[-1][0]) // 2
        print((band[0][1] + band[0][2]) // 2, y)
        return

    top = left = None
    for y in range(y0, y1):
        found = runs(y)
        if not found:
            continue
        if top is None:
            top, left = y, found[0][0]
        elif y > top + 2 and any(abs(s - left) <= 2 for s, _ in found):
            print(left, top, y - top)
            return
    sys.exit("roster_geometry: no heading line found")


if __name__ == "__main__":
    main()
