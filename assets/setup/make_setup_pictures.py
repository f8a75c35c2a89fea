#!/usr/bin/env python3
"""Draws the pictures of the setup pages (the audition button's speaker and
the version page's background) as RGBA PNG files into this folder. Run it
again after changing a picture; the files it writes are kept in the
repository. Pure Python."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(rows), 9))
    png += chunk(b'IEND', b'')
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(png)


def speaker(x, y):
    # A box, a cone and two sound waves, in the blue of the page headers.
    blue = (5, 130, 236, 255)
    clear = (0, 0, 0, 0)
    if 2 <= x <= 4 and 6 <= y <= 9:
        return blue
    if 5 <= x <= 8 and abs(y - 7.5) <= (x - 3) * 1.0:
        return blue
    for radius in (3.5, 6.0):
        d = ((x - 8) ** 2 + (y - 7.5) ** 2) ** 0.5
        if x > 9 and abs(d - radius) < 0.7:
            return blue
    return clear


def background(x, y):
    # White fading to a pale blue towards the bottom.
    t = y / 499.0
    return (int(255 - 25 * t), int(255 - 15 * t), 255, 255)


write_png('wav-sound.png', 16, 16, speaker)
write_png('ver_bg.png', 800, 500, background)
