"""Draws the interface pictures (resources/sprites/*.png).

Each picture is composed for the place and size where the game shows it; the
comments name those places in screen terms.
"""
import math
import sys

import numpy as np
from PIL import Image

import imaging as im
import translation

ART = None
P = None  # palette


def ink_outline(width):
    return [(width, P["ink"])]


# --- Logo ---------------------------------------------------------------------------------


def ball_layer(size, cx, cy, r, outline):
    """The toy ball used in the logo: coloured gores around a pole, white rim, gloss."""
    s = size
    body = [im.circle(cx, cy, r)]
    out = im.sticker(s, body, P["white"], [(outline * 0.6, P["white"]), (outline * 0.55, P["ink"])])
    gores = im.blank(s)
    pole = (cx - r * 0.28, cy - r * 0.42)
    colors = [P["red"], P["yellow"], P["blue"], P["white"], P["teal"], P["orange"]]
    for i, color in enumerate(colors):
        a0 = math.radians(i * 60 - 15)
        a1 = math.radians(i * 60 + 45)
        pts = [pole]
        for k in range(13):
            a = a0 + (a1 - a0) * k / 12
            pts.append((pole[0] + 3 * r * math.cos(a), pole[1] + 3 * r * math.sin(a)))
        gores.alpha_composite(im.fill_mask(im.shape_mask(s, [im.poly(pts)]), color))
    cap = im.fill_mask(im.shape_mask(s, [im.ellipse(pole[0], pole[1], r * 0.2, r * 0.16)]), P["white"])
    gores.alpha_composite(cap)
    mask = im.shape_mask(s, body)
    gores.putalpha(Image.fromarray(np.minimum(np.asarray(gores.getchannel("A")), np.asarray(mask)), "L"))
    out.alpha_composite(gores)
    # A soft shading towards the lower right and a bright highlight.
    yy, xx = np.mgrid[0:s[1], 0:s[0]].astype(np.float32)
    d = np.sqrt((xx - (cx - r * 0.35)) ** 2 + (yy - (cy - r * 0.4)) ** 2) / (r * 1.9)
    shadow_a = (d.clip(0, 1) ** 2 * 110 * np.asarray(mask, dtype=np.float32) / 255).astype(np.uint8)
    sh = Image.new("RGBA", s, P["ink"] + (0,))
    sh.putalpha(Image.fromarray(shadow_a, "L"))
    out.alpha_composite(sh)
    hl = im.fill_mask(im.shape_mask(s, [im.ellipse(cx - r * 0.38, cy - r * 0.5, r * 0.26, r * 0.14)]),
                      (255, 255, 255, 200))
    out.alpha_composite(hl.rotate(0))
    return out


def logo(size):
    """The "PIBO" logo: chunky toy letters, the O a ball, on a wooden plank."""
    S = 2
    W = size * S
    canvas = im.blank((W, W))
    # Plank under the letters.
    plank_shape = im.transform([im.rrect(110 * S, 735 * S, 970 * S, 835 * S, 30 * S)], -2.5, 1.0, (W / 2, W / 2))
    grain = im.wood_image((W, W), 11, P["wood_light"], P["wood_mid"], ring_scale=26 * S, warp=10 * S)
    plank = im.sticker((W, W), plank_shape, grain, [(10 * S, P["ink"])], shadow=(0, 16 * S, 10 * S, P["ink"], 0.45))
    plank.alpha_composite(im.gloss((W, W), plank_shape, 0.35))
    canvas.alpha_composite(plank)

    font_size = 372 * S
    letters = [("P", P["red"], -7.0, 0), ("I", P["yellow"], 4.0, -18), ("B", P["teal"], -4.0, 6)]
    widths = [im.heavy(font_size).getlength(ch) for ch, *_ in letters]
    ball_r = 138 * S
    gap = -6 * S
    total = sum(widths) + 2 * ball_r + gap * 3
    x = W / 2 - total / 2
    cy = 505 * S
    layer = im.blank((W, W))
    for (ch, color, angle, dy), w in zip(letters, widths):
        cx = x + w / 2
        fill = im.vgradient((W, W), im.shade(color, 1.35), im.shade(color, 0.92))
        t = im.text_layer((W, W), (cx, cy + dy * S), ch, font_size, fill,
                          [(18 * S, P["white"]), (14 * S, P["ink"])])
        layer.alpha_composite(t.rotate(-angle, Image.BICUBIC, center=(cx, cy)))
        x += w + gap
    layer.alpha_composite(ball_layer((W, W), x + ball_r, cy + 26 * S, ball_r, 26 * S))
    canvas.alpha_composite(im.with_shadow(layer, (0, 18 * S), 8 * S, P["ink"], 0.5))

    for sx, sy, r, color in [(150, 270, 44, P["yellow"]), (955, 300, 58, P["white"]), (905, 905, 34, P["yellow"]),
                             (185, 880, 28, P["white"]), (560, 175, 30, P["orange"])]:
        spark = [im.poly(im.sparkle_points(sx * S, sy * S, r * S))]
        canvas.alpha_composite(im.sticker((W, W), spark, color, [(6 * S, P["ink"])]))
    return im.shrink(canvas, (size, size))


