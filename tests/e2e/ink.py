#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Looks at a rectangle of the XWD frame buffer that Xvfb -fbdir keeps and prints how many dark pixels
(text, lines, icons) it holds, 0 for an empty white area, and how many lines of text: bands of pixel rows
with dark pixels, separated by rows without any.

usage: ink.py XWDFILE X Y W H"""
import struct
import sys


def main():
    path, x0, y0, w, h = sys.argv[1], *map(int, sys.argv[2:6])
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    ncolors = header[19]
    if bits_per_pixel != 32:
        sys.exit("ink: only 32 bits per pixel are read")
    offset = header_size + ncolors * 12
    fmt = "<%dI" if byte_order == 0 else ">%dI"
    x0, y0 = max(0, x0), max(0, y0)
    w, h = min(w, width - x0), min(h, height - y0)
    dark = lines = 0
    previous_dark = False
    for y in range(y0, y0 + h):
        start = offset + y * bytes_per_line + x0 * 4
        row_dark = 0
        for pixel in struct.unpack_from(fmt % w, data, start):
            if ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 384:
                row_dark += 1
        dark += row_dark
        if row_dark and not previous_dark:
            lines += 1
        previous_dark = row_dark > 0
    print(dark, lines)


main()
