#!/usr/bin/env python3
"""Draws the package pop-up's pictures of the simulated bitmap module PXBMP.DLL.

Writes, next to the .rc files that name them (run it again after a change, and commit the results):
  bitmaps/package-*.bmp   8-bit pictures of an ink's cartridge package, 120 x 100, on white, framed
                          by a 3-pixel dark grey border (the tests find the picture's edges by it);
                          the light gray package is 420 pixels wide, wider than the pop-up's picture
                          control

The drawing helpers are the status window's picture script's (make-status-window-resources.py).
Plain Python 3, no packages; the output is the same on every run.
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

_spec = importlib.util.spec_from_file_location("status_pictures", os.path.join(HERE, "make-status-window-resources.py"))
pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pictures)
Canvas = pictures.Canvas

BORDER = (64, 64, 64)

# name, colour(s) of the package; the file is bitmaps/package-NAME.bmp
PACKAGES = [
    ("black", [(30, 30, 30)]),
    ("cyan", [(0, 170, 230)]),
    ("magenta", [(230, 0, 126)]),
    ("yellow", [(250, 215, 0)]),
    ("light-cyan", [(120, 215, 245)]),
    ("light-magenta", [(245, 140, 200)]),
    ("dark-yellow", [(190, 160, 0)]),
    ("gray", [(128, 128, 128)]),
    ("photo-black", [(10, 10, 10)]),
    ("matte-black", [(50, 45, 40)]),
    ("red", [(210, 30, 30)]),
    ("blue", [(30, 70, 200)]),
    ("clear", [(225, 230, 235)]),
    ("color", [(0, 170, 230), (230, 0, 126), (250, 215, 0)]),
    ("light-gray", [(190, 190, 190)]),
]


def package(colours, width=120, height=100):
    c = Canvas(width, height, pictures.WHITE)
    # The box: a front in the ink's colour(s) with a white label band and a drop.
    x0, y0, x1, y1 = 14, 12, width - 15, height - 13
    band = (x1 - x0 + 1) // len(colours)
    for i, colour in enumerate(colours):
        c.rect(x0 + i * band, y0, x1 if i == len(colours) - 1 else x0 + (i + 1) * band - 1, y1, colour)
    c.frame(x0, y0, x1, y1, pictures.CASE_DARK)
    c.rect(x0 + 6, y0 + 8, x1 - 6, y0 + 22, pictures.WHITE)
    pictures.ink_drop(c, (x0 + x1) // 2, y1 - 10, 12, pictures.WHITE)
    pictures.ink_drop(c, (x0 + x1) // 2, y1 - 13, 9, colours[0])
    for i in range(3):
        c.frame(i, i, width - 1 - i, height - 1 - i, BORDER)
    return c


def main():
    for name, colours in PACKAGES:
        width = 420 if name == "light-gray" else 120
        pictures.write_bmp8(os.path.join(ROOT, "bitmaps", f"package-{name}.bmp"), package(colours, width))


if __name__ == "__main__":
    main()
