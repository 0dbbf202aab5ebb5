#!/usr/bin/python3
"""Scenery: the far backdrops, the mid-ground picture, the two scenery piece sheets and the
long sliced backdrop of stage 2.

Usage: make_scenery.py ASSETS_DIR
"""

import os
import sys

from pack_sheet import pack
from svgkit import (
    P,
    circle,
    cloud,
    ellipse,
    lingrad,
    line,
    palm,
    path,
    poly,
    rect,
    render,
    render_doc,
    rng,
    save_png,
    star,
    wave_path,
    wrap,
)

BG_W, BG_H = 1024, 480
HORIZON = 300  # sea line of the backdrops, from the top

# Sky and sea colours of the four far backdrops: morning, midday, sunset, evening.
BACKDROPS = {
    "bg_sea1": dict(sky=("#7fd3f7", "#e2f6ff"), sea=("#39b4e4", "#1a88c8"), sun="#fff3a6",
                    sun_at=(190, 95), isles="#8fc9c0", clouds=5, stars=False),
    "bg_sea2": dict(sky=("#3fa9ee", "#bfe9ff"), sea=("#26a2da", "#136fae"), sun="#fffbe0",
                    sun_at=(760, 70), isles="#78b7b4", clouds=7, stars=False),
    "bg_sea3": dict(sky=("#ff9a6b", "#ffe1a8"), sea=("#3f8fc4", "#2a5f98"), sun="#fff0b0",
                    sun_at=(520, 250), isles="#b08a8f", clouds=4, stars=False),
    "bg_sea4": dict(sky=("#26407e", "#7f8fd0"), sea=("#24579a", "#17386c"), sun="#f4f1dc",
                    sun_at=(820, 90), isles="#4a5f8f", clouds=3, stars=True),
}


def far_isles(r, color, y, count, width):
    """Low island silhouettes sitting on the horizon."""
    out = ""
    for _ in range(count):
        x = r.uniform(0, width)
        w = r.uniform(90, 220)
        h = r.uniform(18, 48)

        def isle(cx, w=w, h=h):
            return path(
                f"M{cx - w / 2},{y} Q{cx - w / 4},{y - h} {cx},{y - h * 0.9} "
                f"Q{cx + w / 4},{y - h * 1.1} {cx + w / 2},{y} Z",
                color,
                0,
            )

        out += wrap(x, width, isle)
    return out


def sea_band(width, top, colors, r, foam_rows=6):
    """The sea from the horizon down: a gradient, lighter wave lines and foam glints."""
    out = rect(0, top, width, BG_H - top, "url(#sea)", sw=0)
    for i in range(foam_rows):
        y = top + 14 + i * (BG_H - top) / foam_rows
        amp = 3 + i * 1.2
        per = 48 + i * 10
        out += path(
            wave_path(-per, width + per, y, amp, per, y + 3 + i),
            colors[0],
            0,
            'opacity="0.55"',
        )
    for _ in range(40):
        x = r.uniform(0, width)
        y = r.uniform(top + 10, BG_H - 6)
        w = r.uniform(10, 34)
        out += wrap(x, width, lambda cx, y=y, w=w: rect(cx, y, w, 3, P["foam"], 1.5, 0,
                                                        'opacity="0.7"'))
    return out


def make_backdrop(name, look):
    r = rng(name)
    defs = lingrad("sky", [(0, look["sky"][0]), (1, look["sky"][1])])
    defs += lingrad("sea", [(0, look["sea"][0]), (1, look["sea"][1])])
    body = rect(0, 0, BG_W, HORIZON + 2, "url(#sky)", sw=0)
    if look["stars"]:
        for _ in range(50):
            x, y = r.uniform(0, BG_W), r.uniform(5, HORIZON - 60)
            body += wrap(x, BG_W, lambda cx, y=y: circle(cx, y, r.choice((1, 1.5, 2)),
                                                         "#fffbe8", 0))
    sx, sy = look["sun_at"]
    body += circle(sx, sy, 62, look["sun"], 0, 'opacity="0.35"')
    body += circle(sx, sy, 44, look["sun"], 0)
    for _ in range(look["clouds"]):
        x, y, s = r.uniform(0, BG_W), r.uniform(40, HORIZON - 90), r.uniform(0.7, 1.5)
        body += wrap(x, BG_W, lambda cx, y=y, s=s: cloud(cx, y, s, opacity=0.9))
    body += far_isles(r, look["isles"], HORIZON, 5, BG_W)
    body += sea_band(BG_W, HORIZON, look["sea"], r)
    return render_doc(BG_W, BG_H, body, defs)