def logo_strips(logo1):
    """The logo at 572 px wide, padded to 572 x 648: the cut-in shows it as three 216-px strips."""
    out = im.blank((572, 648))
    out.alpha_composite(im.shrink(logo1, (572, 572)), (0, 38))
    return out


# --- Title ---------------------------------------------------------------------------------


def title_side_area():
    """A dark wooden panel down the left side behind the logo and the menu texts."""
    W, H = 1920, 1080
    ys = np.arange(H, dtype=np.float32)
    edge = 742 + 22 * np.sin(ys / H * math.pi * 1.6 + 0.4)
    xs = np.arange(W, dtype=np.float32)[None, :]
    inside = (edge[:, None] - xs).clip(-1, 1) * 0.5 + 0.5  # soft one-pixel edge
    # Grain runs down the panel.
    wood = im.wood_pixels((H, W), 5, (112, 74, 46), (86, 56, 34), ring_scale=90, warp=9,
                          streaks=0.5).transpose(1, 0, 2)
    vignette = 0.86 + 0.14 * (1 - ys / H)[:, None]
    rgb = (wood * vignette[:, :, None]).clip(0, 255)
    alpha = inside * 205
    # A light wooden trim along the curved edge, ringed in ink.
    dist = edge[:, None] - xs
    trim = ((dist > 0) & (dist < 16)).astype(np.float32)
    line = (((dist >= 16) & (dist < 20)) | ((dist >= -4) & (dist <= 0))).astype(np.float32)
    trim_rgb = im.wood_pixels((W, H), 6, P["wood_light"], P["wood_mid"], ring_scale=40)
    rgb = rgb * (1 - trim[:, :, None]) + trim_rgb * trim[:, :, None]
    rgb = rgb * (1 - line[:, :, None]) + np.array(P["ink"], dtype=np.float32) * line[:, :, None]
    alpha = np.maximum(alpha, (trim + line) * 255 * (dist > -4))
    # Soft shadow outside the edge.
    shadow = np.exp(-((-dist).clip(0, None)) / 14.0) * (dist < -4) * 90
    rgb = np.where((dist < -4)[:, :, None], np.array(P["ink"], dtype=np.float32) * 0.6, rgb)
    alpha = np.maximum(alpha, shadow)
    px = np.dstack([rgb, alpha]).clip(0, 255).round().astype(np.uint8)
    img = Image.fromarray(px, "RGBA")
    img.alpha_composite(toy_blocks((W, H)))
    return img


def toy_blocks(size):
    """A few toy blocks stacked in the panel's lower corner, below the menu."""
    S = 2
    W, H = size[0] * S, size[1] * S
    layer = im.blank((W, H))
    blocks = [(40, 1000, 74, P["red"], -4, "ピ"), (122, 1004, 70, P["yellow"], 3, "ボ"),
              (200, 1006, 66, P["teal"], -2, ""), (82, 930, 66, P["blue"], 6, "")]
    for x, y, s, color, angle, letter in blocks:
        shape = im.transform([im.rrect(x * S, y * S, (x + s) * S, (y + s) * S, 12 * S)], angle, 1.0,
                             ((x + s / 2) * S, (y + s / 2) * S))
        block = im.sticker((W, H), shape, color, [(4 * S, P["ink"])], shadow=(0, 5 * S, 4 * S, (0, 0, 0), 0.35))
        block.alpha_composite(im.gloss((W, H), shape, 0.35))
        if letter:
            text = im.text_layer((W, H), ((x + s / 2) * S, (y + s / 2) * S), letter, s * 0.62 * S, P["white"],
                                 [(4 * S, P["ink"])])
            block.alpha_composite(text.rotate(-angle, Image.BICUBIC, center=((x + s / 2) * S, (y + s / 2) * S)))
        layer.alpha_composite(block)
    return im.shrink(layer, size)


def text_button_arrow():
    """The pointer beside a hovered menu text: a small triangle pointing right."""
    S = 8
    shape = [im.poly([(4 * S, 2.5 * S), (13.5 * S, 8 * S), (4 * S, 13.5 * S)])]
    img = im.sticker((16 * S, 16 * S), shape, P["yellow"], [(1.6 * S, P["ink"])])
    return im.shrink(img, (16, 16))


# --- Stage HUD ------------------------------------------------------------------------------


def flag_icon(s, x, y, h):
    pole = [im.capsule((x, y), (x, y + h), h * 0.045)]
    pennant = [im.poly([(x + h * 0.04, y + h * 0.02), (x + h * 0.62, y + h * 0.2), (x + h * 0.04, y + h * 0.42)])]
    out = im.sticker(s, pole, P["wood_mid"], [(h * 0.05, P["ink"])])
    out.alpha_composite(im.sticker(s, pennant, P["red"], [(h * 0.05, P["ink"])]))
    return out


