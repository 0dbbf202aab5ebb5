#!/usr/bin/python3
"""Tests of the stage hand edits, and that the shipped maps are what the script writes
(run by ctest as "map_tools")."""

import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import course as C  # noqa: E402
import hand_edits as E  # noqa: E402
import tileset as TS  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def little_course():
    """Columns 0-19 ground at row 12, 20-24 water (a coin arc over it), 25-39 ground at row 12
    with a monster at column 30 and a fruit over column 34, 40-59 ground at row 11."""
    c = C.Course("little")
    c.run(20, row=12)
    g = c.gap(5)
    c.coin_arc(g - 1, 7, 10, lift=3)
    c.run(15)
    c.enemy(30, 1)
    c.fruit("golden", 34)
    c.coin_line(26, 3, 10)
    c.decorate(27, TS.TUFT)
    c.run(20, row=11)
    return c


class HandEditsTest(unittest.TestCase):
    def test_ground_fills_water_and_lifts_the_coins_it_would_bury(self):
        c = little_course()
        E.apply(c, [E.ground(20 * 32, 23 * 32, 12)])  # the gap narrowed to two columns
        self.assertEqual([c.ground_row(k) for k in range(19, 26)], [12, 12, 12, 12, None, None, 12])
        for (k, r) in c.coins:
            if c.ground_row(k) is not None:
                self.assertLess(r, c.ground_row(k) - 1, f"coin at column {k} row {r} in or on the ground")

    def test_the_row_comes_from_the_ground_to_the_left_unless_named(self):
        c = little_course()
        E.apply(c, [E.ground(40 * 32, 44 * 32)])
        self.assertEqual([c.ground_row(k) for k in range(39, 46)], [12, 12, 12, 12, 12, 11, 11])

    def test_what_stands_on_lowered_ground_goes_down_with_it(self):
        c = little_course()
        E.apply(c, [E.lower(25 * 32, 40 * 32, 1)])
        self.assertEqual({c.ground_row(k) for k in range(25, 40)}, {13})
        (x, mid, y), = c.enemies
        self.assertEqual((x, mid, y), (30 * 32 + 16, 1, C.top_y(13)))
        (fx, fy, _), = c.fruits["golden"]
        self.assertEqual(fy, C.top_y(13) + 80)
        self.assertEqual({r for (k, r) in c.coins if 26 <= k < 29}, {11})  # the line kept its height
        self.assertIn((27, 12), c.deco)

    def test_enemies_are_changed_removed_and_moved_by_the_nearest_x_and_added(self):
        c = little_course()
        E.apply(c, [E.monster(1000, 11)])
        self.assertEqual(c.enemies[0][1], 11)
        E.apply(c, [E.move(990, 45 * 32)])
        self.assertEqual(c.enemies[0], (45 * 32, 11, C.top_y(11)))  # on the higher ground there
        E.apply(c, [E.monster(45 * 32, None)])
        self.assertEqual(c.enemies, [])
        E.apply(c, [E.enemy(5 * 32, 10002)])
        self.assertEqual(c.enemies, [(5 * 32, 10002, C.top_y(12))])

    def test_water_opens_a_gap_and_no_ledge_takes_a_ledge_with_its_coins(self):
        c = little_course()
        c.platform(50, 4, 7)
        c.coin_line(50, 4, 6, TS.SILVER)
        E.apply(c, [E.water(45 * 32, 47 * 32), E.no_ledge(51 * 32, 52 * 32)])
        self.assertEqual([c.ground_row(k) for k in range(44, 48)], [11, None, None, 11])
        self.assertEqual(c.platforms, [])
        self.assertFalse([k for k in c.coins if 50 <= k[0] < 54])

    def test_a_fruit_floats_over_the_ground_where_it_is_put(self):
        c = little_course()
        E.apply(c, [E.fruit(50 * 32 + 5, "cover")])
        self.assertEqual(c.fruits["cover"], [(50 * 32 + 16, C.top_y(11) + 80, False)])

    def test_an_edit_that_cannot_hold_fails_naming_the_stage_and_the_edit(self):
        cases = [
            ("changes nothing", [E.ground(0, 64, 12)]),
            ("outside the stage", [E.water(1900, 2100)]),
            ("no enemy within", [E.monster(200, 2)]),
            ("over water", [E.water(30 * 32, 31 * 32)]),
            ("over water", [E.enemy(22 * 32, 1)]),
            ("off the map", [E.lower(0, 64, 3)]),
            ("water at x 640", [E.lower(18 * 32, 22 * 32, 1)]),
            ("no ground left", [E.ground(21 * 32, 22 * 32)]),
            ("meet the ledge", [E.ground(50 * 32, 52 * 32, 8)]),
            ("no such edit", [("widen", 0, 64)]),
            ("no fruit 'apple'", [E.fruit(100, "apple")]),
            ("no ground under the fruit", [E.fruit(21 * 32, "cover")]),
            ("fragment seam", [E.lower(8 * 32, 9 * 32, -1)]),
        ]
        for why, edits in cases:
            with self.subTest(why):
                c = little_course()
                c.platform(50, 4, 7)
                with self.assertRaisesRegex(E.EditError, f"little: .*{why}"):
                    E.apply(c, edits, bounds=[(0, 10), (10, 60)])


class ShippedMapsTest(unittest.TestCase):
    def test_the_shipped_maps_are_what_the_script_writes(self):
        """An edit in the script or its table without the maps written again, or a map changed
        by hand (which the next run of the script would lose), fails here."""
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "Resources", "config"))
            subprocess.run([sys.executable, os.path.join(HERE, "make_stages.py"), tmp], check=True,
                           env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
            shipped = os.path.join(ROOT, "assets", "Resources")
            made = os.path.join(tmp, "Resources")
            names = sorted(n for n in os.listdir(os.path.join(made, "map")) if n.endswith(".tmx"))
            _, differ, missing = filecmp.cmpfiles(os.path.join(shipped, "map"), os.path.join(made, "map"),
                                                  names + ["tiles/islands.tsx"], shallow=False)
            self.assertEqual(differ + missing, [], "run /usr/bin/python3 tools/maps/make_stages.py")
            self.assertTrue(filecmp.cmp(os.path.join(shipped, "config", "fruit.ini"),
                                        os.path.join(made, "config", "fruit.ini"), shallow=False))


if __name__ == "__main__":
    unittest.main()
