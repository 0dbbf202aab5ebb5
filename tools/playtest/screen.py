"""What the outside player sees in one picture of the window: the menu buttons it taps, and in a
fight the ground, the gaps and the monsters ahead of the hero. Only pixels: colours and places
on the screen, as a person who has looked at the game for a minute knows them."""

import numpy as np

W, H = 854, 480

# The hero runs at a fixed place on the screen; the world comes to meet him.
HERO_X = 258
HERO_FRONT = 285
VIEW = 600  # a person watches about this far ahead of the hero

# Timing of the hero's moves, as watched: seconds and pixels.
RUN_SPEED_GUESS = 330.0  # until the scrolling has been measured
JUMP_TIME = 0.75  # from the press to the landing of a single jump
APEX_TIME = 0.32  # from the press to the top of a jump
SINGLE_JUMP_SPAN = 190.0  # the widest gap one jump clears from the edge
TAKE_OFF = {"gap": 30.0, "wall": 45.0}  # jump when the edge is this close
ATTACK_REACH = 130.0  # a monster this close to the hero's front is within a blow
ATTACK_EVERY = 0.45
AXE_SPEED_GUESS = 500.0  # how fast a thrown axe closes in, until two looks tell
AXE_JUMP = 70.0  # jump when the axe will be this close as the press lands
BOSS_BAR_LEAD = 150  # the boss's front lies this far left of his health bar
MIN_GAP = 12  # narrower breaks in the ground are outlines and coins, not gaps

# The jump, attack and skill buttons: what a finger covers, and what hides the ground.
BUTTONS = {"jump": (769, 408), "attack": (85, 408), "skill": (85, 303)}
HIDDEN = [(705, 835, 340, H)]  # the jump button hides the ground below it


def _near(img, colour, tol):
    c = np.asarray(colour, dtype=np.int16)
    return (np.abs(img.astype(np.int16) - c) <= tol).all(axis=-1)


def _blob(mask, x0, x1, y0, y1, least):
    """The centre of the pixels of `mask` within the box, when there are at least `least`."""
    sub = mask[y0:y1, x0:x1]
    n = int(sub.sum())
    if n < least:
        return None
    ys, xs = np.nonzero(sub)
    return int(xs.mean()) + x0, int(ys.mean()) + y0


def yellow(img):
    r, g, b = (img[..., i].astype(np.int16) for i in range(3))
    return (r > 235) & (g > 180) & (g < 220) & (b < 90)


def green(img):
    r, g, b = (img[..., i].astype(np.int16) for i in range(3))
    return (r < 130) & (g > 165) & (b < 120) & (g - r > 60)


def blue(img):
    r, g, b = (img[..., i].astype(np.int16) for i in range(3))
    return (r < 80) & (g > 85) & (g < 145) & (b > 190)


def title_blue(img):
    r, g, b = (img[..., i].astype(np.int16) for i in range(3))
    return (r < 70) & (g > 40) & (g < 140) & (b > 90) & (b - r > 60)


def red(img):
    r, g, b = (img[..., i].astype(np.int16) for i in range(3))
    return (r > 170) & (g < 90) & (b < 90)


# ----- menus -----------------------------------------------------------------------------------

def find_claim(img):
    """The daily award's big yellow CLAIM button."""
    return _blob(yellow(img), 250, 600, 340, 430, 4000)


def find_ok(img):
    """The green OK of a message box (no blue title bar above it)."""
    if _blob(title_blue(img), 240, 610, 110, 170, 3000):
        return None
    return _blob(green(img), 330, 520, 310, 380, 3000)


def find_sail(img):
    """The hub's blue SAIL button, bottom right."""
    return _blob(blue(img), 620, 854, 370, 470, 5000)


def chart(img):
    """The sea chart: its red title banner at the top (dimmed while a guide shows)."""
    title = _near(img, (108, 26, 22), 15) | _near(img, (216, 52, 44), 15)
    return _blob(title, 300, 560, 10, 60, 2000) is not None


def find_training_island(img):
    """The chart's training island, lit at the bottom left, its red name label under it."""
    if not chart(img):
        return None
    label = _blob(red(img), 20, 180, 355, 400, 800)
    if not label:
        return None
    return label[0], label[1] - 60


def find_stage_one(img):
    """Stage 1 on the chart: the glowing island the red arrow points at."""
    if not chart(img) or _blob(title_blue(img), 240, 610, 110, 170, 3000):
        return None
    arrow = _blob(red(img), 150, 854, 200, 300, 300)
    if not arrow:
        return None
    return arrow[0], arrow[1] + 75