# ----- mid-ground picture ------------------------------------------------------------------


def island(cx, base, w, h, r, palms=2, dock=False, palm_h=1.0):
    """A sandy island with a grassy cap, palms and maybe a little dock, standing on `base`."""
    out = path(
        f"M{cx - w / 2},{base} Q{cx - w * 0.42},{base - h * 0.55} {cx - w * 0.2},{base - h * 0.62} "
        f"Q{cx},{base - h * 0.75} {cx + w * 0.22},{base - h * 0.6} "
        f"Q{cx + w * 0.44},{base - h * 0.5} {cx + w / 2},{base} Z",
        P["sand"],
    )
    out += path(
        f"M{cx - w * 0.33},{base - h * 0.5} Q{cx - w * 0.15},{base - h * 0.8} {cx},{base - h * 0.78} "
        f"Q{cx + w * 0.2},{base - h * 0.8} {cx + w * 0.34},{base - h * 0.48} "
        f"Q{cx},{base - h * 0.56} {cx - w * 0.33},{base - h * 0.5} Z",
        P["grass"],
    )
    for i in range(palms):
        px = cx - w * 0.15 + i * w * 0.25
        out += palm(px, base - h * 0.62, h * palm_h * r.uniform(0.9, 1.2), lean=r.uniform(-0.2, 0.25))
    if dock:
        x0 = cx + w * 0.35
        for k in range(4):
            out += rect(x0 + k * 22, base - 18, 7, 26, P["wood_dark"], 0, 2)
        out += rect(x0 - 6, base - 26, 92, 10, P["wood"], 2, 3)
    return out


def make_mid_isles():
    r = rng("mid_isles")
    base = 420
    body = ""
    for cx, w, h, palms, dock in ((130, 300, 150, 2, True), (520, 240, 120, 1, False),
                                  (820, 330, 170, 3, True)):
        body += wrap(cx, BG_W, lambda x, w=w, h=h, palms=palms, dock=dock:
                     island(x, base, w, h, rng("isle%d" % w), palms, dock))
    body += path(wave_path(-40, BG_W + 40, base - 6, 5, 40, BG_H), P["sea_light"], 0)
    body += path(wave_path(-30, BG_W + 60, base + 16, 6, 60, BG_H), P["sea"], 0)
    for _ in range(30):
        x, y = r.uniform(0, BG_W), r.uniform(base + 24, BG_H - 8)
        body += wrap(x, BG_W, lambda cx, y=y: rect(cx, y, 18, 3, P["foam"], 1.5, 0,
                                                   'opacity="0.8"'))
    return render_doc(BG_W, BG_H, body)


# ----- scenery pieces (anchored at their bottom centre in the game) ------------------------


def water_foot(w, y):
    return path(wave_path(0, w, y, 4, 28, y + 12), P["sea_light"], 0, 'opacity="0.9"')


def piece_palm_island():
    w, h = 200, 170
    body = island(100, 160, 180, 100, rng("a01"), palms=2, palm_h=0.75) + water_foot(w, 158)
    return render_doc(w, h, body)


def piece_dock():
    w, h = 230, 140
    body = ""
    for k in range(6):
        body += rect(12 + k * 38, 70, 9, 64, P["wood_dark"], 0, 3)
    body += rect(4, 60, 222, 16, P["wood"], 3, 3)
    for k in range(1, 6):
        body += line(4 + k * 37, 62, 4 + k * 37, 74, 2)
    body += rect(190, 8, 5, 54, P["wood_dark"], 0, 2)
    body += poly([(195, 10), (226, 18), (195, 28)], P["red"], 3)
    body += rect(30, 38, 30, 22, P["wood_light"], 3, 3) + line(30, 49, 60, 49, 2)
    body += ellipse(90, 52, 14, 9, P["wood_dark"], 3)  # rope coil
    body += water_foot(w, 126)
    return render_doc(w, h, body)


