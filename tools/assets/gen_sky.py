"""Draws the six sky layers (resources/textures/sky/layer0.png ... layer5.png).

Every layer is a 2 x 2 atlas: the four sides of the cube use the lower-left quarter
(top row = the cube's upper edge; the left and right columns meet on the next side,
so side pictures wrap around), the top face the upper-right quarter and the bottom
face the upper-left quarter. Layers 0, 1 and 4 are white shapes that the day-night
colour tables tint; layers 2, 3 and 5 carry their own colours and only fade.
"""
import argparse
import math
import os
import sys

import numpy as np
from PIL import Image

import imaging as im

Q = 1024  # quarter size of the 2048 atlas


def atlas(sides=None, top=None, bottom=None):
    """Places RGBA float quarters (Q x Q x 4, 0..1) into the atlas."""
    px = np.zeros((2 * Q, 2 * Q, 4), dtype=np.float32)
    if sides is not None:
        px[Q:, :Q] = sides
    if top is not None:
        px[:Q, Q:] = top
    if bottom is not None:
        px[:Q, :Q] = bottom
    return px


def to_image(px):
    return Image.fromarray((px.clip(0, 1) * 255).round().astype(np.uint8), "RGBA")


def quarter():
    return np.zeros((Q, Q, 4), dtype=np.float32)


def periodic_wave(x, terms):
    """A sum of sines whose periods divide the side width, so it wraps."""
    return sum(a * np.sin(2 * math.pi * k * x / Q + phase) for k, a, phase in terms)


def layer_base():
    return Image.new("RGBA", (2, 2), (255, 255, 255, 255))


def layer_horizon():
    """Rolling hills round the horizon with a glow above them; the table tints both."""
    x = np.arange(Q, dtype=np.float32)[None, :]
    y = np.arange(Q, dtype=np.float32)[:, None]
    far = 360 + periodic_wave(x, [(2, 26, 0.3), (5, 12, 1.1), (9, 5, 2.0)])
    near = 420 + periodic_wave(x, [(3, 30, 2.2), (4, 14, 0.4), (11, 5, 1.3)])
    sides = quarter()
    glow = np.exp(-((370 - y).clip(0, None)) / 150.0) * 0.75
    a_far = ((y - far) / 2.0).clip(0, 1)
    a_near = ((y - near) / 2.0).clip(0, 1)
    shade_far = 0.86 + 0.1 * ((y - far) / 80).clip(0, 1)
    shade_near = 1.0 - 0.22 * ((y - near) / 400).clip(0, 1)
    value = glow * (1 - a_far) + shade_far * a_far * (1 - a_near) + shade_near * a_near
    # The hills are a ring: below them they thin out into the sky, so the board floats in it
    # rather than over a plain of the hills' tint.
    below = 1.0 - ((y - 600) / 260.0).clip(0, 1)
    alpha = np.maximum(glow, np.maximum(a_far, a_near)) * below
    sides[..., 0] = sides[..., 1] = sides[..., 2] = np.where(alpha > 0, value * below / np.maximum(alpha, 1e-6), 0)
    sides[..., 3] = alpha
    return to_image(atlas(sides, None, None))


def splat_stars(q, count, radius, brightness, seed, margin, tint=False):
    """Adds soft round stars to an RGBA quarter, keeping clear of its edges."""
    rng = np.random.default_rng(seed)
    r_max = int(math.ceil(radius[1] * 3))
    for _ in range(count):
        cx = rng.uniform(margin + r_max, Q - margin - r_max)
        cy = rng.uniform(margin + r_max, Q - margin - r_max)
        r = rng.uniform(*radius)
        b = rng.uniform(*brightness)
        x0, y0 = int(cx) - r_max, int(cy) - r_max
        yy, xx = np.mgrid[y0:y0 + 2 * r_max + 1, x0:x0 + 2 * r_max + 1].astype(np.float32)
        d2 = ((xx - cx) ** 2 + (yy - cy) ** 2) / (r * r)
        a = b * np.exp(-d2 * 1.5)
        if tint:
            hue = rng.random()
            color = np.array((1.0, 0.9, 0.75) if hue < 0.3 else (0.8, 0.88, 1.0) if hue < 0.6 else (1, 1, 1))
        else:
            color = np.array((1.0, 1.0, 1.0))
        patch = q[y0:y0 + 2 * r_max + 1, x0:x0 + 2 * r_max + 1]
        old = patch[..., 3:4]
        new = a[..., None]
        out_a = new + old * (1 - new)
        patch[..., :3] = (color * new + patch[..., :3] * old * (1 - new)) / np.maximum(out_a, 1e-6)
        patch[..., 3:4] = out_a
    return q


