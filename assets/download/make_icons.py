#!/usr/bin/env python3
"""Draws the pictures of the download pages and of the device record search
panel, with the shape helpers of the playback pictures' script. Run from this
folder; it rewrites the PNG files below it.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "playback"))
from make_icons import arc, circle, draw, line, polygon, rect, ring, scissors  # noqa: E402

GREY = (0x61, 0x61, 0x61)
BLUE = (0x44, 0x9A, 0xEA)
GREEN = (0x31, 0xB4, 0x12)


def arrow_down(cx, top, bottom, w):
    return [rect(cx - w / 2, top, cx + w / 2, bottom - 4), polygon([(cx - 5, bottom - 5), (cx + 5, bottom - 5), (cx, bottom)])]


ROW = {
    "start": [polygon([(4, 2.5), (13, 8), (4, 13.5)])],
    "pause": [rect(3.5, 3, 6.5, 13), rect(9.5, 3, 12.5, 13)],
    "delete": [line(3.5, 3.5, 12.5, 12.5, 2), line(3.5, 12.5, 12.5, 3.5, 2)],
    "save": [polygon([(1.5, 4), (6, 4), (7.5, 5.5), (14.5, 5.5), (14.5, 13.5), (1.5, 13.5)])],
    "clear": [rect(3, 3, 13, 4.6), rect(6.5, 1.5, 9.5, 3), rect(4, 5.5, 12, 14.5)],
}


def button_frame(width, height):
    edge = 1.2
    return [rect(0, 0, width, edge), rect(0, height - edge, width, height),
            rect(0, 0, edge, height), rect(width - edge, 0, width, height)]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = lambda *parts: os.path.join(here, *parts)
    for name, shapes in ROW.items():
        draw(out("download", name + ".png"), 16, 16, shapes, GREY)
        draw(out("download", name + "_hover.png"), 16, 16, shapes, BLUE)
    draw(out("download", "downflag.png"), 20, 20, arrow_down(10, 2, 15, 3) + [rect(3, 16, 17, 18)], GREEN)
    draw(out("download", "videoflag.png"), 20, 16,
         [rect(1.5, 3.5, 13, 12.5), polygon([(13, 8), (18.5, 4), (18.5, 12)])], BLUE)
    draw(out("download", "ok.png"), 20, 20,
         [ring(10, 10, 8, 1.6), line(5.5, 10, 8.8, 13.5, 2), line(8.8, 13.5, 14.5, 6.5, 2)], GREEN)
    draw(out("iconButton", "rili-icon.png"), 20, 20,
         [rect(2, 4, 18, 6.5), rect(2, 4, 3.5, 18), rect(16.5, 4, 18, 18), rect(2, 16.5, 18, 18),
          rect(5.5, 2, 7, 5), rect(13, 2, 14.5, 5), rect(5.5, 9, 8, 11), rect(9, 9, 11.5, 11),
          rect(12.5, 9, 15, 11), rect(5.5, 12.5, 8, 14.5), rect(9, 12.5, 11.5, 14.5)], GREY)
    # The Cut and Down buttons carry their text right of the picture's icon.
    blades = [lambda x, y, s=s: s(x * 24 / 22, (y - 2) * 24 / 22) for s in scissors(True)]
    draw(out("iconButton", "jianqie.png"), 80, 26, button_frame(80, 26) + blades, GREY)
    draw(out("iconButton", "cunchu.png"), 80, 26,
         button_frame(80, 26) + arrow_down(12, 4, 18, 2.6) + [rect(5, 19.5, 19, 21.5)], GREY)


if __name__ == "__main__":
    main()
