"""Hand edits of a generated stage: small changes at named places, applied after the stage's
generator, so that one spot a player keeps losing at changes without redrawing the rest.

Places are world x in pixels, as the balance tool and the validator report them (the column
grid drifts a pixel left per fragment, which never matters at a tile's width). A range
[x0, x1) takes every column it touches. Each edit must change something: one left over after
the generator moved on fails the script rather than quietly doing nothing.

    ground(x0, x1, row)   solid ground at `row` (9 highest .. 13 lowest) over the range: fills
                          water (a narrower gap, a wider landing) or levels a step or a tower;
                          row None takes the row of the ground just left of the range
    water(x0, x1)         open water over the range (a harder spot)
    lower(x0, x1, rows)   the ground in the range `rows` lower (negative: higher); the range
                          must hold ground only
    enemy(x, kind)        a new enemy of `kind` (a monster or trap id) on the ground at x
    monster(x, kind)      the enemy nearest x becomes `kind` (a monster id); None removes it
    move(x, to)           the enemy nearest x stands at world x `to` instead
    no_ledge(x0, x1)      no floating ledge over the range
    fruit(x, kind)        a fruit (magnet, golden, cover or rush) over the ground at x

Coins, decorations, enemies and fruits standing on edited ground move with it; coins that
water or higher ground would bury are lifted two rows above the new ground.
"""

import course as C

T = C.T
ENEMY_REACH = 96  # how far from the named x the enemy of a monster or move edit may stand


class EditError(AssertionError):
    pass


def ground(x0, x1, row=None):
    return ("ground", x0, x1, row)


def water(x0, x1):
    return ("water", x0, x1)


def lower(x0, x1, rows):
    return ("lower", x0, x1, rows)


def enemy(x, kind):
    return ("enemy", x, kind)


def monster(x, kind):
    return ("monster", x, kind)


def move(x, to):
    return ("move", x, to)


def no_ledge(x0, x1):
    return ("no_ledge", x0, x1)


def fruit(x, kind):
    return ("fruit", x, kind)


