"""Draws the mouse cursors (resources/icon/*.ico): cartoon gloves in the game's ink.

Each file holds one 32-bit image at the size the game asks for. SDL_image makes
every pixel outside the AND mask fully opaque, so the mask covers every pixel that
is less than half opaque: those keep their own alpha (soft edges and shadow).
An .ico has no hot spot, so the hot spot is stored where a .cur keeps it: the two
16-bit values at bytes 10 and 12 (the first directory entry's planes and bit-count
fields, which image loaders take from the bitmap header instead).
"""
import argparse
import os
import struct
import sys

import numpy as np

import imaging as im

INK = (74, 44, 24)
GLOVE = (255, 252, 244)


def arrow(size):
    S = 8
    u = size / 64.0 * S
    pts = [(6, 5), (6, 49), (17, 39), (25, 57), (33, 53), (25, 36), (41, 36)]
    shape = [im.poly([(x * u, y * u) for x, y in pts])]
    img = im.sticker((size * S, size * S), shape, GLOVE, [(3.2 * u, INK)], shadow=(2 * u, 3 * u, 2 * u, (0, 0, 0), 0.25))
    return im.shrink(img, (size, size)), (4, 3)


def pointing_hand(size):
    S = 8
    u = size / 52.0 * S
    c = lambda p0, p1, r: im.capsule((p0[0] * u, p0[1] * u), (p1[0] * u, p1[1] * u), r * u)
    shape = [im.rrect(13 * u, 22 * u, 40 * u, 47 * u, 9 * u), c((21, 8), (21, 26), 5),
             c((27, 25), (36, 25), 4.2), c((28, 31), (37, 31), 4.2), c((28, 37), (36, 37), 4.0), c((14, 36), (9, 29), 4.2)]
    img = im.sticker((size * S, size * S), shape, GLOVE, [(2.4 * u, INK)], shadow=(1.5 * u, 2 * u, 1.5 * u, (0, 0, 0), 0.25))
    creases = [c((26, 28), (31, 28), 0.7), c((26, 34), (31, 34), 0.7), c((17, 40), (22, 38), 0.7)]
    img.alpha_composite(im.fill_mask(im.shape_mask((size * S, size * S), creases), INK))
    return im.shrink(img, (size, size)), (21, 2)


def open_hand(size):
    S = 4
    u = size / 120.0 * S
    c = lambda p0, p1, r: im.capsule((p0[0] * u, p0[1] * u), (p1[0] * u, p1[1] * u), r * u)
    shape = [im.rrect(34 * u, 50 * u, 88 * u, 106 * u, 22 * u), c((40, 60), (30, 30), 7.5), c((53, 54), (50, 17), 8.5),
             c((67, 54), (69, 12), 8.5), c((80, 58), (88, 22), 8), c((84, 86), (106, 64), 8.5)]
    img = im.sticker((size * S, size * S), shape, GLOVE, [(4 * u, INK)], shadow=(3 * u, 4 * u, 3 * u, (0, 0, 0), 0.25))
    lines = [c((47, 92), (58, 96), 1.2), c((60, 96), (72, 92), 1.2)]
    img.alpha_composite(im.fill_mask(im.shape_mask((size * S, size * S), lines), INK))
    return im.shrink(img, (size, size)), (size // 2, size // 2)


def holding_hand(size, fill):
    S = 4
    u = size / 96.0 * S
    c = lambda p0, p1, r: im.capsule((p0[0] * u, p0[1] * u), (p1[0] * u, p1[1] * u), r * u)
    shape = [im.rrect(22 * u, 30 * u, 74 * u, 78 * u, 18 * u)] + [
        im.circle(x * u, 31 * u, 9.5 * u) for x in (31, 45, 59, 71)]
    img = im.sticker((size * S, size * S), shape, fill, [(3.6 * u, INK)], shadow=(2 * u, 3 * u, 2.5 * u, (0, 0, 0), 0.25))
    gaps = [c((38, 26), (38, 40), 1.1), c((52, 26), (52, 40), 1.1), c((65, 28), (65, 40), 1.1)]
    img.alpha_composite(im.fill_mask(im.shape_mask((size * S, size * S), gaps), INK))
    thumb = [c((24, 58), (46, 50), 8)]
    img.alpha_composite(im.sticker((size * S, size * S), thumb, fill, [(3.6 * u, INK)]))
    return im.shrink(img, (size, size)), (size // 2, size // 2)


def ico_bytes(img, hotspot):
    """One 32-bit BGRA bitmap with its AND mask, wrapped in an icon directory."""
    w, h = img.size
    px = np.asarray(img, dtype=np.uint8)
    bgra = px[::-1, :, [2, 1, 0, 3]].tobytes()
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray(mask_stride * h)
    alpha = px[::-1, :, 3]
    for y in range(h):
        for x in range(w):
            if alpha[y, x] < 128:
                mask[y * mask_stride + x // 8] |= 0x80 >> (x % 8)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(bgra) + len(mask), 0, 0, 0, 0)
    image = header + bgra + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


CURSORS = {
    "mouse-arrow.ico": lambda: arrow(64),
    "mouse-hand.ico": lambda: pointing_hand(52),
    "hand-open.ico": lambda: open_hand(120),
    "hand-hold.ico": lambda: holding_hand(96, GLOVE),
    "hand-hold-in-movie.ico": lambda: holding_hand(96, (200, 214, 236)),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in CURSORS.items():
        img, hotspot = make()
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(ico_bytes(img, hotspot))
    return 0


if __name__ == "__main__":
    sys.exit(main())
