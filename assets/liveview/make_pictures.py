#!/usr/bin/env python3
"""Draws the pictures of the video windows: the per-window control bar, the
close, maximise and flash pictures, the PTZ arrows and the 3D-positioning
cursor; the live control bar's split, save, polling and full-screen buttons,
the playback bar's buttons it adds, and the icons of the windows' context
menu. Plain Python (no imaging library): shapes are rasterised with 4x4
supersampling and written as RGBA PNG files beside this script.

Run it again after a change; the PNG files are kept in the repository."""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # supersampling per axis

GREY = (208, 208, 208, 255)
BRIGHT = (255, 255, 255, 255)
BLUE = (38, 196, 234, 255)
BLUE_HI = (120, 224, 248, 255)
RED = (232, 64, 56, 255)
RED_HI = (255, 120, 110, 255)
GREEN = (40, 255, 0, 255)


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])
    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    """Shapes are tests on a point (x, y) in picture pixels; each shape adds
    its colour where the test holds, later shapes over earlier ones."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.shapes = []

    def add(self, test, colour):
        self.shapes.append((test, colour))

    def circle(self, cx, cy, r, colour):
        self.add(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r, width, colour):
        self.add(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.add(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour)

    def frame(self, x0, y0, x1, y1, width, colour):
        def test(x, y):
            inside = x0 <= x <= x1 and y0 <= y <= y1
            inner = x0 + width <= x <= x1 - width and y0 + width <= y <= y1 - width
            return inside and not inner
        self.add(test, colour)

    def line(self, ax, ay, bx, by, width, colour):
        def test(x, y):
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0 if length2 == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / length2))
            return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= width / 2
        self.add(test, colour)

    def polygon(self, points, colour):
        def test(x, y):
            inside = False
            n = len(points)
            for i in range(n):
                (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
                if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
                    inside = not inside
            return inside
        self.add(test, colour)

    def save(self, name):
        pixels = []
        for py in range(self.h):
            for px in range(self.w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(SS):
                    for sx in range(SS):
                        x = px + (sx + 0.5) / SS
                        y = py + (sy + 0.5) / SS
                        colour = None
                        for test, c in self.shapes:
                            if test(x, y):
                                colour = c
                        if colour:
                            a = colour[3] / 255.0
                            for i in range(3):
                                acc[i] += colour[i] * a
                            acc[3] += a
                n = SS * SS
                alpha = acc[3] / n
                if alpha > 0:
                    rgb = [min(255, int(round(acc[i] / acc[3]))) for i in range(3)]
                else:
                    rgb = [0, 0, 0]
                pixels.append(bytes(rgb + [int(round(alpha * 255))]))
        folder = os.path.join(HERE, os.path.dirname(name))
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(HERE, name + ".png"), self.w, self.h, pixels)


def bar_picture(name, draw, colour):
    c = Canvas(22, 22)
    c.circle(11, 11, 10.5, (0, 0, 0, 110))
    draw(c, colour)
    c.save("singleCtrlBar/" + name)


def ptz(c, col):
    c.ring(11, 11, 6.5, 1.6, col)
    c.circle(11, 11, 2.2, col)
    c.polygon([(11, 1.5), (8.5, 4.5), (13.5, 4.5)], col)
    c.polygon([(11, 20.5), (8.5, 17.5), (13.5, 17.5)], col)
    c.polygon([(1.5, 11), (4.5, 8.5), (4.5, 13.5)], col)
    c.polygon([(20.5, 11), (17.5, 8.5), (17.5, 13.5)], col)


def record(c, col):
    c.ring(11, 11, 7, 1.6, col)
    c.circle(11, 11, 4.2, col)


def capture(c, col):
    c.polygon([(7, 6), (9, 4), (13, 4), (15, 6)], col)
    c.frame(3.5, 6, 18.5, 17, 1.5, col)
    c.ring(11, 11.5, 3.2, 1.5, col)


def playback(c, col):
    c.ring(11, 11, 7, 1.6, col)
    c.polygon([(3, 7), (8, 7), (3, 12)], col)
    c.polygon([(9.5, 7.5), (15, 11), (9.5, 14.5)], col)


def zoom(c, col):
    c.ring(9.5, 9.5, 5.5, 1.8, col)
    c.line(13.5, 13.5, 18.5, 18.5, 2.6, col)
    c.line(7, 9.5, 12, 9.5, 1.4, col)
    c.line(9.5, 7, 9.5, 12, 1.4, col)


def talk(c, col):
    c.line(11, 5, 11, 11, 5, col)
    c.ring(11, 10, 5.5, 1.4, col)
    c.rect(4.5, 4, 17.5, 10, (0, 0, 0, 0))
    c.line(11, 5, 11, 11, 5, col)
    c.line(11, 15.5, 11, 18.5, 1.4, col)
    c.line(8, 18.5, 14, 18.5, 1.4, col)


def speaker(c, col):
    c.rect(4, 8.5, 7.5, 13.5, col)
    c.polygon([(7, 8.5), (12, 4.5), (12, 17.5), (7, 13.5)], col)


def volume_off(c, col):
    speaker(c, col)
    c.line(14, 8.5, 18.5, 13.5, 1.5, col)
    c.line(18.5, 8.5, 14, 13.5, 1.5, col)


def volume_on(c, col):
    speaker(c, col)
    c.add(lambda x, y: abs(math.hypot(x - 12, y - 11) - 4) <= 0.75 and x > 13, col)
    c.add(lambda x, y: abs(math.hypot(x - 12, y - 11) - 7) <= 0.75 and x > 14, col)


def control_bar():
    pairs = [
        (ptz, "cloud", "cloud_select", "cloud_on", "cloud_on_select", BLUE, BLUE_HI),
        (record, "record", "record_select", "record_on", "record_on_select", RED, RED_HI),
        (playback, "playback", "playback_select", "playback_on", "playback_on_select", BLUE, BLUE_HI),
        (zoom, "zoom", "zoom-select", "zoom-on", "zoom-on-select", BLUE, BLUE_HI),
        (talk, "talkback", "talkback_select", "talkback_on", "talkback_on_select", BLUE, BLUE_HI),
    ]
    for draw, off, off_hover, on, on_hover, on_col, on_hover_col in pairs:
        bar_picture(off, draw, GREY)
        bar_picture(off_hover, draw, BRIGHT)
        bar_picture(on, draw, on_col)
        bar_picture(on_hover, draw, on_hover_col)
    bar_picture("screenshort", capture, GREY)
    bar_picture("screenshort-select", capture, BRIGHT)
    bar_picture("volume_off1", volume_off, GREY)
    bar_picture("volume_off_hover1", volume_off, BRIGHT)
    bar_picture("voice_on", volume_on, BLUE)
    bar_picture("voice_on_hover", volume_on, BLUE_HI)


def window_buttons():
    c = Canvas(18, 18)
    c.circle(9, 9, 8.5, (0, 0, 0, 110))
    c.frame(4, 4, 14, 14, 1.5, BRIGHT)
    c.rect(4, 4, 14, 6.5, BRIGHT)
    c.save("singleScreen/max")
    c = Canvas(18, 18)
    c.circle(9, 9, 8.5, (0, 0, 0, 110))
    c.frame(6.5, 3.5, 14.5, 11.5, 1.3, BRIGHT)
    c.rect(3.5, 6.5, 11.5, 14.5, (0, 0, 0, 200))
    c.frame(3.5, 6.5, 11.5, 14.5, 1.3, BRIGHT)
    c.save("singleScreen/returnmax")
    c = Canvas(55, 47)
    c.rect(0, 0, 55, 47, (255, 255, 255, 90))
    c.polygon([(31, 3), (14, 26), (25, 26), (21, 44), (41, 18), (29, 18)], BRIGHT)
    c.save("singleScreen/captureflash")


def arrows():
    # The tip points away from the window's centre.
    directions = {
        "lu": (-1, -1), "l": (-1, 0), "ld": (-1, 1), "ru": (1, -1),
        "r": (1, 0), "rd": (1, 1), "u": (0, -1), "d": (0, 1),
    }
    for name, (dx, dy) in directions.items():
        height = 23 if name == "ld" else 22
        for suffix, col in (("", GREY), ("-hover", BLUE_HI)):
            c = Canvas(22, height)
            c.circle(11, height / 2, 10.5, (0, 0, 0, 110))
            length = math.hypot(dx, dy)
            ux, uy = dx / length, dy / length
            px, py = -uy, ux
            cx, cy = 11, height / 2
            tip = (cx + ux * 7.5, cy + uy * 7.5)
            left = (cx - ux * 4 + px * 6, cy - uy * 4 + py * 6)
            right = (cx - ux * 4 - px * 6, cy - uy * 4 - py * 6)
            c.polygon([tip, left, right], col)
            c.save("singleScreen/" + name + suffix)


def cursor():
    c = Canvas(32, 32)
    c.ring(16, 16, 9, 3.5, (0, 0, 0, 160))
    c.ring(16, 16, 9, 1.6, GREEN)
    for a, b, d, e in ((16, 1, 16, 10), (16, 22, 16, 31), (1, 16, 10, 16), (22, 16, 31, 16)):
        c.line(a, b, d, e, 3.5, (0, 0, 0, 160))
        c.line(a, b, d, e, 1.6, GREEN)
    c.save("ptz/position")


def split_cells(count):
    """The cells of a split as (x, y, w, h) in units of its grid, and the grid."""
    if count == 6:
        return 3, [(0, 0, 2, 2), (2, 0, 1, 1), (2, 1, 1, 1), (0, 2, 1, 1), (1, 2, 1, 1), (2, 2, 1, 1)]
    if count == 8:
        return 4, [(0, 0, 3, 3)] + [(3, i, 1, 1) for i in range(3)] + [(i, 3, 1, 1) for i in range(4)]
    n = int(round(math.sqrt(count)))
    return n, [(i % n, i // n, 1, 1) for i in range(n * n)]


def split_button(name, count, col):
    c = Canvas(24, 19)
    x0, y0, x1, y1 = 3.5, 2.5, 20.5, 16.5
    grid, cells = split_cells(count)
    cw, ch = (x1 - x0) / grid, (y1 - y0) / grid
    for (cx, cy, w, h) in cells:
        c.frame(x0 + cx * cw, y0 + cy * ch, x0 + (cx + w) * cw, y0 + (cy + h) * ch, 1.0, col)
    c.save("realCtrlBar/" + name)


def custom_split_button(name, col):
    c = Canvas(24, 19)
    c.frame(3.5, 2.5, 20.5, 16.5, 1.0, col)
    c.line(12, 2.5, 12, 16.5, 1.0, col)
    c.line(3.5, 9.5, 12, 9.5, 1.0, col)
    c.rect(14, 5, 19, 14, col)
    c.save("realCtrlBar/" + name)


def small_button(folder, name, size, draw):
    for suffix, col in (("", GREY), ("_hover", BRIGHT), ("_press", BLUE_HI)):
        c = Canvas(*size)
        draw(c, col, size)
        c.save(folder + "/" + name + suffix)


def draw_save(c, col, size):
    c.frame(2.5, 2.5, 14.5, 14.5, 1.3, col)
    c.rect(5, 2.5, 12, 6.5, col)
    c.rect(5, 10, 12, 14.5, col)


def draw_seq(c, col, size):
    c.ring(8.5, 8.5, 6, 1.3, col)
    c.polygon([(13.5, 3), (16, 8), (11, 8)], col)
    c.polygon([(7, 6), (11.5, 8.5), (7, 11)], col)


def draw_seqstop(c, col, size):
    c.ring(8.5, 8.5, 6, 1.3, col)
    c.rect(6, 6, 11, 11, col)


def draw_max(c, col, size):
    for (ax, ay, bx, by) in ((2, 2, 6, 2), (2, 2, 2, 6), (15, 2, 11, 2), (15, 2, 15, 6),
                             (2, 15, 6, 15), (2, 15, 2, 11), (15, 15, 11, 15), (15, 15, 15, 11)):
        c.line(ax, ay, bx, by, 1.5, col)


def draw_min(c, col, size):
    for (ax, ay, bx, by) in ((6, 2, 6, 6), (2, 6, 6, 6), (11, 2, 11, 6), (11, 6, 15, 6),
                             (6, 15, 6, 11), (2, 11, 6, 11), (11, 15, 11, 11), (11, 11, 15, 11)):
        c.line(ax, ay, bx, by, 1.5, col)


def live_bar():
    for count in (1, 4, 6, 8, 9, 16, 25, 36, 64):
        split_button("spt%d-normal" % count, count, GREY)
        split_button("spt%d-hover" % count, count, BLUE_HI)
    custom_split_button("self-normal", GREY)
    custom_split_button("self-hover", BLUE_HI)
    small_button("realCtrlBar", "save", (17, 17), draw_save)
    small_button("realCtrlBar", "seq", (17, 17), draw_seq)
    small_button("realCtrlBar", "seqstop", (17, 17), draw_seqstop)
    small_button("realCtrlBar", "max", (17, 17), draw_max)
    small_button("realCtrlBar", "min", (17, 17), draw_min)


def playback_bar():
    def synch(c, col):
        c.polygon([(3, 3), (9, 8), (3, 13)], col)
        c.polygon([(10, 3), (16, 8), (10, 13)], col)
        c.rect(17, 3, 18.5, 13, col)

    def splitwnd(c, col):
        c.frame(4, 2, 16, 14, 1.2, col)
        c.line(10, 2, 10, 14, 1.2, col)
        c.line(4, 8, 16, 8, 1.2, col)

    def stopall(c, col):
        c.rect(3, 5, 9, 11, col)
        c.rect(11, 5, 17, 11, col)

    for name, draw in (("synch-play", synch), ("splitwnd", splitwnd), ("stopall", stopall)):
        for suffix, col in (("", GREY), ("_hover", BLUE_HI)):
            c = Canvas(20, 16)
            draw(c, col)
            c.save("playCtrlBar/" + name + suffix)


def context_menu():
    dark = (60, 60, 60, 255)
    blue = (5, 131, 236, 255)

    def icon(name, draw, col):
        c = Canvas(16, 16)
        draw(c, col)
        c.save("contextMenu/" + name)

    def stopall(c, col):
        c.rect(2, 4, 7, 12, col)
        c.rect(9, 4, 14, 12, col)

    def stopcur(c, col):
        c.rect(4, 4, 12, 12, col)

    def switch(c, col):
        c.line(3, 5, 12, 5, 1.4, col)
        c.polygon([(12, 2.5), (15, 5), (12, 7.5)], col)
        c.line(4, 11, 13, 11, 1.4, col)
        c.polygon([(4, 8.5), (1, 11), (4, 13.5)], col)

    def capture16(c, col):
        c.polygon([(5, 4), (6.5, 2.5), (9.5, 2.5), (11, 4)], col)
        c.frame(2, 4, 14, 13, 1.2, col)
        c.ring(8, 8.5, 2.5, 1.2, col)

    def record16(c, col):
        c.ring(8, 8, 6, 1.3, col)
        c.circle(8, 8, 3.5, col)

    def playback16(c, col):
        c.ring(8, 8, 6, 1.3, col)
        c.polygon([(6.5, 5), (11, 8), (6.5, 11)], col)

    def cloud16(c, col):
        c.ring(8, 8, 4.5, 1.3, col)
        c.circle(8, 8, 1.6, col)
        c.polygon([(8, 0.8), (6, 3), (10, 3)], col)
        c.polygon([(8, 15.2), (6, 13), (10, 13)], col)
        c.polygon([(0.8, 8), (3, 6), (3, 10)], col)
        c.polygon([(15.2, 8), (13, 6), (13, 10)], col)

    def zoom16(c, col):
        c.ring(6.5, 6.5, 4.5, 1.4, col)
        c.line(10, 10, 14.5, 14.5, 2, col)

    def talk16(c, col):
        c.line(8, 3, 8, 8, 4, col)
        c.line(8, 11.5, 8, 14, 1.2, col)
        c.line(5, 14, 11, 14, 1.2, col)

    def full16(c, col):
        for (ax, ay, bx, by) in ((2, 2, 6, 2), (2, 2, 2, 6), (14, 2, 10, 2), (14, 2, 14, 6),
                                 (2, 14, 6, 14), (2, 14, 2, 10), (14, 14, 10, 14), (14, 14, 14, 10)):
            c.line(ax, ay, bx, by, 1.4, col)

    def quitfull16(c, col):
        for (ax, ay, bx, by) in ((6, 2, 6, 6), (2, 6, 6, 6), (10, 2, 10, 6), (10, 6, 14, 6),
                                 (6, 14, 6, 10), (2, 10, 6, 10), (10, 14, 10, 10), (10, 10, 14, 10)):
            c.line(ax, ay, bx, by, 1.4, col)

    icon("stopall", stopall, dark)
    icon("stopcur", stopcur, dark)
    icon("switch", switch, dark)
    icon("capture", capture16, dark)
    for name, draw in (("record", record16), ("playback", playback16), ("cloud", cloud16),
                       ("electronic", zoom16), ("talkback", talk16)):
        icon(name, draw, dark)
        icon(name + "_select", draw, blue)
    icon("fullscreen", full16, dark)
    icon("quitfullscreen", quitfull16, dark)


if __name__ == "__main__":
    control_bar()
    window_buttons()
    arrows()
    cursor()
    live_bar()
    playback_bar()
    context_menu()
