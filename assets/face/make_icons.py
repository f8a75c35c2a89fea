#!/usr/bin/env python3
"""Draws the pictures of the face pages: the history's list and picture view
buttons (active blue, inactive grey), the row's video button, the detail
view's Return arrow, and the Import and Export buttons of the face-library
rows with their hover and pressed forms.

Uses the shape helpers of ../playback/make_icons.py. Run from anywhere; it
rewrites the PNG files beside it.
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("playback_icons", os.path.join(HERE, "..", "playback", "make_icons.py"))
shapes = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shapes)
draw, polygon, rect, circle, ring, line = shapes.draw, shapes.polygon, shapes.rect, shapes.circle, shapes.ring, shapes.line

BLUE = (0x42, 0x9B, 0xE8)
GREY = (0x99, 0x99, 0x99)
DARK = (0x33, 0x66, 0x99)
PRESSED = (0x1E, 0x5A, 0x96)


def list_view():
    # Three rows, each a bullet and a line.
    out = []
    for y in (5, 11, 17):
        out += [rect(3, y, 6, y + 3), rect(8, y, 21, y + 3)]
    return out


def picture_view():
    # Four tiles.
    return [rect(3, 3, 11, 11), rect(13, 3, 21, 11), rect(3, 13, 11, 21), rect(13, 13, 21, 21)]


def video():
    return [ring(10, 10, 8.5, 1.6), polygon([(7.5, 5.5), (15, 10), (7.5, 14.5)])]


def back():
    return [polygon([(3, 11.5), (11, 4), (11, 9), (25, 9), (25, 14), (11, 14), (11, 19)])]


def import_arrow():
    # Into the tray.
    return [rect(7, 1, 9, 8), polygon([(4, 7), (12, 7), (8, 11)]), rect(2, 12, 14, 14), rect(2, 9, 4, 14),
            rect(12, 9, 14, 14)]


def export_arrow():
    # Out of the tray.
    return [rect(7, 4, 9, 11), polygon([(4, 5), (12, 5), (8, 1)]), rect(2, 12, 14, 14), rect(2, 9, 4, 14),
            rect(12, 9, 14, 14)]


def main():
    out = lambda name: os.path.join(HERE, name + ".png")
    draw(out("face-info"), 24, 24, list_view(), BLUE)
    draw(out("face-infoUn"), 24, 24, list_view(), GREY)
    draw(out("pic-info"), 24, 24, picture_view(), BLUE)
    draw(out("pic-infoUn"), 24, 24, picture_view(), GREY)
    draw(out("video"), 20, 20, video(), BLUE)
    draw(out("back"), 28, 23, back(), GREY)
    draw(out("back-hover"), 28, 23, back(), BLUE)
    for name, picture in (("import", import_arrow()), ("export", export_arrow())):
        draw(out(name), 16, 16, picture, DARK)
        draw(out(name + "_hover"), 16, 16, picture, BLUE)
        draw(out(name + "_press"), 16, 16, picture, PRESSED)


if __name__ == "__main__":
    main()