def guide():
    """The goal message, dropped in at half size at the top centre of the screen."""
    S = 2
    W, H = 1382 * S, 320 * S
    shape = [im.rrect(24 * S, 34 * S, 1358 * S, 286 * S, 70 * S)]
    wood = im.wood_image((W, H), 21, P["wood_light"], P["wood_mid"], ring_scale=30 * S, warp=12 * S)
    img = im.sticker((W, H), shape, wood, [(6 * S, P["cream"]), (9 * S, P["ink"])],
                     shadow=(0, 10 * S, 8 * S, P["ink"], 0.45))
    img.alpha_composite(im.gloss((W, H), shape, 0.3))
    fill = im.vgradient((W, H), P["white"], (255, 226, 140))
    # The text may slip under the ball's right half but not past the flag pole at x 1240.
    text = im.text_layer((W, H), (W / 2 + 10 * S, 158 * S), ART["texts"]["guide"], 104 * S, fill,
                         [(15 * S, P["ink"])], shadow=(0, 7 * S, 3 * S, P["ink"], 0.55), fit=1078 * S)
    img.alpha_composite(text)
    img.alpha_composite(ball_layer((W, H), 118 * S, 160 * S, 62 * S, 10 * S))
    img.alpha_composite(flag_icon((W, H), 1240 * S, 72 * S, 170 * S))
    return im.shrink(img, (1382, 320))


def mouse_shape(cx, cy, S):
    w, h = 66 * S, 100 * S
    return [im.rrect(cx - w, cy - h, cx + w, cy + h, 64 * S)]


def icon_tiles(S):
    """Three cream 300 x 300 cells side by side, the background of a row of control icons."""
    W, H = 900 * S, 300 * S
    img = im.blank((W, H))
    for cell in range(3):
        x0 = cell * 300 * S
        tile = [im.rrect(x0 + 18 * S, 18 * S, x0 + 282 * S, 282 * S, 54 * S)]
        img.alpha_composite(im.sticker((W, H), tile, P["cream"], [(14 * S, P["ink"])]))
    return img


def input_icons():
    """Three 300 x 300 cells shown at 0.2 scale: left button, wheel, the T key."""
    S = 2
    W, H = 900 * S, 300 * S
    img = icon_tiles(S)
    # Mouse with the left button lit.
    for cell, lit in ((0, "left"), (1, "wheel")):
        cx, cy = (150 + cell * 300) * S, 152 * S
        body = mouse_shape(cx, cy, S)
        img.alpha_composite(im.sticker((W, H), body, P["white"], [(12 * S, P["ink"])]))
        if lit == "left":
            left = im.shape_mask((W, H), body)
            quarter = im.shape_mask((W, H), [im.poly([(cx - 80 * S, cy - 110 * S), (cx, cy - 110 * S),
                                                       (cx, cy - 18 * S), (cx - 80 * S, cy - 18 * S)])])
            both = Image.fromarray(np.minimum(np.asarray(left), np.asarray(quarter)), "L")
            img.alpha_composite(im.fill_mask(both, P["orange"]))
        line = [im.capsule((cx, cy - 100 * S), (cx, cy - 18 * S), 5 * S),
                im.capsule((cx - 64 * S, cy - 18 * S), (cx + 64 * S, cy - 18 * S), 5 * S)]
        img.alpha_composite(im.fill_mask(im.shape_mask((W, H), line), P["ink"]))
        wheel = [im.capsule((cx, cy - 72 * S), (cx, cy - 46 * S), 13 * S)]
        img.alpha_composite(im.sticker((W, H), wheel, P["orange"] if lit == "wheel" else P["white"],
                                       [(6 * S, P["ink"])]))
        if lit == "wheel":
            for sign in (-1, 1):
                ax = cx + 100 * S
                ay = cy - 59 * S + sign * 62 * S
                tri = [im.poly([(ax - 22 * S, ay - sign * 14 * S), (ax + 22 * S, ay - sign * 14 * S),
                                (ax, ay + sign * 16 * S)])]
                img.alpha_composite(im.sticker((W, H), tri, P["orange"], [(6 * S, P["ink"])]))
    # The T key: a keycap seen from the front.
    cx, cy = 750 * S, 150 * S
    cap = [im.rrect(cx - 92 * S, cy - 92 * S, cx + 92 * S, cy + 96 * S, 30 * S)]
    img.alpha_composite(im.sticker((W, H), cap, (200, 200, 208), [(12 * S, P["ink"])]))
    top = [im.rrect(cx - 74 * S, cy - 80 * S, cx + 74 * S, cy + 62 * S, 22 * S)]
    img.alpha_composite(im.sticker((W, H), top, P["white"], []))
    img.alpha_composite(im.text_layer((W, H), (cx, cy - 8 * S), ART["texts"]["key_t"], 130 * S, P["ink"]))
    return im.shrink(img, (900, 300))


