#!/usr/bin/env python3
"""Draws the pictures of the plan configuration pages: the gear of a week
editor's day row and the add button of a subscription row, each with its
hover form. Uses the shape helpers of ../playback/make_icons.py. Run from
anywhere; it rewrites the PNG files beside it.
"""

import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("playback_icons", os.path.join(HERE, "..", "playback", "make_icons.py"))
shapes = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shapes)
draw, polygon, circle, ring, line = shapes.draw, shapes.polygon, shapes.circle, shapes.ring, shapes.line

NORMAL = (0x5E, 0x80, 0x9B, 0xFF)
HOVER = (0x07, 0x82, 0xED, 0xFF)


def gear(size):
    c = size / 2
    teeth = []
    for k in range(8):
        a = k * math.pi / 4
        teeth.append(line(c + math.cos(a) * c * 0.45, c + math.sin(a) * c * 0.45,
                          c + math.cos(a) * c * 0.95, c + math.sin(a) * c * 0.95, size * 0.16))
    return [ring(c, c, c * 0.5, size * 0.16)] + teeth


def plus(size):
    c = size / 2
    return [ring(c, c, c * 0.8, 1.5), line(c, c * 0.5, c, c * 1.5, 2), line(c * 0.5, c, c * 1.5, c, 2)]


def main():
    for name, colour in (("setting", NORMAL), ("setting_hover", HOVER)):
        draw(os.path.join(HERE, name + ".png"), 16, 16, gear(16), colour)
    for name, colour in (("ass_add", NORMAL), ("ass_add_hover", HOVER)):
        draw(os.path.join(HERE, name + ".png"), 24, 24, plus(24), colour)


if __name__ == "__main__":
    main()
