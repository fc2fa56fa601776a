"""Draws the 3D textures (resources/textures/): wood and the other box faces, the
ball's pattern and what it reflects, the pennant, the paper colours and the
environment cube map (ReflectMap.dds)."""
import os
import struct
import sys

import numpy as np
from PIL import Image

import imaging as im

ART = None
P = None


def to_image(px):
    px = np.asarray(px, dtype=np.float32)
    mode = "RGBA" if px.shape[2] == 4 else "RGB"
    return Image.fromarray(px.clip(0, 255).round().astype(np.uint8), mode)


def bevel(px, width, light=1.12, dark=0.78):
    """Toy-block edges: a bright inner rim and a thin dark line at the border."""
    h, w = px.shape[:2]
    y = np.arange(h, dtype=np.float32)[:, None]
    x = np.arange(w, dtype=np.float32)[None, :]
    d = np.minimum(np.minimum(x, w - 1 - x), np.minimum(y, h - 1 - y))
    factor = np.where(d < width * 0.35, dark, np.where(d < width, light, 1.0))
    return px * factor[:, :, None]


def base_wood(size=512):
    px = im.wood_pixels((size, size), 101, (240, 212, 166), (214, 170, 112), ring_scale=44, warp=16)
    return to_image(bevel(px, size * 0.022))


def dark_wood(size=256):
    px = im.wood_pixels((size, size), 102, (160, 104, 60), (110, 66, 34), ring_scale=22, warp=8)
    return to_image(bevel(px, size * 0.025, 1.1, 0.7))