class _Edit:
    """One edit at work on a course: the columns it changed, with what they held before."""

    def __init__(self, course, edit):
        self.course, self.edit = course, edit
        self.before = {}  # column -> (row, style) or None, before the edit
        self.moved = set()  # indices of enemies the edit moved

    def fail(self, why):
        op, *args = self.edit
        raise EditError(f"{self.course.name}: {op}{tuple(args)}: {why}")

    def columns(self, x0, x1):
        c0, c1 = int(x0 // T), int(-(-x1 // T))
        if not 0 <= c0 < c1 <= self.course.end:
            self.fail(f"outside the stage (x 0-{self.course.end * T})")
        return range(c0, c1)

    def set_column(self, c, new):
        """Column c becomes `new` ((row, style) or None); coins and decorations follow."""
        course = self.course
        old = course.cols[c]
        if old == new:
            return
        if new is not None and not 0 < new[0] < C.H:
            self.fail(f"row {new[0]} is off the map")
        self.before.setdefault(c, old)
        course.cols[c] = new
        old_row = None if old is None else old[0]
        new_row = None if new is None else new[0]
        for key in [k for k in course.deco if k[0] == c]:
            tile = course.deco.pop(key)
            if new_row is not None:
                course.deco[(c, new_row - 1)] = tile
        for key in [k for k in course.coins if k[0] == c]:
            tile = course.coins.pop(key)
            r = key[1]
            if old_row is not None and new_row is not None:
                r += new_row - old_row  # a line over ground keeps its height above it
            if new_row is not None and r > new_row - 2:
                r = new_row - 2
            if r >= 0 and (c, r) not in course.coins:
                course.coins[(c, r)] = tile

    def enemy_near(self, x):
        enemies = self.course.enemies
        near = [(abs(ex - x), i) for i, (ex, _, _) in enumerate(enemies) if abs(ex - x) <= ENEMY_REACH]
        if not near:
            self.fail(f"no enemy within {ENEMY_REACH} px")
        return min(near)[1]

    def restand(self):
        """Enemies and fruits over the changed columns (and moved or new enemies) onto their
        ground."""
        course = self.course
        for i, (x, mid, y) in enumerate(course.enemies):
            c = int(x // T)
            if c in self.before or i in self.moved:
                row = course.ground_row(c)
                if row is None:
                    self.fail(f"enemy {mid} at x {x:g} would stand over water")
                course.enemies[i] = (x, mid, C.top_y(row))
        for points in course.fruits.values():
            for i, (x, y, exact) in enumerate(points):
                c = int(x // T)
                old = self.before.get(c)
                new = course.ground_row(c)
                if old is not None and new is not None and not exact:
                    points[i] = (x, y + C.top_y(new) - C.top_y(old[0]), exact)

    def run(self):
        course = self.course
        op, *args = self.edit
        changed = False
        if op in ("ground", "water", "lower"):
            x0, x1, value = (list(args) + [None])[:3]
            cols = self.columns(x0, x1)
            if op == "ground" and value is None:
                left = course.cols[cols[0] - 1] if cols[0] > 0 else None
                if left is None:
                    self.fail("no ground left of the range to take the row of")
                value = left[0]
            for c in cols:
                col = course.cols[c]
                if op == "water":
                    new = None
                elif op == "ground":
                    new = (value, col[1] if col else self.nearest_style(c))
                elif col is None:
                    # a range reaching into water has most likely missed the ground it meant
                    self.fail(f"water at x {c * T}: name only the ground to lower")
                else:
                    new = (col[0] + value, col[1])
                self.set_column(c, new)
            for p0, p1, prow, _ in course.platforms:
                for c in range(max(p0, cols[0]), min(p1, cols[-1] + 1)):
                    if course.cols[c] is not None and course.cols[c][0] <= prow + 1:
                        self.fail(f"the ground would meet the ledge at x {c * T}")
            changed = bool(self.before)
        elif op == "enemy":
            x, kind = args
            self.columns(x, x + 1)
            course.enemies.append((x, kind, 0))
            self.moved.add(len(course.enemies) - 1)  # stood on its ground below
            changed = True
        elif op == "monster":
            x, kind = args
            i = self.enemy_near(x)
            ex, mid, y = course.enemies[i]
            changed = mid != kind
            if kind is None:
                course.enemies.pop(i)
            else:
                course.enemies[i] = (ex, kind, y)
        elif op == "move":
            x, to = args
            i = self.enemy_near(x)
            ex, mid, y = course.enemies[i]
            self.columns(to, to + 1)
            changed = ex != to
            course.enemies[i] = (to, mid, y)
            self.moved.add(i)
        elif op == "no_ledge":
            cols = self.columns(*args)
            gone = [p for p in course.platforms if p[0] <= cols[-1] and p[1] > cols[0]]
            course.platforms = [p for p in course.platforms if p not in gone]
            for p0, p1, prow, _ in gone:
                for c in range(p0, p1):
                    for r in (prow - 1, prow - 2):
                        course.coins.pop((c, r), None)  # the ledge's coins go with it
            changed = bool(gone)
        elif op == "fruit":
            x, kind = args
            c = self.columns(x, x + 1)[0]
            if kind not in course.fruits:
                self.fail(f"no fruit {kind!r} (one of {', '.join(course.fruits)})")
            if course.ground_row(c) is None:
                self.fail("no ground under the fruit")
            course.fruit(kind, c)
            changed = True
        else:
            self.fail("no such edit")
        if not changed:
            self.fail("changes nothing (the stage moved on: drop or redo the edit)")
        self.restand()

    def nearest_style(self, c):
        cols = self.course.cols
        for d in range(1, len(cols)):
            for k in (c - d, c + d):
                if 0 <= k < len(cols) and cols[k] is not None:
                    return cols[k][1]
        return "grass"


def apply(course, edits, bounds=()):
    """Applies `edits` in order. `bounds` are the fragments' column ranges, cut before the
    edits: a seam must keep its flat ground, or the fragments would move."""
    for edit in edits:
        _Edit(course, edit).run()
    for a, _ in list(bounds)[1:]:
        if not course.flat_at(a):
            raise EditError(f"{course.name}: the edits break the flat ground of the fragment seam at x {a * T}")
