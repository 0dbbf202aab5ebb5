#!/usr/bin/env python3
"""Writes seeds at and just past each reader's cost limit, so a fuzzer starts where the limits
are checked instead of having to grow an input that far:
    limit_seeds.py SEEDS_DIR      -> SEEDS_DIR/<harness>/limit-*
The numbers mirror the readers' limits (engine/tmx/TMXParser.h, engine/anim/ArmatureDataParser.cpp,
engine/render/PictureHeader.h, engine/ui/LayoutReader.cpp, app/desktop/InputScript.h,
app/desktop/ScriptExpectation.cpp, game/base/Ini.h, the record's 2,048 bytes)."""
import base64
import json
import struct
import sys
import zlib
from pathlib import Path

seeds = Path(sys.argv[1])


def put(kind, name, data):
    folder = seeds / kind
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"limit-{name}").write_bytes(data if isinstance(data, bytes) else data.encode())


# Maps: nested group layers (16 allowed), tiles per layer (1 << 22), tiles per map (1 << 24),
# a side or tile of 1 << 16.
TILESET = ('<tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="4" '
           'columns="2"><image source="t.png" width="64" height="64"/></tileset>')


def tmx(body, width=4, height=4, tile=32):
    return (f'<?xml version="1.0"?><map version="1.8" orientation="orthogonal" width="{width}" '
            f'height="{height}" tilewidth="{tile}" tileheight="{tile}">{TILESET}{body}</map>')


def layer(width, height, encoded=True):
    if not encoded:
        return (f'<layer name="l" width="{width}" height="{height}"><data encoding="csv">'
                + ",".join(["1"] * (width * height)) + "</data></layer>")
    data = base64.b64encode(zlib.compress(bytes(4 * width * height), 9)).decode()
    return (f'<layer name="l" width="{width}" height="{height}">'
            f'<data encoding="base64" compression="zlib">{data}</data></layer>')


for depth in (16, 17):
    put("tmx", f"groups-{depth}", tmx("<group>" * depth + layer(2, 2, False) + "</group>" * depth))
put("tmx", "layer-at-limit", tmx(layer(2048, 2048), 2048, 2048))
put("tmx", "layer-past-limit", tmx(layer(2049, 2048), 2049, 2048))
put("tmx", "map-past-limit", tmx(layer(2048, 2048) * 5, 2048, 2048))
put("tmx", "side-past-limit", tmx(layer(2, 2, False), 65537, 2))
put("tmx", "tile-past-limit", tmx(layer(2, 2, False), 2, 2, 65537))

# Tables: a line past the reader's 4,096-byte buffer; a number past a column's 1e9.
put("ini", "long-line", "[speed]\nspeed = " + "1" * 4200 + "\ngravity = 0.5\n")
put("ini", "huge-number", "\0[item]\n1\tName\titem_cover\t10000000000\t0\tText\n")

# The record is 2,048 bytes: one more is too large, bare and behind the sealing byte.
put("pkblob", "past-size", bytes(2049))
put("pkblob", "sealed-past-size", b"\1" + bytes(2049))

# Armatures: 1,024 bones, movements of 100,000 frames.
def armature(bones, duration):
    return json.dumps({
        "name": "a", "frameRate": 24, "sheets": [],
        "bones": [{"name": "root"}] + [{"name": f"b{i}", "parent": "root"} for i in range(bones - 1)],
        "movements": [{"name": "RUN", "duration": duration, "loop": True,
                       "bones": {"root": [{"frame": 0}, {"frame": duration}]}}],
    })


put("armature", "bones-at-limit", armature(1024, 24))
put("armature", "bones-past-limit", armature(1025, 24))
put("armature", "duration-past-limit", armature(2, 100001))

# Pictures: 8,192 pixels a side, 64 MB decoded. Headers only: the check refuses them before
# any decoding.
def png(width, height):
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    chunk = b"IHDR" + ihdr
    return (b"\x89PNG\r\n\x1a\n" + struct.pack(">I", len(ihdr)) + chunk
            + struct.pack(">I", zlib.crc32(chunk)) + b"\0\0\0\0IEND\xaeB`\x82")


def jpeg(width, height):
    frame = struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00"
    return b"\xff\xd8\xff\xc0" + struct.pack(">H", len(frame) + 2) + frame + b"\xff\xd9"


put("image", "png-side-past-limit.png", png(8193, 1))
put("image", "png-bytes-past-limit.png", png(4097, 4096))
put("image", "jpeg-side-past-limit.jpg", jpeg(1, 8193))
put("image", "jpeg-bytes-past-limit.jpg", jpeg(4096, 4097))

# Layouts: 4,096 widgets, nested 64 deep.
def widget(name, children=()):
    w = {"type": "Panel", "name": name, "size": [10, 10]}
    if children:
        w["children"] = list(children)
    return w


put("layout", "widgets-past-limit.json",
    json.dumps({"version": 1, "root": widget("root", [widget(f"w{i}") for i in range(5000)])},
               separators=(",", ":")))
nested = widget("leaf")
for i in range(80):
    nested = widget(f"p{i}", [nested])
put("layout", "nesting-past-limit.json", json.dumps({"version": 1, "root": nested}))

# Scripts: 1,000 screenshots; an expect list nests 32 deep.
put("input_script", "screenshots-past-limit",
    "".join(f"{i + 1} screenshot s{i}.png\n" for i in range(1001)))
put("input_script", "list-past-limit", "5 expect scene " + "[" * 40 + "1" + "]" * 40 + "\n")
