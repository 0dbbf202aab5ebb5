#!/usr/bin/python3
"""Checks that every stage can be run to its end with the hero's movement at the default tuning.

    /usr/bin/python3 tools/maps/validate_stages.py ASSETS_DIR [STAGE ...]

Reads the stage table (Resources/config/map.ini; without it, the fragment files named
stage<N>_<K>.tmx), the fragments (Resources/map/*.tmx: "block" and "floor" groups) and the rush
fruits (Resources/config/fruit.ini). It replays the hero frame by frame at 60 frames per second
(run, jump, second jump held until the apex, gravity, fall limit, air friction while falling,
landing on block tops, head bumps, side stops, the camera that leaves a blocked hero behind, the
rush float and its planks) and searches over when the player presses jump. Jump presses are
tried every third frame, so a stage passes only when each jump has a window of three frames.

Exit status 0 when every stage can be finished; otherwise 1, with one line per stage naming
the x of the gap or step the hero cannot pass.
"""

import heapq
import math
import os
import re
import sys
import xml.etree.ElementTree as ET
from multiprocessing import Pool

# Default tuning of the hero (config/game.ini defaults) and of the fight's camera.
G, FLOAT_G, JUMP1, JUMP2, JUMP_ADD = 0.6, 1.0, 9.5, 7.5, 0.5
AIR_FRICTION, FALL_LIMIT = 1.1, 70.0
SPEED, END_SPEED = 7.0, 5.0
ROLE_W, ROLE_H = 30.0, 90.0
RUSH_Y, RUSH_Y_COFF, RUSH_COFF, RUSH_FRAMES = 380.0, 10.0, 2.0, 299
ROLE_OFFSET_X, DEAD_X, DEAD_Y = 250.0, 100.0, 200.0
WIN_W = 854.0
START = (60.0, 390.0)  # the hero is dropped in at the start of a run

GROUNDED, AIRBORNE, BLOCKED = 1, 2, 4
HALF_W = ROLE_W / 2
STRIDE = 3  # frames between tried jump presses
JUMP_WINDOW = 66  # grounded frames before a ledge or wall in which jumps are tried
BUCKET = 64
TRANS_COPIES = 3  # a boss stage must be able to run through its looping fragment repeatedly


class StageError(Exception):
    pass


# ----- reading the content ------------------------------------------------------------------
def _section_lines(text, name):
    out, inside = [], False
    for raw in text.splitlines():
        line = raw.strip(" \t\r")
        if "#" not in line and line.startswith("[") and "]" in line:
            inside = line[1 : line.index("]")] == name
            continue
        if inside and line and not line.startswith("#"):
            out.append(line)
    return out


def _number(token):
    """An unsigned decimal as the game reads it: the leading digits, 0 when there are none."""
    m = re.match(r"\d+", token)
    return int(m.group()) if m else 0


def read_stage_table(assets):
    """{stage id: (fragment paths relative to Resources, boss flag)}."""
    res = os.path.join(assets, "Resources")
    ini = os.path.join(res, "config", "map.ini")
    stages = {}
    if os.path.exists(ini):
        with open(ini, encoding="utf-8") as f:
            for line in _section_lines(f.read(), "map"):
                tok = [t for t in re.split(r"[ \t\r]+", line) if t]
                if len(tok) < 12:
                    continue
                sid, boss = _number(tok[1]), _number(tok[6])
                paths = ["map/" + n for n in tok[11].split(",") if n]
                if boss:
                    paths.append(f"map/trans{sid}.tmx")
                stages.setdefault(sid, (paths, boss))
        return stages
    # No table yet: the fragment naming convention of docs/content.md.
    for sid in range(11):
        paths, k = [], 1
        while os.path.exists(os.path.join(res, "map", f"stage{sid}_{k}.tmx")):
            paths.append(f"map/stage{sid}_{k}.tmx")
            k += 1
        if paths:
            boss = sid in (0, 5, 10)
            stages[sid] = (paths + ([f"map/trans{sid}.tmx"] if boss else []), int(boss))
    return stages


