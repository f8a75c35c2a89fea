#!/usr/bin/env python3
"""Draws the pictures of the PTZ panel (pad, lens handles, line-scan, track and
cruise buttons) as RGBA PNG files into this folder and ../pointPatro. Run it
again after changing a picture; the files it writes are kept in the
repository. Pure Python: shapes are sampled 4 x 4 per pixel."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PATROL = os.path.join(HERE, '..', 'pointPatro')

NORMAL = (70, 110, 160)
HOVER = (95, 145, 205)
PRESSED = (40, 70, 112)
WHITE = (240, 240, 240)
RED = (210, 60, 60)
GREEN = (70, 170, 90)


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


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


def rotated(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (px - cx) * c - (py - cy) * s, cy + (px - cx) * s + (py - cy) * c) for px, py in points]


def render(width, height, shapes):
    """shapes: (test, (r, g, b), alpha) painted in order over transparency."""
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            r = g = b = a = 0.0
            for sy in range(4):
                for sx in range(4):
                    x, y = px + (sx + 0.5) / 4, py + (sy + 0.5) / 4
                    cr = cg = cb = ca = 0.0
                    for test, colour, alpha in shapes:
                        if test(x, y):
                            ca_new = alpha + ca * (1 - alpha)
                            if ca_new > 0:
                                cr = (colour[0] * alpha + cr * ca * (1 - alpha)) / ca_new
                                cg = (colour[1] * alpha + cg * ca * (1 - alpha)) / ca_new
                                cb = (colour[2] * alpha + cb * ca * (1 - alpha)) / ca_new
                            ca = ca_new
                    r, g, b, a = r + cr * ca, g + cg * ca, b + cb * ca, a + ca
            if a > 0:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / 16)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def write_png(path, width, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    raw = b''.join(b'\x00' + row for row in rows)
    png = (b'\x89PNG\r\n\x1a\n'
           + chunk(b'IHDR', struct.pack('>IIBBBBB', width, len(rows), 8, 6, 0, 0, 0))
           + chunk(b'IDAT', zlib.compress(raw, 9))
           + chunk(b'IEND', b''))
    with open(path, 'wb') as out:
        out.write(png)


def save(folder, name, width, height, shapes):
    write_png(os.path.join(folder, name + '.png'), width, render(width, height, shapes))


def arrow(cx, cy, size, degrees):
    """A triangle pointing up, turned clockwise by degrees."""
    points = [(cx, cy - size), (cx + size * 0.85, cy + size * 0.6), (cx - size * 0.85, cy + size * 0.6)]
    return polygon(rotated(points, cx, cy, degrees))


# The pad: 156 x 156; each button lies where the panel places it, and its
# round glyph sits 54 pixels from the pad's centre in the button's direction.
PAD_CENTRE = 78
PAD_BUTTONS = {
    # name: (x, y, width, height, degrees clockwise from up)
    'ptz_leftup': (13, 12, 44, 44, 315),
    'ptz_up': (45, 7, 68, 40, 0),
    'ptz_rightup': (99, 12, 44, 44, 45),
    'ptz_left': (7, 43, 40, 70, 270),
    'ptz_right': (108, 42, 40, 70, 90),
    'ptz_leftdown': (12, 99, 44, 44, 225),
    'ptz_down': (43, 117, 69, 36, 180),
    'ptz_rightdown': (99, 99, 44, 44, 135),
}


def pad_pictures():
    save(HERE, 'ptz_bg', 156, 156, [
        (disc(78, 78, 76), (34, 42, 54), 1.0),
        (ring(78, 78, 76, 72), (80, 96, 120), 1.0),
        (ring(78, 78, 36, 33), (60, 74, 94), 1.0),
    ])
    for name, (x, y, w, h, degrees) in PAD_BUTTONS.items():
        a = math.radians(degrees)
        gx = PAD_CENTRE + 54 * math.sin(a) - x
        gy = PAD_CENTRE - 54 * math.cos(a) - y
        for suffix, colour in (('', NORMAL), ('_hover', HOVER), ('_pressed', PRESSED)):
            save(HERE, name + suffix, w, h, [
                (disc(gx, gy, 13), colour, 1.0),
                (arrow(gx, gy, 7, degrees), WHITE, 1.0),
            ])
    # The centre: 3D positioning, a box with a cross.
    for suffix, colour in (('', NORMAL), ('_hover', HOVER), ('_pressed', PRESSED)):
        save(HERE, 'ptz_sit' + suffix, 58, 58, [
            (disc(29, 34, 20), colour, 1.0),
            (ring(29, 34, 11, 9), WHITE, 1.0),
            (rect(28, 20, 30, 48), WHITE, 1.0),
            (rect(15, 33, 43, 35), WHITE, 1.0),
        ])


def lens_pictures():
    save(HERE, 'ptz_focus', 26, 26, [
        (disc(13, 13, 12), NORMAL, 1.0),
        (ring(13, 13, 8, 6), WHITE, 1.0),
        (disc(13, 13, 2.5), WHITE, 1.0),
    ])
    save(HERE, 'ptz_zoom', 26, 26, [
        (disc(13, 13, 12), NORMAL, 1.0),
        (ring(11, 11, 6.5, 4.5), WHITE, 1.0),
        (polygon([(15, 14), (17, 14), (21, 19), (19, 21)]), WHITE, 1.0),
    ])
    save(HERE, 'mouse', 32, 32, [
        (polygon([(9, 4), (25, 20), (18, 20), (22, 28), (19, 29), (15, 21), (9, 26)]), WHITE, 1.0),
        (polygon([(11, 9), (21, 19), (16, 19), (19, 26), (18, 26.5), (15, 19.5), (11, 23)]), NORMAL, 1.0),
    ])


def small_buttons():
    def plate(size, colour):
        return (rect(0, 0, size, size), colour, 1.0)

    for suffix, colour in (('', NORMAL), ('_hover', HOVER)):
        save(HERE, 'bound-left' + suffix, 23, 23, [
            plate(23, colour), (rect(5, 5, 7, 18), WHITE, 1.0),
            (polygon([(9, 11.5), (17, 6), (17, 17)]), WHITE, 1.0)])
        save(HERE, 'bound-right' + suffix, 23, 23, [
            plate(23, colour), (rect(16, 5, 18, 18), WHITE, 1.0),
            (polygon([(14, 11.5), (6, 6), (6, 17)]), WHITE, 1.0)])
    save(HERE, 'start', 23, 23, [plate(23, NORMAL), (polygon([(8, 5), (18, 11.5), (8, 18)]), WHITE, 1.0)])
    save(HERE, 'stop', 23, 23, [plate(23, NORMAL), (rect(7, 7, 16, 16), WHITE, 1.0)])
    save(HERE, 'record-start', 19, 19, [(disc(9.5, 9.5, 9), NORMAL, 1.0), (disc(9.5, 9.5, 4.5), RED, 1.0)])
    save(HERE, 'record-stop', 19, 19, [(disc(9.5, 9.5, 9), NORMAL, 1.0), (rect(6, 6, 13, 13), RED, 1.0)])
    save(HERE, 'small-start', 13, 13, [(polygon([(3, 2), (11, 6.5), (3, 11)]), GREEN, 1.0)])
    save(HERE, 'small-stop', 13, 13, [(rect(3, 3, 10, 10), RED, 1.0)])
    save(HERE, 'delete', 16, 16, [
        (polygon([(3, 4.5), (4.5, 3), (13, 11.5), (11.5, 13)]), RED, 1.0),
        (polygon([(11.5, 3), (13, 4.5), (4.5, 13), (3, 11.5)]), RED, 1.0)])
    for suffix, colour in (('', NORMAL), ('_hover', HOVER)):
        save(PATROL, 'start' + suffix, 16, 16, [(disc(8, 8, 7.5), colour, 1.0),
                                               (polygon([(6, 4), (12, 8), (6, 12)]), WHITE, 1.0)])
        save(PATROL, 'stop' + suffix, 16, 16, [(disc(8, 8, 7.5), colour, 1.0), (rect(5, 5, 11, 11), WHITE, 1.0)])
        save(PATROL, 'modify' + suffix, 16, 16, [
            (polygon([(3, 13), (3.5, 10), (10.5, 3), (13, 5.5), (6, 12.5)]), colour, 1.0),
            (polygon([(3, 13), (3.5, 10), (6, 12.5)]), WHITE, 1.0)])


if __name__ == '__main__':
    pad_pictures()
    lens_pictures()
    small_buttons()
