#!/usr/bin/env python3
"""Draws the tray program's pictures of the simulated bitmap module PXBMP.DLL.

Writes, next to the .rc files that name them (run it again after a change, and commit the results):
  icons/tray-0.ico, tray-1.ico, tray-2.ico   16 x 16 icons 700, 701 and 702 (the three icon choices)
  bitmaps/menu-*.bmp                         16 x 16 bitmaps of the tray menu's extra items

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

MENU_GREY = (212, 208, 200)


def tray_icon(badge):
    """A small printer; choice 1 carries a green dot, choice 2 a red one."""
    c = Canvas(16, 16, None)
    c.rect(2, 5, 14, 12, pictures.CASE)
    c.frame(2, 5, 14, 12, pictures.CASE_DARK)
    c.rect(4, 1, 12, 5, pictures.WHITE)
    c.frame(4, 1, 12, 5, pictures.PAPER_EDGE)
    c.rect(4, 9, 12, 10, pictures.SLOT)
    if badge:
        c.disc(12, 12, 3, badge)
    return c


def menu_bitmap(kind):
    c = Canvas(16, 16, MENU_GREY)
    if kind == "nozzle":
        for x in range(2, 14, 3):
            c.rect(x, 3, x + 2, 13, pictures.BLACK)
    elif kind == "clean":
        pictures.ink_drop(c, 8, 14, 5, pictures.INK["cyan"])
    elif kind == "ink":
        for i, name in enumerate(("black", "cyan", "magenta", "yellow")):
            c.rect(1 + 4 * i, 4, 4 + 4 * i, 14, pictures.INK[name])
    elif kind == "panel":
        c.rect(2, 2, 14, 14, pictures.WHITE)
        c.frame(2, 2, 14, 14, pictures.CASE_DARK)
        c.rect(4, 5, 12, 6, pictures.BLUE)
        c.rect(4, 9, 10, 10, pictures.CASE_DARK)
    elif kind == "update":
        c.rect(3, 3, 13, 13, pictures.BLUE)
        c.rect(7, 5, 9, 11, pictures.WHITE)
    elif kind == "order":
        c.rect(2, 5, 14, 13, pictures.YELLOW)
        c.frame(2, 5, 14, 13, pictures.CASE_DARK)
        c.rect(5, 2, 11, 5, pictures.CASE_DARK)
    elif kind == "web":
        c.disc(8, 8, 6, pictures.BLUE)
        c.rect(2, 7, 14, 8, pictures.WHITE)
        c.rect(7, 2, 8, 14, pictures.WHITE)
    return c


def main():
    for choice, badge in enumerate((None, pictures.GREEN, pictures.RED)):
        pictures.write_ico(os.path.join(ROOT, "icons", f"tray-{choice}.ico"), [tray_icon(badge)])
    for kind in ("nozzle", "clean", "ink", "panel", "update", "order", "web"):
        pictures.write_bmp8(os.path.join(ROOT, "bitmaps", f"menu-{kind}.bmp"), menu_bitmap(kind))


if __name__ == "__main__":
    main()
