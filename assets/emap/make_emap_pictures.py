#!/usr/bin/env python3
"""Draws the pictures of the e-map page: the compass with its four arrows, the
zoom buttons, the overview's fold button and mask, the camera icon, the
rotate action and the hot-zone marker (plain and selected).

Uses the shape helpers of ../playback/make_icons.py and the layering of
../eventcenter/make_icons.py. Run from anywhere; it rewrites the PNG files
beside it.
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def _load(name, path):
    spec = importlib.util.spec_from_file_location(name, os.path.join(HERE, "..", path))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


shapes = _load("playback_icons", "playback/make_icons.py")
polygon, rect, circle, ring, line, arc = shapes.polygon, shapes.rect, shapes.circle, shapes.ring, shapes.line, shapes.arc
layered = _load("eventcenter_icons", "eventcenter/make_icons.py").layered

BLUE = (0x07, 0x82, 0xED)
DARK = (0x38, 0x38, 0x38)
GREY = (0x88, 0x88, 0x88)
WHITE = (0xFF, 0xFF, 0xFF)
HOVER = (0x44, 0x9A, 0xEA)
PRESSED = (0x1E, 0x5E, 0xA8)


def out(name):
    return os.path.join(HERE, name + ".png")


def compass():
    # Arrows pointing out of the four triangles the compass tests hits on.
    arrows = [polygon([(12, 47), (30, 33), (30, 61)]), polygon([(82, 47), (64, 33), (64, 61)]),
              polygon([(47, 12), (33, 30), (61, 30)]), polygon([(47, 82), (33, 64), (61, 64)])]
    layered(out("compass"), 94, 94, [
        ([circle(47, 47, 45)], (0xFF, 0xFF, 0xFF, 0xD8)),
        ([ring(47, 47, 45, 2)], GREY),
        (arrows, BLUE),
        ([circle(47, 47, 7)], GREY),
    ])


def zoom_buttons():
    minus = [rect(11, 10.5, 23, 13.5)]
    plus = minus + [rect(15.5, 6, 18.5, 18)]
    for name, marks in (("minus", minus), ("plus", plus)):
        for suffix, colour in (("", GREY), ("_hover", HOVER), ("_pressed", PRESSED)):
            layered(out(name + suffix), 34, 24, [
                ([circle(17, 12, 11)], (0xFF, 0xFF, 0xFF, 0xE0)),
                ([ring(17, 12, 11, 1.5)], colour),
                (marks, colour),
            ])


def overview_buttons():
    # Folded: an arrow out of the corner; unfolded: an arrow into it.
    out_arrow = [polygon([(5, 5), (13, 5), (5, 13)]), line(7, 7, 15, 15, 2)]
    in_arrow = [polygon([(15, 15), (7, 15), (15, 7)]), line(5, 5, 13, 13, 2)]
    for name, marks in (("overview_max", in_arrow), ("overview_min", out_arrow)):
        for suffix, colour in (("", BLUE), ("_hover", HOVER), ("_pressed", PRESSED)):
            layered(out(name + suffix), 20, 20, [([rect(0, 0, 20, 20)], WHITE), (marks, colour)])


def mask():
    # Folded, the overview keeps only its button in the bottom-right corner.
    layered(out("mask"), 100, 100, [([rect(80, 80, 100, 100)], (0, 0, 0, 0xFF))])


def camera():
    layered(out("c2"), 32, 32, [
        ([rect(3, 10, 22, 22), polygon([(22, 13), (29, 9), (29, 23), (22, 19)])], DARK),
        ([circle(10, 16, 3.5)], WHITE),
        ([circle(10, 16, 2)], BLUE),
    ])


def rotate():
    layered(out("rotate"), 16, 16, [
        ([arc(8, 8, 6, 1.8, -180, 110), polygon([(1, 3), (6.5, 7.5), (0.5, 9)])], DARK),
    ])


def hotzone():
    pin = [circle(16, 12, 9), polygon([(9, 17), (23, 17), (16, 30)])]
    for name, colour in (("map-hotzone", (0x31, 0xB4, 0x12)), ("map-hotzone-selected", (0xFE, 0x6E, 0x00))):
        layered(out(name), 32, 32, [(pin, colour), ([circle(16, 12, 4)], WHITE)])


if __name__ == "__main__":
    compass()
    zoom_buttons()
    overview_buttons()
    mask()
    camera()
    rotate()
    hotzone()