def read_fruits(assets, kind="rush"):
    """{stage id: [(x, y)]} of one fruit kind from config/fruit.ini."""
    path = os.path.join(assets, "Resources", "config", "fruit.ini")
    out = {}
    if not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for name in re.findall(r"^\s*\[(dungeon-\d+)\]", text, re.M):
        pts = []
        for line in _section_lines(text, name):
            if "=" in line and line.split("=", 1)[0].strip() == kind:
                for m in re.finditer(r"\(\s*([-0-9.eE+]+)\s*,\s*([-0-9.eE+]+)\s*\)", line.split("=", 1)[1]):
                    pts.append((float(m.group(1)), float(m.group(2))))
        out[int(name.split("-")[1])] = pts
    return out


class Fragment:
    """One placed fragment: its solid blocks and rush floors in world space, y up."""

    def __init__(self, path, x):
        try:
            root = ET.parse(path).getroot()
        except (ET.ParseError, OSError) as e:
            raise StageError(f"{os.path.basename(path)}: cannot read: {e}")
        try:
            w, h = int(root.get("width")), int(root.get("height"))
            tw, th = int(root.get("tilewidth")), int(root.get("tileheight"))
        except (TypeError, ValueError):
            raise StageError(f"{os.path.basename(path)}: map size missing")
        if w <= 0 or h <= 0 or tw <= 0 or th <= 0:
            raise StageError(f"{os.path.basename(path)}: empty map")
        self.name = os.path.basename(path)
        self.x = x
        self.width = w * tw
        self.right = x + self.width - 1
        map_h = h * th
        try:
            self._read_groups(root, x, map_h)
        except ValueError as e:
            raise StageError(f"{self.name}: bad object: {e}")
        if "block" not in self.groups:
            raise StageError(f"{self.name}: no \"block\" group")
        self.blocks = self.groups["block"]
        self.floors = self.groups.get("floor")
        self.block_buckets = self._buckets(self.blocks)
        self.floor_buckets = self._buckets(self.floors or [])

    def _read_groups(self, root, x, map_h):
        self.groups = {}
        self.enemies = []  # (object x, monster id as written)
        for g in root.iter("objectgroup"):
            rects = []
            for o in g.iter("object"):
                if g.get("name") == "enemy":
                    self.enemies.append((float(o.get("x", 0)), o.get("name", "")))
                ox, oy = float(o.get("x", 0)), float(o.get("y", 0))
                ow, oh = float(o.get("width", 0)), float(o.get("height", 0))
                if not all(math.isfinite(v) and abs(v) < 1e7 for v in (ox, oy, ow, oh)):
                    raise ValueError(f"object {o.get('id')} lies outside any stage")
                bottom_down = oy if o.get("gid") else oy + oh
                y_up = map_h - bottom_down
                rects.append((x + ox, y_up, x + ox + ow, y_up + oh))
            self.groups.setdefault(g.get("name", ""), rects)

    def _buckets(self, rects):
        """Per BUCKET-wide strip of x, the rectangles a hero centred in it may touch, in group order."""
        n = self.width // BUCKET + 2
        out = [[] for _ in range(n)]
        for r in rects:
            a = max(0, int((r[0] - HALF_W - 8 - self.x) // BUCKET))
            b = min(n - 1, int((r[2] + HALF_W + 8 - self.x) // BUCKET))
            for i in range(a, b + 1):
                out[i].append(r)
        return out

    def near(self, buckets, x):
        i = int((x - self.x) // BUCKET)
        return buckets[i] if 0 <= i < len(buckets) else ()


class Stage:
    def __init__(self, sid, paths, boss, res_dir, rush_fruits):
        self.sid = sid
        self.boss = boss
        self.frags = []
        x = 0.0
        self.length = 0.0
        trans = [p for p in paths if "trans" in p]
        layout = paths + trans * (TRANS_COPIES - 1)
        for p in layout:
            full = os.path.join(res_dir, p)
            if not os.path.exists(full):
                raise StageError(f"{p}: missing")
            f = Fragment(full, x)
            self.frags.append(f)
            if "trans" not in p:
                self.length += f.width - 1
            x += f.width - 1
        if boss and trans:
            self.goal = self.frags[-1].x + 100  # into the last copy of the looping fragment
        else:
            self.goal = self.length - 300  # where the controller ends the run
        self.fruits = rush_fruits

    def floor_limit(self, x, cur):
        """How far the rush planks reach when a rush starts at x in fragment cur: the rush's
        distance plus a screen, into the next fragment at most, and to the end of a floor that
        straddles that point."""

        def straddle(limit, frag):
            for X, _, X2, _ in frag.floors or []:
                if X2 - 10 >= x and X < limit and X2 - 10 > limit:
                    limit = X2 - 10
            return limit

        here = self.frags[cur]
        limit = straddle(x + RUSH_COFF * SPEED * (RUSH_FRAMES + 1) + WIN_W, here)
        if limit > here.right and cur + 1 < len(self.frags):
            after = self.frags[cur + 1]
            limit = straddle(min(limit, after.right), after)
        return limit


# ----- the hero, one frame at a time --------------------------------------------------------
# state: (x, y, ySpeed, jumpPhase, roleState, doubleJumpPressed, rushFrames, floorLimit,
#         fragment index, cameraX, cameraState, endApproach, fruits taken bit mask)
DEAD, GOAL = "dead", "goal"


def initial_state():
    return (START[0], START[1], 0.0, 0, GROUNDED, False, 0, 0.0, 0, 0.0, 1, 0, 0)


def press(st):
    """The jump command, given before the frame's step."""
    x, y, ys, ph, rs, dj, rush = st[:7]
    if rush:
        return st, False
    if rs & AIRBORNE:
        if ph == 0:
            ph = 3
        return (x, y, ys, ph, rs, True, rush) + st[7:], True
    return st, True


def step(stage, st, jump):
    """One frame: the hero step, the camera, the end and death tests, the fragment swap.
    Returns the new state, DEAD or GOAL."""
    x, y, ys, ph, rs, dj, rush, limit, cur, cam, camst, endf, taken = st
    frag = stage.frags[cur]
    xs = END_SPEED if endf == 2 else SPEED
    if rush:
        rush -= 1
        rs &= ~BLOCKED
        if rush:
            y = math.sin(x * 3.14 / 180.0) * RUSH_Y_COFF + RUSH_Y
            xs *= RUSH_COFF
    if not rush:
        if rs & GROUNDED:
            ys -= G
            ph = 0
            dj = False
        elif rs & AIRBORNE:
            if 0.0 <= ys <= G:
                if ph == 2:
                    ph = 3
                elif ph == 5:
                    ph = 6
            if ph == 3 or ph == 6:
                ys -= FLOAT_G
                xs *= AIR_FRICTION
            else:
                ys -= G
        if jump and ph == 0:
            ph = 1
            rs |= AIRBORNE
        if ph == 1:
            ys += JUMP1 * JUMP_ADD
            if ys >= JUMP1:
                ph = 2
        if dj and ph == 3:
            ph = 4
            ys = 0.0
        if ph == 4:
            ys += JUMP2 * JUMP_ADD
            if ys >= JUMP2:
                ph = 5
        if ys < -FALL_LIMIT:
            ys = -FALL_LIMIT
        # terrain test against the hero's fragment
        ny = y + ys
        left, right = x - HALF_W, x + HALF_W
        b, t = y - ROLE_H, y
        r = 0
        for X, Yb, X2, Yt in frag.near(frag.block_buckets, x):
            if right < X or left > X2:
                continue
            if b >= Yt and ny - ROLE_H <= Yt and t > Yt:
                ny, ys, r = Yt + ROLE_H, 0.0, 2
                break
            if t <= Yb and ny >= Yb and b < Yb:
                ny, ys, r = Yb, 0.0, 1
                break
        if r == 1:
            if ph == 1:
                ph = 3
            elif ph == 4:
                ph = 6
        elif r == 0 and x <= limit and frag.floors:
            for X, Yb, X2, Yt in frag.near(frag.floor_buckets, x):
                if right < X or left > X2:
                    continue
                if b >= Yt and ny - ROLE_H <= Yt and t > Yt:
                    ny, ys, r = Yt + ROLE_H, 0.0, 2
                    break
                if t <= Yb and ny >= Yb and b < Yb:
                    ny, ys, r = Yb, 0.0, 1
                    break
        nb = ny - ROLE_H
        blocked = False
        for X, Yb, X2, Yt in frag.near(frag.block_buckets, x):
            if right >= X and left < X and ((b < Yt and t > Yb) or (nb < Yt and ny > Yb)):
                blocked = True
                break
        rs = (GROUNDED if r == 2 else AIRBORNE) | (BLOCKED if blocked else 0)
        y = ny
    if not rs & BLOCKED:
        x += xs
    # rush fruits
    if stage.fruits and not rush:
        for i, (fx, fy) in enumerate(stage.fruits):
            if not taken & (1 << i) and abs(x - fx) <= 100:
                if x + HALF_W >= fx - 20 and x - HALF_W <= fx + 20 and y >= fy - 50 and y - ROLE_H <= fy - 30:
                    taken |= 1 << i
                    rush = RUSH_FRAMES + 1
                    limit = stage.floor_limit(x, cur)
    # camera (the controller follows the returned advance and pulls a held-back hero forward)
    if camst == 1:
        if x >= ROLE_OFFSET_X:
            camst = 2
    elif camst == 2:
        cam += xs
        if x - cam <= ROLE_OFFSET_X and not rs & BLOCKED:
            x = min(x + 2.0, cam + ROLE_OFFSET_X)
    if x >= stage.goal:
        return GOAL
    if not stage.boss and stage.length - x <= WIN_W - 100:
        if endf == 0:
            endf = 1
        else:
            endf, camst = 2, 3
    if x > frag.right and cur + 1 < len(stage.frags):
        cur += 1
    if y < -DEAD_Y or cam - x > DEAD_X:
        return DEAD
    return (x, y, ys, ph, rs, dj, rush, limit, cur, cam, camst, endf, taken)


# ----- the search ---------------------------------------------------------------------------
def cam_lag(st):
    """How far a blocked hero has fallen behind its place on the screen."""
    return max(0.0, st[9] + ROLE_OFFSET_X - st[0]) if st[10] == 2 else 0.0


def _support(stage, st):
    """The block the hero stands on: (fragment index, rectangle), or None in the air."""
    x, y, cur = st[0], st[1], st[8]
    frag = stage.frags[cur]
    for grp in (frag.block_buckets, frag.floor_buckets):
        for rect in frag.near(grp, x):
            # the landing frame has already moved the hero on by up to one step
            if x + HALF_W + 8 >= rect[0] and x - HALF_W - 8 <= rect[2] and abs(y - ROLE_H - rect[3]) < 1e-6:
                return (cur, rect)
    return None


def _wall(stage, st):
    """The left side of the block that stops a blocked hero."""
    x, frag = st[0], stage.frags[st[8]]
    sides = [X for X, _, _, _ in frag.near(frag.block_buckets, x) if x - HALF_W < X <= x + HALF_W]
    return min(sides) if sides else x + HALF_W


def search(stage, max_frames=20000):
    """Best-first over jump presses, earliest x first. Returns (finished, message)."""
    best = {}  # (support, fruits taken, rushing, end approach) -> [(x, camera lag)] none dominates
    heap = [(0.0, 0, initial_state(), False)]
    serial = 1
    stuck = (-1.0, "gap", 0.0)  # furthest ground reached: (x, what stops the hero there, its x)
    budget = max_frames * 40

    def key(st):
        return (_support(stage, st), st[12], st[6] > 0, st[11])

    def dominated(st, k):
        """True when an arrival no later and no further behind the camera is known."""
        x, lag = st[0], cam_lag(st)
        return any(bx <= x and blag <= lag for bx, blag in best.get(k, ()))

    while heap:
        _, _, st, landing = heapq.heappop(heap)
        if landing:
            k = key(st)
            x, lag = st[0], cam_lag(st)
            if any((bx < x and blag <= lag) or (bx <= x and blag < lag) for bx, blag in best.get(k, ())):
                continue  # an earlier arrival on the same ground covers this one
        # run without input until the next landing, remembering where a press could start
        # a jump or a second jump
        grounded_run, air_tries = [], []
        rise_tried, fall_frames = False, 0
        s, frames = st, 0
        while True:
            budget -= 1
            if budget <= 0:
                return False, "search gave up (budget exhausted)"
            rs, ph, dj, rush = s[4], s[3], s[5], s[6]
            if rush == 0:
                if rs & GROUNDED:
                    grounded_run.append(s)
                    rise_tried, fall_frames = False, 0
                elif not dj and ph in (1, 2):
                    if not rise_tried:  # any press while rising gives the second jump at the apex
                        air_tries.append(s)
                        rise_tried = True
                elif not dj and ph in (0, 3):
                    if fall_frames % 4 == 0:
                        air_tries.append(s)
                    fall_frames += 1
            nxt = step(stage, s, False)
            frames += 1
            if nxt == GOAL:
                return True, None
            if nxt == DEAD or frames > max_frames:
                break
            if not s[4] & GROUNDED and nxt[4] & GROUNDED:
                k = key(nxt)
                if not dominated(nxt, k):
                    best.setdefault(k, []).append((nxt[0], cam_lag(nxt)))
                    heapq.heappush(heap, (nxt[0], serial, nxt, True))
                    serial += 1
                break
            s = nxt
        if grounded_run and grounded_run[-1][0] > stuck[0]:
            last = grounded_run[-1]
            if last[4] & BLOCKED:
                stuck = (last[0], "step", _wall(stage, last))
            else:
                sup = _support(stage, last)
                stuck = (last[0], "gap", sup[1][2] if sup else last[0])
        # presses: jumps in the last frames before each ledge or wall, second jumps in the air
        tries = []
        segs, seg = [], []
        for g in grounded_run:
            if seg and (g[0] - seg[-1][0] > 20 or (g[4] & BLOCKED) != (seg[-1][4] & BLOCKED)):
                segs.append(seg)
                seg = []
            seg.append(g)
        if seg:
            segs.append(seg)
        for seg in segs:
            window = seg[:JUMP_WINDOW] if seg[-1][4] & BLOCKED else seg[-JUMP_WINDOW:]
            tries.extend(window[::-STRIDE])
        tries.extend(air_tries)
        for t in tries:
            pressed, ok = press(t)
            if not ok:
                continue
            nxt = step(stage, pressed, True)
            if nxt == GOAL:
                return True, None
            if nxt == DEAD:
                continue
            heapq.heappush(heap, (nxt[0], serial, nxt, False))
            serial += 1
    return False, f"cannot pass the {stuck[1]} at x {int(stuck[2])}"


def state_at(stage, x):
    """The hero running on the highest ground under x, the camera following."""
    cur = next(i for i, f in enumerate(stage.frags) if f.x <= x <= f.right)
    f = stage.frags[cur]
    tops = [Yt for X, _, X2, Yt in f.blocks if X <= x <= X2]
    if not tops:
        return None
    return (x, max(tops) + ROLE_H, 0.0, 0, GROUNDED, False, 0, 0.0, cur, x - ROLE_OFFSET_X, 2, 0, 0)


def run_scripted(stage, st, presses, until):
    """Plays the given jump presses (hero x at which each comes) until x `until`."""
    pending = list(presses)
    while True:
        jump = False
        if pending and st[0] >= pending[0] and st[6] == 0:
            pending.pop(0)
            st, jump = press(st)
        st = step(stage, st, jump)
        if st == GOAL or (st != DEAD and st[0] >= until and not pending):
            return True
        if st == DEAD:
            return False


def tutorial_check(stage):
    """Stage 0 carries the training lessons. The lessons press jump at x 1720, 3640 and 3840:
    the hero must come through with exactly those presses, fall without the first one and
    fall without the second jump. From the fruit lesson at x 9400 to the boss the lessons
    ignore jump presses, so that stretch must be run without jumping. The lessons also need
    their monsters, the rush fruit and boss 1."""
    errors = []
    start = initial_state()
    if not run_scripted(stage, start, [1720, 3640, 3840], 5680):
        errors.append("the lesson jumps at x 1720, 3640 and 3840 do not carry the hero to x 5680")
    if run_scripted(stage, start, [], 5680):
        errors.append("the hero passes x 1720 without jumping: the first lesson needs a gap")
    if run_scripted(stage, start, [1720, 3640], 5680):
        errors.append("the gap after x 3640 does not need the second jump")
    late = state_at(stage, 9400)
    if late is None or not run_scripted(stage, late, [], math.inf):
        errors.append("the hero cannot run from x 9400 to the end without jumping")
    # the game picks the lesson monster by its x within its fragment
    if not any(4880 < ox < 5120 and 4880 < f.x + ox < 5120 for f in stage.frags for ox, _ in f.enemies):
        errors.append("no monster for the attack lessons between x 4880 and 5120")
    if not any(f.x + ox == 9100 for f in stage.frags for ox, _ in f.enemies):
        errors.append("no monster for the skill lesson at x 9100")
    if not any(abs(fx - 9500) <= 100 for fx, _ in stage.fruits):
        errors.append("no rush fruit near x 9500 for the fruit lesson")
    return errors


def check_stage(args):
    sid, paths, boss, assets, fruits = args
    try:
        stage = Stage(sid, paths, boss, os.path.join(assets, "Resources"), fruits)
    except StageError as e:
        return sid, [str(e)]
    ok, why = search(stage)
    errors = [] if ok else [why]
    if boss:
        last = [f for f, p in zip(stage.frags, paths) if "trans" not in p][-1]
        if not any(name in ("1001", "1002") for _, name in last.enemies):
            errors.append(f"no boss in the \"enemy\" group of {last.name}")
    if sid == 0:
        errors += tutorial_check(stage)
    return sid, errors


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    assets = argv[1]
    stages = read_stage_table(assets)
    if not stages:
        print(f"no stages found under {assets}", file=sys.stderr)
        return 1
    if not all(a.isdigit() for a in argv[2:]):
        print("stages are given by number, for example: 0 5 10", file=sys.stderr)
        return 2
    wanted = [int(a) for a in argv[2:]] or sorted(stages)
    fruits = read_fruits(assets)
    jobs = [(sid, stages[sid][0], stages[sid][1], assets, fruits.get(sid, [])) for sid in wanted if sid in stages]
    missing = [sid for sid in wanted if sid not in stages]
    results = []
    if jobs:
        with Pool(min(len(jobs), os.cpu_count() or 1)) as pool:
            results = pool.map(check_stage, jobs)
    failed = False
    for sid in missing:
        print(f"stage {sid}: not in the stage table")
        failed = True
    for sid, errors in sorted(results):
        for e in errors:
            print(f"stage {sid}: {e}")
            failed = True
        if not errors:
            print(f"stage {sid}: ok")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
