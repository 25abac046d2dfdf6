#!/usr/bin/env python3
"""Draws the two faces of the solution window: 40 x 40 pixels, 24 bits per
pixel, in exactly three colours (white background, yellow disc, dark purple
outline, eyes and mouth). The two are alike apart from the mouth.

Run once from this folder; the .bmp files are committed."""

import math
import struct

SIZE = 40
WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)
PURPLE = (51, 0, 51)

CENTRE = 19.5
RADIUS = 18.5
OUTLINE = 1.6
EYES = ((13.5, 14.5), (25.5, 14.5))
EYE_RX, EYE_RY = 2.2, 3.2
STROKE = 1.3


def on_arc(x, y, cx, cy, r, lower):
    """True on a mouth stroke: part of a circle, its lower or upper side."""
    dy = y - cy
    if lower and dy < r * 0.45:
        return False
    if not lower and -dy < r * 0.45:
        return False
    return abs(math.hypot(x - cx, dy) - r) <= STROKE


def draw(smiling):
    pixels = []
    for row in range(SIZE):
        line = []
        for col in range(SIZE):
            x, y = col, row
            d = math.hypot(x - CENTRE, y - CENTRE)
            colour = WHITE
            if d <= RADIUS:
                colour = PURPLE if d > RADIUS - OUTLINE else YELLOW
            if colour == YELLOW:
                for ex, ey in EYES:
                    if ((x - ex) / EYE_RX) ** 2 + ((y - ey) / EYE_RY) ** 2 <= 1.0:
                        colour = PURPLE
                if smiling and on_arc(x, y, CENTRE, 19.0, 10.5, lower=True):
                    colour = PURPLE
                if not smiling and on_arc(x, y, CENTRE, 35.0, 10.5, lower=False):
                    colour = PURPLE
            line.append(colour)
        pixels.append(line)
    return pixels


def bmp_bytes(pixels):
    row_size = (SIZE * 3 + 3) // 4 * 4
    image = bytearray()
    for line in reversed(pixels):  # bottom-up rows
        row = bytearray()
        for r, g, b in line:
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        image += row
    header_size = 14 + 40
    file_header = struct.pack('<2sIHHI', b'BM', header_size + len(image), 0, 0, header_size)
    info_header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    return file_header + info_header + bytes(image)


if __name__ == '__main__':
    for name, smiling in (('I_Gut.bmp', True), ('i_schlecht.bmp', False)):
        with open(name, 'wb') as f:
            f.write(bmp_bytes(draw(smiling)))
