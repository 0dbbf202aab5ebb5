"""The stage tile set: one 256 x 128 sheet of 32 x 32 tiles and its Tiled .tsx file.

Local tile ids (the map's gid is the local id + 1, the set starting at gid 1):
  0-3   grass tops: left cap, middle, right cap, single column
  4-7   sand body: left wall, fill, right wall, fill with shells
  8-11  wooden dock planks: left end, middle, right end, single
  12    dock post under the planks
  16-19 stone tops: left cap, middle, right cap, single
  20-23 stone body: left wall, fill, right wall, mossy fill
  24    grass tuft, 27 flowers, 28 shell, 29 sign post, 30 finish flag (decoration only)
  25    gold coin (gid 26, even: the first coin kind; prize 1)
  26    silver coin (gid 27, odd: the second coin kind; prize 2)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import svgkit as K  # noqa: E402  (the shared palette and SVG helpers of the art scripts)

P = K.P
T = 32
COLS, ROWS = 8, 4

GRASS_L, GRASS, GRASS_R, GRASS_1 = 0, 1, 2, 3
SAND_L, SAND, SAND_R, SAND_SHELLS = 4, 5, 6, 7
DOCK_L, DOCK, DOCK_R, DOCK_1, DOCK_POST = 8, 9, 10, 11, 12
STONE_L, STONE, STONE_R, STONE_1 = 16, 17, 18, 19
STONEB_L, STONEB, STONEB_R, STONEB_MOSS = 20, 21, 22, 23
TUFT, GOLD, SILVER, FLOWERS, SHELL, SIGN, FLAG = 24, 25, 26, 27, 28, 29, 30

# gids as the maps store them
FIRSTGID = 1
GOLD_GID = GOLD + FIRSTGID
SILVER_GID = SILVER + FIRSTGID
PRIZE = {GOLD: 1, SILVER: 2}

TSX_NAME = "islands.tsx"
PNG_NAME = "islands.png"


def _body(x, y, fill, dark, left, right):
    """A body tile: flat fill, darker speckles, outlines on the open sides only."""
    s = [K.rect(x, y, T, T, fill, sw=0)]
    s.append(K.rect(x + 6, y + 9, 5, 3, dark, rx=1.5, sw=0))
    s.append(K.rect(x + 19, y + 21, 6, 3, dark, rx=1.5, sw=0))
    if left:
        s.append(K.line(x + 1.5, y, x + 1.5, y + T, sw=3))
    if right:
        s.append(K.line(x + T - 1.5, y, x + T - 1.5, y + T, sw=3))
    return "".join(s)


def _top(x, y, body, body_dark, cap, cap_dark, left, right, wavy):
    """A top tile: the body below, a cap band on top with an outline along its upper edge."""
    s = [_body(x, y, body, body_dark, left, right)]
    if wavy:
        d = (
            f"M{x},{y + 3} L{x + T},{y + 3} L{x + T},{y + 13} "
            f"Q{x + 24},{y + 17} {x + 16},{y + 13} Q{x + 8},{y + 9} {x},{y + 13} Z"
        )
        s.append(K.path(d, cap, sw=0))
        s.append(K.rect(x, y + 3, T, 4, cap_dark, sw=0, extra='opacity="0.35"'))
    else:
        s.append(K.rect(x, y + 2, T, 10, cap, sw=0))
        s.append(K.line(x, y + 12, x + T, y + 12, sw=2, color=cap_dark))
    # the outline along the top runs on past the tile unless this side is an end
    x0 = x + 1.5 if left else x - 1
    x1 = x + T - 1.5 if right else x + T + 1
    s.append(K.line(x0, y + 1.5, x1, y + 1.5, sw=3))
    return "".join(s)


def _plank(x, y, left, right):
    s = [K.rect(x, y + 4, T, 12, P["wood_light"], sw=0)]
    s.append(K.line(x, y + 4.5, x + T, y + 4.5, sw=2))
    s.append(K.line(x, y + 15.5, x + T, y + 15.5, sw=2))
    s.append(K.line(x + 16, y + 5, x + 16, y + 15, sw=1.5, color=P["wood_dark"]))
    s.append(K.circle(x + 5, y + 10, 1.4, P["wood_dark"], sw=0))
    s.append(K.circle(x + 27, y + 10, 1.4, P["wood_dark"], sw=0))
    # posts carry the planks; the ends get a post of their own
    s.append(K.rect(x + 12, y + 16, 8, 16, P["wood"], sw=2))
    if left:
        s.append(K.line(x + 1, y + 4, x + 1, y + 16, sw=3))
    if right:
        s.append(K.line(x + T - 1, y + 4, x + T - 1, y + 16, sw=3))
    return "".join(s)


def _coin(x, y, face, rim, mark):
    c = x + T / 2
    m = y + T / 2
    return (
        K.circle(c, m, 11, rim, sw=2.5)
        + K.circle(c, m, 7.5, face, sw=0)
        + K.rect(c - 1.5, m - 4.5, 3, 9, mark, rx=1.5, sw=0)
        + K.circle(c - 4, m - 5, 2, P["white"], sw=0, extra='opacity="0.8"')
    )


def _deco(tile, x, y):
    if tile == TUFT:
        return "".join(
            K.path(f"M{x + a},{y + T} Q{x + a + b},{y + 18} {x + a + 2 * b},{y + 12}", "none", sw=2.5,
                   extra=f'stroke="{P["grass_dark"]}" stroke-width="2.5"')
            for a, b in ((9, -2), (14, 1), (19, 3))
        )
    if tile == FLOWERS:
        s = [K.line(x + 10, y + T, x + 10, y + 20, sw=2, color=P["grass_dark"]),
             K.line(x + 21, y + T, x + 21, y + 16, sw=2, color=P["grass_dark"])]
        s.append(K.circle(x + 10, y + 19, 4, P["red"], sw=1.5))
        s.append(K.circle(x + 21, y + 15, 4, P["gold"], sw=1.5))
        return "".join(s)
    if tile == SHELL:
        return K.path(f"M{x + 8},{y + T - 2} Q{x + 16},{y + 14} {x + 24},{y + T - 2} Z", P["foam"], sw=2)
    if tile == SIGN:
        return (K.rect(x + 14, y + 12, 4, 20, P["wood_dark"], sw=1.5)
                + K.poly([(x + 5, y + 6), (x + 24, y + 6), (x + 29, y + 11), (x + 24, y + 16), (x + 5, y + 16)],
                         P["wood_light"], sw=2))
    if tile == FLAG:
        return (K.rect(x + 8, y + 2, 3, 30, P["wood_dark"], sw=1)
                + K.poly([(x + 11, y + 3), (x + 29, y + 9), (x + 11, y + 15)], P["red"], sw=2))
    return ""


def sheet_svg():
    s = []
    for tile in range(COLS * ROWS):
        x, y = (tile % COLS) * T, (tile // COLS) * T
        if tile in (GRASS_L, GRASS, GRASS_R, GRASS_1):
            left = tile in (GRASS_L, GRASS_1)
            right = tile in (GRASS_R, GRASS_1)
            s.append(_top(x, y, P["sand"], P["sand_dark"], P["grass"], P["grass_dark"], left, right, True))
        elif tile in (SAND_L, SAND, SAND_R, SAND_SHELLS):
            s.append(_body(x, y, P["sand"], P["sand_dark"], tile == SAND_L, tile == SAND_R))
            if tile == SAND_SHELLS:
                s.append(K.path(f"M{x + 10},{y + 18} Q{x + 15},{y + 10} {x + 20},{y + 18} Z", P["foam"], sw=1.5))
        elif tile in (DOCK_L, DOCK, DOCK_R, DOCK_1):
            s.append(_plank(x, y, tile in (DOCK_L, DOCK_1), tile in (DOCK_R, DOCK_1)))
        elif tile == DOCK_POST:
            s.append(K.rect(x + 12, y - 1, 8, T + 2, P["wood"], sw=2))
            s.append(K.line(x + 16, y + 4, x + 16, y + 28, sw=1.5, color=P["wood_dark"]))
        elif tile in (STONE_L, STONE, STONE_R, STONE_1):
            left = tile in (STONE_L, STONE_1)
            right = tile in (STONE_R, STONE_1)
            s.append(_top(x, y, P["rock"], P["rock_dark"], P["silver"], P["rock_dark"], left, right, False))
        elif tile in (STONEB_L, STONEB, STONEB_R, STONEB_MOSS):
            s.append(_body(x, y, P["rock"], P["rock_dark"], tile == STONEB_L, tile == STONEB_R))
            s.append(K.line(x, y + 16, x + T, y + 16, sw=1.5, color=P["rock_dark"]))
            if tile == STONEB_MOSS:
                s.append(K.ellipse(x + 11, y + 5, 9, 4, P["grass"], sw=0))
        elif tile == GOLD:
            s.append(_coin(x, y, P["gold"], P["gold_dark"], P["gold_dark"]))
        elif tile == SILVER:
            s.append(_coin(x, y, P["silver"], P["rock"], P["rock_dark"]))
        else:
            s.append(_deco(tile, x, y))
    return K.svg_doc(COLS * T, ROWS * T, "".join(s))


def tsx_text():
    tiles = "".join(
        f'  <tile id="{t}">\n   <properties>\n    <property name="prize" type="int" value="{p}"/>\n'
        f"   </properties>\n  </tile>\n"
        for t, p in sorted(PRIZE.items())
    )
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<tileset version="1.8" tiledversion="1.8.2" name="islands" tilewidth="{T}" tileheight="{T}" '
        f'tilecount="{COLS * ROWS}" columns="{COLS}">\n'
        f' <image source="{PNG_NAME}" width="{COLS * T}" height="{ROWS * T}"/>\n'
        f"{tiles}</tileset>\n"
    )


def write(tiles_dir):
    """Writes the sheet picture and the .tsx into tiles_dir; returns the written paths."""
    os.makedirs(tiles_dir, exist_ok=True)
    png = os.path.join(tiles_dir, PNG_NAME)
    K.save_png(K.render(sheet_svg()), png)
    tsx = os.path.join(tiles_dir, TSX_NAME)
    with open(tsx, "w", encoding="utf-8") as f:
        f.write(tsx_text())
    return [png, tsx]