def pad_icons():
    """The pad's counterparts of the three input icons, cell for cell: the left stick (tilt), the right
    stick pushed up and down (zoom) and the Y button (camera switch)."""
    S = 2
    W, H = 900 * S, 300 * S
    img = icon_tiles(S)

    def arrow(ax, ay, dx, dy):
        """A small orange triangle pointing along (dx, dy) from (ax, ay)."""
        px, py = -dy, dx
        tri = [im.poly([(ax + dx * 18 * S, ay + dy * 18 * S), (ax + px * 20 * S, ay + py * 20 * S),
                        (ax - px * 20 * S, ay - py * 20 * S)])]
        img.alpha_composite(im.sticker((W, H), tri, P["orange"], [(6 * S, P["ink"])]))

    # A thumb stick seen from above: the well, the cap, its grip ring; the letter names the side.
    for cell, side, arrows in ((0, "L", ((0, -1), (0, 1), (-1, 0), (1, 0))), (1, "R", ((0, -1), (0, 1)))):
        cx, cy = (150 + cell * 300) * S, 150 * S
        img.alpha_composite(im.sticker((W, H), [im.circle(cx, cy, 78 * S)], (200, 200, 208), [(12 * S, P["ink"])]))
        img.alpha_composite(im.sticker((W, H), [im.circle(cx, cy, 52 * S)], P["white"], [(10 * S, P["ink"])]))
        img.alpha_composite(im.sticker((W, H), [im.circle(cx, cy, 34 * S)], P["orange"] if cell == 0 else P["white"],
                                       [(6 * S, P["ink"])]))
        img.alpha_composite(im.text_layer((W, H), (cx, cy - 2 * S), side, 46 * S, P["ink"]))
        for dx, dy in arrows:
            arrow(cx + dx * 98 * S, cy + dy * 98 * S, dx, dy)
    # The Y button: a round face button with its letter.
    cx, cy = 750 * S, 150 * S
    img.alpha_composite(im.sticker((W, H), [im.circle(cx, cy, 92 * S)], P["yellow"], [(12 * S, P["ink"])]))
    img.alpha_composite(im.gloss((W, H), [im.circle(cx, cy, 80 * S)], 0.35))
    img.alpha_composite(im.text_layer((W, H), (cx, cy - 8 * S), ART["texts"]["pad_y"], 130 * S, P["ink"]))
    return im.shrink(img, (900, 300))


def timer():
    """Clock face in (0,0)-(80,80); the hand in the column x 0-6 from y 80 down.

    The game draws the hand from the rectangle (0,80)-(6,142), which runs past the
    bottom and wraps to rows 0-14; the hand ends by row 118 and the face leaves that
    corner empty, so the wrapped rows add nothing.
    """
    S = 8
    W = 128 * S
    img = im.blank((W, W))
    cx = cy = 40 * S
    face = [im.circle(cx, cy, 35 * S)]
    img.alpha_composite(im.sticker((W, W), face, P["cream"], [(4.5 * S, P["orange"]), (1.8 * S, P["ink"])]))
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 27 * S if i % 3 == 0 else 30 * S
        p0 = (cx + r0 * math.sin(a), cy - r0 * math.cos(a))
        p1 = (cx + 33 * S * math.sin(a), cy - 33 * S * math.cos(a))
        w = 1.6 * S if i % 3 == 0 else 1.0 * S
        img.alpha_composite(im.fill_mask(im.shape_mask((W, W), [im.capsule(p0, p1, w)]), P["ink"]))
    # The hand: tip at row 84, pivot (the face's centre) at row 111, short tail to row 118.
    hx = 3 * S
    hand = [im.poly([(hx, 84 * S), (hx + 2.2 * S, 106 * S), (hx + 1.6 * S, 117 * S), (hx - 1.6 * S, 117 * S),
                     (hx - 2.2 * S, 106 * S)]), im.circle(hx, 111 * S, 2.4 * S)]
    img.alpha_composite(im.sticker((W, W), hand, P["red"], [(0.7 * S, P["ink"])]))
    hub = [im.circle(hx, 111 * S, 1.0 * S)]
    img.alpha_composite(im.fill_mask(im.shape_mask((W, W), hub), P["ink"]))
    out = im.shrink(img, (128, 128))
    # Keep the hand's column clean on both sides so filtering never bleeds into it.
    px = np.array(out)
    px[80:128, 7:] = 0
    px[0:16, 0:8] = 0
    return Image.fromarray(px, "RGBA")


def coin():
    S = 8
    W = 60 * S
    c = 30 * S
    img = im.sticker((W, W), [im.circle(c, c, 26 * S)], (232, 160, 20), [(2 * S, P["ink"])])
    img.alpha_composite(im.sticker((W, W), [im.circle(c, c, 20 * S)], P["gold"], [(1.5 * S, (200, 130, 10))]))
    star = [im.poly(im.star_points(c, c + 1 * S, 13 * S, 5.5 * S))]
    img.alpha_composite(im.sticker((W, W), star, (255, 240, 160), [(1.2 * S, (200, 130, 10))]))
    img.alpha_composite(im.gloss((W, W), [im.circle(c, c, 26 * S)], 0.4))
    return im.shrink(img, (60, 60))