def find_set_sail(img):
    """The stage card: a blue title bar over a green SET SAIL! button."""
    if not _blob(title_blue(img), 240, 610, 110, 170, 3000):
        return None
    return _blob(green(img), 330, 520, 300, 365, 3000)


def find_gift_take(img):
    """The in-fight gift dialog: a cream panel with a red close button at its top right and a
    small green button at its foot."""
    panel = _near(img, (255, 243, 212), 12)
    if panel[40:200, 200:650].sum() < 30000 or not _blob(red(img), 600, 680, 60, 130, 300):
        return None
    return _blob(green(img), 340, 520, 350, 395, 1500)


def revival_board(img):
    """The shipwreck board: a cream panel at the top left, with the countdown's yellow ring
    right of it."""
    panel = _near(img, (255, 243, 212), 12)
    if panel[60:240, 220:620].sum() < 25000:
        return False
    return _blob(yellow(img), 520, 640, 300, 420, 800) is not None


def result_screen(img):
    """The result: a wooden board with the blue Home, yellow Level up and green button in a
    row at its foot. True when it shows."""
    home = _blob(blue(img), 150, 320, 380, 425, 2000)
    again = _blob(green(img), 530, 710, 380, 425, 2000)
    return bool(home and again)


def find_retry(img):
    """The result's green button (try again after a loss)."""
    if not result_screen(img):
        return None
    return _blob(green(img), 530, 710, 380, 425, 2000)


def find_next(img):
    """The won result's green button (on to the next voyage)."""
    return find_retry(img)


def level_up_guide(img):
    """The result held by the level-up guide: dimmed, its yellow Level up left bright."""
    return darkened(img) and _blob(yellow(img), 330, 520, 380, 425, 2000) is not None


def find_level_up(img):
    """The bright yellow level-up button a guide points at: the result's, the hub's, or the
    level-up panel's green one."""
    for finder, box, least in ((yellow, (330, 520, 380, 425), 2000),
                               (yellow, (480, 620, 400, 450), 1000),
                               (green, (530, 720, 360, 430), 3000)):
        at = _blob(finder(img), *box, least)
        if at:
            return at
    return None


def find_close(img):
    """The red close button of a panel, top right."""
    return _blob(red(img), 700, 770, 25, 90, 400)


# ----- the fight -------------------------------------------------------------------------------

def darkened(img):
    """A lesson holds the fight: the whole sky is dimmed to half."""
    light = img[60:300].astype(np.int16).sum(axis=-1)
    return float(np.median(light)) < 390.0


def lit_button(img):
    """The button a lesson leaves bright in the darkened screen, or None (a lesson without)."""
    light = {}
    for name, (x, y) in BUTTONS.items():
        patch = img[y - 20:y + 20, x - 20:x + 20].astype(np.int16).sum(axis=-1)
        light[name] = float(np.percentile(patch, 90))
    best = max(light, key=light.get)
    others = [v for k, v in light.items() if k != best]
    return best if light[best] > 500 and light[best] > 1.25 * max(others) else None


def ground_mask(img):
    r, g, b = (img[..., i].astype(np.int16) for i in range(3))
    sand = (np.abs(r - 243) <= 12) & (np.abs(g - 212) <= 10) & (np.abs(b - 140) <= 18)
    grass = (r >= 80) & (r <= 125) & (g >= 165) & (g <= 205) & (b >= 50) & (b <= 95)
    return sand | grass


