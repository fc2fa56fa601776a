"""Draws the application icon at the sizes the desktop's icon theme takes.

The logo's toy ball rests on a rounded wooden tile; each size is scaled down from
one large drawing, so the sizes match one another.
"""
import argparse
import os
import sys

import gen_sprites
import imaging as im

DRAWN = 1024


def icon():
    P = gen_sprites.P
    s = (DRAWN, DRAWN)
    tile = [im.rrect(40, 40, DRAWN - 40, DRAWN - 40, 190)]
    # An ink tile with a drop shadow, the wood inset in it as a rim.
    out = im.sticker(s, tile, P["ink"], shadow=(0, 14, 18, P["ink"], 0.5))
    wood = im.wood_image(s, 11, P["wood_light"], P["wood_mid"], ring_scale=60)
    wood.putalpha(im.shape_mask(s, tile, -26))
    out.alpha_composite(wood)
    shadow = im.fill_mask(im.shape_mask(s, [im.ellipse(530, 830, 300, 70)]), P["ink"] + (110,))
    out.alpha_composite(shadow)
    out.alpha_composite(gen_sprites.ball_layer(s, 512, 480, 330, 30))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--art", required=True)
    parser.add_argument("--out", required=True, help="folder receiving <size>/<name>.png")
    parser.add_argument("--name", required=True)
    parser.add_argument("--sizes", required=True, help="comma-separated pixel sizes")
    parser.add_argument("--ico", help="also a Windows icon file holding the sizes up to 256")
    args = parser.parse_args()
    gen_sprites.P = im.load_art(args.art)["palette"]
    drawn = icon()
    shrunk = {}
    for size in (int(s) for s in args.sizes.split(",")):
        shrunk[size] = im.shrink(drawn, (size, size))
        im.save_png(shrunk[size], os.path.join(args.out, f"{size}x{size}", args.name + ".png"))
    if args.ico:
        # Each size drawn as above, not resized again by the writer.
        sizes = sorted(size for size in shrunk if size <= 256)
        largest = shrunk[sizes[-1]]
        largest.save(args.ico, format="ICO", sizes=[(s, s) for s in sizes],
                     append_images=[shrunk[s] for s in sizes[:-1]])
    return 0


if __name__ == "__main__":
    sys.exit(main())
