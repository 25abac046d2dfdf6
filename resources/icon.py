#!/usr/bin/env python3
"""Draws the program's icon: the smiling face of the solution window (same
shape and colours as faces.py draws it), on a transparent background with
smoothed edges, as PNG files of 48, 128 and 256 pixels.

Run once from this folder; the .png files are committed."""

import math
import struct
import zlib

from faces import CENTRE, EYE_RX, EYE_RY, EYES, OUTLINE, PURPLE, RADIUS, SIZE, STROKE, YELLOW

SIZES = (48, 128, 256)
SAMPLES = 4  # per pixel and axis, for smooth edges


def colour_at(x, y):
    """The face's colour at a point of its 40-unit grid, or None outside."""
    d = math.hypot(x - CENTRE, y - CENTRE)
    if d > RADIUS:
        return None
    if d > RADIUS - OUTLINE:
        return PURPLE
    for ex, ey in EYES:
        if ((x - ex) / EYE_RX) ** 2 + ((y - ey) / EYE_RY) ** 2 <= 1.0:
            return PURPLE
    # The smiling mouth: the lower part of a circle, as in faces.py.
    mouth_r, mouth_y = 10.5, 19.0
    dy = y - mouth_y
    if dy >= mouth_r * 0.45 and abs(math.hypot(x - CENTRE, dy) - mouth_r) <= STROKE:
        return PURPLE
    return YELLOW


def draw(size):
    """Rows of RGBA bytes: each pixel averages SAMPLES x SAMPLES points."""
    scale = SIZE / size
    rows = []
    for row in range(size):
        line = bytearray()
        for col in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    # Pixel i of the 40-pixel faces covers the grid's [i-0.5, i+0.5].
                    x = (col + (sx + 0.5) / SAMPLES) * scale - 0.5
                    y = (row + (sy + 0.5) / SAMPLES) * scale - 0.5
                    c = colour_at(x, y)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = SAMPLES * SAMPLES
            # Colour is averaged over the covered samples only (no dark fringe).
            line += bytes((r // a, g // a, b // a, 255 * a // n) if a else (0, 0, 0, 0))
        rows.append(bytes(line))
    return rows


def png_bytes(rows):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    size = len(rows)
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    image = b''.join(b'\x00' + row for row in rows)  # filter "none" per row
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(image, 9)) + chunk(b'IEND', b'')


if __name__ == '__main__':
    for size in SIZES:
        with open(f'merkulon-{size}.png', 'wb') as f:
            f.write(png_bytes(draw(size)))
