#!/usr/bin/env python3
"""Draws the pictures of the playback pages: the control bar's buttons, the
time line's toolbar buttons, the cut cursors and the recording mark.

Plain Python, no imaging library: every picture is a set of shapes, each
pixel's cover is sampled 4 x 4 times. Run from this folder; it rewrites the
PNG files beside it.
"""

import math
import os
import struct
import zlib

SAMPLES = 4


def png(path, width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def arc(cx, cy, r, w, a0, a1):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.degrees(math.atan2(y - cy, x - cx))
        return r - w <= d <= r and a0 <= a <= a1
    return inside


def line(x0, y0, x1, y1, w):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w / 2
    return inside


def draw(path, width, height, shapes, colour):
    pixels = []
    for py in range(height):
        for px in range(width):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    if any(s(x, y) for s in shapes):
                        hits += 1
            alpha = round(255 * hits / (SAMPLES * SAMPLES))
            pixels += [colour[0], colour[1], colour[2], alpha]
    png(path, width, height, pixels)


def speaker():
    return [rect(2, 6, 5, 10), polygon([(5, 6), (9, 2.5), (9, 13.5), (5, 10)])]


BAR = {
    "stop": [rect(3.5, 3.5, 12.5, 12.5)],
    "play": [polygon([(4, 2.5), (13, 8), (4, 13.5)])],
    "pause": [rect(3.5, 3, 6.5, 13), rect(9.5, 3, 12.5, 13)],
    "prev": [polygon([(3, 3), (10, 8), (3, 13)]), rect(10.5, 3, 13, 13)],
    "back": [rect(3, 3, 5.5, 13), polygon([(13, 3), (6, 8), (13, 13)])],
    "speed-sub": [polygon([(8, 3.5), (2, 8), (8, 12.5)]), polygon([(14, 3.5), (8, 8), (14, 12.5)])],
    "speed-add": [polygon([(2, 3.5), (8, 8), (2, 12.5)]), polygon([(8, 3.5), (14, 8), (8, 12.5)])],
    "sound-close": speaker() + [line(10.5, 5.5, 14.5, 10.5, 1.5), line(10.5, 10.5, 14.5, 5.5, 1.5)],
    "volume": speaker() + [arc(9, 8, 4, 1.4, -60, 60), arc(9, 8, 6.5, 1.4, -60, 60)],
    "saveas": [rect(7, 1.5, 9, 8), polygon([(4, 7), (12, 7), (8, 11.5)]), rect(2, 12, 14, 14.5),
               rect(2, 9, 4, 14.5), rect(12, 9, 14, 14.5)],
}

TOOL = {
    "axis-left": [polygon([(12, 4), (5, 10), (12, 16)]), rect(12, 8.5, 16, 11.5)],
    "axis-right": [polygon([(8, 4), (15, 10), (8, 16)]), rect(4, 8.5, 8, 11.5)],
    "axis-expand": [ring(9, 9, 6, 1.6), line(13, 13, 17.5, 17.5, 2.4), rect(6, 8.2, 12, 9.8), rect(8.2, 6, 9.8, 12)],
    "axis-collapse": [ring(9, 9, 6, 1.6), line(13, 13, 17.5, 17.5, 2.4), rect(6, 8.2, 12, 9.8)],
    "topmost": [rect(5, 3, 6.8, 18), polygon([(6.8, 3.5), (16, 6.5), (6.8, 10.5)])],
}


def scissors(open_blades):
    spread = 5.5 if open_blades else 1.5
    return [ring(7, 17, 3.5, 1.4), ring(17, 17, 3.5, 1.4),
            line(9, 14.5, 12 + spread / 2, 2, 1.8), line(15, 14.5, 12 - spread / 2, 2, 1.8),
            circle(12, 10.5, 1.1)]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, shapes in BAR.items():
        draw(os.path.join(here, "playCtrlBar", name + ".png"), 16, 16, shapes, (0xE8, 0xE8, 0xE8))
        draw(os.path.join(here, "playCtrlBar", name + "_hover.png"), 16, 16, shapes, (0x44, 0x9A, 0xEA))
    for name, shapes in TOOL.items():
        draw(os.path.join(here, "iconButton", name + ".png"), 20, 20, shapes, (0x61, 0x61, 0x61))
        draw(os.path.join(here, "iconButton", name + "_hover.png"), 20, 20, shapes, (0x44, 0x9A, 0xEA))
    draw(os.path.join(here, "common", "cut-open.png"), 24, 24, scissors(True), (0x20, 0x20, 0x20))
    draw(os.path.join(here, "common", "cut-down.png"), 24, 24, scissors(False), (0x20, 0x20, 0x20))
    draw(os.path.join(here, "common", "rec.png"), 20, 20, [circle(10, 10, 6)], (0xE0, 0x20, 0x20))


if __name__ == "__main__":
    for folder in ("playCtrlBar", "iconButton", "common"):
        os.makedirs(os.path.join(os.path.dirname(os.path.abspath(__file__)), folder), exist_ok=True)
    main()
