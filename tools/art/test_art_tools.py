#!/usr/bin/python3
"""Tests of the sheet packer and the sheet checks (run by ctest as "art_tools")."""

import os
import plistlib
import re
import sys
import tempfile
import unittest

from PIL import Image

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_art  # noqa: E402
from pack_sheet import pack  # noqa: E402


def solid(w, h, rgba):
    return Image.new("RGBA", (w, h), rgba)


class PackSheetTest(unittest.TestCase):
    def test_every_frame_holds_its_own_picture(self):
        frames = [
            ("a.png", solid(50, 20, (255, 0, 0, 255))),
            ("dir/b.png", solid(17, 90, (0, 255, 0, 128))),
            ("c.png", solid(300, 32, (0, 0, 255, 255))),
            ("d.png", solid(1, 1, (9, 9, 9, 255))),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            plist = os.path.join(tmp, "sheet.plist")
            pack(frames, plist, colors=0)
            with open(plist, "rb") as f:
                data = plistlib.load(f)
            tex = Image.open(os.path.join(tmp, data["metadata"]["textureFileName"]))
            tex = tex.convert("RGBA")
            self.assertEqual(data["metadata"]["format"], 2)
            self.assertEqual(data["metadata"]["size"], "{%d,%d}" % tex.size)
            self.assertEqual(sorted(data["frames"]), sorted(n for n, _ in frames))
            for name, im in frames:
                fr = data["frames"][name]
                x, y, w, h = map(int, re.findall(r"\d+", fr["frame"]))
                self.assertEqual((w, h), im.size, name)
                self.assertFalse(fr["rotated"])
                self.assertEqual(fr["sourceSize"], "{%d,%d}" % im.size)
                got = tex.crop((x, y, x + w, y + h))
                self.assertEqual(list(got.getdata()), list(im.getdata()), name)

    def test_bad_frame_lists_are_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            plist = os.path.join(tmp, "s.plist")
            for frames in ([], [("a.png", solid(4, 4, (1, 1, 1, 255)))] * 2,
                           [("big.png", solid(3000, 8, (1, 1, 1, 255)))]):
                with self.assertRaises(ValueError):
                    pack(frames, plist)


SHEET = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
<key>in.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>
<key>out.png</key><dict><key>frame</key><string>{{10,10},{8,8}}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>%d</integer>
<key>textureFileName</key><string>t.png</string><key>size</key><string>{16,16}</string></dict>
</dict></plist>
"""


class SheetCheckTest(unittest.TestCase):
    def problems_of(self, plist_text, expected=()):
        with tempfile.TemporaryDirectory() as tmp:
            solid(16, 16, (0, 0, 0, 0)).save(os.path.join(tmp, "t.png"))
            path = os.path.join(tmp, "t.plist")
            with open(path, "w", encoding="utf-8") as f:
                f.write(plist_text)
            c = check_art.Checker(tmp)
            c.sheet(path, list(expected))
            return c.problems

    def test_faults_of_a_sheet_are_named(self):
        cases = [
            (SHEET % 2, ["in.png"], ["frame out.png lies outside the texture"]),
            (SHEET % 2, ["in.png", "gone.png"], ["outside", "frame gone.png is missing"]),
            (SHEET % 3, [], ["format 3, expected 2", "outside"]),
            ("<plist><dict></dict>", [], ["broken sheet"]),
        ]
        for text, expected, wanted in cases:
            problems = self.problems_of(text, expected)
            self.assertEqual(len(problems), len(wanted), problems)
            for p, w in zip(problems, wanted):
                self.assertIn(w, p)


class TableRowsTest(unittest.TestCase):
    def test_rows_are_cut_at_the_games_blanks_only(self):
        with tempfile.TemporaryDirectory() as tmp:
            ini = os.path.join(tmp, "item.ini")
            with open(ini, "w", encoding="utf-8") as f:
                f.write("[item]\n1\tBubble\u00a0Shield\titem_cover 300 0\r\n"
                        "2 short row\n[daily]\n1 a 2 3 4\n")
            rows = check_art.table_rows(ini, "item", 5)
        self.assertEqual(rows, [["1", "Bubble\u00a0Shield", "item_cover", "300", "0"]])


if __name__ == "__main__":
    unittest.main()
