#!/usr/bin/env python3
"""Draws the pictures of the event processing pages (page buttons, favourite
star, marked flag, radio buttons, calendar, video-tab buttons) as PNG files
into the folder of this script. Run it again after changing a picture; the
files it writes are kept in the repository."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4


def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) over the pixel's area, sampled 4 x 4."""
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = pixel(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes(int(round(c / acc[3])) for c in acc[:3])
            else:
                row += bytes(3)
            row.append(int(round(alpha * 255)))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    data += chunk(b"IEND", b"")
    with open(os.path.join(HERE, path), "wb") as f:
        f.write(data)


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def layers(*shapes):
    """Each shape: (test(x, y) -> bool, colour); the last hit wins."""
    def pixel(x, y):
        for test, colour in reversed(shapes):
            if test(x, y):
                return colour + (1.0,)
        return (0, 0, 0, 0.0)
    return pixel


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner < (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def frame(x0, y0, x1, y1, w):
    return lambda x, y: rect(x0, y0, x1, y1)(x, y) and not rect(x0 + w, y0 + w, x1 - w, y1 - w)(x, y)


def polygon(points):
    return lambda x, y: inside(points, x, y)


def star(cx, cy, outer, inner):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        angle = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return polygon(points)


def union(*tests):
    return lambda x, y: any(t(x, y) for t in tests)


GREY = rgb("#5d6a70")
GREEN = rgb("#32b334")

# Page bar.
png("pageto.png", 24, 22, layers((rect(0, 0, 24, 22), rgb("#c8c9cd")), (rect(1, 1, 23, 21), rgb("#ffffff"))))
png("first-page.png", 10, 10, layers((union(rect(1, 1, 2.5, 9), polygon([(9, 1), (9, 9), (3, 5)])), GREY)))
png("prev-page.png", 10, 10, layers((polygon([(7.5, 1), (7.5, 9), (2, 5)]), GREY)))
png("next-page.png", 10, 10, layers((polygon([(2.5, 1), (2.5, 9), (8, 5)]), GREY)))
png("last-page.png", 10, 10, layers((union(rect(7.5, 1, 9, 9), polygon([(1, 1), (1, 9), (7, 5)])), GREY)))

# Favourite star and marked flag.
png("pentagram.png", 16, 16, layers((star(8, 8.6, 7.5, 3.2), rgb("#f5b400"))))
png("pentagram-gray.png", 16, 16, layers((star(8, 8.6, 7.5, 3.2), rgb("#b8bcc0"))))
png("gflag.png", 14, 14, layers((rect(2, 1, 3.5, 14), GREY), (polygon([(3.5, 1), (13, 4), (3.5, 7.5)]), rgb("#fe0000"))))

# Radio buttons.
png("radio_normal.png", 12, 12, layers((ring(6, 6, 5.8, 4.8), rgb("#a6acb0")), (circle(6, 6, 4.8), rgb("#ffffff"))))
png("radio_checked.png", 12, 12, layers((ring(6, 6, 5.8, 4.8), GREEN), (circle(6, 6, 4.8), rgb("#ffffff")),
                                        (circle(6, 6, 2.8), GREEN)))

# Calendar button.
png("rili-icon.png", 18, 18, layers((frame(1, 3, 17, 17, 1.3), GREY), (rect(1, 3, 17, 7), GREY),
                                     (union(rect(4, 1, 5.5, 5), rect(12.5, 1, 14, 5)), GREY),
                                     (union(*[rect(4 + 4 * i, 9 + 3.5 * j, 6 + 4 * i, 11 + 3.5 * j)
                                              for i in range(3) for j in range(2)]), GREEN)))

# Handling dialog: full screen and back.
WHITE_GREY = rgb("#6f7b80")
png("fullscreen.png", 20, 20, layers((union(
    polygon([(2, 2), (8, 2), (2, 8)]), polygon([(18, 2), (12, 2), (18, 8)]),
    polygon([(2, 18), (8, 18), (2, 12)]), polygon([(18, 18), (12, 18), (18, 12)])), WHITE_GREY)))
png("normalize.png", 20, 20, layers((union(
    polygon([(8, 8), (2, 8), (8, 2)]), polygon([(12, 8), (18, 8), (12, 2)]),
    polygon([(8, 12), (2, 12), (8, 18)]), polygon([(12, 12), (18, 12), (12, 18)])), WHITE_GREY)))
