#!/usr/bin/python3
"""Checks the shipped pictures, sheets and sounds: every name the game looks up exists, has
the size the game relies on, and every sprite sheet is consistent with its texture.

Exit status 0 when all is well; otherwise one line per problem and status 1.

Usage: check_art.py [ASSETS_DIR] [PARTS_JSON]
"""

import json
import os
import plistlib
import re
import sys
import xml.parsers.expat

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

FIGHT_FRAMES = [
    "attack.png", "jump.png", "BT_pause.png", "skill.png", "skill-gray.png", "icon_player.png",
    "icon_boss.png", "box_3.png", "bar_1.png", "Coin-map.png", "shadow.png", "att_area.png",
    "fuban.png", "blood_bg.png", "blood_fg.png", "sliderTrack.png", "sliderProgress.png",
    "sliderThumb.png", "Arrow.png", "cd-0.png", "cd-1.png", "cd-2.png", "cd-3.png",
]
TIPS = ["tutor/%02d.png" % n for n in range(1, 15)] + ["tutor/BOSS0%d.png" % n for n in range(1, 5)]
UI_PICTURES = [
    "ui/numeric_B.png", "ui/numeric_R.png", "ui/role_01.png", "ui/role_02.png", "ui/forum.png",
    "ui/txt_next.png", "ui/txt_tryAgain.png", "ui/txt_receive.png", "ui/txt_submit.png",
    "ui/logo_win.png", "ui/logo_lose.png", "ui/coin.png", "ui/icon_locked.png",
] + ["ui/icon_w_%02d.png" % n for n in range(1, 19)]
SOUNDS = ["music/%s.ogg" % n for n in (
    "Button", "jump", "getcoin", "Attack", "fall_2", "Jump2", "monster", "readyGo", "lufyskill",
    "get_item", "luffy-perfect")] + ["music/sail.mp3", "music/fight.mp3"]
# Armatures the game registers, each with its sheet "<name>0.png" + "<name>0.plist".
ARMATURES = [
    "lufy0", "Zoro00", "monster-01", "monster-02", "monster-03", "monster-04", "boss01",
    "boss02", "XIANJIN", "TX-lufyact", "TXGetcoin", "ScreenTX", "Magnet", "TX-JUMP2",
    "TXzuiweiSmoke", "TX-WIN", "TX-LVup", "FruitFly", "TX-map2", "TX-map", "TX-readygo",
    "TEXIAO", "Yindao-Ludian", "TX-pingji", "TXBossSmoke", "TXBoss2-ACT", "TXflashball",
    "sailor",
]

RECT = re.compile(r"^\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}$")
SIZE = re.compile(r"^\{(\d+),(\d+)\}$")


class Checker:
    def __init__(self, assets):
        self.assets = assets
        self.res = os.path.join(assets, "Resources")
        self.problems = []

    def fail(self, msg):
        self.problems.append(msg)

    def picture(self, rel, base=None, size=None, width=None, height=None):
        p = os.path.join(base or self.res, rel)
        if not os.path.isfile(p):
            self.fail("missing picture " + rel)
            return None
        try:
            with Image.open(p) as im:
                im.load()
                got = im.size
        except OSError as e:
            self.fail("unreadable picture %s: %s" % (rel, e))
            return None
        if size and got != size:
            self.fail("%s is %dx%d, expected %dx%d" % (rel, got[0], got[1], size[0], size[1]))
        if width and got[0] != width:
            self.fail("%s is %d wide, expected %d" % (rel, got[0], width))
        if height and got[1] != height:
            self.fail("%s is %d high, expected %d" % (rel, got[1], height))
        return got

    def sheet(self, plist_path, expected=None):
        """Checks a format-2 sheet; returns {frame name: (w, h)}."""
        rel = os.path.relpath(plist_path, self.assets)
        if not os.path.isfile(plist_path):
            self.fail("missing sheet " + rel)
            return {}
        try:
            with open(plist_path, "rb") as f:
                data = plistlib.load(f)
            meta = data["metadata"]
            frames = data["frames"]
        except (plistlib.InvalidFileException, xml.parsers.expat.ExpatError, KeyError, TypeError,
                ValueError) as e:
            self.fail("broken sheet %s: %s" % (rel, e))
            return {}
        if meta.get("format") != 2:
            self.fail("%s: format %r, expected 2" % (rel, meta.get("format")))
        tex = os.path.join(os.path.dirname(plist_path), meta.get("textureFileName", ""))
        tex_size = self.picture(os.path.basename(tex), os.path.dirname(tex))
        m = SIZE.match(meta.get("size", ""))
        if tex_size and (not m or (int(m[1]), int(m[2])) != tex_size):
            self.fail("%s: metadata size %r does not match the texture" % (rel, meta.get("size")))
        out = {}
        for name, fr in frames.items():
            m = RECT.match(fr.get("frame", ""))
            if not m:
                self.fail("%s: frame %s has no rectangle" % (rel, name))
                continue
            x, y, w, h = (int(v) for v in m.groups())
            if fr.get("rotated"):
                w, h = h, w
            if tex_size and (x < 0 or y < 0 or x + w > tex_size[0] or y + h > tex_size[1]):
                self.fail("%s: frame %s lies outside the texture" % (rel, name))
            out[name] = (h, w) if fr.get("rotated") else (w, h)
        for name in expected or []:
            if name not in out:
                self.fail("%s: frame %s is missing" % (rel, name))
        return out

    def sound(self, rel):
        p = os.path.join(self.res, rel)
        if not os.path.isfile(p):
            self.fail("missing sound " + rel)
            return
        with open(p, "rb") as f:
            head = f.read(4)
        ok = head.startswith(b"OggS") if rel.endswith(".ogg") else (
            head.startswith(b"ID3") or (len(head) > 1 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0))
        if not ok:
            self.fail("%s is not a %s file" % (rel, rel.rsplit(".", 1)[1]))