def level_board():
    """The stage-number board: a wooden sign; the number is drawn on the dark inset."""
    S = 2
    W, H = 420 * S, 500 * S
    img = im.blank((W, H))
    for x in (120, 300):
        rope = [im.capsule((x * S, 0), (x * S, 70 * S), 6 * S)]
        img.alpha_composite(im.sticker((W, H), rope, (214, 180, 120), [(3 * S, P["ink"])]))
    board = [im.rrect(22 * S, 50 * S, 398 * S, 480 * S, 44 * S)]
    wood = im.wood_image((W, H), 31, P["wood_light"], P["wood_mid"], ring_scale=26 * S, warp=10 * S)
    img.alpha_composite(im.sticker((W, H), board, wood, [(6 * S, P["cream"]), (8 * S, P["ink"])],
                                   shadow=(0, 10 * S, 8 * S, P["ink"], 0.45)))
    img.alpha_composite(im.gloss((W, H), board, 0.3))
    for x in (120, 300):
        img.alpha_composite(im.sticker((W, H), [im.circle(x * S, 78 * S, 9 * S)], (180, 180, 190),
                                       [(3 * S, P["ink"])]))
    label = ART["texts"]["level_label"]
    img.alpha_composite(im.text_layer((W, H), (210 * S, 132 * S), label, 62 * S, P["white"],
                                      [(11 * S, P["ink"])], shadow=(0, 5 * S, 2 * S, P["ink"], 0.5),
                                      fit=320 * S))
    inset = [im.rrect(86 * S, 188 * S, 334 * S, 428 * S, 36 * S)]
    img.alpha_composite(im.sticker((W, H), inset, P["panel_dark"], [(6 * S, P["ink"])]))
    inner_shadow = im.fill_mask(im.shape_mask((W, H), [im.rrect(86 * S, 188 * S, 334 * S, 214 * S, 26 * S)]),
                                (0, 0, 0, 60))
    img.alpha_composite(inner_shadow)
    return im.shrink(img, (420, 500))


# --- Results --------------------------------------------------------------------------------


def ribbon(s, cx, cy, half_w, half_h, color, S):
    out = im.blank(s)
    for sign in (-1, 1):
        x_in = cx + sign * (half_w - 30 * S)
        x_out = cx + sign * (half_w + 70 * S)
        pts = [(x_in, cy - half_h + 22 * S), (x_out, cy - half_h + 22 * S), (x_out - sign * 36 * S, cy + 22 * S),
               (x_out, cy + half_h + 22 * S), (x_in, cy + half_h + 22 * S)]
        out.alpha_composite(im.sticker(s, [im.poly(pts)], im.shade(color, 0.72), [(6 * S, P["ink"])]))
    band = [im.rrect(cx - half_w, cy - half_h, cx + half_w, cy + half_h, 18 * S)]
    out.alpha_composite(im.sticker(s, band, color, [(6 * S, P["ink"])]))
    out.alpha_composite(im.gloss(s, band, 0.35))
    return out


def button(s, cx, cy, w, h, color, text, S):
    shape = [im.rrect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 30 * S)]
    lip = [im.rrect(cx - w / 2, cy - h / 2 + 8 * S, cx + w / 2, cy + h / 2 + 8 * S, 30 * S)]
    out = im.sticker(s, lip, im.shade(color, 0.62), [(6 * S, P["ink"])])
    out.alpha_composite(im.sticker(s, shape, color, [(6 * S, P["ink"])]))
    out.alpha_composite(im.gloss(s, shape, 0.4))
    # The label keeps 11 px clear of each side, outline included.
    out.alpha_composite(im.text_layer(s, (cx, cy - 2 * S), text, 36 * S, P["white"], [(6 * S, P["ink"])],
                                      fit=w - 22 * S))
    return out


def clear_panel():
    """The stage-clear panel: title ribbon, a dark band for the clear time at y 295,
    and the three buttons centred at (182, 457), (412, 457), (642, 457)."""
    S = 2
    W, H = 824 * S, 568 * S
    s = (W, H)
    panel = [im.rrect(14 * S, 44 * S, 810 * S, 554 * S, 50 * S)]
    wood = im.wood_image(s, 41, P["cream"], P["wood_light"], ring_scale=30 * S, warp=12 * S)
    img = im.sticker(s, panel, wood, [(8 * S, P["white"]), (8 * S, P["ink"])],
                     shadow=(0, 12 * S, 10 * S, P["ink"], 0.5))
    img.alpha_composite(ribbon(s, 412 * S, 132 * S, 300 * S, 62 * S, P["red"], S))
    img.alpha_composite(im.text_layer(s, (412 * S, 130 * S), ART["texts"]["clear_title"], 64 * S,
                                      im.vgradient(s, P["white"], (255, 236, 160)), [(9 * S, P["ink"])],
                                      fit=560 * S))
    for x, y, r in ((70, 96, 24), (754, 96, 24), (100, 210, 14), (724, 210, 14)):
        star = [im.poly(im.star_points(x * S, y * S, r * S, r * 0.45 * S))]
        img.alpha_composite(im.sticker(s, star, P["yellow"], [(4 * S, P["ink"])]))
    band = [im.rrect(150 * S, 255 * S, 674 * S, 335 * S, 40 * S)]
    img.alpha_composite(im.sticker(s, band, P["panel_dark"], [(5 * S, P["ink"])]))
    labels = ART["texts"]["clear_buttons"]
    for cx, color, text in zip((182, 412, 642), (P["blue"], P["orange"], P["teal"]), labels):
        img.alpha_composite(button(s, cx * S, 453 * S, 212 * S, 96 * S, color, text, S))
    return im.shrink(img, (824, 568))


