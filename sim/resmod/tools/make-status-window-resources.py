#!/usr/bin/env python3
"""Draws the status window's pictures and sounds of the simulated resource modules.

Writes, next to the .rc files that name them (run it again after a change, and commit the results):
  bitmaps/status-*.bmp, printing-*.bmp, banner.bmp   8-bit bitmaps of the bitmap module PXBMP.DLL
  bitmaps/double-sided.bmp                           418 x 102, the double-sided printing dialog's
                                                     picture (bitmap 30500 of PXBMP.DLL)
  icons/printer.ico, icons/hint.ico                  32 x 32 and 16 x 16 icons (icons 621 and 631)
  icons/blink-*.ico                                  111 x 88 icons that blink over the status picture
                                                     (the picture table's animated icons 770-830)
  sounds/*.wav                                       short tones of the sound modules PXWAV4xx.DLL

Plain Python 3, no packages; the output is the same on every run.
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
CASE = (196, 200, 208)
CASE_DARK = (96, 102, 112)
SLOT = (60, 64, 72)
PAPER_EDGE = (150, 150, 150)
TEXT_GREY = (170, 170, 170)
GREEN = (40, 160, 70)
RED = (210, 40, 40)
YELLOW = (250, 200, 20)
BLUE = (30, 100, 200)
INK = {"black": (30, 30, 30), "cyan": (0, 170, 230), "magenta": (230, 0, 126), "yellow": (250, 215, 0)}


class Canvas:
    """RGB pixels; None is transparent (icons only)."""

    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]

    def put(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = color

    def rect(self, x0, y0, x1, y1, color):
        """Filled, both corners included."""
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                self.pixels[y][x] = color

    def frame(self, x0, y0, x1, y1, color):
        self.rect(x0, y0, x1, y0, color)
        self.rect(x0, y1, x1, y1, color)
        self.rect(x0, y0, x0, y1, color)
        self.rect(x1, y0, x1, y1, color)

    def disc(self, cx, cy, r, color):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, color)

    def line(self, x0, y0, x1, y1, width, color):
        """A thick line: discs along it."""
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, color)

    def polygon(self, points, color):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            for x in range(int(min(xs)), int(max(xs)) + 1):
                if inside(points, x + 0.5, y + 0.5):
                    self.put(x, y, color)


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def printer(c, x, y, w, h, paper_out=0.0):
    """A desktop ink-jet printer in the box (x, y, w, h): paper in the rear feed, a case with its
    output slot and a green power light; `paper_out` (0 to 1) of a printed sheet in front of it."""
    feed_w = w * 6 // 10
    feed_x = x + (w - feed_w) // 2
    c.rect(feed_x, y, feed_x + feed_w, y + h * 3 // 10, WHITE)
    c.frame(feed_x, y, feed_x + feed_w, y + h * 3 // 10, PAPER_EDGE)
    top = y + h * 2 // 10
    bottom = y + h * 8 // 10
    c.rect(x, top, x + w - 1, bottom, CASE)
    c.frame(x, top, x + w - 1, bottom, CASE_DARK)
    c.rect(x + 1, top + 1, x + w - 2, top + max(1, h // 16), (225, 228, 234))  # light on the lid
    slot_y = top + (bottom - top) * 55 // 100
    c.rect(x + w // 6, slot_y, x + w - 1 - w // 6, slot_y + max(1, h // 20), SLOT)
    c.disc(x + w - 1 - w // 10, top + (bottom - top) // 3, max(1.2, w / 30), GREEN)
    c.rect(x + w // 8, bottom + 1, x + w - 1 - w // 8, bottom + max(2, h // 14), CASE_DARK)  # foot
    if paper_out > 0:
        sheet_w = w * 5 // 10
        sheet_x = x + (w - sheet_w) // 2
        sheet_top = slot_y + 1
        sheet_bottom = sheet_top + int((y + h - sheet_top) * paper_out)
        c.rect(sheet_x, sheet_top, sheet_x + sheet_w, sheet_bottom, WHITE)
        c.frame(sheet_x, sheet_top, sheet_x + sheet_w, sheet_bottom, PAPER_EDGE)
        for line_y in range(sheet_top + 4, sheet_bottom - 2, 4):
            c.rect(sheet_x + 4, line_y, sheet_x + sheet_w - 6, line_y, TEXT_GREY)


def check_mark(c, cx, cy, r):
    c.disc(cx, cy, r, GREEN)
    c.line(cx - r * 0.45, cy, cx - r * 0.1, cy + r * 0.4, r * 0.28, WHITE)
    c.line(cx - r * 0.1, cy + r * 0.4, cx + r * 0.5, cy - r * 0.4, r * 0.28, WHITE)


def exclamation(c, cx, cy, r, color):
    c.line(cx, cy - r * 0.55, cx, cy + r * 0.1, r * 0.3, color)
    c.disc(cx, cy + r * 0.5, r * 0.17, color)


def error_badge(c, cx, cy, r):
    c.disc(cx, cy, r, RED)
    exclamation(c, cx, cy, r, WHITE)


def warning_badge(c, cx, cy, r):
    points = [(cx, cy - r * 1.05), (cx + r * 1.15, cy + r * 0.95), (cx - r * 1.15, cy + r * 0.95)]
    c.polygon(points, CASE_DARK)
    inner = [(cx, cy - r * 0.8), (cx + r * 0.95, cy + r * 0.82), (cx - r * 0.95, cy + r * 0.82)]
    c.polygon(inner, YELLOW)
    exclamation(c, cx, cy + r * 0.15, r * 0.9, BLACK)


def question_mark(c, cx, cy, r, color):
    width = r * 0.26
    steps = 24
    # The hook: three quarters of a circle from the left, ending above the stem.
    ring = r * 0.38
    ring_y = cy - r * 0.22
    previous = None
    for i in range(steps + 1):
        angle = math.radians(200 - 290 * i / steps)
        point = (cx + ring * math.cos(angle), ring_y - ring * math.sin(angle))
        if previous:
            c.line(previous[0], previous[1], point[0], point[1], width, color)
        previous = point
    c.line(previous[0], previous[1], cx, cy + r * 0.22, width, color)
    c.disc(cx, cy + r * 0.55, width * 0.7, color)


def hint(c, cx, cy, r):
    c.disc(cx, cy, r, BLUE)
    question_mark(c, cx, cy, r, WHITE)


def ink_drop(c, cx, bottom, r, color):
    cy = bottom - r
    c.disc(cx, cy, r, color)
    c.polygon([(cx - r * 0.75, cy - r * 0.65), (cx + r * 0.75, cy - r * 0.65), (cx, cy - r * 2.3)], color)


# --- files -------------------------------------------------------------------------------------


def write_bmp8(path, canvas):
    colors = []
    index = {}
    for row in canvas.pixels:
        for color in row:
            if color not in index:
                index[color] = len(colors)
                colors.append(color)
    if len(colors) > 256:
        raise SystemExit(f"{path}: {len(colors)} colours do not fit an 8-bit bitmap")
    stride = (canvas.width + 3) & ~3
    pixels = bytearray()
    for row in reversed(canvas.pixels):  # bottom-up
        line = bytes(index[color] for color in row)
        pixels += line + bytes(stride - len(line))
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in colors)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 0, len(pixels), 2835, 2835,
                       len(colors), 0)
    with open(path, "wb") as out:
        out.write(header + info + palette + pixels)


def icon_image(canvas):
    """A 32-bit BGRA image with its AND mask, as an icon file holds it."""
    w, h = canvas.width, canvas.height
    xor = bytearray()
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(canvas.pixels):
        bits = 0
        line = bytearray()
        for x, color in enumerate(row):
            if color is None:
                xor += bytes((0, 0, 0, 0))
                bits |= 0x80 >> (x % 8)
            else:
                r, g, b = color
                xor += bytes((b, g, r, 255))
            if x % 8 == 7:
                line.append(bits)
                bits = 0
        if w % 8:
            line.append(bits)
        mask += line + bytes(mask_stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + xor + mask


def write_ico(path, canvases):
    images = [icon_image(c) for c in canvases]
    offset = 6 + 16 * len(images)
    directory = b""
    for canvas, image in zip(canvases, images):
        directory += struct.pack("<BBBBHHII", canvas.width % 256, canvas.height % 256, 0, 0, 1, 32, len(image),
                                 offset)
        offset += len(image)
    with open(path, "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, len(images)) + directory + b"".join(images))


def write_wav(path, notes, rate=11025):
    """8-bit mono PCM; each note (frequency or 0 for a pause, seconds) fades in and out."""
    samples = bytearray()
    for frequency, seconds in notes:
        count = int(rate * seconds)
        fade = max(1, int(rate * 0.01))
        for i in range(count):
            level = min(1.0, i / fade, (count - i) / fade)
            value = 0.0 if frequency == 0 else math.sin(2 * math.pi * frequency * i / rate) * 0.6 * level
            samples.append(int(round(128 + 127 * value)))
    data = bytes(samples)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    riff = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    with open(path, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(riff)) + riff)


# --- the resources -----------------------------------------------------------------------------


def status_picture(badge):
    c = Canvas(111, 88, WHITE)
    printer(c, 10, 8, 80, 70)
    badge(c, 84, 64, 16)
    return c


def printing_frame(stage):
    c = Canvas(111, 88, WHITE)
    printer(c, 15, 4, 80, 70, paper_out=stage / 3)
    return c


def banner():
    c = Canvas(120, 42, WHITE)
    for i, name in enumerate(("black", "cyan", "magenta", "yellow")):
        ink_drop(c, 21 + i * 26, 34, 8, INK[name])
    c.rect(6, 37, 113, 38, CASE)
    return c


def printer_icon(size):
    c = Canvas(size, size, None)
    printer(c, 1, 1, size - 2, size - 2)
    return c


def hint_icon(size):
    c = Canvas(size, size, None)
    hint(c, size / 2, size / 2, size / 2 - 0.5)
    return c


ORANGE = (240, 120, 0)


def arrow(c, x, y0, y1, color):
    """A vertical arrow from y0 to y1, the head at y1."""
    head = 7 if y1 > y0 else -7
    c.line(x, y0, x, y1 - head, 4, color)
    c.polygon([(x - 7, y1 - head), (x + 7, y1 - head), (x, y1)], color)


def sheet(c, x, y, w, h, printed):
    """A sheet of paper; `printed` draws text lines on it."""
    c.rect(x, y, x + w, y + h, WHITE)
    c.frame(x, y, x + w, y + h, PAPER_EDGE)
    if printed:
        for line_y in range(y + 6, y + h - 4, 6):
            c.rect(x + 5, line_y, x + w - 6, line_y + 1, TEXT_GREY)


def turn_arrow(c, cx, cy, r, color):
    """A half-circle arrow over the top, from left to right: turn the sheets over."""
    steps = 60
    for i in range(steps + 1):
        a = math.pi - math.pi * i / steps
        c.disc(cx + r * math.cos(a), cy - r * math.sin(a), 2.5, color)
    c.polygon([(cx + r - 8, cy - 4), (cx + r + 8, cy - 4), (cx + r, cy + 8)], color)


def double_sided():
    """The double-sided printing dialog's picture: the printed sheets come out, are turned over and
    go back into the rear feed, printed side down."""
    c = Canvas(418, 102, WHITE)
    printer(c, 8, 10, 110, 86, paper_out=0.9)
    for i in range(3):
        sheet(c, 150 + i * 3, 40 - i * 3, 48, 56, printed=True)
    turn_arrow(c, 228, 44, 30, BLUE)
    for i in range(3):
        sheet(c, 262 + i * 3, 40 - i * 3, 48, 56, printed=False)
    c.line(324, 70, 356, 70, 4, BLUE)
    c.polygon([(352, 61), (352, 79), (364, 70)], BLUE)
    printer(c, 300 + 70, 10, 44, 86)
    return c


# The overlays are drawn on the status picture's grid (printer at 10, 8, 80 x 70): everything else
# of the icon is transparent, so the picture shows through.
def blink_icon(kind):
    c = Canvas(111, 88, None)
    if kind == "feed":  # paper to load: an arrow into the rear feed
        arrow(c, 50, 0, 18, BLUE)
    elif kind == "ink":  # ink to check: a drop at the cartridge side
        ink_drop(c, 24, 44, 7, INK["magenta"])
    elif kind == "cartridge":  # a cartridge in error: a cross on the case
        c.line(22, 28, 38, 42, 4, RED)
        c.line(38, 28, 22, 42, 4, RED)
    elif kind == "jam":  # a paper jam: a crumpled sheet at the output slot
        points = [(26, 50), (34, 44), (42, 52), (50, 44), (58, 52), (66, 44), (74, 50)]
        for a, b in zip(points, points[1:]):
            c.line(a[0], a[1], b[0], b[1], 3, ORANGE)
    elif kind == "cover":  # the cover to close: an arrow down onto the lid
        arrow(c, 28, 2, 20, ORANGE)
        arrow(c, 72, 2, 20, ORANGE)
    elif kind == "service":  # service needed: a ring round the power light
        for step in range(48):
            angle = 2 * math.pi * step / 48
            c.disc(82 + 8 * math.cos(angle), 36 + 8 * math.sin(angle), 1.5, RED)
    return c


BLINK_ICONS = {770: "feed", 771: "ink", 814: "cartridge", 820: "jam", 821: "cover", 830: "service"}


def main():
    bitmaps = os.path.join(ROOT, "bitmaps")
    icons = os.path.join(ROOT, "icons")
    sounds = os.path.join(ROOT, "sounds")
    for folder in (bitmaps, icons, sounds):
        os.makedirs(folder, exist_ok=True)

    write_bmp8(os.path.join(bitmaps, "status-ready.bmp"), status_picture(check_mark))
    write_bmp8(os.path.join(bitmaps, "status-error.bmp"), status_picture(error_badge))
    write_bmp8(os.path.join(bitmaps, "status-warning.bmp"), status_picture(warning_badge))
    for stage in (1, 2, 3):
        write_bmp8(os.path.join(bitmaps, f"printing-{stage}.bmp"), printing_frame(stage))
    write_bmp8(os.path.join(bitmaps, "banner.bmp"), banner())
    write_bmp8(os.path.join(bitmaps, "double-sided.bmp"), double_sided())

    write_ico(os.path.join(icons, "printer.ico"), [printer_icon(32), printer_icon(16)])
    write_ico(os.path.join(icons, "hint.ico"), [hint_icon(32), hint_icon(16)])
    for number, kind in BLINK_ICONS.items():
        write_ico(os.path.join(icons, f"blink-{number}.ico"), [blink_icon(kind)])

    write_wav(os.path.join(sounds, "status5.wav"), [(523, 0.15), (784, 0.25)])
    write_wav(os.path.join(sounds, "paper-jam.wav"), [(880, 0.2), (0, 0.05), (660, 0.3)])
    write_wav(os.path.join(sounds, "status20.wav"), [(1047, 0.1), (0, 0.08), (1047, 0.1)])
    write_wav(os.path.join(sounds, "ink-trouble.wav"), [(587, 0.15), (0, 0.08), (587, 0.15), (0, 0.08), (440, 0.25)])
    write_wav(os.path.join(sounds, "no-answer.wav"), [(440, 0.12), (0, 0.1), (440, 0.12), (0, 0.1), (440, 0.12)])
    write_wav(os.path.join(sounds, "error.wav"), [(660, 0.4)])
    write_wav(os.path.join(sounds, "status32.wav"), [(784, 0.12), (1047, 0.12), (1319, 0.25)])


if __name__ == "__main__":
    main()
