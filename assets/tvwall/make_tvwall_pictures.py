#!/usr/bin/env python3
"""Draws the pictures of the TV-wall scene page (the tool bar's action
buttons, a free window's full-screen and close buttons, the alarm-window
menu icon) as RGBA PNG files into this folder. Run it again after changing a
picture; the files it writes are kept in the repository. Pure Python: shapes
are sampled 4 x 4 per pixel."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

NORMAL = (181, 182, 184)
HOVER = (38, 196, 234)
DISABLED = (96, 96, 98)
ALARM = (226, 72, 62)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def frame(x0, y0, x1, y1, w):
    outer, inner = rect(x0, y0, x1, y1), rect(x0 + w, y0 + w, x1 - w, y1 - w)
    return lambda x, y: outer(x, y) and not inner(x, y)


def line(ax, ay, bx, by, w):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= (w / 2) ** 2
    return inside


def arc(cx, cy, r, w, start, end):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > w / 2:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return start <= a <= end if start <= end else a >= start or a <= end
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def write_png(path, size, shape, colour):
    w, h = size
    rows = []
    for py in range(h):
        row = bytearray([0])
        for px in range(w):
            hits = sum(shape(px + (i + 0.5) / 4, py + (j + 0.5) / 4) for i in range(4) for j in range(4))
            row += bytes(colour) + bytes([round(255 * hits / 16)])
        rows.append(bytes(row))
    raw = zlib.compress(b''.join(rows), 9)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', raw) + chunk(b'IEND', b'')
    with open(os.path.join(HERE, path), 'wb') as f:
        f.write(png)


# The tool bar's action buttons, 17 x 17.
def free_window():
    # A screen and a plus: open a window on it.
    return union(frame(1, 2, 16, 15, 1.4), rect(7.8, 5, 9.2, 12), rect(5, 7.8, 12, 9.2))


def sync():
    # Two arrows chasing each other round a circle.
    return union(arc(8.5, 8.5, 5.5, 1.6, 200, 340), polygon([(14.8, 6.0), (15.8, 10.8), (11.2, 9.6)]),
                 arc(8.5, 8.5, 5.5, 1.6, 20, 160), polygon([(2.2, 11.0), (1.2, 6.2), (5.8, 7.4)]))


def back():
    # An arrow turning back to the left.
    return union(arc(9.5, 9.5, 5, 1.6, 270, 90), line(9.5, 14.5, 4, 14.5, 1.6),
                 line(9.5, 4.5, 6.5, 4.5, 1.6), polygon([(1.5, 4.5), (6.5, 1.0), (6.5, 8.0)]))


def clear_all():
    # Four screens, crossed out.
    screens = [frame(1, 1, 7.5, 7.5, 1.2), frame(9.5, 1, 16, 7.5, 1.2), frame(1, 9.5, 7.5, 16, 1.2),
               frame(9.5, 9.5, 16, 16, 1.2)]
    return union(*screens, line(3, 3, 14, 14, 1.8), line(14, 3, 3, 14, 1.8))


def stop():
    # One screen with a stop square.
    return union(frame(1, 2, 16, 15, 1.4), rect(5.5, 5.5, 11.5, 11.5))


def polling():
    # The polling loop, shown greyed out on a page without polling.
    return union(arc(8.5, 8.5, 5.8, 1.6, 300, 240), polygon([(12.0, 1.6), (13.8, 6.6), (8.8, 5.6)]))


# A free window's buttons, 14 x 14.
def full_screen():
    corners = []
    for (x, y, sx, sy) in [(1.5, 1.5, 1, 1), (12.5, 1.5, -1, 1), (1.5, 12.5, 1, -1), (12.5, 12.5, -1, -1)]:
        corners += [line(x, y, x + 4 * sx, y, 1.5), line(x, y, x, y + 4 * sy, 1.5)]
    return union(*corners)


def close():
    return union(line(3, 3, 11, 11, 1.8), line(11, 3, 3, 11, 1.8))


# The menu's "Set Alarm Window", 16 x 16: a flag.
def alarm_flag():
    return union(rect(3, 2, 4.4, 15), polygon([(4.4, 2.5), (13.5, 5.0), (4.4, 8.5)]))


PICTURES = [
    ('free.png', (17, 17), free_window, NORMAL), ('free_hover.png', (17, 17), free_window, HOVER),
    ('sync.png', (17, 17), sync, NORMAL), ('sync_hover.png', (17, 17), sync, HOVER),
    ('poorbar_back.png', (17, 17), back, NORMAL), ('poorbar_back_over.png', (17, 17), back, HOVER),
    ('poorbar_clear.png', (17, 17), clear_all, NORMAL), ('poorbar_clear_over.png', (17, 17), clear_all, HOVER),
    ('poorbar_stop.png', (17, 17), stop, NORMAL), ('poorbar_stop_over.png', (17, 17), stop, HOVER),
    ('polling_distvwall.png', (17, 17), polling, DISABLED),
    ('fullscreen.png', (14, 14), full_screen, NORMAL), ('fullscreen_hover.png', (14, 14), full_screen, HOVER),
    ('close.png', (14, 14), close, NORMAL), ('close_hover.png', (14, 14), close, HOVER),
    ('alarm.png', (16, 16), alarm_flag, ALARM),
]

if __name__ == '__main__':
    for name, size, shape, colour in PICTURES:
        write_png(name, size, shape(), colour)
