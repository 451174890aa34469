#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the ring and plate pictures of the board as flat-colour PNGs.

Run by hand when the pictures change (python3 make_pictures.py, from any folder:
the pictures are written beside this script); the build uses the committed PNGs. Only the standard library is needed.
Every pixel outside the coloured shape is fully transparent, so the shapes sit
on whatever background the window has.

Each picture is also drawn at twice the size ("@2x") for screens with two device
pixels to the pixel, still in flat colour: the rings' corners follow the same
outline at the finer grid, and the plate, all straight edges, is the same drawing
with every pixel doubled.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

RING_HEIGHT = 35
# Background pixels left at each end of the top rows of a ring, top row first;
# the bottom rows mirror them and the rows between are full width.
RING_CORNER = [9, 8, 7, 6, 5, 4, 4, 3, 2, 2, 2, 1, 1, 1]
RINGS = {  # ring number: (width, colour)
    1: (70, (0xFF, 0xAE, 0xC9)),
    2: (100, (0xA3, 0x49, 0xA4)),
    3: (130, (0xED, 0x1C, 0x24)),
    4: (160, (0xFF, 0xF2, 0x00)),
    5: (190, (0x22, 0xB1, 0x4C)),
    6: (220, (0x00, 0xA2, 0xE8)),
}

PLATE_SIZE = 247
PLATE_FILL = (0xFF, 0xCC, 0xFE)
PLATE_OUTLINE = (0xFE, 0xBF, 0xFF)
PLATE_POST = (116, 128, 12, 227)  # x from, x to, y from, y to (inclusive)
PLATE_BASE = (2, 241, 228, 239)

CLEAR = (0, 0, 0, 0)


def write_png(path, width, height, pixel):
    """pixel(x, y) gives an (r, g, b, a) tuple."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def corner_profile(y):
    """The corner's inset at height y (in pixels, 0 at the top edge), read through the
    middle of each row of RING_CORNER and straight between them."""
    rows = len(RING_CORNER)

    def inset(row):
        if row < 0:  # continue the slope of the first rows above the top edge
            return RING_CORNER[0] + (RING_CORNER[0] - RING_CORNER[1]) * -row
        return RING_CORNER[row] if row < rows else 0

    t = y - 0.5
    row = math.floor(t)
    f = t - row
    return (1 - f) * inset(row) + f * inset(row + 1)


def corner(scale):
    """Background pixels at each end of the top rows of a ring drawn at scale."""
    if scale == 1:
        return RING_CORNER
    return [math.floor(scale * corner_profile((j + 0.5) / scale) + 0.5)
            for j in range(scale * len(RING_CORNER))]


def ring_inset(y, scale):
    rows = corner(scale)
    height = scale * RING_HEIGHT
    if y < len(rows):
        return rows[y]
    if y >= height - len(rows):
        return rows[height - 1 - y]
    return 0


def name(base, scale):
    return os.path.join(HERE, base + ("@%dx" % scale if scale > 1 else "") + ".png")


def make_ring(number, scale):
    width, colour = RINGS[number]
    width *= scale

    def pixel(x, y):
        inset = ring_inset(y, scale)
        return colour + (255,) if inset <= x < width - inset else CLEAR

    write_png(name("ring%d" % number, scale), width, scale * RING_HEIGHT, pixel)


def in_rect(x, y, rect):
    x0, x1, y0, y1 = rect
    return x0 <= x <= x1 and y0 <= y <= y1


def in_plate(x, y):
    return in_rect(x, y, PLATE_POST) or in_rect(x, y, PLATE_BASE)


def make_plate(scale):
    def pixel(x, y):
        x //= scale
        y //= scale
        if not in_plate(x, y):
            return CLEAR
        # A shape pixel touching the outside, even only at a corner, is outline.
        edge = any(not in_plate(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        return (PLATE_OUTLINE if edge else PLATE_FILL) + (255,)

    write_png(name("plate", scale), scale * PLATE_SIZE, scale * PLATE_SIZE, pixel)


if __name__ == "__main__":
    for scale in (1, 2):
        for n in RINGS:
            make_ring(n, scale)
        make_plate(scale)
