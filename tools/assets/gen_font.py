"""Builds the game's two fonts.

heavy.otf: face 0 (JP) of Noto Sans CJK Black cut down to what Shift-JIS (CP932)
can encode, so every text the game can hold has a glyph. Layout tables go: the
renderer draws one character at a time. Hinting stays: it shapes the small sizes.
mono.ttf: DejaVu Sans Mono, copied as is.
"""
import argparse
import shutil
import sys

from fontTools import subset


def cp932_codepoints():
    points = set(range(0x20, 0x7F))
    for byte in range(0xA1, 0xE0):  # half-width katakana
        points.add(ord(bytes([byte]).decode("cp932")))
    lead_bytes = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
    for lead in lead_bytes:
        for trail in range(0x40, 0xFD):
            if trail == 0x7F:
                continue
            try:
                text = bytes([lead, trail]).decode("cp932")
            except UnicodeDecodeError:
                continue
            if len(text) == 1:
                points.add(ord(text))
    return sorted(points)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--heavy-source", required=True)
    parser.add_argument("--mono-source", required=True)
    parser.add_argument("--heavy-out", required=True)
    parser.add_argument("--mono-out", required=True)
    args = parser.parse_args()

    unicodes = ",".join(f"{p:04X}" for p in cp932_codepoints())
    subset.main([
        args.heavy_source,
        "--font-number=0",
        f"--unicodes={unicodes}",
        "--layout-features=",
        "--drop-tables+=GSUB,GPOS,VORG,vhea,vmtx",
        f"--output-file={args.heavy_out}",
    ])
    shutil.copyfile(args.mono_source, args.mono_out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
