"""Drawing helpers shared by the picture generators.

Pictures are drawn at a multiple of their final size and scaled down, which gives
smooth edges without any anti-aliasing code of our own. Every random pattern comes
from a fixed seed so each build writes the same bytes.
"""
import argparse
import json
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

HEAVY_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Black.ttc"


def load_art(path):
    with open(path, encoding="utf-8") as f:
        art = json.load(f)
    art["palette"] = {k: tuple(v) for k, v in art["palette"].items()}
    return art


def picture_options():
    """The options every picture generator takes: --art and --out."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--art", required=True)
    parser.add_argument("--out", required=True)
    return parser


def start_picture_generator():
    """Reads --art and --out; returns the output folder and the art sheet."""
    args = picture_options().parse_args()
    return args.out, load_art(args.art)


def save_pictures(pictures, out):
    for name, img in pictures.items():
        save_png(img, os.path.join(out, name))


def heavy(size):
    return ImageFont.truetype(HEAVY_FONT, int(round(size)), index=0)


def blank(size):
    return Image.new("RGBA", (int(size[0]), int(size[1])), (0, 0, 0, 0))


def rgba(color, alpha=255):
    return tuple(int(c) for c in color[:3]) + (int(alpha),)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def shade(color, factor):
    """Lighter (factor > 1, towards white) or darker (factor < 1) colour."""
    if factor >= 1:
        return mix(color, (255, 255, 255), min(factor - 1, 1))
    return tuple(int(round(c * factor)) for c in color)


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=False, compress_level=6)


def shrink(img, size):
    """Scales a supersampled picture to its final size (alpha-correct in Pillow)."""
    return img.resize((int(size[0]), int(size[1])), Image.LANCZOS)


def fill_mask(mask, fill):
    """An RGBA layer showing `fill` (a colour or an RGBA image) through an L mask."""
    if isinstance(fill, Image.Image):
        layer = fill.copy()
        alpha = np.asarray(fill.getchannel("A"), dtype=np.uint16)
    else:
        layer = Image.new("RGBA", mask.size, rgba(fill))
        alpha = np.full((mask.size[1], mask.size[0]), fill[3] if len(fill) > 3 else 255, dtype=np.uint16)
    a = (np.asarray(mask, dtype=np.uint16) * alpha + 127) // 255
    layer.putalpha(Image.fromarray(a.astype(np.uint8), "L"))
    return layer


def drop_shadow(layer, offset, blur, color=(0, 0, 0), opacity=0.4):
    """A blurred, shifted copy of the layer's alpha, to put under it."""
    alpha = layer.getchannel("A")
    if blur > 0:
        alpha = alpha.filter(ImageFilter.GaussianBlur(blur))
    a = (np.asarray(alpha, dtype=np.float32) * opacity).clip(0, 255).astype(np.uint8)
    shadow = Image.new("RGBA", layer.size, rgba(color, 0))
    shadow.putalpha(Image.fromarray(a, "L"))
    out = blank(layer.size)
    out.paste(shadow, (int(round(offset[0])), int(round(offset[1]))))
    return out


def with_shadow(layer, offset, blur, color=(0, 0, 0), opacity=0.4):
    out = drop_shadow(layer, offset, blur, color, opacity)
    out.alpha_composite(layer)
    return out


def vgradient(size, top, bottom, top_alpha=255, bottom_alpha=255):
    w, h = int(size[0]), int(size[1])
    t = np.linspace(0.0, 1.0, h, dtype=np.float32)[:, None, None]
    a = np.array(rgba(top, top_alpha), dtype=np.float32)
    b = np.array(rgba(bottom, bottom_alpha), dtype=np.float32)
    px = a + (b - a) * t
    px = np.repeat(px, w, axis=1)
    return Image.fromarray(px.round().astype(np.uint8), "RGBA")


def smooth_noise(size, cell, seed):
    """Value noise in 0..1: a coarse random grid scaled up smoothly."""
    w, h = int(size[0]), int(size[1])
    rng = np.random.default_rng(seed)
    gw, gh = max(2, int(math.ceil(w / cell)) + 2), max(2, int(math.ceil(h / cell)) + 2)
    grid = (rng.random((gh, gw)) * 255).astype(np.uint8)
    big = Image.fromarray(grid, "L").resize((gw * cell, gh * cell), Image.BICUBIC)
    return np.asarray(big, dtype=np.float32)[:h, :w] / 255.0


