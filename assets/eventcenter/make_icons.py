#!/usr/bin/env python3
"""Draws the pictures of the live event centre: the alarm-type icons in the
four level colours, the tab arrow, the event player's buttons (its capture
flash is the live view's), and the picture shown for an alarm without one.
The mark flag and the favourite star are the event processing window's
(../eventdeal).

Uses the shape helpers of ../playback/make_icons.py. A picture is a list of
layers, each a set of shapes in one colour, painted over each other. Run from
anywhere; it rewrites the PNG files beside it.
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("playback_icons", os.path.join(HERE, "..", "playback", "make_icons.py"))
shapes = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shapes)
png, polygon, rect, circle, ring, line = shapes.png, shapes.polygon, shapes.rect, shapes.circle, shapes.ring, shapes.line

LEVELS = {
    "red": (0xFE, 0x00, 0x00),
    "orange": (0xFF, 0x6E, 0x00),
    "yellow": (0xFA, 0xAC, 0x0C),
    "green": (0x34, 0xB1, 0x33),
}
WHITE = (0xFF, 0xFF, 0xFF)


def layered(path, width, height, layers, samples=4, background=None):
    """layers: [(shapes, (r, g, b) or (r, g, b, a))], later layers on top."""
    pixels = []
    for py in range(height):
        for px in range(width):
            r, g, b, a = background if background else (0, 0, 0, 0)
            r, g, b, a = r / 255, g / 255, b / 255, a / 255
            for layer_shapes, colour in layers:
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        x = px + (sx + 0.5) / samples
                        y = py + (sy + 0.5) / samples
                        if any(s(x, y) for s in layer_shapes):
                            hits += 1
                cover = hits / (samples * samples) * (colour[3] / 255 if len(colour) > 3 else 1)
                if cover <= 0:
                    continue
                out_a = cover + a * (1 - cover)
                r = (colour[0] / 255 * cover + r * a * (1 - cover)) / out_a
                g = (colour[1] / 255 * cover + g * a * (1 - cover)) / out_a
                b = (colour[2] / 255 * cover + b * a * (1 - cover)) / out_a
                a = out_a
            pixels += [round(r * 255), round(g * 255), round(b * 255), round(a * 255)]
    png(path, width, height, pixels)


def scaled(glyph, f):
    """A glyph drawn on a 20 x 20 grid, for a picture f times as large."""
    return [lambda x, y, s=s: s(x / f, y / f) for s in glyph]


# White glyphs on a 20 x 20 grid, drawn over the level-coloured disc.
GLYPHS = {
    "vlost": [rect(4, 7, 12, 14), polygon([(12, 9), (16, 7), (16, 14), (12, 12)]), line(4, 4, 16, 16, 1.6)],
    "mdetect": [circle(11.5, 5, 2), line(11, 7.5, 9.5, 12, 2), line(9.5, 12, 12, 16, 1.6),
                line(9.5, 12, 6.5, 15.5, 1.6), line(10.5, 9, 14, 10.5, 1.4), line(3, 8, 6.5, 8, 1.2),
                line(2.5, 11, 6, 11, 1.2)],
    "outalarm": [polygon([(6, 13), (7, 7), (10, 4.5), (13, 7), (14, 13)]), rect(5, 13, 15, 14.5), circle(10, 16, 1.4)],
    "diskfull": [ring(10, 10, 6, 1.6), rect(6.5, 8.5, 13.5, 11.5)],
    "diskerror": [ring(10, 10, 6, 1.6), line(7.5, 7.5, 12.5, 12.5, 1.6), line(7.5, 12.5, 12.5, 7.5, 1.6)],
    "disconnect": [line(4, 10, 8, 10, 1.8), line(12, 10, 16, 10, 1.8), line(8, 6, 8, 14, 1.8),
                   line(12, 6, 12, 14, 1.8)],
    "atm": [rect(5, 4.5, 15, 15.5), rect(7, 6.5, 13, 9.5)],
    "face": [ring(10, 10, 6, 1.5), circle(8, 8.5, 1), circle(12, 8.5, 1), line(7.5, 12.5, 12.5, 12.5, 1.3)],
    "bound": [line(3.5, 15, 16.5, 5, 1.6), polygon([(9, 5), (13, 8), (9, 11)])],
    "event": [rect(9, 4, 11, 12), rect(9, 14, 11, 16)],
}


def main():
    event = os.path.join(HERE, "event")
    common = os.path.join(HERE, "common")
    for folder in (event, common):
        os.makedirs(folder, exist_ok=True)

    for name, glyph in GLYPHS.items():
        for level, colour in LEVELS.items():
            layered(os.path.join(event, "%s-%s-small.png" % (name, level)), 20, 20,
                    [([circle(10, 10, 9.5)], colour), (glyph, WHITE)])
    layered(os.path.join(event, "event-green.png"), 32, 32,
            [([circle(16, 16, 15.5)], LEVELS["green"]), (scaled(GLYPHS["event"], 1.6), WHITE)])

    layered(os.path.join(event, "event-uparrow.png"), 12, 6, [([polygon([(0, 6), (6, 0), (12, 6)])], (0x07, 0x85, 0xEC))])
    layered(os.path.join(event, "play.png"), 48, 48,
            [([circle(24, 24, 23)], (0, 0, 0, 0x90)), ([ring(24, 24, 23, 2)], WHITE),
             ([polygon([(18, 13), (36, 24), (18, 35)])], WHITE)])
    # What a card and the player show when an alarm brought no picture.
    layered(os.path.join(event, "alarm-test.png"), 352, 288,
            [([rect(136, 104, 200, 176), polygon([(200, 124), (224, 110), (224, 170), (200, 156)])], (0x70, 0x70, 0x70)),
             ([circle(168, 140, 16)], (0x30, 0x30, 0x30)), ([ring(168, 140, 16, 3)], (0x90, 0x90, 0x90))],
            samples=1, background=(0x30, 0x30, 0x30, 0xFF))

    camera = [rect(3, 8, 21, 19), rect(8, 5, 16, 8)]
    lens = [ring(12, 13.5, 4, 1.5)]
    arrow = [rect(10.5, 3, 13.5, 12), polygon([(6.5, 11), (17.5, 11), (12, 17)]), rect(4, 18, 20, 20.5)]
    for suffix, colour in (("", WHITE), ("_hover", (0x44, 0x9A, 0xEA))):
        layered(os.path.join(common, "capture%s.png" % suffix), 24, 24, [(camera, colour), (lens, (0, 0, 0, 0xC0))])
        layered(os.path.join(common, "save%s.png" % suffix), 24, 24, [(arrow, colour)])


if __name__ == "__main__":
    main()
