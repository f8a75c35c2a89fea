#!/usr/bin/env python3
"""Draws the pictures of the TV-wall configuration pages: the join and
split-apart buttons of the layout editor, the 7 x 7 split button, and the
link and unlink buttons of the decoder-node dialog, each with its hover (and,
where used, pressed) form. Uses the shape helpers of ../playback/make_icons.py.
Run from anywhere; it rewrites the PNG files beside it.
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("playback_icons", os.path.join(HERE, "..", "playback", "make_icons.py"))
shapes = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shapes)
draw, rect, ring, line = shapes.draw, shapes.rect, shapes.ring, shapes.line

NORMAL = (0xC8, 0xC8, 0xC8, 0xFF)
HOVER = (0x26, 0xC4, 0xEA, 0xFF)
PRESSED = (0x07, 0x82, 0xED, 0xFF)
NODE = (0x5E, 0x80, 0x9B, 0xFF)


def frame(x0, y0, x1, y1, w):
    return [rect(x0, y0, x1, y0 + w), rect(x0, y1 - w, x1, y1), rect(x0, y0, x0 + w, y1), rect(x1 - w, y0, x1, y1)]


def joint(size):
    # Four cells drawn as one frame with arrows pointing inwards.
    s = size
    return frame(2, 2, s - 2, s - 2, 2) + [line(5, 5, 10, 10, 2), line(s - 5, 5, s - 10, 10, 2),
                                          line(5, s - 5, 10, s - 10, 2), line(s - 5, s - 5, s - 10, s - 10, 2)]


def unjoint(size):
    s = size
    half = s / 2
    return frame(2, 2, s - 2, s - 2, 2) + [rect(half - 1, 2, half + 1, s - 2), rect(2, half - 1, s - 2, half + 1)]


def grid(width, height, n):
    parts = frame(0, 0, width, height, 1)
    for i in range(1, n):
        x = i * width / n
        y = i * height / n
        parts += [rect(x - 0.5, 0, x + 0.5, height), rect(0, y - 0.5, width, y + 0.5)]
    return parts


def chain(size, broken):
    c = size / 2
    parts = [ring(c - 4, c, 5, 2), ring(c + 4, c, 5, 2)]
    if broken:
        parts += [line(c - 1, 3, c + 1, size - 3, 2)]
    return parts


def main():
    for suffix, colour in (("", NORMAL), ("_hover", HOVER), ("_pressed", PRESSED)):
        draw(os.path.join(HERE, "joint" + suffix + ".png"), 24, 24, joint(24), colour)
        draw(os.path.join(HERE, "unjoint" + suffix + ".png"), 24, 24, unjoint(24), colour)
    for suffix, colour in (("-normal", NORMAL), ("-hover", HOVER)):
        draw(os.path.join(HERE, "spt49" + suffix + ".png"), 24, 19, grid(24, 19, 7), colour)
    for suffix, colour in (("", NODE), ("_hover", PRESSED)):
        draw(os.path.join(HERE, "link" + suffix + ".png"), 25, 25, chain(25, False), colour)
        draw(os.path.join(HERE, "unlink" + suffix + ".png"), 25, 25, chain(25, True), colour)


if __name__ == "__main__":
    main()