def piece_lighthouse():
    w, h = 130, 250
    body = path("M8,240 Q20,190 65,185 Q110,190 122,240 Z", P["rock"])
    body += path("M45,190 L52,60 L78,60 L85,190 Z", P["white"])
    for y in (90, 140):
        body += path(f"M{50 - (y - 60) * 0.05},{y} L{80 + (y - 60) * 0.05},{y} "
                     f"L{82 + (y - 60) * 0.05},{y + 22} L{48 - (y - 60) * 0.05},{y + 22} Z",
                     P["red"], 3)
    body += rect(46, 46, 38, 16, P["red_dark"], 2)
    body += rect(52, 24, 26, 22, P["gold"], 2)
    body += path("M48,24 L65,6 L82,24 Z", P["red"])
    body += water_foot(w, 236)
    return render_doc(w, h, body)


def piece_sailboat():
    w, h = 160, 180
    body = path("M12,128 L148,128 L128,160 L32,160 Z", P["wood"])
    body += line(18, 140, 142, 140, 2)
    body += rect(77, 18, 6, 112, P["wood_dark"], 1, 2)
    body += path("M84,24 Q136,70 132,120 L84,120 Z", P["white"])
    body += path("M76,40 Q36,80 30,118 L76,118 Z", "#f6efe0")
    body += poly([(83, 18), (108, 24), (83, 30)], P["blue"], 2)
    body += water_foot(w, 158)
    return render_doc(w, h, body)


def piece_hut():
    w, h = 180, 190
    body = ""
    for x in (36, 78, 120, 150):
        body += rect(x, 110, 8, 70, P["wood_dark"], 0, 3)
    body += rect(22, 100, 140, 14, P["wood"], 3)
    body += rect(40, 56, 104, 46, P["wood_light"])
    body += rect(82, 70, 22, 32, P["wood_dark"], 2)
    body += rect(52, 66, 20, 16, P["sea_light"], 2)
    body += path("M24,60 L92,14 L160,60 Z", P["sand_dark"])
    for k in range(5):
        body += line(40 + k * 26, 60 - 4, 60 + k * 18, 30, 2)
    body += water_foot(w, 176)
    return render_doc(w, h, body)


def piece_arch():
    w, h = 210, 150
    body = path("M10,140 Q14,40 70,30 Q105,16 140,30 Q196,40 200,140 L156,140 Q150,78 105,76 "
                "Q60,78 54,140 Z", P["rock"])
    body += path("M40,44 Q70,22 105,24 Q140,22 172,46 Q140,38 105,40 Q70,38 40,44 Z",
                 P["grass"])
    body += path("M30,110 Q40,90 50,112", "none", 2) + path("M160,100 Q170,86 178,104", "none", 2)
    body += water_foot(w, 136)
    return render_doc(w, h, body)


def piece_rocks():
    w, h = 140, 100
    body = path("M8,92 Q16,40 50,34 Q78,30 86,92 Z", P["rock"])
    body += path("M64,92 Q74,52 100,50 Q128,52 132,92 Z", P["rock_dark"])
    body += path("M30,50 Q42,42 56,46", "none", 2)
    body += water_foot(w, 86)
    return render_doc(w, h, body)


def piece_buoy():
    w, h = 90, 130
    body = path("M20,110 Q45,124 70,110 L62,70 L28,70 Z", P["red"])
    body += rect(25, 84, 40, 12, P["white"], 0, 3)
    body += rect(30, 40, 30, 32, P["white"], 3)
    body += rect(30, 52, 30, 8, P["red"], 0, 2)
    body += path("M34,40 Q45,14 56,40 Z", P["gold"])
    body += circle(45, 14, 6, P["gold"], 2)
    body += water_foot(w, 112)
    return render_doc(w, h, body)


def piece_tall_palm():
    w, h = 120, 220
    body = ellipse(60, 206, 46, 12, P["sand"])
    body += palm(52, 204, 170, lean=0.18)
    body += water_foot(w, 208)
    return render_doc(w, h, body)


def piece_sea_stack():
    w, h = 110, 160
    body = path("M18,150 Q22,70 44,40 Q58,26 70,42 Q92,80 94,150 Z", P["rock"])
    body += path("M40,48 Q56,34 70,46 Q58,44 40,48 Z", P["grass"])
    body += path("M52,20 q8,-8 16,0 q8,-8 16,0", "none", 3)  # a gull
    body += water_foot(w, 146)
    return render_doc(w, h, body)


# ----- stage 2: one long harbour panorama cut into slices ----------------------------------

SLICE_W, SLICE_N = 930, 32


