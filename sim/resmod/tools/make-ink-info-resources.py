#!/usr/bin/env python3
"""Draws the cartridge information dialog's ink icons of the simulated bitmap module.

Writes icons/ink-779.ico to icons/ink-791.ico (32 x 32 and 16 x 16): an ink drop in the ink's colour
on a cartridge outline. Uses the drawing and file helpers of make-status-window-resources.py; run it
again after a change and commit the results.
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

spec = importlib.util.spec_from_file_location("status_art", os.path.join(HERE, "make-status-window-resources.py"))
art = importlib.util.module_from_spec(spec)
spec.loader.exec_module(art)

# Icon number: the ink's colour.
INKS = {
    779: (30, 30, 30),     # black
    780: (80, 80, 80),     # matte black
    781: (0, 170, 230),    # cyan
    782: (230, 0, 126),    # magenta
    783: (120, 210, 240),  # light cyan
    784: (240, 130, 190),  # light magenta
    785: (250, 215, 0),    # yellow
    786: (150, 150, 150),
    787: (200, 40, 40),
    788: (40, 80, 200),
    789: (240, 120, 0),
    790: (40, 160, 70),
    791: (120, 60, 160),
}


def ink_icon(size, color):
    c = art.Canvas(size, size, None)
    s = size / 32
    # The cartridge: a light box with a dark frame.
    c.rect(int(6 * s), int(2 * s), int(25 * s), int(29 * s), art.CASE)
    c.frame(int(6 * s), int(2 * s), int(25 * s), int(29 * s), art.CASE_DARK)
    # The drop: a disc with a point above it.
    c.disc(16 * s, 19 * s, 6.5 * s, color)
    c.polygon([(16 * s - 5.5 * s, 17 * s), (16 * s + 5.5 * s, 17 * s), (16 * s, 6 * s)], color)
    return c


def main():
    icons = os.path.join(ROOT, "icons")
    os.makedirs(icons, exist_ok=True)
    for number, color in INKS.items():
        art.write_ico(os.path.join(icons, f"ink-{number}.ico"), [ink_icon(32, color), ink_icon(16, color)])


if __name__ == "__main__":
    main()