def wood_pixels(size, seed, light, dark, ring_scale=38.0, warp=14.0, streaks=0.35):
    """Wood grain running left to right, as an RGB float array."""
    w, h = int(size[0]), int(size[1])
    y = np.arange(h, dtype=np.float32)[:, None]
    x = np.arange(w, dtype=np.float32)[None, :]
    warp_field = smooth_noise((w, h), max(8, w // 6), seed) - 0.5
    bend = smooth_noise((w, h), max(8, w // 3), seed + 1) - 0.5
    g = (y + warp_field * warp * 4 + bend * warp * 6 + np.sin(x / max(w, 1) * 6.0) * warp * 0.5) / ring_scale
    rings = 0.5 + 0.5 * np.cos(g * 2 * math.pi)
    rings = rings ** 3
    rng = np.random.default_rng(seed + 2)
    fine = rng.random((h, max(2, w // 24))).astype(np.float32)
    fine = np.asarray(Image.fromarray((fine * 255).astype(np.uint8), "L").resize((w, h), Image.BICUBIC),
                      dtype=np.float32) / 255.0
    t = (rings * 0.55 + fine * streaks).clip(0, 1)[:, :, None]
    lo = np.array(light, dtype=np.float32)
    hi = np.array(dark, dtype=np.float32)
    return lo + (hi - lo) * t


def wood_image(size, seed, light, dark, **kw):
    px = wood_pixels(size, seed, light, dark, **kw)
    img = Image.fromarray(px.clip(0, 255).round().astype(np.uint8), "RGB")
    return img.convert("RGBA")


# --- Vector shapes -----------------------------------------------------------------------
# A shape is a list of parts: ("poly", points) or ("capsule", p0, p1, radius). Drawing
# a shape "grown" by g gives an exact outline of width g around it.


def ellipse_points(cx, cy, rx, ry, steps=96, start=0.0, end=2 * math.pi):
    return [(cx + rx * math.cos(start + (end - start) * i / steps),
             cy + ry * math.sin(start + (end - start) * i / steps)) for i in range(steps + 1)]


def rrect_points(x0, y0, x1, y1, r, steps=16):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    pts = []
    corners = [(x1 - r, y0 + r, -math.pi / 2), (x1 - r, y1 - r, 0.0),
               (x0 + r, y1 - r, math.pi / 2), (x0 + r, y0 + r, math.pi)]
    for cx, cy, a0 in corners:
        for i in range(steps + 1):
            a = a0 + (math.pi / 2) * i / steps
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def circle(cx, cy, r):
    return ("poly", ellipse_points(cx, cy, r, r))


def ellipse(cx, cy, rx, ry):
    return ("poly", ellipse_points(cx, cy, rx, ry))


def rrect(x0, y0, x1, y1, r):
    return ("poly", rrect_points(x0, y0, x1, y1, r))


def poly(points):
    return ("poly", list(points))


def capsule(p0, p1, r):
    return ("capsule", p0, p1, r)


def transform(shape, angle_deg=0.0, scale=1.0, pivot=(0.0, 0.0), offset=(0.0, 0.0)):
    c, s = math.cos(math.radians(angle_deg)), math.sin(math.radians(angle_deg))

    def tp(p):
        x, y = (p[0] - pivot[0]) * scale, (p[1] - pivot[1]) * scale
        return (x * c - y * s + pivot[0] + offset[0], x * s + y * c + pivot[1] + offset[1])

    out = []
    for part in shape:
        if part[0] == "poly":
            out.append(("poly", [tp(p) for p in part[1]]))
        else:
            out.append(("capsule", tp(part[1]), tp(part[2]), part[3] * scale))
    return out


def shape_mask(size, shape, grow=0.0):
    mask = Image.new("L", (int(size[0]), int(size[1])), 0)
    d = ImageDraw.Draw(mask)
    for part in shape:
        if part[0] == "poly":
            pts = part[1]
            d.polygon(pts, fill=255)
            if grow > 0:
                d.line(pts + [pts[0]], fill=255, width=int(round(grow * 2)), joint="curve")
                for x, y in pts:
                    d.ellipse((x - grow, y - grow, x + grow, y + grow), fill=255)
        else:
            (x0, y0), (x1, y1), r = part[1], part[2], part[3] + grow
            d.line((x0, y0, x1, y1), fill=255, width=int(round(r * 2)))
            d.ellipse((x0 - r, y0 - r, x0 + r, y0 + r), fill=255)
            d.ellipse((x1 - r, y1 - r, x1 + r, y1 + r), fill=255)
    return mask


def sticker(size, shape, fill, outlines=(), shadow=None):
    """Fills a shape, rings it with outlines [(width, colour), ...] (innermost first)."""
    out = blank(size)
    total = sum(w for w, _ in outlines)
    if shadow:
        dx, dy, blur, color, opacity = shadow
        base = shape_mask(size, shape, total)
        out.alpha_composite(drop_shadow(fill_mask(base, (0, 0, 0)), (dx, dy), blur, color, opacity))
    grown = total
    for w, color in reversed(outlines):
        out.alpha_composite(fill_mask(shape_mask(size, shape, grown), color))
        grown -= w
    out.alpha_composite(fill_mask(shape_mask(size, shape), fill))
    return out


def text_layer(size, center, text, font_size, fill, outlines=(), shadow=None, anchor="mm", spacing=0, fit=None):
    """Text with stacked outlines [(width, colour), ...] (innermost first) and an optional shadow.

    `fill` may be a colour or an RGBA image the size of the layer (e.g. a gradient). `fit` is the widest
    the text may be, outlines included: a longer one (a translation, say) is drawn at a smaller size.
    """
    total = sum(w for w, _ in outlines)
    if fit is not None:
        font_size = fitted_size(text, font_size, fit, total)
    font = heavy(font_size)
    out = blank(size)

    def mask(stroke):
        m = Image.new("L", out.size, 0)
        d = ImageDraw.Draw(m)
        if spacing:
            draw_spaced(d, center, text, font, spacing, stroke, anchor)
        else:
            d.text(center, text, font=font, fill=255, anchor=anchor, stroke_width=int(stroke), stroke_fill=255)
        return m

    if shadow:
        dx, dy, blur, color, opacity = shadow
        out.alpha_composite(drop_shadow(fill_mask(mask(total), (0, 0, 0)), (dx, dy), blur, color, opacity))
    grown = total
    for w, color in reversed(outlines):
        out.alpha_composite(fill_mask(mask(grown), color))
        grown -= w
    out.alpha_composite(fill_mask(mask(0), fill))
    return out


def fitted_size(text, font_size, width, stroke=0):
    """`font_size` if the text with its outline is at most `width` wide, else the largest whole size
    below it that is."""
    def ink(size):
        left, _, right, _ = heavy(size).getbbox(text, anchor="mm", stroke_width=int(stroke))
        return right - left

    drawn = ink(font_size)
    if drawn <= width:
        return font_size
    # The glyphs scale with the size, the outline does not: a first guess, then whole steps.
    size = max(1, int(font_size * max(0.0, width - 2 * stroke) / max(1.0, drawn - 2 * stroke)))
    while size + 1 < font_size and ink(size + 1) <= width:
        size += 1
    while size > 1 and ink(size) > width:
        size -= 1
    return size


def draw_spaced(d, center, text, font, spacing, stroke, anchor):
    widths = [font.getlength(ch) for ch in text]
    total = sum(widths) + spacing * (len(text) - 1)
    x = center[0] - total / 2
    for ch, w in zip(text, widths):
        d.text((x + w / 2, center[1]), ch, font=font, fill=255, anchor="m" + anchor[1], stroke_width=int(stroke),
               stroke_fill=255)
        x += w + spacing


def text_width(text, font_size, spacing=0):
    font = heavy(font_size)
    return sum(font.getlength(ch) for ch in text) + spacing * (len(text) - 1)


def star_points(cx, cy, r_outer, r_inner, points=5, rotation=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_outer if i % 2 == 0 else r_inner
        a = math.radians(rotation + 180.0 * i / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle_points(cx, cy, r, thin=0.22):
    return star_points(cx, cy, r, r * thin, points=4, rotation=-90.0)


def gloss(size, shape, strength=0.45):
    """A soft white highlight over the upper part of a shape."""
    m = shape_mask(size, shape)
    w, h = m.size
    bbox = m.getbbox()
    if not bbox:
        return blank(size)
    x0, y0, x1, y1 = bbox
    g = np.zeros((h, w), dtype=np.float32)
    ys = np.arange(h, dtype=np.float32)
    t = ((ys - y0) / max(1.0, (y1 - y0))).clip(0, 1)
    g[:, :] = (np.clip(0.55 - t, 0, 0.55) / 0.55 * strength * 255)[:, None]
    a = (np.asarray(m, dtype=np.float32) * g / 255.0).clip(0, 255).astype(np.uint8)
    layer = Image.new("RGBA", m.size, (255, 255, 255, 0))
    layer.putalpha(Image.fromarray(a, "L"))
    return layer
