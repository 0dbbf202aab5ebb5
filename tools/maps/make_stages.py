#!/usr/bin/python3
"""Writes every stage fragment of Brindleway (stages 0-10 and the looping transition fragments
of the boss stages), the tile set they are drawn with, and config/fruit.ini.

    /usr/bin/python3 tools/maps/make_stages.py [ASSETS_DIR]

Deterministic: each stage draws its sections from a generator seeded with the stage number,
so two runs write the same bytes, and then takes the stage's hand edits (stage_edits.py):
small changes at the few spots the balance runs found unfair. Stage 0 is laid out by hand
around the training lessons.
"""

import os
import random
import sys

import course as C
import hand_edits
import tileset as TS
from stage_edits import EDITS

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# fragments per stage and the boss standing at the end of the boss stages
FRAGMENTS = {0: 4, 1: 4, 2: 4, 3: 4, 4: 5, 5: 5, 6: 5, 7: 6, 8: 6, 9: 6, 10: 6}
BOSS = {0: 1001, 5: 1001, 10: 1002}
FRAGMENT_COLS = 112  # a typical fragment, about 3.6 screens
MONSTER_ROOM = 11  # columns of flat ground a monster has after it, on the gentler stages
# Stages laid out for a player's sight and reaction (narrower gaps, wider landings, room after
# monsters), measured with tools/balance/. Stage 1 keeps its layout (the replays in
# tests/replays/ play it); stage 10 keeps its own until the suite's all-seeing pilot wins a
# gentler one too.
GENTLER = {2, 3, 4, 5, 6, 7, 8, 9}
# Later gentler stages with half the second-jump gaps a stage's number asks for, and no water
# wider than one jump's in a row of docks (measured the same way; stage 7 does better without).
FEWER_DOUBLES = {6, 8, 9}
LESSON_INI = os.path.join(ROOT, "assets", "Resources", "config", "lesson.ini")


def _number(text):
    value = float(text)
    return int(value) if value.is_integer() else value


def read_lessons(path=LESSON_INI):
    """config/lesson.ini, the file the tutorial reads: the x at which each lesson started by
    the hero's position starts ({lesson: x}) and the places of the lessons' things
    ({name: (x, y)}). Stage 0 is laid out around them."""
    starts, places, section = {}, {}, None
    with open(path, encoding="utf-8") as f:
        rows = [line.split() for line in f.read().splitlines()]
    for cols in rows:
        if not cols or cols[0].startswith("#"):
            continue
        if cols[0].startswith("["):
            section = cols[0][1:-1]
        elif section == "lesson" and cols[1] in ("x", "past"):
            starts[int(cols[0])] = _number(cols[2])
        elif section == "place":
            places[cols[0]] = (_number(cols[1]), _number(cols[2]))
    return starts, places

# Section mixes give each stage its own rhythm.
MIX = {
    1: {"flat": 4, "gap": 5, "steps": 2, "islands": 2},
    2: {"flat": 3, "gap": 3, "dock": 4, "islands": 2, "stones": 2},
    3: {"flat": 2, "gap": 4, "stairs": 3, "steps": 2, "islands": 2, "double": 1},
    4: {"flat": 2, "dock": 4, "gap": 3, "double": 2, "islands": 2},
    5: {"flat": 2, "tower": 3, "stairs": 3, "gap": 3, "double": 2},
    6: {"flat": 2, "stones": 5, "islands": 3, "gap": 2, "double": 2},
    7: {"flat": 2, "islands": 4, "steps": 3, "double": 3, "gap": 2},
    8: {"flat": 2, "stairs": 3, "dock": 3, "double": 3, "tower": 2, "stones": 2},
    9: {"flat": 1, "tower": 3, "stairs": 3, "double": 4, "islands": 2, "stones": 2},
    10: {"flat": 1, "double": 4, "tower": 3, "stones": 3, "islands": 3, "stairs": 2},
}


