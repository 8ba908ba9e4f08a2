# SPDX-License-Identifier: GPL-3.0-or-later
"""The XWD frame buffer that Xvfb -fbdir keeps, read for the end-to-end tests' screen checks."""
import struct
import sys


class Frame:
    """A 32-bit XWD version 7 image: its size, the bytes of each row and the order of red, green, blue."""

    def __init__(self, path, program):
        self.data = open(path, "rb").read()
        header = struct.unpack(">25I", self.data[:100])
        header_size, version, self.width, self.height = header[0], header[1], header[4], header[5]
        byte_order, bits_per_pixel, self.bytes_per_line = header[7], header[11], header[12]
        if version != 7 or bits_per_pixel != 32:
            sys.exit(program + ": not a 32-bit XWD version 7 frame buffer")
        self.offset = header_size + header[19] * 12

        def byte_of(mask):
            shift = 0
            while not (mask >> shift) & 1:
                shift += 1
            return shift // 8 if byte_order == 0 else 3 - shift // 8

        self.channels = [byte_of(m) for m in header[14:17]]

    def line(self, y):
        """The bytes of row y."""
        return self.data[self.offset + y * self.bytes_per_line: self.offset + (y + 1) * self.bytes_per_line]

    def pixel(self, x, y):
        """(red, green, blue) at x, y."""
        at = self.offset + y * self.bytes_per_line + 4 * x
        return tuple(self.data[at + c] for c in self.channels)