def new_record_badge():
    """The "新記録！" badge laid over the stage-clear panel when a best time falls: a red band with a
    star, drawn like the panel's ribbon and buttons."""
    S = 2
    W, H = 320 * S, 128 * S
    s = (W, H)
    band = [im.rrect(22 * S, 28 * S, 304 * S, 108 * S, 36 * S)]
    img = im.sticker(s, band, P["red"], [(6 * S, P["ink"])], shadow=(0, 6 * S, 6 * S, P["ink"], 0.4))
    img.alpha_composite(im.gloss(s, band, 0.35))
    star = [im.poly(im.star_points(40 * S, 38 * S, 32 * S, 14.5 * S))]
    img.alpha_composite(im.sticker(s, star, P["yellow"], [(4 * S, P["ink"])]))
    # Short of the band's round right end, and as far to the left, over the star.
    img.alpha_composite(im.text_layer(s, (176 * S, 66 * S), ART["texts"]["new_record"], 50 * S,
                                      im.vgradient(s, P["white"], (255, 236, 160)), [(7 * S, P["ink"])],
                                      fit=224 * S))
    return im.shrink(img, (320, 128))


def times_up():
    """Full-screen time-up overlay: dims the stage, a banner in the upper half, and a
    quiet panel behind "リトライ" (y 50 %) and "タイトルに戻る" (y 60 %)."""
    W, H = 1920, 1080
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
    d = np.sqrt(((xx - W / 2) / (W / 2)) ** 2 + ((yy - H / 2) / (H / 2)) ** 2)
    alpha = 120 + 80 * d.clip(0, 1.4) / 1.4
    base = np.dstack([np.full((H, W), 18.0), np.full((H, W), 14.0), np.full((H, W), 30.0), alpha])
    img = Image.fromarray(base.round().astype(np.uint8), "RGBA")
    band = [im.poly([(0, 190), (W, 170), (W, 420), (0, 440)])]
    img.alpha_composite(im.sticker((W, H), band, (200, 40, 24), [(6, P["yellow"]), (6, P["ink"])]))
    stripes = im.blank((W, H))
    for i in range(-4, 40):
        x = i * 60
        stripes.alpha_composite(im.fill_mask(im.shape_mask((W, H), [im.poly([(x, 440), (x + 26, 440),
                                                                             (x + 276, 170), (x + 250, 170)])]),
                                             (255, 255, 255, 18)))
    band_mask = im.shape_mask((W, H), band)
    stripes.putalpha(Image.fromarray(np.minimum(np.asarray(stripes.getchannel("A")), np.asarray(band_mask)), "L"))
    img.alpha_composite(stripes)
    fill = im.vgradient((W, H), P["white"], (255, 214, 90))
    img.alpha_composite(im.text_layer((W, H), (W / 2, 268), ART["texts"]["time_up"], 190, fill,
                                      [(14, P["ink"])], shadow=(0, 10, 4, (0, 0, 0), 0.5), fit=1760))
    img.alpha_composite(im.text_layer((W, H), (W / 2, 406), ART["texts"]["time_up_sub"], 50, P["white"],
                                      [(8, P["ink"])], fit=1760))
    panel = [im.rrect(W / 2 - 300, 498, W / 2 + 300, 690, 48)]
    img.alpha_composite(im.sticker((W, H), panel, (20, 16, 30, 150), [(4, (255, 255, 255, 90))]))
    return img


def trophy(s, cx, top, S):
    """A golden cup on a wooden base with the ball sitting in it; `top` is the cup's rim."""
    out = im.blank(s)
    gold, dark = P["gold"], (214, 140, 16)
    for sign in (-1, 1):
        ring = im.ellipse_points(cx + sign * 92 * S, top + 62 * S, 34 * S, 40 * S, 32)
        handle = [im.capsule(ring[i], ring[i + 1], 8 * S) for i in range(len(ring) - 1)]
        out.alpha_composite(im.sticker(s, handle, gold, [(5 * S, P["ink"])]))
    out.alpha_composite(ball_layer(s, cx, top - 22 * S, 46 * S, 7 * S))
    bowl = [im.poly(im.ellipse_points(cx, top, 96 * S, 128 * S, 48, 0.0, math.pi))]
    stem = [im.rrect(cx - 18 * S, top + 122 * S, cx + 18 * S, top + 172 * S, 7 * S)]
    base = [im.rrect(cx - 78 * S, top + 168 * S, cx + 78 * S, top + 216 * S, 12 * S)]
    wood = im.wood_image(s, 51, P["wood_mid"], P["wood_dark"], ring_scale=12 * S, warp=5 * S)
    out.alpha_composite(im.sticker(s, base, wood, [(5 * S, P["ink"])]))
    out.alpha_composite(im.sticker(s, stem, dark, [(5 * S, P["ink"])]))
    out.alpha_composite(im.sticker(s, bowl, gold, [(5 * S, P["ink"])]))
    out.alpha_composite(im.gloss(s, bowl, 0.45))
    star = [im.poly(im.star_points(cx, top + 58 * S, 34 * S, 15 * S))]
    out.alpha_composite(im.sticker(s, star, (255, 242, 170), [(4 * S, dark)]))
    return out


