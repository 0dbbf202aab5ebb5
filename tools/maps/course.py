"""A stage course laid out on one long tile grid, cut into fragments and written as TMX.

The course is designed in whole columns of 32 px; column c starts at world x 32 * c, less the
one pixel by which each later fragment overlaps its predecessor (the game places a fragment
at the previous one's right edge). Objects that must sit at an exact world x (enemies, fruits)
are stored in world pixels and converted with the real fragment positions when written.
"""

import os

import tileset as TS

H = 15  # rows per fragment
T = 32
MAP_H = H * T

GROUND_STYLES = {
    # style: (top left, top, top right, top single, body left, body, body right, body variant)
    "grass": (TS.GRASS_L, TS.GRASS, TS.GRASS_R, TS.GRASS_1, TS.SAND_L, TS.SAND, TS.SAND_R, TS.SAND_SHELLS),
    "stone": (TS.STONE_L, TS.STONE, TS.STONE_R, TS.STONE_1, TS.STONEB_L, TS.STONEB, TS.STONEB_R, TS.STONEB_MOSS),
    "dock": (TS.DOCK_L, TS.DOCK, TS.DOCK_R, TS.DOCK_1, TS.DOCK_POST, TS.DOCK_POST, TS.DOCK_POST, TS.DOCK_POST),
}


def top_y(row):
    """World y (up) of the top edge of a tile row."""
    return MAP_H - row * T


