#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the application icon: a generic program window, in six sizes.

Run by hand when the icon changes (python3 make_icon.py, in this folder); the build
uses the committed files:
  icon-<size>.png      RGBA PNGs for the Qt resources and the Linux hicolor theme;
  ../windows/project1.ico   the same pictures in one icon for the Windows executable.

Only the standard library is needed, so any machine with Python can redraw it. Every
shape is a signed distance field sampled at pixel centres, which antialiases the round
corners and the shadow while edges placed on whole pixels stay sharp at 16 px.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "pictures"))
from make_pictures import write_png  # noqa: E402

SIZES = [256, 128, 64, 48, 32, 16]

FRAME = (0x2B, 0x3A, 0x55)
TITLE_TOP = (0x4A, 0x8F, 0xE7)
TITLE_BOTTOM = (0x25, 0x63, 0xC4)
PAGE = (0xF6, 0xF8, 0xFB)
LINE = (0xB4, 0xBF, 0xCE)
BUTTON = (0xFF, 0xFF, 0xFF)


def box(px, py, left, top, right, bottom, radius):
    """Signed distance from (px, py) to a rounded rectangle; negative inside."""
    half_w, half_h = (right - left) / 2, (bottom - top) / 2
    qx = abs(px - (left + right) / 2) - half_w + radius
    qy = abs(py - (top + bottom) / 2) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def cover(distance):
    return min(max(0.5 - distance, 0.0), 1.0)


def over(under, colour, alpha):
    """Lays colour with coverage alpha over a premultiplied (r, g, b, a) float pixel."""
    r, g, b, a = under
    keep = 1.0 - alpha
    return (colour[0] * alpha + r * keep, colour[1] * alpha + g * keep,
            colour[2] * alpha + b * keep, alpha + a * keep)


def draw(size):
    u = size / 16  # one unit is one pixel of the 16 px icon
    left, right, top, bottom = 1 * u, 15 * u, 2 * u, 13 * u
    radius = 1.5 * u if size > 16 else 1.0
    frame = max(1, round(u / 2))
    title = top + 3 * u
    blur = max(1.0, u)
    # Lines of text on the page, as (left, right) in units; the 16 px icon keeps two.
    lines = [(3, 13), (3, 11), (3, 12)] if size > 16 else [(3, 13), (3, 10)]
    line_height = max(1, round(u * 0.75))
    line_round = line_height / 2 if size > 16 else 0.0

    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            pixel = (0.0, 0.0, 0.0, 0.0)
            shadow = box(px, py, left, top + u, right, bottom + u, radius)
            pixel = over(pixel, (0, 0, 0), 0.35 * min(max(1 - shadow / blur, 0.0), 1.0))
            outer = box(px, py, left, top, right, bottom, radius)
            pixel = over(pixel, FRAME, cover(outer))
            inner = outer + frame
            if py < title:
                t = (py - top) / (title - top)
                shade = tuple(a + (b - a) * t for a, b in zip(TITLE_TOP, TITLE_BOTTOM))
                pixel = over(pixel, shade, cover(inner))
            else:
                pixel = over(pixel, PAGE, cover(max(inner, title - py)))
            if size > 16:
                # Three window buttons at the right of the title bar.
                for k in range(3):
                    cx, cy = right - frame - (1.4 + 1.6 * k) * u, (top + title) / 2 + frame / 2
                    dot = math.hypot(px - cx, py - cy) - 0.55 * u
                    pixel = over(pixel, BUTTON, 0.9 * cover(dot))
            for k, (a, b) in enumerate(lines):
                line_top = round(title + (1.5 + 2 * k) * u)
                bar = box(px, py, a * u, line_top, b * u, line_top + line_height, line_round)
                pixel = over(pixel, LINE, cover(bar))
            row.append(pixel)
        rows.append(row)
    return rows


def to_rgba(pixel):
    r, g, b, a = pixel
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple(round(c / a) for c in (r, g, b)) + (round(a * 255),)


def dib(rows):
    """An icon image in the classic form: a 32-bit bottom-up BGRA bitmap and its mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    # The alpha channel decides; the AND mask is all zeros, padded to 32 bits a row.
    mask = bytes(((size + 31) // 32) * 4 * size)
    return header + colour + mask


def write_ico(path, images):
    """images: (size, data) pairs; Windows itself takes 256 px as PNG, the rest as DIB."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, blobs = b"", b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        blobs += data
        offset += len(data)
    with open(path, "wb") as f:
        f.write(directory + entries + blobs)


if __name__ == "__main__":
    images = []
    for size in SIZES:
        rows = [[to_rgba(p) for p in row] for row in draw(size)]
        name = os.path.join(HERE, "icon-%d.png" % size)
        write_png(name, size, size, lambda x, y: rows[y][x])
        if size == 256:
            with open(name, "rb") as f:
                images.append((size, f.read()))
        else:
            images.append((size, dib(rows)))
    write_ico(os.path.join(HERE, "..", "windows", "project1.ico"), images)
