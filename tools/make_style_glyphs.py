#!/usr/bin/env python3
"""Writes the size-grip picture of the dark style sheet as object-text byte data.

The grip is an 11 x 11 PNG with six light dots, each with a dark shadow below and to the
right, laid out as a triangle in the lower right corner (three dots in the bottom row, two in
the middle, one at the top), the way a window corner grip usually looks.

    python3 tools/make_style_glyphs.py            # prints the {...} block, indented for the sheet
    python3 tools/make_style_glyphs.py out.png    # also writes the picture to a file

Only the standard library is used, so the output is the same on every machine.
"""

import struct
import sys
import zlib

SIZE = 11
DOT = (0xB0, 0xB0, 0xB0, 0xFF)     # light grey dot
SHADOW = (0x20, 0x20, 0x20, 0xC0)  # dark shadow on the dark surface
CLEAR = (0, 0, 0, 0)

# Top-left corners of the 2 x 2 dots on a grid of 3-pixel steps; each shadow lies one pixel
# further right and down, so the last one ends on pixel 10, the picture's edge.
_DOT_ORIGINS = [(x, y) for y in (2, 5, 8) for x in (2, 5, 8) if x + y >= 10]


def grip_pixels():
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    for ox, oy in _DOT_ORIGINS:
        for dy in range(3):
            for dx in range(3):
                if dx == 2 or dy == 2:
                    pixels[oy + dy][ox + dx] = SHADOW
    for ox, oy in _DOT_ORIGINS:
        for dy in range(2):
            for dx in range(2):
                pixels[oy + dy][ox + dx] = DOT
    return pixels


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(pixels):
    height = len(pixels)
    width = len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for rgba in row:
            raw.extend(rgba)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def object_text_bytes(data, indent):
    """The data as the sheet stores it: '{', lines of 32 bytes in upper-case hex, '}'."""
    lines = [data[i:i + 32].hex().upper() for i in range(0, len(data), 32)]
    return "{\n" + "\n".join(" " * indent + line for line in lines) + "}"


def main(argv):
    data = png_bytes(grip_pixels())
    if len(argv) > 1:
        with open(argv[1], "wb") as out:
            out.write(data)
    print("Bitmap.PNG = " + object_text_bytes(data, 8))


if __name__ == "__main__":
    main(sys.argv)