def wood_planks(size=256):
    """Floor boards: four planks with staggered joints."""
    px = np.zeros((size, size, 3), dtype=np.float32)
    plank = size // 4
    tones = [(236, 200, 146), (222, 182, 126), (240, 210, 160), (214, 172, 118)]
    for i in range(4):
        light = tones[i]
        dark = im.shade(light, 0.84)
        px[i * plank:(i + 1) * plank] = im.wood_pixels((size, plank), 110 + i, light, dark, ring_scale=14, warp=5)
        px[i * plank:i * plank + 2] *= 0.7
        joint = (size // 3 + i * size // 2) % size
        px[i * plank:(i + 1) * plank, joint:joint + 2] *= 0.7
    return to_image(bevel(px, size * 0.02))


def stone(size=256):
    """Rounded grey cobbles in mortar."""
    rng = np.random.default_rng(120)
    cells = 5
    points = []
    for gy in range(cells):
        for gx in range(cells):
            points.append(((gx + 0.2 + rng.random() * 0.6) / cells, (gy + 0.2 + rng.random() * 0.6) / cells))
    pts = np.array(points, dtype=np.float32) * size
    y, x = np.mgrid[0:size, 0:size].astype(np.float32)
    d1 = np.full((size, size), 1e9, dtype=np.float32)
    d2 = np.full((size, size), 1e9, dtype=np.float32)
    owner = np.zeros((size, size), dtype=np.int32)
    for i, (px_, py_) in enumerate(pts):
        for ox in (-size, 0, size):
            for oy in (-size, 0, size):
                d = np.hypot(x - px_ - ox, y - py_ - oy)
                closer = d < d1
                d2 = np.where(closer, d1, np.minimum(d2, d))
                owner = np.where(closer, i, owner)
                d1 = np.minimum(d1, d)
    edge = (d2 - d1).clip(0, 14) / 14
    tone = 150 + (owner * 37 % 50)
    noise = im.smooth_noise((size, size), 8, 121) * 30
    value = tone * (0.55 + 0.45 * np.sqrt(edge)) + noise
    rgb = np.dstack([value * 1.0, value * 0.98, value * 0.95])
    return to_image(rgb)


def grass(size=256):
    base = im.smooth_noise((size, size), 24, 130)
    fine = im.smooth_noise((size, size), 3, 131)
    t = (base * 0.6 + fine * 0.4)[:, :, None]
    rgb = np.array((92, 170, 60), dtype=np.float32) * (1 - t) + np.array((150, 214, 88), dtype=np.float32) * t
    rng = np.random.default_rng(132)
    for _ in range(30):  # small flowers
        cx, cy = rng.integers(6, size - 6, 2)
        color = [(255, 255, 255), (255, 220, 60), (255, 150, 190)][int(rng.integers(0, 3))]
        yy, xx = np.ogrid[-3:4, -3:4]
        m = (xx * xx + yy * yy <= 5)
        rgb[cy - 3:cy + 4, cx - 3:cx + 4][m] = color
    return to_image(bevel(rgb, size * 0.02, 1.06, 0.8))


def ice(size=256):
    y, x = np.mgrid[0:size, 0:size].astype(np.float32)
    t = ((x + y) / (2 * size))[:, :, None]
    rgb = np.array((214, 240, 255), dtype=np.float32) * (1 - t) + np.array((150, 206, 244), dtype=np.float32) * t
    streak = ((np.abs(((x - y) % 96) - 48) < 3) & ((x + y) % 256 < 150)).astype(np.float32)
    rgb = rgb + streak[:, :, None] * 40
    cracks = im.smooth_noise((size, size), 16, 140)
    rgb = rgb - (np.abs(cracks - 0.5) < 0.012)[:, :, None] * 50
    return to_image(bevel(rgb, size * 0.02, 1.08, 0.82))


def brick(size=256):
    rows = 8
    bh = size // rows
    bw = size // 4
    rgb = np.zeros((size, size, 3), dtype=np.float32)
    mortar = np.array((226, 214, 196), dtype=np.float32)
    rgb[:] = mortar
    rng = np.random.default_rng(150)
    for r in range(rows):
        shift = (bw // 2) * (r % 2)
        for c in range(-1, 5):
            x0 = c * bw + shift + 3
            x1 = x0 + bw - 6
            tone = np.array((196, 84, 56), dtype=np.float32) * (0.88 + rng.random() * 0.2)
            xs = np.arange(max(x0, 0), min(x1, size))
            if len(xs):
                rgb[r * bh + 3:(r + 1) * bh - 3, xs] = tone
    return to_image(rgb)


def checker(size=256):
    """Black-and-white squares, like a finish line."""
    cells = 8
    y, x = np.mgrid[0:size, 0:size]
    dark = ((x // (size // cells) + y // (size // cells)) % 2).astype(np.float32)
    rgb = np.dstack([255 - dark * 200] * 3)
    return to_image(bevel(rgb, size * 0.02, 1.0, 0.6))


def bumper_stripes(size=256):
    """Red and white bands for the bumper model's side."""
    y, x = np.mgrid[0:size, 0:size]
    band = ((x // (size // 8)) % 2).astype(np.float32)[:, :, None]
    red = np.array(P["red"], dtype=np.float32)
    return to_image(red * band + np.array((255, 250, 240), dtype=np.float32) * (1 - band))


def ball_pattern(w=512, h=256):
    """The ball's surface (u = longitude, v = latitude): six coloured gores, white caps."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    u = (x + 0.5) / w
    v = (y + 0.5) / h
    colors = np.array([P["red"], P["yellow"], P["blue"], P["white"], P["teal"], P["orange"]], dtype=np.float32)
    gore = np.floor(u * 6).astype(np.int32) % 6
    rgb = colors[gore]
    lat = np.abs(v - 0.5) * 2
    cap = lat > 0.8
    rgb[cap] = (255, 252, 244)
    seam = (np.abs((u * 6) - np.round(u * 6)) * w / 6 < 1.5) | (np.abs(lat - 0.8) * h / 2 < 1.2)
    rgb[seam & (lat <= 0.805)] = P["ink"]
    rgb[np.abs(lat - 0.8) * h / 2 < 1.2] = P["ink"]
    return to_image(rgb)


def room_panorama(w=512, h=256):
    """What the glossy ball reflects: a bright room (u = direction around, v = up to down)."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    v = y / h
    rgb = np.zeros((h, w, 3), dtype=np.float32)
    ceiling = v < 0.32
    rgb[ceiling] = (252, 246, 232)
    wall = (v >= 0.32) & (v < 0.56)
    rgb[wall] = (255, 236, 206)
    floor = v >= 0.56
    planks = im.wood_pixels((w, h), 160, (222, 178, 120), (186, 136, 84), ring_scale=9, warp=3)
    rgb[floor] = planks[floor]
    for k in range(4):  # windows with sky
        cx = (k + 0.5) * w / 4
        win = (np.abs(x - cx) < w * 0.07) & (v > 0.35) & (v < 0.52)
        sky = np.array((130, 200, 255), dtype=np.float32) * (1 - (v[:, :, None] - 0.35) * 2) + 40
        rgb[win] = sky[win]
        frame = win & ((np.abs(x - cx) < 2) | (np.abs(v - 0.435) * h < 1.5))
        rgb[frame] = (255, 255, 255)
    lamp = np.hypot((x - w * 0.5) / w, (v - 0.08)) < 0.05
    rgb[lamp] = (255, 255, 245)
    rgb[(v > 0.315) & (v < 0.33)] = (214, 170, 112)
    rgb[(v > 0.55) & (v < 0.565)] = (170, 120, 70)
    return to_image(rgb)


def pennant(size=256):
    """The goal flag. The pennant shows the triangle (0,0), (0,1), (1,0.5) of the texture."""
    S = 2
    W = size * S
    img = Image.new("RGBA", (W, W), P["red"] + (255,))
    img.alpha_composite(im.fill_mask(im.shape_mask((W, W), [im.poly([(0, 0), (W * 0.16, 0), (W * 0.16, W), (0, W)])]),
                                     P["yellow"]))
    star = [im.poly(im.star_points(W * 0.4, W * 0.5, W * 0.16, W * 0.07))]
    img.alpha_composite(im.sticker((W, W), star, P["white"], [(W * 0.012, P["ink"])]))
    out = im.shrink(img, (size, size))
    return out.convert("RGB")


def paper_colors():
    img = Image.new("RGB", (10, 1))
    for i, c in enumerate(ART["paper_shower"]):
        img.putpixel((i, 0), tuple(c))
    return img


# --- Environment cube map -------------------------------------------------------------------

# Direction of texel (s, t) in -1..1 (s right, t down) for each face, in file order.
CUBE_FACES = [
    lambda s, t: (np.ones_like(s), -t, -s),   # +X
    lambda s, t: (-np.ones_like(s), -t, s),   # -X
    lambda s, t: (s, np.ones_like(s), t),     # +Y
    lambda s, t: (s, -np.ones_like(s), -t),   # -Y
    lambda s, t: (s, -t, np.ones_like(s)),    # +Z
    lambda s, t: (-s, -t, -np.ones_like(s)),  # -Z
]


def environment(dx, dy, dz):
    """A bright outdoor scene: blue sky with a sun and soft clouds over a warm floor."""
    n = np.sqrt(dx * dx + dy * dy + dz * dz)
    x, y, z = dx / n, dy / n, dz / n
    up = np.clip(y, 0, 1)[..., None]
    sky = np.array((214, 234, 252), dtype=np.float32) * (1 - up ** 0.6) + np.array((82, 152, 232), dtype=np.float32) * up ** 0.6
    sun_dir = np.array((0.45, 0.62, 0.64))
    sun_dir /= np.linalg.norm(sun_dir)
    cos_sun = x * sun_dir[0] + y * sun_dir[1] + z * sun_dir[2]
    sun = np.clip((cos_sun - 0.93) / 0.07, 0, 1)[..., None] ** 2
    sky = sky * (1 - sun) + np.array((255, 252, 236), dtype=np.float32) * sun
    az = np.arctan2(x, z)
    clouds = (0.5 + 0.5 * np.sin(az * 5 + np.sin(az * 3) * 1.5)) * np.exp(-((y - 0.25) / 0.12) ** 2)
    sky = sky + (np.clip(clouds - 0.5, 0, 0.5) * 2 * 120)[..., None]
    down = np.clip(-y, 0, 1)[..., None]
    ground = np.array((226, 190, 140), dtype=np.float32) * (1 - down * 0.35)
    planks = (np.abs(np.sin(az * 24)) < 0.06)[..., None] * (y < 0)[..., None]
    ground = ground * (1 - 0.15 * planks)
    below = (y < 0)[..., None]
    horizon = np.exp(-(y / 0.04) ** 2)[..., None]
    rgb = np.where(below, ground, sky)
    return rgb * (1 - horizon * 0.4) + np.array((255, 246, 226), dtype=np.float32) * horizon * 0.4


def cube_map_dds(size=128):
    """An uncompressed A8R8G8B8 cube map: the DDS header, then the six faces in order."""
    t, s = np.mgrid[0:size, 0:size].astype(np.float32)
    s = (s + 0.5) / size * 2 - 1
    t = (t + 0.5) / size * 2 - 1
    faces = b""
    for face in CUBE_FACES:
        rgb = environment(*face(s, t))
        bgra = np.dstack([rgb[..., 2], rgb[..., 1], rgb[..., 0], np.full(s.shape, 255.0)])
        faces += bgra.clip(0, 255).round().astype(np.uint8).tobytes()
    DDSD_CAPS, DDSD_HEIGHT, DDSD_WIDTH, DDSD_PITCH, DDSD_PIXELFORMAT = 0x1, 0x2, 0x4, 0x8, 0x1000
    DDPF_ALPHAPIXELS, DDPF_RGB = 0x1, 0x40
    DDSCAPS_COMPLEX, DDSCAPS_TEXTURE = 0x8, 0x1000
    DDSCAPS2_CUBEMAP_ALLFACES = 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000
    pixel_format = struct.pack("<II4sIIIII", 32, DDPF_RGB | DDPF_ALPHAPIXELS, b"\0\0\0\0", 32,
                               0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header = struct.pack("<IIIIIII", 124, DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT,
                         size, size, size * 4, 0, 1)
    header += b"\0" * 44 + pixel_format
    header += struct.pack("<IIIII", DDSCAPS_TEXTURE | DDSCAPS_COMPLEX, DDSCAPS2_CUBEMAP_ALLFACES, 0, 0, 0)
    assert len(header) == 124
    return b"DDS " + header + faces


def main():
    global ART, P
    out, ART = im.start_picture_generator()
    P = ART["palette"]
    pictures = {
        "BaseWood.png": base_wood(),
        "wood-dark.png": dark_wood(),
        "wood-planks.png": wood_planks(),
        "stone.png": stone(),
        "grass.png": grass(),
        "ice.png": ice(),
        "brick.png": brick(),
        "checker.png": checker(),
        "bumper.png": bumper_stripes(),
        "pibo-texture.png": ball_pattern(),
        "house.png": room_panorama(),
        "goal-flag-texture.png": pennant(),
        "particle/paper-shower.png": paper_colors(),
    }
    im.save_pictures(pictures, out)
    with open(os.path.join(out, "ReflectMap.dds"), "wb") as f:
        f.write(cube_map_dds())
    return 0


if __name__ == "__main__":
    sys.exit(main())