def confetti(s, areas, count, seed, S):
    """Paper pieces scattered over the given rectangles, drawn in one pass per colour."""
    rng = np.random.default_rng(seed)
    colors = [tuple(c) for c in ART["paper_shower"][:9]]
    shapes = {i: [] for i in range(len(colors))}
    for i in range(count):
        x0, y0, x1, y1 = areas[i % len(areas)]
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        w, h = rng.uniform(8, 16) * S, rng.uniform(14, 26) * S
        piece = im.transform([im.rrect(x - w / 2, y - h / 2, x + w / 2, y + h / 2, 3 * S)], rng.uniform(0, 180),
                             1.0, (x, y))
        shapes[i % len(colors)] += piece
    out = im.blank(s)
    for i, color in enumerate(colors):
        out.alpha_composite(im.sticker(s, shapes[i], color, [(2 * S, P["ink"])]))
    return out


def congratulation():
    """The all-stages-cleared picture; "タイトルに戻る" is drawn on its dark band at y 704."""
    S = 2
    W, H = 942 * S, 825 * S
    s = (W, H)
    panel = [im.rrect(22 * S, 58 * S, 920 * S, 804 * S, 60 * S)]
    wood = im.wood_image(s, 61, P["cream"], P["wood_light"], ring_scale=34 * S, warp=12 * S)
    img = im.sticker(s, panel, wood, [(10 * S, P["gold"]), (8 * S, P["ink"])],
                     shadow=(0, 12 * S, 10 * S, P["ink"], 0.5))
    img.alpha_composite(confetti(s, [(60 * S, 290 * S, 310 * S, 590 * S), (632 * S, 290 * S, 882 * S, 590 * S)],
                                 24, 7, S))
    img.alpha_composite(ribbon(s, 471 * S, 132 * S, 330 * S, 66 * S, P["red"], S))
    img.alpha_composite(im.text_layer(s, (471 * S, 128 * S), ART["texts"]["congrats_title"], 86 * S,
                                      im.vgradient(s, P["white"], (255, 236, 160)), [(10 * S, P["ink"])],
                                      fit=620 * S))
    img.alpha_composite(im.text_layer(s, (471 * S, 238 * S), ART["texts"]["congrats_en"], 54 * S,
                                      im.vgradient(s, P["yellow"], P["orange"]), [(5 * S, P["white"]),
                                                                                  (6 * S, P["ink"])],
                                      fit=820 * S))
    img.alpha_composite(im.with_shadow(trophy(s, 471 * S, 372 * S, S), (0, 8 * S), 6 * S, P["ink"], 0.4))
    img.alpha_composite(im.text_layer(s, (471 * S, 626 * S), ART["texts"]["congrats_sub"], 54 * S, P["teal"],
                                      [(5 * S, P["white"]), (6 * S, P["ink"])], fit=820 * S))
    band = [im.rrect(251 * S, 672 * S, 691 * S, 736 * S, 32 * S)]
    img.alpha_composite(im.sticker(s, band, P["panel_dark"], [(5 * S, P["ink"])]))
    return im.shrink(img, (942, 825))


def cut_in_bar():
    """A long white bar with a round left end; the game tints five copies."""
    W, H = 2622, 216
    shape = [im.circle(108, 108, 108), im.poly([(108, 0), (W, 0), (W, H), (108, H)])]
    mask = np.asarray(im.shape_mask((W, H), shape), dtype=np.float32) / 255
    y = np.arange(H, dtype=np.float32)[:, None] / H
    light = 1.0 - 0.12 * (y > 0.55) - 0.1 * np.clip((y - 0.86) / 0.14, 0, 1)
    light = np.repeat(light, W, axis=1)
    xs = np.arange(W, dtype=np.float32)[None, :]
    stripes = ((xs + y * H) % 90 < 40) * 0.05
    value = (light - stripes).clip(0, 1) * 255
    px = np.dstack([value, value, value, mask * 255]).round().astype(np.uint8)
    return Image.fromarray(px, "RGBA")