class Course:
    def __init__(self, name):
        self.name = name
        self.cols = []  # per column: (top row, style) or None for open water
        self.platforms = []  # (c0, c1 exclusive, row, style), one tile thick
        self.floors = []  # (c0, c1 exclusive, row): solid only under a rush
        self.coins = {}  # (col, row) -> local coin tile
        self.deco = {}  # (col, row) -> local decoration tile
        self.enemies = []  # (world x, monster id, world y of the ground it stands on)
        # world points (x, y, exact): exact points ignore the column grid's drift
        self.fruits = {"magnet": [], "golden": [], "cover": [], "rush": []}
        # (fruit column, last floor column): the planks of a rush reach only into the fragment
        # after the one holding the fruit, so such a span may hold at most one seam
        self.rush_spans = []
        self.row = 12
        # ends that join more ground (a boss stage's arena and its looping fragment) get no
        # shore edge drawn
        self.joined_left = self.joined_right = False

    # ----- building -----------------------------------------------------------------------
    @property
    def end(self):
        return len(self.cols)

    def run(self, n, row=None, style="grass"):
        if row is not None:
            self.row = row
        c0 = self.end
        self.cols.extend([(self.row, style)] * n)
        return c0

    def gap(self, n):
        c0 = self.end
        self.cols.extend([None] * n)
        return c0

    def platform(self, c0, n, row, style="stone"):
        self.platforms.append((c0, c0 + n, row, style))

    def floor(self, c0, n, row):
        self.floors.append((c0, c0 + n, row))

    def coin_line(self, c0, n, row, tile=TS.GOLD):
        for c in range(c0, c0 + n):
            if 0 <= row < H:
                self.coins[(c, row)] = tile

    def coin_arc(self, c0, n, row, lift=3, tile=TS.GOLD):
        """Coins over a jump: rising to `lift` rows above `row` in the middle."""
        for i in range(n):
            t = (i + 0.5) / n
            r = row - round(lift * 4 * t * (1 - t))
            if 0 <= r < H:
                self.coins[(c0 + i, r)] = tile

    def ground_row(self, c):
        col = self.cols[c]
        return None if col is None else col[0]

    def enemy(self, c, monster_id, dx=16):
        row = self.ground_row(c)
        self.enemies.append((c * T + dx, monster_id, top_y(row)))

    def enemy_at(self, x, monster_id):
        """An enemy at an exact world x (the course's column grid drifts by a pixel per fragment)."""
        c = int(x // T)
        self.enemies.append((x, monster_id, top_y(self.ground_row(c))))

    def fruit(self, kind, c, above=80):
        row = self.ground_row(c)
        self.fruits[kind].append((c * T + 16, top_y(row) + above, False))

    def fruit_at(self, kind, x, y):
        self.fruits[kind].append((x, y, True))

    def decorate(self, c, tile):
        row = self.ground_row(c)
        if row is not None and row > 0:
            self.deco[(c, row - 1)] = tile

    # ----- output -------------------------------------------------------------------------
    def ground_tiles(self, c0, c1):
        """The visual tile grid of columns [c0, c1): ground, docks and platforms."""
        w = c1 - c0
        grid = [[0] * w for _ in range(H)]

        def top_of(c):
            if c < 0:
                c = 0 if self.joined_left else c
            elif c >= len(self.cols):
                c = len(self.cols) - 1 if self.joined_right else c
            if c < 0 or c >= len(self.cols) or self.cols[c] is None:
                return H
            return self.cols[c][0]

        for c in range(c0, c1):
            col = self.cols[c]
            if col is None:
                continue
            row, style = col
            tl, tm, tr, t1, bl, bm, br, bv = GROUND_STYLES[style]
            left_open = top_of(c - 1) > row
            right_open = top_of(c + 1) > row
            grid[row][c - c0] = (t1 if left_open and right_open else tl if left_open else tr if right_open else tm) + 1
            for r in range(row + 1, H):
                lo = top_of(c - 1) > r
                ro = top_of(c + 1) > r
                tile = bl if lo else br if ro else (bv if (c * 7 + r * 3) % 11 == 0 else bm)
                if style == "dock" and r > row + 1 and (c % 2):
                    continue  # posts under every other plank
                grid[r][c - c0] = tile + 1
        for p0, p1, row, style in self.platforms:
            tl, tm, tr, t1 = GROUND_STYLES[style][:4]
            for c in range(max(p0, c0), min(p1, c1)):
                tile = t1 if p1 - p0 == 1 else tl if c == p0 else tr if c == p1 - 1 else tm
                grid[row][c - c0] = tile + 1
        return grid

    def blocks(self, c0, c1):
        """Solid rectangles (Tiled y-down: x, y, w, h) of columns [c0, c1)."""
        out = []
        c = c0
        while c < c1:
            col = self.cols[c]
            if col is None:
                c += 1
                continue
            e = c
            while e < c1 and self.cols[e] is not None and self.cols[e][0] == col[0]:
                e += 1
            out.append(((c - c0) * T, col[0] * T, (e - c) * T, (H - col[0]) * T))
            c = e
        for p0, p1, row, _ in self.platforms:
            a, b = max(p0, c0), min(p1, c1)
            if a < b:
                out.append(((a - c0) * T, row * T, (b - a) * T, T))
        return out

    def floor_rects(self, c0, c1):
        out = []
        for f0, f1, row in self.floors:
            a, b = max(f0, c0), min(f1, c1)
            if a < b:
                out.append(((a - c0) * T, row * T, (b - a) * T, T))
        return out

    def flat_at(self, c, reach=4):
        """True when columns c - reach .. c + reach - 1 are ground of one height with nothing
        floating over them: a safe place to cut between two fragments."""
        if c - reach < 0 or c + reach > len(self.cols):
            return False
        ref = self.cols[c]
        if ref is None:
            return False
        for k in range(c - reach, c + reach):
            if self.cols[k] != ref:
                return False
        for p0, p1, _, _ in self.platforms + [(f0, f1, r, "") for f0, f1, r in self.floors]:
            if p0 < c + reach and p1 > c - reach:
                return False
        return True

    def cut(self, count, fixed=None):
        """Fragment column ranges: `fixed` widths, or `count` pieces of near-equal width cut
        on flat ground."""
        if fixed:
            assert sum(fixed) == len(self.cols), (self.name, sum(fixed), len(self.cols))
            bounds, c = [], 0
            for w in fixed:
                bounds.append((c, c + w))
                c += w
            for a, _ in bounds[1:]:
                assert self.flat_at(a), (self.name, "fragment seam on uneven ground", a)
            return bounds
        n = len(self.cols)
        cuts = [0]

        def allowed(c):
            if not self.flat_at(c) or c <= cuts[-1] + 60:
                return False
            for fruit, last in self.rush_spans:
                if fruit - 12 <= c <= fruit + 2:
                    return False  # the fruit must not sit right at a fragment's start
                if fruit < cuts[-1] <= last and c <= last:
                    return False
            return True

        for k in range(1, count):
            target = n * k // count
            for d in range(0, n):
                if allowed(target + d):
                    cuts.append(target + d)
                    break
                if allowed(target - d):
                    cuts.append(target - d)
                    break
            else:
                raise AssertionError(f"{self.name}: no flat place to cut near column {target}")
        cuts.append(n)
        assert all(b - a >= 60 for a, b in zip(cuts, cuts[1:])), (self.name, cuts)
        return list(zip(cuts, cuts[1:]))


def fragment_starts(bounds):
    """World x of each fragment: each starts at its predecessor's right edge."""
    xs, x = [], 0
    for a, b in bounds:
        xs.append(x)
        x += (b - a) * T - 1
    return xs


def _csv(grid):
    return ",\n".join(",".join(str(v) for v in row) for row in grid)


def _objects(rects, start_id):
    s, oid = [], start_id
    for x, y, w, h in rects:
        s.append(f'  <object id="{oid}" x="{x}" y="{y}" width="{w}" height="{h}"/>\n')
        oid += 1
    return "".join(s), oid


def tmx_text(course, c0, c1, frag_x, tsx_path, enemies):
    """One fragment as a Tiled map. `enemies`: (fragment x, monster id, world y) triples."""
    w = c1 - c0
    ground = course.ground_tiles(c0, c1)
    deco = [[0] * w for _ in range(H)]
    for (c, r), tile in course.deco.items():
        if c0 <= c < c1:
            deco[r][c - c0] = tile + 1
    coin = [[0] * w for _ in range(H)]
    for (c, r), tile in course.coins.items():
        if c0 <= c < c1:
            coin[r][c - c0] = tile + 1
    block_xml, oid = _objects(course.blocks(c0, c1), 1)
    floor_xml, oid = _objects(course.floor_rects(c0, c1), oid)
    enemy_xml = []
    for x, mid, y in enemies:
        kind = "boss" if mid in (1001, 1002) else "trap" if mid >= 10000 else "figure" if mid == 9001 else "monster"
        enemy_xml.append(
            f'  <object id="{oid}" name="{mid}" type="{kind}" x="{x:g}" y="{MAP_H - y:g}">\n   <point/>\n  </object>\n'
        )
        oid += 1
    layers = []
    for lid, (name, grid) in enumerate((("ground", ground), ("deco", deco), ("coin", coin)), start=1):
        layers.append(
            f' <layer id="{lid}" name="{name}" width="{w}" height="{H}">\n'
            f'  <data encoding="csv">\n{_csv(grid)}\n</data>\n </layer>\n'
        )
    groups = (
        f' <objectgroup id="4" name="block" color="#8f5a2a" visible="0">\n{block_xml} </objectgroup>\n'
        f' <objectgroup id="5" name="floor" color="#2a8f8f" visible="0">\n{floor_xml} </objectgroup>\n'
        f' <objectgroup id="6" name="enemy" color="#d8342c">\n{"".join(enemy_xml)} </objectgroup>\n'
    )
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
        f'width="{w}" height="{H}" tilewidth="{T}" tileheight="{T}" infinite="0" '
        f'nextlayerid="7" nextobjectid="{oid}">\n'
        f' <properties>\n  <property name="worldx" type="int" value="{frag_x}"/>\n </properties>\n'
        f' <tileset firstgid="{TS.FIRSTGID}" source="{tsx_path}"/>\n' + "".join(layers) + groups + "</map>\n"
    )


def write_fragments(course, bounds, map_dir, names):
    """Writes the fragments; returns their world x positions."""
    starts = fragment_starts(bounds)
    for (c0, c1), fx, name in zip(bounds, starts, names):
        right = fx + (c1 - c0) * T - 1
        mine = [(x - fx, mid, y) for x, mid, y in course.enemies if fx <= x < right]
        text = tmx_text(course, c0, c1, fx, "tiles/" + TS.TSX_NAME, mine)
        with open(os.path.join(map_dir, name), "w", encoding="utf-8") as f:
            f.write(text)
    return starts