def panorama_elements():
    """Returns (x_min, x_max, svg) elements of the whole panorama, back to front."""
    width = SLICE_W * SLICE_N
    r = rng("stage2-panorama")
    els = []
    x = -100
    while x < width + 100:  # far hills
        w = r.uniform(300, 600)
        h = r.uniform(60, 130)
        els.append((x - 10, x + w + 10, path(
            f"M{x},{300} Q{x + w * 0.3},{300 - h} {x + w * 0.5},{300 - h * 0.9} "
            f"Q{x + w * 0.75},{300 - h * 0.7} {x + w},{300} Z", "#9fd2b8", 0)))
        x += w * 0.7
    for _ in range(int(width / 260)):  # clouds
        cx, cy, s = r.uniform(0, width), r.uniform(40, 170), r.uniform(0.7, 1.6)
        els.append((cx - 120 * s, cx + 120 * s, cloud(cx, cy, s, opacity=0.95)))
    x = 150
    while x < width:  # the harbour town: quays with houses, a lighthouse now and then
        kind = r.random()
        if kind < 0.12:
            els.append((x - 80, x + 80, lighthouse_at(x, 330)))
            x += r.uniform(260, 420)
            continue
        if kind < 0.27:
            bw = r.uniform(260, 420)
            els.append((x - 10, x + bw + 10, beach_at(x, bw, 362, r)))
            x += bw + r.uniform(40, 120)
            continue
        if kind < 0.36:
            els.append((x - 20, x + 340, fort_at(x, 330)))
            x += r.uniform(400, 480)
            continue
        n = r.randint(2, 5)
        quay_w = n * 70 + 40
        els.append((x - 10, x + quay_w + 10, quay_at(x, quay_w, 330, n, r)))
        if r.random() < 0.45:
            sx = x + quay_w + r.uniform(40, 90)
            els.append((sx - 90, sx + 90, ship_at(sx, 352, r)))
            x = sx + 120
        else:
            x += quay_w + r.uniform(60, 200)
    return els


def house(x, base, w, h, wall, roof):
    out = rect(x, base - h, w, h, wall, 0, 3)
    out += poly([(x - 6, base - h), (x + w / 2, base - h - w * 0.55), (x + w + 6, base - h)], roof)
    out += rect(x + w * 0.3, base - h * 0.5, w * 0.4, h * 0.5, P["wood_dark"], 2, 2)
    out += rect(x + w * 0.12, base - h * 0.85, w * 0.22, h * 0.22, P["sea_light"], 1, 2)
    return out


def quay_at(x, w, base, n, r):
    walls = ("#fff2d8", "#ffe0b8", "#e8f4ff", "#ffd6d0", "#f0ffe0")
    roofs = (P["red"], P["blue"], P["orange"], P["red_dark"], "#4a9a6a")
    out = rect(x, base, w, 30, P["rock"], 2)
    for k in range(int(w / 30)):
        out += line(x + k * 30 + 15, base + 2, x + k * 30 + 15, base + 28, 1.5)
    for k in range(n):
        hw = r.uniform(44, 60)
        hh = r.uniform(40, 80)
        out += house(x + 22 + k * 70, base, hw, hh, r.choice(walls), r.choice(roofs))
    return out


def beach_at(x, w, base, r):
    out = path(f"M{x},{base} Q{x + w * 0.1},{base - 34} {x + w / 2},{base - 38} "
               f"Q{x + w * 0.9},{base - 34} {x + w},{base} Z", P["sand"])
    for k in range(r.randint(2, 3)):
        px = x + w * (0.2 + 0.3 * k)
        out += palm(px, base - 32, r.uniform(90, 130), lean=r.uniform(-0.25, 0.25))
    return out


def fort_at(x, base):
    out = path(f"M{x - 20},{base + 30} Q{x},{base - 30} {x + 60},{base - 40} L{x + 280},"
               f"{base - 40} Q{x + 330},{base - 30} {x + 340},{base + 30} Z", P["rock_dark"])
    out += rect(x + 40, base - 110, 240, 72, "#c9b48f")
    for k in range(12):
        out += rect(x + 40 + k * 20, base - 124, 12, 14, "#c9b48f", 0, 3)
    out += rect(x + 130, base - 170, 60, 62, "#bfa87f")
    for k in range(3):
        out += rect(x + 130 + k * 22, base - 184, 14, 14, "#bfa87f", 0, 3)
    out += rect(x + 150, base - 140, 20, 30, P["wood_dark"], 8, 3)
    out += rect(x + 158, base - 230, 4, 46, P["wood_dark"], 0, 2)
    out += poly([(x + 162, base - 230), (x + 196, base - 220), (x + 162, base - 210)], P["blue"], 3)
    for k in range(3):
        out += rect(x + 62 + k * 80, base - 86, 26, 10, "#3a3a46", 4, 2)
    return out