class StageMaker:
    """Lays out one adventure stage section by section, harder with the stage number."""

    def __init__(self, stage):
        self.s = stage
        self.rng = random.Random(1000 + stage)
        self.c = C.Course(f"stage{stage}")
        d = stage
        self.gentler = d in GENTLER
        self.fewer_doubles = d in FEWER_DOUBLES
        # one jump's gaps; on the gentler stages at most 7 tiles, clear of the limit of one
        # jump (about 10), so that a press a few frames early or late still gets over
        self.gap_lo, self.gap_hi = 2 + d // 4, min(3 + (d + 1) // 2, 7 if self.gentler else 8)
        # the second jump's gaps; on the gentler stages at most 11 tiles (10 on those with fewer
        # of them), whose far side comes into view in time to judge the jump (a player sees
        # about 600 px ahead of the hero)
        if self.gentler:
            self.dgap_lo, self.dgap_hi = 10, 10 if d in FEWER_DOUBLES else 10 + d // 8
        else:
            self.dgap_lo, self.dgap_hi = 11, min(11 + max(d - 3, 0) // 3, 13)
        # the narrowest island or floating ledge to land on
        self.land_lo = 4 if self.gentler else 3
        self.step_hi = 2 if d <= 2 else 3 if d <= 6 else 4
        # the sea monsters, then their tougher and (from stage 9) toughest kinds
        if d <= 3:
            self.monsters = [1, 2, 3, 4]
        elif d == 10:
            # the last stage tests a level-1 hero with its terrain (the widest second jumps,
            # towers), not by toughness: its monsters are the plain kinds, drawn as often as
            # the eight kinds of the other stages so its layout stays as it was
            self.monsters = [1, 2, 3, 4] * 2
        elif d <= 8:
            self.monsters = [1, 2, 3, 4, 11, 12, 13, 14]
        else:
            self.monsters = [11, 12, 13, 14, 21, 22, 23, 24]
        if self.gentler:
            # no puffer fish (looks 3): it floats at the hero's height, and a player who meets
            # it over the ground before a gap is knocked into the water
            self.monsters = [m for m in self.monsters if m % 10 != 3]
        if d == 8:
            # enemies come every few steps here: no tough urchin, which outlasts a row of a
            # level-1 hero's blows and touches it
            self.monsters = [1, 2, 4, 11, 12]
        # columns of flat ground per enemy, roughly; stage 9 keeps a little more room between
        # its tough monsters than the formula gives, which a level-1 hero cannot all fight
        self.enemy_every = 8 if d == 9 else max(6, int(30 - 2.5 * d))
        self.flat_since_enemy = 0
        self.last_monster_col = -1000
        self.last_hazard_col = -1000  # the last monster or trap
        # sections every stage gets a fixed number of, spread evenly, besides the random mix
        doubles = max(0, d - 2) // 2 if self.fewer_doubles else max(0, d - 2)
        self.quota = [("double", doubles), ("tower", max(0, (d - 3) // 2))]

    def room_after_monster(self):
        """On the gentler stages flat ground runs on for a while after the last monster: whether the
        hero fights it or jumps it, there is time to see what comes next and judge a jump."""
        if self.gentler and self.c.end < self.last_hazard_col + MONSTER_ROOM:
            self.c.run(self.last_hazard_col + MONSTER_ROOM - self.c.end)

    def clamp_row(self, r):
        return max(9, min(13, r))

    def monster(self, col):
        """A monster drawn from the stage's kinds. From stage 9 on, one that follows the last
        within half a screen comes a kind weaker: a melee hit takes too long on the toughest
        for a row of them to be fought one after the other."""
        m = self.rng.choice(self.monsters)
        if self.s >= 9 and col - self.last_monster_col < 16 and m > 10:
            m -= 10
        self.last_monster_col = self.last_hazard_col = col
        self.c.enemy(col, m)

    # ----- sections ---------------------------------------------------------------------------
    def flat(self, n=None, enemies=True):
        c = self.c
        n = n or self.rng.randint(9, 16)
        c0 = c.run(n)
        c.coin_line(c0 + 2, n - 4, c.row - 2, TS.GOLD if self.rng.random() < 0.7 else TS.SILVER)
        if self.rng.random() < 0.4:
            c.decorate(c0 + 1, self.rng.choice([TS.TUFT, TS.FLOWERS, TS.SHELL]))
        self.flat_since_enemy += n
        if enemies and n >= 6 and self.flat_since_enemy >= self.enemy_every:
            self.flat_since_enemy = 0
            roll = self.rng.random()
            if self.s >= 2 and roll < 0.25:
                c.enemy(c0 + n // 2, self.rng.choice([10001, 10002]))
                self.last_hazard_col = c0 + n // 2
            else:
                self.monster(c0 + n // 2)
            if self.s >= 6 and n >= 14 and self.rng.random() < 0.5:
                self.monster(c0 + n - 3)
        if self.s >= 2 and n >= 12 and self.rng.random() < 0.3:
            # a bonus ledge, reached with the second jump
            c.platform(c0 + 3, 4, c.row - 5)
            c.coin_line(c0 + 3, 4, c.row - 6, TS.SILVER)
        self.room_after_monster()

    def gap(self, lo=None, hi=None):
        c = self.c
        w = self.rng.randint(lo or self.gap_lo, hi or self.gap_hi)
        row0 = c.row
        c0 = c.gap(w)
        dh = self.rng.choice([-1, 0, 0, 1]) if w <= 5 else self.rng.choice([0, 1])
        c.row = self.clamp_row(row0 + dh)
        c.coin_arc(c0 - 1, w + 2, min(row0, c.row) - 2, lift=3)
        c.run(self.rng.randint(5, 9))

    def double(self):
        c = self.c
        w = self.rng.randint(self.dgap_lo, self.dgap_hi)
        row0 = c.row
        c0 = c.gap(w)
        c.row = self.clamp_row(row0 + self.rng.choice([0, 1]))
        c.coin_arc(c0 - 1, w + 2, min(row0, c.row) - 3, lift=5, tile=TS.SILVER)
        c.run(self.rng.randint(7, 10))

    def steps(self):
        """A few single steps up or down on one island."""
        c = self.c
        for _ in range(self.rng.randint(2, 3)):
            dr = self.rng.randint(1, self.step_hi)
            up = c.row - dr >= 9 and (c.row >= 12 or self.rng.random() < 0.5)
            c.row = self.clamp_row(c.row - dr if up else c.row + dr)
            c0 = c.run(self.rng.randint(4, 7))
            c.coin_line(c0 + 1, 2, c.row - 2)

    def stairs(self):
        """Stone stairs: up in steps, a landing, then down, with gaps between the steps later on."""
        c = self.c
        c.row = 13 if c.row >= 12 else c.row
        n = self.rng.randint(2, 4 if self.s >= 5 else 3)
        dr = min(self.step_hi, max(1, (c.row - 9) // n))
        for _ in range(n):
            c.row = self.clamp_row(c.row - dr)
            c0 = c.run(self.rng.randint(3, 5), style="stone")
            c.coin_line(c0, 2, c.row - 2, TS.SILVER)
            if self.s >= 5 and self.rng.random() < 0.5:
                c.gap(self.rng.randint(2, 3))
        c.run(self.rng.randint(4, 6), style="stone")
        for _ in range(self.rng.randint(1, 2)):
            if self.s >= 4:
                c.gap(self.rng.randint(2, 4))
            c.row = self.clamp_row(c.row + self.rng.randint(1, 3))
            c.run(self.rng.randint(4, 6), style="stone")
        c.run(4)

    def islands(self):
        c = self.c
        for _ in range(self.rng.randint(3, 5)):
            w = self.rng.randint(self.gap_lo, self.gap_hi)
            row0 = c.row
            c0 = c.gap(w)
            dr = self.rng.choice([-2, -1, 0, 1, 2])
            # at most a row up or down from island to island on the gentler stages
            c.row = self.clamp_row(c.row + (max(-1, min(1, dr)) if self.gentler else dr))
            c.coin_arc(c0 - 1, w + 2, min(row0, c.row) - 2)
            n = self.rng.randint(self.land_lo, self.land_lo + 3)
            c1 = c.run(n)
            if n >= 5 and self.s >= 7 and self.rng.random() < 0.3:
                c.enemy(c1 + n // 2, 10002)
            elif n >= 5 and self.rng.random() < 0.4:
                c.decorate(c1 + n // 2, TS.TUFT)
        c.run(5)

    def stones(self):
        """Open water crossed on floating stone ledges."""
        c = self.c
        row0 = c.row
        for _ in range(self.rng.randint(1, 3)):
            w1 = self.rng.randint(self.gap_lo, min(self.gap_hi, 6))
            g0 = c.gap(w1)
            pw = self.rng.randint(self.land_lo, self.land_lo + 2)
            prow = self.clamp_row(row0 - self.rng.randint(0, 2))
            p0 = c.gap(pw)
            c.platform(p0, pw, prow)
            c.coin_line(p0, pw, prow - 2, TS.SILVER)
            c.coin_arc(g0 - 1, w1 + 2, min(row0, prow) - 2)
            row0 = prow
        w2 = self.rng.randint(self.gap_lo, min(self.gap_hi, 6))
        c.gap(w2)
        c.row = self.clamp_row(row0 + self.rng.choice([0, 1]))
        c.run(self.rng.randint(6, 9))

    def dock(self):
        c = self.c
        c.row = self.clamp_row(c.row + self.rng.choice([-1, 0, 1]))
        c.gap(self.rng.randint(2, self.gap_hi))
        docks = self.rng.randint(2, 3)
        for i in range(docks):
            n = self.rng.randint(6, 12)
            c0 = c.run(n, style="dock")
            c.coin_line(c0 + 1, n - 2, c.row - 2)
            if n >= 10 and self.rng.random() < 0.5:
                self.monster(c0 + n // 2)
                self.room_after_monster()
            if i < 2:
                w = self.rng.randint(2, self.gap_hi)
                # after the last dock the gap below comes instead: two side by side would
                # make one water as wide as a second jump's
                if i < docks - 1 or not self.fewer_doubles:
                    c.gap(w)
        c.gap(self.rng.randint(2, 4))
        c.run(6)

    def tower(self):
        """A stone tower: too tall for one jump, climbed with the second jump."""
        c = self.c
        c.row = 13 if c.row >= 12 else c.row
        c.run(4)
        h = min(self.rng.randint(4, 3 + self.s // 3), c.row - 7)
        c.row = c.row - h
        c0 = c.run(self.rng.randint(4, 6), style="stone")
        c.coin_line(c0, 3, c.row - 2, TS.SILVER)
        if self.s >= 8:
            c.gap(self.rng.randint(3, 5))
        c.row = self.clamp_row(c.row + self.rng.randint(2, 4))
        c.run(6)

    def rush(self):
        """A rush fruit, then water too wide for any jump: the rush lays planks over the floor."""
        c = self.c
        c.row = 12
        f0 = c.run(14)
        c.fruit("rush", f0 + 5)
        fruit_x = (f0 + 5) * 32
        # ordinary sections pass below the float
        while c.end * 32 < fruit_x + 2300:
            getattr(self, self.rng.choice(["gap", "islands", "flat"]))()
        c.row = 12
        c.run(4)
        g0 = c.end
        g1 = (fruit_x + 4950) // 32  # beyond what the hero reaches by jumping when the float ends
        c.gap(g1 - g0)
        c.floor(g0, g1 - g0, 12)
        c.rush_spans.append((f0 + 5, g1))
        c.coin_line(g0 + 2, g1 - g0 - 4, 4, TS.SILVER)
        c.run(14)

    # ----- the whole stage --------------------------------------------------------------------
    def build(self):
        c = self.c
        if self.s == 1:
            # The first stage opens gently: six seconds of open beach with the old sailor and
            # coin arcs that invite a jump, before the first thing that needs one.
            c.run(80, row=12)
            c.coin_line(10, 6, 10)
            c.enemy(12, 9001)
            for c0 in (28, 44, 60):
                c.coin_arc(c0, 8, 10, lift=3)
        else:
            c.run(18, row=12)
            c.coin_line(10, 6, 10)
        length = FRAGMENTS[self.s] * FRAGMENT_COLS
        kinds, weights = zip(*MIX[self.s].items())
        rush_at = length * 0.45 if self.s >= 4 else None
        fruit_plan = [("magnet", 0.2), ("cover", 0.35), ("golden", 0.7), ("magnet", 0.8)]
        planned = sorted(
            ((k + 1) / (n + 1) * length, kind) for kind, n in self.quota for k in range(n)
        )
        last = None
        while c.end < length - 60:
            if rush_at is not None and c.end >= rush_at:
                rush_at = None
                self.flat(6, enemies=False)
                self.rush()
                continue
            if fruit_plan and c.end >= fruit_plan[0][1] * length:
                kind, _ = fruit_plan.pop(0)
                f0 = c.run(8)
                c.fruit(kind, f0 + 4)
                continue
            if planned and c.end >= planned[0][0]:
                kind = planned.pop(0)[1]
            else:
                kind = self.rng.choices(kinds, weights)[0]
            if kind == last and kind != "flat":
                kind = "flat"
            last = kind
            getattr(self, kind)()
            self.flat(self.rng.randint(6, 10))
        if self.s in BOSS:
            c.run(48, row=12)
            c.coin_line(c.end - 44, 20, 10)
            c.enemy(c.end - 14, BOSS[self.s])
            pay_in_gold(c, c.end - 44, self.s)
        else:
            c0 = c.run(36, row=12)
            c.coin_line(c0 + 2, 10, 10)
            c.decorate(c.end - 8, TS.FLAG)
            pay_in_gold(c, c0 + 2, self.s)
        return c


def gold_coins(stage):
    """Gold coins (a hundred each) at the end of a stage: with the silver ones (one each) on
    the way, a won stage pays about the price of one or two shop items, a lost run less."""
    return 3 + stage // 2


def pay_in_gold(c, c0, stage):
    """Every coin on the way silver; the stage's gold coins in a row from column c0."""
    for k in c.coins:
        c.coins[k] = TS.SILVER
    c.coin_line(c0, gold_coins(stage), 10, TS.GOLD)


def stage0():
    """The training stage: one lesson after another, at the places the tutorial stops the run."""
    lessons, places = read_lessons()
    c = C.Course("stage0")
    c.run(54, row=12)  # 0 .. 1728: a first run to get going
    c.coin_line(20, 30, 10)
    c.decorate(50, TS.SIGN)
    # lesson 1 at x 1720: the hero jumps right there over the first gap
    c.run(2)  # .. 1792
    g = c.gap(5)  # 1792 .. 1952
    assert lessons[1] < g * C.T <= lessons[1] + 100, "the first gap must follow the jump lesson"
    c.coin_arc(g - 2, 9, 10, lift=3)
    c.run(52)  # 1952 .. 3616
    c.coin_line(64, 40, 10)
    # lessons 2 and 3 at x 3640 and 3840: jump, then the second jump over a wide gap
    c.run(3)  # .. 3712
    g = c.gap(11)  # 3712 .. 4064
    assert lessons[2] < g * C.T < lessons[3], "the second jump must come over the wide gap"
    c.coin_arc(g - 2, 15, 9, lift=5, tile=TS.SILVER)
    c.run(60)  # 4064 .. 5984: the gift, both attack lessons and the second gift
    c.enemy_at(places["attack_monster"][0], 5)  # the young urchin of the attack lessons
    c.coin_line(128, 8, 10)
    c.coin_line(165, 14, 10)
    c.decorate(140, TS.FLOWERS)
    # free practice of the jump, gently: short gaps at one height and no monster beyond the
    # lessons' own (a new player falls back to the first lesson at every loss), then the
    # skill lesson
    for n in (14, 14, 16):
        c.gap(3)
        c.run(n, row=12)
    c.coin_line(c.end - 12, 6, 10)
    c.platform(c.end - 11, 4, 8)  # a ledge of coins for the second jump, if one likes
    c.coin_line(c.end - 11, 4, 7, TS.SILVER)
    c.run(9900 // 32 - c.end, row=12)  # flat from here to beyond the fruit
    c.enemy_at(places["skill_monster"][0], 2)  # the monster of the skill lesson
    c.fruit_at("rush", *places["fruit"])  # the rush fruit of the fruit lesson
    c.coin_line(276, 12, 10)
    # the rush floats over islands and water
    for w, row, n in ((5, 11, 8), (6, 12, 10), (4, 10, 9), (7, 12, 12), (5, 11, 8), (6, 12, 14)):
        g = c.gap(w)
        c.run(n, row=row)
        c.coin_line(g, w + n, 4, TS.SILVER)
    c.run(430 - c.end, row=12)  # a long beach to land on after the rush
    c.coin_line(c.end - 40, 12, 10)
    # the arena of boss 1
    c.run(520 - c.end, row=12)
    c.coin_line(c.end - 60, 20, 10)
    c.enemy(c.end - 14, 1001)
    pay_in_gold(c, c.end - 60, 0)
    return c


def transition(stage):
    """The looping arena a boss stage repeats until its boss falls: flat ground at the arena's
    height at both ends, so copies line up, with ledges to dodge shots from."""
    c = C.Course(f"trans{stage}")
    c.joined_left = c.joined_right = True
    rng = random.Random(5000 + stage)
    c.run(8, row=12)
    while c.end < 52:
        n = rng.randint(8, 12)
        c0 = c.run(n, row=12)
        # silver only: the loop repeats until the boss falls
        rng.random()  # (the draw that chose the coins' kind keeps the ledges where they were)
        c.coin_line(c0 + 1, n - 2, 10, TS.SILVER)
        if rng.random() < 0.6:
            c.platform(c0 + 2, 4, 7)
            c.coin_line(c0 + 2, 4, 6, TS.SILVER)
    c.run(64 - c.end, row=12)
    return c


def write_fruit_ini(path, fruits):
    lines = [
        "# Fruit positions per stage, world x and y (up) in points: magnet, golden, cover and",
        "# rush, each a list of (x,y) points separated by ';'. Written by tools/maps/make_stages.py.",
        "",
    ]
    for stage in sorted(fruits):
        lines.append(f"[dungeon-{stage}]")
        for kind in ("magnet", "golden", "cover", "rush"):
            pts = ";".join(f"({x:g},{y:g})" for x, y in fruits[stage][kind])
            lines.append(f"{kind} = {pts}".rstrip())
        lines.append("")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
    map_dir = os.path.join(assets, "Resources", "map")
    os.makedirs(map_dir, exist_ok=True)
    TS.write(os.path.join(map_dir, "tiles"))
    fruits = {}
    for stage in range(11):
        course = stage0() if stage == 0 else StageMaker(stage).build()
        course.joined_right = stage in BOSS
        fixed = [180, 120, 120, 100] if stage == 0 else None
        bounds = course.cut(FRAGMENTS[stage], fixed)
        hand_edits.apply(course, EDITS.get(stage, ()), bounds)
        names = [f"stage{stage}_{k}.tmx" for k in range(1, len(bounds) + 1)]
        starts = C.write_fragments(course, bounds, map_dir, names)
        fruits[stage] = {
            k: [(x if exact else x - _drift(x, starts), y) for x, y, exact in v] for k, v in course.fruits.items()
        }
        if stage in BOSS:
            t = transition(stage)
            C.write_fragments(t, [(0, t.end)], map_dir, [f"trans{stage}.tmx"])
    write_fruit_ini(os.path.join(assets, "Resources", "config", "fruit.ini"), fruits)


def _drift(x, starts):
    """The pixels by which the fragments holding world x have shifted left of the column grid."""
    k = 0
    for i, fx in enumerate(starts):
        if fx <= x:
            k = i
    return k


if __name__ == "__main__":
    main()
