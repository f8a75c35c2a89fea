#!/usr/bin/env python3
"""Draws the pictures of the guest editor: the ID-card outline shown where a
card's picture goes, and the "Take Pic Again" button (a turning arrow at its
left end; the button paints its text to the right) with its hover and
pressed forms.

Uses the shape helpers of ../playback/make_icons.py. Run from anywhere; it
rewrites the PNG files beside it.
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("playback_icons", os.path.join(HERE, "..", "playback", "make_icons.py"))
shapes = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shapes)
draw, polygon, rect, arc, circle, line = shapes.draw, shapes.polygon, shapes.rect, shapes.arc, shapes.circle, shapes.line

GREY = (0xC8, 0xC9, 0xCC)
BLUE = (0x42, 0x9B, 0xE8)
DARK = (0x33, 0x66, 0x99)
PRESSED = (0x1E, 0x5A, 0x96)


def id_card():
    # The card's edge, the holder's photo at the right, text lines at the left.
    edge = [rect(20, 24, 251, 27), rect(20, 171, 251, 174), rect(20, 24, 23, 174), rect(248, 24, 251, 174)]
    photo = [rect(178, 48, 232, 52), rect(178, 118, 232, 122), rect(178, 48, 182, 122), rect(228, 48, 232, 122),
             circle(205, 76, 11), polygon([(186, 118), (224, 118), (218, 98), (192, 98)])]
    lines = [rect(38, y, 160, y + 5) for y in (52, 72, 92, 112)] + [rect(38, 146, 232, 152)]
    return edge + photo + lines


def turn_arrow():
    # Most of a ring with an arrow head where it ends.
    return [arc(12, 12, 7, 2.2, -20, 180), arc(12, 12, 7, 2.2, -180, -110), polygon([(15, 10), (23, 10), (19, 4)])]


def main():
    out = lambda name: os.path.join(HERE, name + ".png")
    draw(out("idcard"), 271, 198, id_card(), GREY)
    draw(out("reback"), 100, 24, turn_arrow(), DARK)
    draw(out("reback_hover"), 100, 24, turn_arrow(), BLUE)
    draw(out("reback_pressed"), 100, 24, turn_arrow(), PRESSED)


if __name__ == "__main__":
    main()