def day_night_bar():
    """The slider track. Notch n sits at x = 59 + 36.5 n; the track shades from night
    through dawn, day and dusk to night in the order of the seven preset times."""
    S = 4
    W, H = 386 * S, 40 * S
    s = (W, H)
    back = [im.rrect(2 * S, 3 * S, 384 * S, 37 * S, 17 * S)]
    img = im.sticker(s, back, (24, 26, 44, 190), [(2 * S, (255, 255, 255, 170))])
    presets = [(30, 60, 130), (255, 142, 43), (86, 180, 252), (120, 200, 255), (255, 85, 0), (106, 77, 255),
               (14, 15, 66)]
    track = [im.rrect(51 * S, 15 * S, 286 * S, 25 * S, 5 * S)]
    grad = np.zeros((H, W, 4), dtype=np.float32)
    xs = (np.arange(W, dtype=np.float32) / S - 59) / 36.5
    for ch in range(3):
        grad[:, :, ch] = np.interp(xs, np.arange(7), [c[ch] for c in presets])[None, :]
    grad[:, :, 3] = 255
    grad_img = Image.fromarray(grad.round().astype(np.uint8), "RGBA")
    img.alpha_composite(im.sticker(s, track, grad_img, [(1.5 * S, P["ink"])]))
    for n in range(7):
        x = (59 + n * 36.5) * S
        tick = [im.capsule((x, 10 * S), (x, 30 * S), 1.1 * S)]
        img.alpha_composite(im.fill_mask(im.shape_mask(s, tick), (255, 255, 255, 230)))
    # Sun and moon at the left end.
    sun = [im.circle(24 * S, 20 * S, 8 * S)]
    img.alpha_composite(im.sticker(s, sun, P["yellow"], [(1.2 * S, P["ink"])]))
    moon_mask = np.minimum(np.asarray(im.shape_mask(s, sun)),
                           255 - np.asarray(im.shape_mask(s, [im.circle(20 * S, 17 * S, 7 * S)])))
    night = Image.fromarray(moon_mask.astype(np.uint8), "L")
    img.alpha_composite(im.fill_mask(night, (255, 240, 190, 255)))
    return im.shrink(img, (386, 40))


def sync_clock_icon():
    """A small clock with a turning arrow: "follow the local clock"."""
    S = 8
    W = 30 * S
    s = (W, W)
    arc = im.ellipse_points(15 * S, 15 * S, 12.5 * S, 12.5 * S, 40, math.radians(-80), math.radians(200))
    img = im.blank(s)
    img.alpha_composite(im.sticker(s, [im.capsule(arc[i], arc[i + 1], 1.4 * S) for i in range(len(arc) - 1)],
                                   P["orange"], [(0.9 * S, P["ink"])]))
    tip = arc[-1]
    head = [im.poly([(tip[0] - 4 * S, tip[1] + 1 * S), (tip[0] + 3.5 * S, tip[1] + 3.5 * S),
                     (tip[0] + 0.5 * S, tip[1] - 4.5 * S)])]
    img.alpha_composite(im.sticker(s, head, P["orange"], [(0.9 * S, P["ink"])]))
    face = [im.circle(15 * S, 15 * S, 8.5 * S)]
    img.alpha_composite(im.sticker(s, face, P["white"], [(1.3 * S, P["ink"])]))
    hands = [im.capsule((15 * S, 15 * S), (15 * S, 9.5 * S), 0.9 * S),
             im.capsule((15 * S, 15 * S), (19 * S, 16.5 * S), 0.9 * S)]
    img.alpha_composite(im.fill_mask(im.shape_mask(s, hands), P["ink"]))
    return im.shrink(img, (30, 30))


# The pictures that carry words: each language but the game's own gets its own copy of these.
TEXT_PICTURES = {
    "guid.png": guide,
    "level-board.png": level_board,
    "clear.png": clear_panel,
    "new-record.png": new_record_badge,
    "times-up.png": times_up,
    "congratulation.png": congratulation,
}


def wordless_pictures():
    logo1 = logo(1080)
    return {
        "logo1.png": logo1,
        "logo2.png": logo_strips(logo1),
        "title-side-area.png": title_side_area(),
        "text-button-arrow.png": text_button_arrow(),
        "input_icon.png": input_icons(),
        "input_icon_pad.png": pad_icons(),
        "timer.png": timer(),
        "coin.png": coin(),
        "cut-in-bar.png": cut_in_bar(),
        "day-night-bar.png": day_night_bar(),
        "day-night-bar-sync-local-datetime.png": sync_clock_icon(),
    }


def main():
    global ART, P
    parser = im.picture_options()
    parser.add_argument("--catalogue", help="a compiled catalogue (.mo) to translate the art sheet's texts "
                                            "with; without one they stay the Japanese originals")
    parser.add_argument("--text-pictures-only", action="store_true", help="draw only the pictures with words")
    args = parser.parse_args()
    ART = im.load_art(args.art)
    P = ART["palette"]
    if args.catalogue:
        try:
            ART["texts"] = translation.translate(ART["texts"], args.catalogue)
        except translation.MissingTranslations as e:
            print(f"gen_sprites: {e}", file=sys.stderr)
            return 1

    pictures = {name: draw() for name, draw in TEXT_PICTURES.items()}
    if not args.text_pictures_only:
        pictures.update(wordless_pictures())
    im.save_pictures(pictures, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