def lighthouse_at(x, base):
    out = path(f"M{x - 60},{base + 30} Q{x - 40},{base - 10} {x},{base - 14} "
               f"Q{x + 40},{base - 10} {x + 60},{base + 30} Z", P["rock"])
    out += path(f"M{x - 18},{base - 10} L{x - 12},{base - 130} L{x + 12},{base - 130} "
                f"L{x + 18},{base - 10} Z", P["white"])
    out += rect(x - 15, base - 90, 30, 18, P["red"], 0, 3)
    out += rect(x - 15, base - 50, 30, 18, P["red"], 0, 3)
    out += rect(x - 12, base - 150, 24, 20, P["gold"], 2)
    out += poly([(x - 16, base - 150), (x, base - 168), (x + 16, base - 150)], P["red"])
    return out


def ship_at(x, base, r):
    sail = r.choice((P["white"], "#f6efe0"))
    out = path(f"M{x - 80},{base - 30} L{x + 80},{base - 30} L{x + 60},{base} L{x - 60},{base} Z",
               P["wood"])
    out += line(x - 70, base - 18, x + 70, base - 18, 2)
    for mx, mh in ((x - 30, 120), (x + 25, 150)):
        out += rect(mx - 3, base - 30 - mh, 6, mh, P["wood_dark"], 1, 2)
        out += path(f"M{mx + 3},{base - 25 - mh} Q{mx + 50},{base - 30 - mh * 0.6} "
                    f"{mx + 3},{base - 40} Z", sail)
    out += poly([(x + 28, base - 180), (x + 56, base - 172), (x + 28, base - 164)], P["red"], 2)
    return out


def make_panorama(assets):
    els = panorama_elements()
    width = SLICE_W * SLICE_N
    defs = lingrad("sky", [(0, "#66c8f4"), (1, "#dff5ff")])
    defs += lingrad("sea", [(0, P["sea_light"]), (1, P["sea_deep"])])
    r = rng("stage2-sea")
    sea_glints = []
    for _ in range(width // 40):
        sx, sy, sw = r.uniform(0, width), r.uniform(372, 470), r.uniform(10, 30)
        sea_glints.append((sx, sx + sw, rect(sx, sy, sw, 3, P["foam"], 1.5, 0, 'opacity="0.7"')))
    out_dir = os.path.join(assets, "Resources", "map", "2")
    for i in range(SLICE_N):
        x0 = i * SLICE_W
        x1 = x0 + SLICE_W
        body = rect(x0 - 2, 0, SLICE_W + 4, 366, "url(#sky)", sw=0)
        body += "".join(s for a, b, s in els if b >= x0 - 20 and a <= x1 + 20)
        body += rect(x0 - 2, 360, SLICE_W + 4, 120, "url(#sea)", sw=0)
        body += path(wave_path(x0 - 60 - x0 % 60, x1 + 60, 362, 5, 60, 372), P["sea_light"], 0)
        body += "".join(s for a, b, s in sea_glints if b >= x0 and a <= x1)
        svg = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{SLICE_W}" height="480" '
            f'viewBox="{x0} 0 {SLICE_W} 480"><defs>'
            + defs
            + f"</defs>{body}</svg>"
        )
        save_png(render(svg), os.path.join(out_dir, "c-%02d.png" % i))


PIECES_A = [piece_palm_island, piece_dock, piece_lighthouse, piece_sailboat, piece_hut,
            piece_arch]
PIECES_C = [piece_rocks, piece_buoy, piece_tall_palm, piece_sea_stack]


def main(assets):
    res = os.path.join(assets, "Resources")
    for name, look in BACKDROPS.items():
        save_png(make_backdrop(name, look), os.path.join(res, name + ".png"))
    save_png(make_mid_isles(), os.path.join(res, "mid_isles.png"))
    pack([("UL-a%02d.png" % (i + 1), f()) for i, f in enumerate(PIECES_A)],
         os.path.join(res, "UL-a01-06.plist"))
    pack([("UL-c%02d.png" % (i + 1), f()) for i, f in enumerate(PIECES_C)],
         os.path.join(res, "UL-c01-04.plist"))
    make_panorama(assets)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                           "..", "..", "assets"))