def table_rows(path, section, min_tokens):
    """Rows of an INI table section cut at blanks, as the game reads them."""
    rows = []
    if not os.path.isfile(path):
        return rows
    current = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for raw in f:
            line = raw.strip(" \t\r\n")
            if line.startswith("["):
                current = line[1:line.find("]")].strip() if "]" in line else None
                continue
            # Tokens are cut at space, tab and CR only: names may hold other (no-break) spaces.
            tok = [t for t in re.split(r"[ \t\r]+", line) if t]
            if current == section and len(tok) >= min_tokens and not line.startswith(("#", ";")):
                rows.append(tok)
    return rows


def check(assets, parts_json):
    c = Checker(assets)
    for n in range(1, 5):
        c.picture("bg_sea%d.png" % n, size=(1024, 480))
    c.picture("mid_isles.png", size=(1024, 480))
    c.picture("loading.png", size=(854, 480))
    for n in range(32):
        c.picture("map/2/c-%02d.png" % n, size=(930, 480))
    c.sheet(os.path.join(c.res, "UL-a01-06.plist"), ["UL-a%02d.png" % n for n in range(1, 7)])
    c.sheet(os.path.join(c.res, "UL-c01-04.plist"), ["UL-c%02d.png" % n for n in range(1, 5)])
    fight = c.sheet(os.path.join(c.res, "fight.plist"), FIGHT_FRAMES)
    c.sheet(os.path.join(c.res, "misc.plist"), ["coin.png"])
    for name in FIGHT_FRAMES:
        c.picture(name)
    if fight.get("fuban.png", (0, 32))[1] != 32:
        c.fail("fuban.png must be 32 high")
    if fight.get("bar_1.png", (300, 0))[0] != 300:
        c.fail("bar_1.png must be 300 wide")
    w, h = fight.get("Coin-map.png", (40, 40))
    if w < 40 or h < 40:
        c.fail("Coin-map.png must hold a 40 x 40 coin at its origin")
    for rel in TIPS + UI_PICTURES:
        c.picture(rel)
    c.picture("ui/numeric_B.png", size=(220, 28))
    c.picture("ui/numeric_R.png", size=(220, 28))
    config = os.path.join(c.res, "config")
    icons = {tok[7] for tok in table_rows(os.path.join(config, "map.ini"), "map", 12)}
    for icon in sorted(icons | {str(n) for n in range(10)}):
        for letter in "AN":
            c.picture("ui/D%d%s.png" % (int(icon) if icon.isdigit() else 0, letter))
    for tok in table_rows(os.path.join(config, "item.ini"), "item", 5):
        c.picture("ui/%s.png" % tok[2])
    for rel in SOUNDS:
        c.sound(rel)
    arm = os.path.join(assets, "arm")
    parts = {}
    if os.path.isfile(parts_json):
        with open(parts_json, encoding="utf-8") as f:
            parts = json.load(f)
    frames_by_sheet = {}
    for name in sorted(set(ARMATURES) | set(parts)):
        want = {"%s/%s.png" % (name, p["part"]): (int(p["w"]), int(p["h"]))
                for p in parts.get(name, [])}
        got = c.sheet(os.path.join(arm, name + "0.plist"), sorted(want))
        frames_by_sheet.update(got)
        for frame, size in want.items():
            if frame in got and got[frame] != size:
                c.fail("arm %s is %dx%d, the part list asks %dx%d" % (frame, *got[frame], *size))
    # Displays that the armature files name must be frames of some armature sheet.
    for fn in sorted(os.listdir(arm)) if os.path.isdir(arm) else []:
        if fn.endswith(".ExportJson"):
            try:
                with open(os.path.join(arm, fn), encoding="utf-8") as f:
                    text = f.read()
            except OSError as e:
                c.fail("unreadable %s: %s" % (fn, e))
                continue
            for frame in sorted(set(re.findall(r'"([^"/]+/[^"]+\.png)"', text))):
                if frame not in frames_by_sheet:
                    c.fail("%s shows %s, which no armature sheet holds" % (fn, frame))
            for sheet in sorted(set(re.findall(r'"([^"/]+\.plist)"', text))):
                if not os.path.isfile(os.path.join(arm, sheet)):
                    c.fail("%s names the sheet %s, which does not exist" % (fn, sheet))
    return c.problems


def main(argv):
    assets = argv[1] if len(argv) > 1 else os.path.join(ROOT, "assets")
    parts_json = argv[2] if len(argv) > 2 else os.path.join(ROOT, "tools", "armatures",
                                                            "parts.json")
    problems = check(assets, parts_json)
    for p in problems:
        print("check_art: " + p)
    if not problems:
        print("check_art: all pictures, sheets and sounds present")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