def layer_small_stars():
    """Many faint stars on every face, and a hazy band of the galaxy round the sides."""
    faces = []
    for seed in (201, 202, 203):
        q = quarter()
        q[..., :3] = 1.0
        faces.append(splat_stars(q, 1400, (0.8, 1.6), (0.35, 0.9), seed, 6))
    x = np.arange(Q, dtype=np.float32)[None, :]
    y = np.arange(Q, dtype=np.float32)[:, None]
    centre = 500 + periodic_wave(x, [(1, 120, 0.0), (2, 40, 1.0)])
    haze = np.exp(-((y - centre) / 90.0) ** 2) * (0.12 + 0.14 * im.smooth_noise((Q, Q), 64, 204))
    edge = np.minimum(y, Q - 1 - y).clip(0, 40) / 40
    haze = haze * edge
    sides = faces[0]
    a = sides[..., 3]
    out_a = haze + a * (1 - haze)
    for ch, c in enumerate((0.78, 0.84, 1.0)):
        sides[..., ch] = (c * haze + sides[..., ch] * a * (1 - haze)) / np.maximum(out_a, 1e-6)
    sides[..., 3] = out_a
    return to_image(atlas(sides, faces[1], faces[2]))


def layer_bright_stars_and_moon():
    """A few bright, coloured stars, and the moon in the middle of the top face."""
    faces = []
    for seed in (301, 302, 303):
        q = quarter()
        q[..., :3] = 1.0
        faces.append(splat_stars(q, 90, (1.8, 3.2), (0.8, 1.0), seed, 12, tint=True))
    top = faces[1]
    yy, xx = np.mgrid[0:Q, 0:Q].astype(np.float32)
    d = np.hypot(xx - Q / 2, yy - Q / 2)
    halo = np.exp(-((d - 70).clip(0, None)) / 60.0) * 0.35 * (d > 68)
    disc = (72 - d).clip(0, 1)
    craters = np.zeros_like(d)
    for cx, cy, r in ((-22, -18, 16), (18, 10, 22), (-8, 30, 11), (30, -30, 9)):
        craters = np.maximum(craters, (r - np.hypot(xx - Q / 2 - cx, yy - Q / 2 - cy)).clip(0, 1))
    lit = 1.0 - 0.12 * ((xx - Q / 2 + yy - Q / 2) / 144).clip(0, 1)
    moon_rgb = np.dstack([np.full_like(d, 1.0), np.full_like(d, 0.97), np.full_like(d, 0.86)])
    moon_rgb = moon_rgb * (lit * (1 - 0.1 * craters))[..., None]
    a = top[..., 3]
    layer_a = np.maximum(disc, halo)
    out_a = layer_a + a * (1 - layer_a)
    moon_col = np.where(disc[..., None] > 0, moon_rgb, np.array((0.92, 0.94, 1.0)))
    top[..., :3] = (moon_col * layer_a[..., None] + top[..., :3] * (a * (1 - layer_a))[..., None]) / np.maximum(
        out_a, 1e-6)[..., None]
    top[..., 3] = out_a
    return to_image(atlas(faces[0], top, faces[2]))


def layer_sun_glow():
    """A broad soft glow filling the top face; the table gives it the sun's colour."""
    yy, xx = np.mgrid[0:Q, 0:Q].astype(np.float32)
    r = np.hypot(xx - Q / 2, yy - Q / 2) / (Q / 2)
    top = quarter()
    top[..., :3] = 1.0
    top[..., 3] = (1 - r).clip(0, 1) ** 2 * 0.9
    return to_image(atlas(None, top, None))


def cloud_quarter():
    """Puffy white clouds round the sides (each kept inside the side, clear of the edges)."""
    img = im.blank((Q, Q))
    rng = np.random.default_rng(501)
    for i in range(7):
        cx = 90 + (i * 137 + rng.uniform(0, 60)) % (Q - 260) + 40
        cy = rng.uniform(200, 560)
        w = rng.uniform(70, 120)
        parts = [im.ellipse(cx, cy, w * 1.2, w * 0.32)]
        for k in range(4):
            parts.append(im.circle(cx - w * 0.8 + k * w * 0.55, cy - w * 0.18 - rng.uniform(0, w * 0.22),
                                   w * rng.uniform(0.32, 0.48)))
        mask = im.shape_mask((Q, Q), parts)
        shadow = im.shape_mask((Q, Q), [im.ellipse(cx, cy + w * 0.12, w * 1.15, w * 0.22)])
        cloud = im.fill_mask(mask, (255, 255, 255, 230))
        cloud.alpha_composite(im.fill_mask(shadow, (214, 224, 240, 200)))
        img.alpha_composite(cloud)
    return np.asarray(img, dtype=np.float32) / 255.0


def layer_sun_and_clouds():
    """The sun's disc in the middle of the top face, and the day's clouds."""
    yy, xx = np.mgrid[0:Q, 0:Q].astype(np.float32)
    d = np.hypot(xx - Q / 2, yy - Q / 2)
    top = quarter()
    top[..., 0] = 1.0
    top[..., 1] = 0.98
    top[..., 2] = 0.9
    top[..., 3] = np.maximum((64 - d).clip(0, 1), np.exp(-((d - 64).clip(0, None)) / 40.0) * 0.55 * (d > 62))
    return to_image(atlas(cloud_quarter(), top, None))


LAYERS = [layer_base, layer_horizon, layer_small_stars, layer_bright_stars_and_moon, layer_sun_glow,
          layer_sun_and_clouds]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--layer", type=int, action="append", help="only these layers (default: all)")
    args = parser.parse_args()
    for n in args.layer if args.layer else range(len(LAYERS)):
        im.save_png(LAYERS[n](), os.path.join(args.out, f"layer{n}.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
