#!/usr/bin/env python3
"""Draws the pictures of the playback page: the local tab's Save button and
the busy loop shown while record searches run (an animated GIF of twelve
frames, one dot darker each frame). Plain Python, with the shape helpers of
the playback pictures' script. Run from this folder; it rewrites the files
below it.
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "playback"))
from make_icons import circle, draw, polygon, rect  # noqa: E402

GREY = (0x61, 0x61, 0x61)
SIZE = 100
DOTS = 12


def gif(path, width, height, palette, frames, delay_cs):
    """frames: lists of palette indices, width * height each; index 0 is transparent."""
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0xF0 | 3, 0, 0)   # 16-colour global table
    table = list(palette) + [(0, 0, 0)] * (16 - len(palette))
    for r, g, b in table:
        out += bytes((r, g, b))
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"          # loop for ever
    for pixels in frames:
        out += b"\x21\xF9\x04\x09" + struct.pack("<H", delay_cs) + b"\x00\x00"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        out += bytes((4,)) + lzw(pixels, 4)
    out += b"\x3B"
    with open(path, "wb") as f:
        f.write(out)


def lzw(pixels, min_size):
    """Uncompressed LZW: a clear code before the table would grow a code wider."""
    clear = 1 << min_size
    stop = clear + 1
    size = min_size + 1
    codes = []
    run = 0
    for p in pixels:
        if run == 0:
            codes.append(clear)
        codes.append(p)
        run = (run + 1) % ((1 << size) - clear - 3)
    codes.append(stop)
    bits = 0
    nbits = 0
    data = bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += size
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    blocks = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        blocks += bytes((len(chunk),)) + chunk
    return bytes(blocks) + b"\x00"


def busy_frames():
    shades = [(0xC8, 0xC8, 0xC8), (0xA0, 0xA0, 0xA0), (0x78, 0x78, 0x78), (0x44, 0x9A, 0xEA)]
    palette = [(0xFF, 0xFF, 0xFF)] + shades
    frames = []
    for f in range(DOTS):
        pixels = [0] * (SIZE * SIZE)
        for d in range(DOTS):
            a = 2 * math.pi * d / DOTS
            cx = SIZE / 2 + 34 * math.cos(a)
            cy = SIZE / 2 + 34 * math.sin(a)
            age = (f - d) % DOTS
            colour = 4 if age == 0 else 3 if age == 1 else 2 if age == 2 else 1
            inside = circle(cx, cy, 7)
            for y in range(int(cy) - 8, int(cy) + 9):
                for x in range(int(cx) - 8, int(cx) + 9):
                    if 0 <= x < SIZE and 0 <= y < SIZE and inside(x + 0.5, y + 0.5):
                        pixels[y * SIZE + x] = colour
        frames.append(pixels)
    return palette, frames


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    # A floppy disk: its frame, the shutter at the top and the label below.
    floppy = [rect(2, 2, 12, 3.4), polygon([(11, 2), (12.4, 2), (15.2, 4.8), (13.8, 4.8)]),
              rect(13.8, 4.8, 15.2, 15), rect(2, 13.6, 15.2, 15), rect(2, 2, 3.4, 15),
              rect(5, 2, 11, 6.5), rect(5, 9, 12.5, 12.5)]
    for name, colour in (("save", GREY), ("save_hover", (0x31, 0xB4, 0x12)), ("save_pressed", (0x44, 0x9A, 0xEA))):
        draw(os.path.join(here, "iconButton", name + ".png"), 17, 17, floppy, colour)
    palette, frames = busy_frames()
    gif(os.path.join(here, "busyWidget", "loop.gif"), SIZE, SIZE, palette, frames, 8)


if __name__ == "__main__":
    main()
