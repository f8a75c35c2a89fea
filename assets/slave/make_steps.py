#!/usr/bin/env python3
"""Draws the step pictures of the sub-station wizard: three dots on a bar,
the steps reached in blue, the others grey. Uses the shape helpers of
../playback/make_icons.py. Run from anywhere; it rewrites step1.png to
step3.png beside it.
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("playback_icons", os.path.join(HERE, "..", "playback", "make_icons.py"))
shapes = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shapes)
png, circle, ring, rect = shapes.png, shapes.circle, shapes.ring, shapes.rect

WIDTH, HEIGHT = 360, 24
CENTRES = (12, 180, 348)
REACHED = (0x07, 0x82, 0xED)
PENDING = (0xC8, 0xC9, 0xCC)
SAMPLES = 4


def layers(step):
    """(shapes, colour) pairs, later ones painted over earlier ones."""
    out = [([rect(CENTRES[0], 10.5, CENTRES[2], 13.5)], PENDING)]
    reached = CENTRES[step - 1]
    out.append(([rect(CENTRES[0], 10.5, reached, 13.5)], REACHED))
    for i, x in enumerate(CENTRES):
        colour = REACHED if i < step else PENDING
        out.append(([circle(x, 12, 10)], colour))
        out.append(([circle(x, 12, 4)], (0xFF, 0xFF, 0xFF)))
    return out


def draw(path, step):
    pixels = []
    for py in range(HEIGHT):
        for px in range(WIDTH):
            r = g = b = a = 0.0
            for shape_list, colour in layers(step):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        x = px + (sx + 0.5) / SAMPLES
                        y = py + (sy + 0.5) / SAMPLES
                        if any(s(x, y) for s in shape_list):
                            hits += 1
                cover = hits / (SAMPLES * SAMPLES)
                if cover:
                    r = colour[0] * cover + r * (1 - cover)
                    g = colour[1] * cover + g * (1 - cover)
                    b = colour[2] * cover + b * (1 - cover)
                    a = cover + a * (1 - cover)
            # r, g and b are premultiplied by a.
            pixels += [round(r / a), round(g / a), round(b / a), round(255 * a)] if a else [0, 0, 0, 0]
    png(path, WIDTH, HEIGHT, pixels)


def main():
    for step in (1, 2, 3):
        draw(os.path.join(HERE, "step%d.png" % step), step)


if __name__ == "__main__":
    main()
