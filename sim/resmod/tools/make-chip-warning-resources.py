#!/usr/bin/env python3
"""Draws the cartridge warnings' icons of the simulated resource modules.

Writes, next to the .rc files that name them (run it again after a change, and commit the results):
  icons/chip-warning.ico   32 x 32 icon group 32125 of the English module: a cartridge with a warning
                           badge, CARTRIDGE at (8, 8)
  icons/chip-error.ico     32 x 32 icon 32124 of the bitmap module: a red disc with an exclamation mark,
                           RED at (8, 16)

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

CARTRIDGE = (70, 70, 160)


def warning_icon():
    c = Canvas(32, 32, None)
    c.rect(4, 3, 19, 28, CARTRIDGE)
    c.frame(4, 3, 19, 28, pictures.CASE_DARK)
    c.rect(8, 0, 15, 2, pictures.CASE_DARK)
    pictures.warning_badge(c, 23, 22, 8)
    return c


def error_icon():
    c = Canvas(32, 32, None)
    pictures.error_badge(c, 16, 16, 15.5)
    return c


def main():
    icons = os.path.join(ROOT, "icons")
    pictures.write_ico(os.path.join(icons, "chip-warning.ico"), [warning_icon()])
    pictures.write_ico(os.path.join(icons, "chip-error.ico"), [error_icon()])


if __name__ == "__main__":
    main()
