#!/usr/bin/python3
"""Sprite-sheet packer: many pictures into one "<name>.png" plus "<name>.plist".

The property list is the format-2 layout sprite packers write (frames with "frame",
"offset", "rotated", "sourceColorRect", "sourceSize"; metadata with "format",
"textureFileName", "size"). Frames are neither trimmed nor rotated, so a frame's centre is
the centre of the picture it came from (armature parts keep their joint there).

Command line:  pack_sheet.py OUT.plist NAME=PICTURE.png [NAME=PICTURE.png ...]
"""

import os
import sys

from PIL import Image

from svgkit import save_png

PAD = 2  # transparent pixels around every frame, so filtering never bleeds a neighbour in
MAX_SIDE = 2048  # the largest texture every target device loads


def _shelf_pack(sizes, width):
    """Places rectangles on shelves, tallest first. Returns (positions, used height)."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    pos = [None] * len(sizes)
    x = y = shelf_h = 0
    for i in order:
        w, h = sizes[i][0] + PAD * 2, sizes[i][1] + PAD * 2
        if w > width:
            return None, None
        if x + w > width:
            y += shelf_h
            x = shelf_h = 0
        pos[i] = (x + PAD, y + PAD)
        x += w
        shelf_h = max(shelf_h, h)
    return pos, y + shelf_h


def pack(frames, out_plist, colors=256):
    """frames: list of (frame name, RGBA image). Writes the sheet picture next to the plist
    (same stem, ".png"). Returns the texture size."""
    if not frames:
        raise ValueError("no frames for " + out_plist)
    names = [n for n, _ in frames]
    if len(set(names)) != len(names):
        raise ValueError("duplicate frame names in " + out_plist)
    sizes = [im.size for _, im in frames]
    widest = max(w for w, _ in sizes) + PAD * 2
    best = None
    width = 64
    while width <= MAX_SIDE:
        if width >= widest:
            pos, used_h = _shelf_pack(sizes, width)
            if pos is not None and used_h <= MAX_SIDE:
                area = width * used_h
                # Prefer the squarer sheet when areas are close.
                key = (area * (1 + 0.1 * abs(width - used_h) / max(width, used_h)), width)
                if best is None or key < best[0]:
                    best = (key, width, used_h, pos)
        width *= 2
    if best is None:
        raise ValueError("frames of %s do not fit a %d sheet" % (out_plist, MAX_SIDE))
    _, width, height, pos = best
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for (name, im), (x, y) in zip(frames, pos):
        sheet.paste(im.convert("RGBA"), (x, y))
    png_path = os.path.splitext(out_plist)[0] + ".png"
    save_png(sheet, png_path, colors)
    with open(out_plist, "w", encoding="utf-8") as f:
        f.write(_plist_text(frames, pos, os.path.basename(png_path), (width, height)))
    return width, height


def _plist_text(frames, pos, texture_name, size):
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
        "    <key>frames</key>",
        "    <dict>",
    ]
    for (name, im), (x, y) in sorted(zip(frames, pos), key=lambda e: e[0][0]):
        w, h = im.size
        out += [
            f"        <key>{_esc(name)}</key>",
            "        <dict>",
            "            <key>frame</key>",
            f"            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
            "            <key>offset</key>",
            "            <string>{0,0}</string>",
            "            <key>rotated</key>",
            "            <false/>",
            "            <key>sourceColorRect</key>",
            f"            <string>{{{{0,0}},{{{w},{h}}}}}</string>",
            "            <key>sourceSize</key>",
            f"            <string>{{{w},{h}}}</string>",
            "        </dict>",
        ]
    out += [
        "    </dict>",
        "    <key>metadata</key>",
        "    <dict>",
        "        <key>format</key>",
        "        <integer>2</integer>",
        "        <key>textureFileName</key>",
        f"        <string>{_esc(texture_name)}</string>",
        "        <key>size</key>",
        f"        <string>{{{size[0]},{size[1]}}}</string>",
        "    </dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    return "\n".join(out)


def _esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    frames = []
    for arg in argv[2:]:
        name, sep, file = arg.partition("=")
        if not sep:
            sys.stderr.write("expected NAME=PICTURE.png, got %r\n" % arg)
            return 2
        frames.append((name, Image.open(file).convert("RGBA")))
    w, h = pack(frames, argv[1])
    print("%s: %d frames, %dx%d" % (argv[1], len(frames), w, h))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