class View:
    """The ground ahead of the hero, column by column, and the monsters' health bars."""

    def __init__(self, img):
        mask = ground_mask(img)
        self.top = np.full(W, -1, dtype=np.int32)  # the ground's top per column, -1: none
        self.hidden = np.zeros(W, dtype=bool)
        for x0, x1, y0, _ in HIDDEN:
            self.hidden[x0:x1] = True
        rows = mask[150:470]
        # ground: a run of eight ground pixels down from its top, under the ink line that
        # outlines the near ground (the islands of the backdrop have none)
        solid = rows[:-8].copy()
        for k in range(1, 8):
            solid &= rows[k:k + rows.shape[0] - 8]
        r, g, b = (img[..., i].astype(np.int16) for i in range(3))
        ink = ((r < 70) & (g < 50) & (b < 40))[150 - 6:470]
        inked = np.zeros_like(solid)
        for k in range(1, 7):
            inked |= ink[6 - k:6 - k + solid.shape[0]]
        solid &= inked
        has = solid.any(axis=0)
        first = solid.argmax(axis=0) + 150
        self.top[has] = first[has]
        # A ledge is ground down to the foot of the screen; a figure standing on it is not.
        below = np.arange(150, 470)[:, None] >= self.top[None, :]
        filled = (rows & below).sum(axis=0)
        self.solid_below = filled >= 0.7 * np.maximum(1, below.sum(axis=0))
        self.base = self._base()
        self.edges = self._edges()
        self.bars = self._bars(img)
        # The boss's thrown axe trails a pink glow; nothing else in the lane has that light.
        r, g, b = (img[..., i].astype(np.int16) for i in range(3))
        glow = (r > 180) & (r - g >= 30) & (r - g <= 100) & (np.abs(g - b) <= 14)
        self.glow = np.zeros_like(glow)
        self.glow[230:400, HERO_FRONT - 25:HERO_FRONT + 335] = glow[230:400,
                                                                    HERO_FRONT - 25:HERO_FRONT + 335]

    def _base(self):
        under = self.top[HERO_X - 20:HERO_X + 20]
        under = under[under >= 0]
        return int(np.median(under)) if under.size else None

    def _edges(self):
        """The x of every place ahead where ground ends (a gap begins)."""
        out = []
        ahead = range(HERO_FRONT, min(W, HERO_FRONT + VIEW))
        for x in ahead:
            if self.hidden[x] or self.hidden[x - 1]:
                continue
            if self.top[x - 1] >= 0 and self.top[x] < 0:
                out.append(x)
        return out

    def first_hazard(self):
        """('gap' | 'wall', distance from the hero's front, width) of the nearest hazard."""
        base = self.base if self.base is not None else 384
        x = HERO_FRONT
        end = min(W, HERO_FRONT + VIEW)
        while x < end:
            if self.hidden[x]:
                x += 1
                continue
            t = self.top[x]
            if t < 0:
                start = x
                while x < end and (self.top[x] < 0 or self.hidden[x]):
                    x += 1
                if x - start >= MIN_GAP:
                    return "gap", float(start - HERO_FRONT), float(x - start)
                continue
            if t < base - 25 and self.solid_below[x]:
                return "wall", float(x - HERO_FRONT), 0.0
            x += 1
        return None

    def gap_under_landing(self, speed, since_jump):
        """Whether a single jump, at this point of it, would come down over a gap."""
        left = max(0.0, JUMP_TIME - since_jump)
        land = int(HERO_X + speed * left)
        span = self.top[max(0, land - 10):min(W, land + 30)]
        return span.size > 0 and (span < 0).mean() > 0.5

    def _bars(self, img):
        """The x of the centre of each health bar ahead: a short flat red stripe."""
        mask = red(img)
        mask[:, :HERO_X + 45] = False
        mask[:40, :] = False
        mask[430:, :] = False
        for x0, x1, y0, y1 in HIDDEN:
            mask[y0:y1, x0:x1] = False
        found = []
        rows = np.nonzero(mask.sum(axis=1) >= 20)[0]
        for y in rows:
            xs = np.nonzero(mask[y])[0]
            if xs.size == 0:
                continue
            # runs of red along the row
            cuts = np.nonzero(np.diff(xs) > 2)[0]
            starts = np.concatenate(([xs[0]], xs[cuts + 1]))
            ends = np.concatenate((xs[cuts], [xs[-1]]))
            for s, e in zip(starts, ends):
                if 20 <= e - s <= 200 and mask[max(0, y - 10):y, s:e].sum() < (e - s) * 3:
                    found.append((int(s), int(e), int(y)))
        merged = []
        for s, e, y in sorted(found):
            if not merged or s - merged[-1][0] > 15:
                merged.append((s, e, y))
        return merged

    def nearest_monster(self):
        """How far ahead the nearest monster's near side is: a monster's health bar spans its
        body; the boss's wide bar floats over his back, his front a good way left of it."""
        near = [s - (BOSS_BAR_LEAD if e - s >= 100 else 0) for s, e, _ in self.bars]
        ahead = [x - HERO_FRONT for x in near if -40 <= x - HERO_FRONT <= VIEW]
        return float(max(0, min(ahead))) if ahead else None

    def boss_here(self):
        return any(e - s >= 100 for s, e, _ in self.bars)

    def axe_ahead(self):
        """How far ahead of the hero's front the boss's flying axe is, or None."""
        if self.glow.sum() < 150:
            return None
        x = np.nonzero(self.glow.sum(axis=0) >= 2)[0]
        return int(x.min()) - HERO_FRONT


def look(img):
    """The fight as the player sees it, or None when no ground shows (another screen)."""
    view = View(img)
    if view.base is None and not (view.top >= 0).any():
        return None
    return view
