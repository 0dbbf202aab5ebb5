"""Figures of the game drawn as separate body parts: the two heroes, the four sea monsters
and the two bosses.

Every part drawer takes (w, h) and fills that box, so the armature sheets can ask for any
size; a part's joint is the centre of its box. `standing(look)` puts the parts of a figure
together for the menu portraits, so the portraits and the animated figures match.
"""

from svgkit import P, circle, ellipse, path, poly, rect, render_doc, star

# Two heroes in clearly different colours: the red-coated captain and the blue-striped deckhand.
CAPTAIN = dict(coat=P["red"], coat_dark=P["red_dark"], trim=P["gold"], shirt="#fff4e0",
               pants="#3b4a6b", boots="#3a2416", hat="#3a2416", hat_trim=P["gold"],
               skin=P["skin"], hair="#3a2416", stripes=False, bandana=None)
DECKHAND = dict(coat=P["white"], coat_dark="#c9d6ea", trim=P["blue"], shirt=P["white"],
                pants="#8a5a32", boots="#5a3a22", hat=None, hat_trim=None,
                skin="#e8b07e", hair="#2b6b3a", stripes=True, bandana=P["blue"])
# The old sailor standing by the track (look 9001): navy pea coat and cap, grey hair.
OLD_SAILOR = dict(coat="#2c3e6b", coat_dark="#1f2d50", trim=P["gold"], shirt="#e8e8e8",
                  pants="#7a7a7a", boots="#222222", hat="#2c3e6b", hat_trim="#e8e8e8",
                  skin="#e0a878", hair="#d8d8d8", stripes=False, bandana=None)

# Sea monsters (looks 1-4) and the bosses.
MONSTERS = {
    "crab": dict(body="#f0643c", dark="#b8402a", eye="#ffffff"),
    "octopus": dict(body="#a05ad2", dark="#6e3a9c", eye="#ffffff"),
    "shark": dict(body="#7d9ab8", dark="#4f6a88", eye="#ffffff"),
    "puffer": dict(body="#ffd23c", dark="#d09a18", eye="#ffffff"),
    "lobster": dict(body="#d8342c", dark="#8c1f1a", eye="#ffee88"),
    "kraken": dict(body="#2f9c8c", dark="#1c6a5e", eye="#ffee88"),
}


def fit(w, h, body, inner_w=100, inner_h=100):
    """`body`, authored in an inner_w x inner_h box, scaled uniformly into a w x h box and
    centred there (outlines keep their proportions)."""
    s = min(w / inner_w, h / inner_h)
    dx, dy = (w - inner_w * s) / 2, (h - inner_h * s) / 2
    return f'<g transform="translate({dx:.2f},{dy:.2f}) scale({s:.4f})">{body}</g>'


def doc(w, h, body, inner_w=100, inner_h=100):
    """Renders `body`, authored in an inner_w x inner_h box, fitted into w x h pixels."""
    return render_doc(w, h, fit(w, h, body, inner_w, inner_h))


# ----- hero parts (authored in a 100 x 100 box) --------------------------------------------


def hero_head(s):
    body = ""
    if s["bandana"]:
        body += path("M78,40 Q96,44 98,58 Q88,52 80,52 Z", s["bandana"], 3)  # knot tails
    body += circle(50, 56, 34, s["skin"], 4)
    body += circle(38, 58, 5, P["ink"], 0) + circle(62, 58, 5, P["ink"], 0)
    body += circle(39.5, 56.5, 1.6, "#ffffff", 0) + circle(63.5, 56.5, 1.6, "#ffffff", 0)
    body += path("M40,74 Q50,82 60,74", "none", 3)
    body += ellipse(30, 68, 5, 3, "#f09a8a", 0) + ellipse(70, 68, 5, 3, "#f09a8a", 0)
    if s["hat"]:
        body += path("M8,38 Q50,18 92,38 Q80,28 70,26 Q66,4 50,4 Q34,4 30,26 Q20,28 8,38 Z",
                     s["hat"], 4)
        body += path("M14,36 Q50,22 86,36", "none", 3, f'stroke="{s["hat_trim"]}"')
        body += circle(50, 16, 5, "#ffffff", 2)
    if s["bandana"]:
        body += path("M16,48 Q18,18 50,16 Q82,18 84,48 Q50,36 16,48 Z", s["bandana"], 4)
        body += circle(36, 30, 3, "#ffffff", 0) + circle(60, 26, 3, "#ffffff", 0)
    else:
        body += path("M18,46 Q22,34 34,34 L28,46 Z", s["hair"], 3)
    return body


def hero_torso(s):
    body = path("M22,8 Q50,0 78,8 L86,92 Q50,100 14,92 Z", s["coat"], 4)
    if s["stripes"]:
        for y in (24, 40, 56, 72):
            body += path(f"M18,{y} Q50,{y + 5} 82,{y}", "none", 0,
                         f'stroke="{s["trim"]}" stroke-width="7"')
        body += path("M22,8 Q50,0 78,8 L86,92 Q50,100 14,92 Z", "none", 4)
    else:
        body += path("M40,6 L50,40 L60,6 Z", s["shirt"], 3)
        body += path("M50,40 L50,94", "none", 3)
        for y in (50, 64, 78):
            body += circle(56, y, 3.5, s["trim"], 2)
        body += rect(14, 70, 72, 9, "#3a2416", 2, 3)
        body += rect(44, 68, 12, 13, s["trim"], 2, 2)
    return body


def hero_limb(color, cuff=None, hand=None):
    body = rect(26, 4, 48, 92, color, 22, 4)
    if cuff:
        body += rect(24, 70, 52, 16, cuff, 6, 3)
    if hand:
        body += circle(50, 88, 14, hand, 3)
    return body


def hero_hand(s):
    return circle(50, 50, 40, s["skin"], 5) + path("M30,40 Q50,30 70,40", "none", 4)


def hero_foot(s):
    return path("M8,30 Q10,10 40,10 L60,10 Q92,18 94,70 L94,88 L8,88 Z", s["boots"], 5)


def cutlass():
    body = path("M16,82 Q30,30 86,6 Q64,40 30,90 Z", P["silver"], 4)
    body += path("M6,74 L36,94", "none", 0, f'stroke="{P["gold"]}" stroke-width="10" '
                 'stroke-linecap="round"')
    body += rect(2, 86, 14, 12, P["wood_dark"], 4, 3)
    return body


def hero_part(kind, s, w, h):
    kinds = {
        "head": lambda: hero_head(s),
        "torso": lambda: hero_torso(s),
        "upper_arm": lambda: hero_limb(s["coat"] if not s["stripes"] else s["coat_dark"],
                                       s["trim"] if not s["stripes"] else None),
        "forearm": lambda: hero_limb(s["coat"] if not s["stripes"] else s["skin"]),
        "hand": lambda: hero_hand(s),
        "thigh": lambda: hero_limb(s["pants"]),
        "shin": lambda: hero_limb(s["pants"], s["boots"]),
        "foot": lambda: hero_foot(s),
        "weapon": cutlass,
    }
    return doc(w, h, kinds[kind]())


# ----- monsters and bosses (whole bodies and pieces, 100 x 100 box) ------------------------


def eyes(x1, x2, y, r, c):
    out = ""
    for x in (x1, x2):
        out += circle(x, y, r, c["eye"], 3) + circle(x + r * 0.25, y + r * 0.1, r * 0.45,
                                                     P["ink"], 0)
    return out


def monster_body(kind):
    c = MONSTERS[kind]
    if kind == "crab":
        body = ellipse(50, 60, 44, 30, c["body"], 4)
        body += path("M30,40 L26,18", "none", 4) + path("M70,40 L74,18", "none", 4)
        body += eyes(26, 74, 16, 8, c)
        body += path("M38,72 Q50,80 62,72", "none", 3)
        body += ellipse(50, 66, 28, 12, c["dark"], 0, 'opacity="0.35"')
    elif kind == "octopus":
        body = path("M10,60 Q10,6 50,6 Q90,6 90,60 Q70,72 50,70 Q30,72 10,60 Z", c["body"], 4)
        body += eyes(36, 64, 42, 10, c)
        body += circle(24, 22, 5, c["dark"], 0) + circle(74, 28, 4, c["dark"], 0)
        for x in (18, 38, 58, 78):
            body += path(f"M{x},64 Q{x - 8},84 {x + 4},96 Q{x + 10},84 {x + 12},64 Z",
                         c["body"], 4)
    elif kind == "shark":
        body = path("M4,60 Q20,24 60,22 Q90,24 98,58 Q80,84 40,84 Q14,80 4,60 Z", c["body"], 4)
        body += path("M46,24 L58,2 L70,26 Z", c["body"], 4)
        body += path("M16,62 Q50,80 92,60 Q60,90 16,62 Z", "#f4f6fa", 3)
        body += poly([(30, 66), (36, 74), (42, 68), (48, 76), (54, 69), (60, 76), (66, 67)],
                     "#ffffff", 2)
        body += eyes(66, 84, 42, 7, c)
    else:  # puffer
        body = ""
        for i in range(12):
            pts = star(50, 52, 48, 36, 12, rot=i * 2.5)
            body = poly(pts, c["dark"], 3)
        body += circle(50, 52, 38, c["body"], 4)
        body += eyes(38, 64, 44, 9, c)
        body += ellipse(52, 70, 10, 7, "#f07a5a", 3)
    return body


def monster_limb(kind):
    c = MONSTERS[kind]
    if kind in ("crab", "lobster"):
        return path("M50,96 L50,60 Q20,56 14,30 Q14,6 40,6 L50,30 L60,6 Q86,6 86,30 "
                    "Q80,56 50,60", c["body"], 5)
    if kind in ("octopus", "kraken"):
        return path("M30,2 Q70,2 64,40 Q58,70 80,96 Q40,92 36,60 Q32,30 30,2 Z", c["body"], 5) \
            + circle(54, 40, 4, c["dark"], 0) + circle(52, 60, 4, c["dark"], 0)
    return rect(30, 4, 40, 92, c["body"], 20, 5)


def boss_body(kind):
    c = MONSTERS[kind]
    if kind == "lobster":
        body = path("M20,90 Q8,40 50,10 Q92,40 80,90 Q50,100 20,90 Z", c["body"], 4)
        for y in (50, 64, 78):
            body += path(f"M22,{y} Q50,{y + 8} 78,{y}", "none", 3)
        body += eyes(36, 64, 32, 9, c)
        body += path("M40,10 Q20,-10 6,4 M60,10 Q80,-10 94,4", "none", 3)
        body += poly([(40, 44), (50, 40), (60, 44), (50, 48)], P["ink"], 0)
    else:  # kraken
        body = path("M12,70 Q6,8 50,6 Q94,8 88,70 Q50,84 12,70 Z", c["body"], 4)
        body += path("M30,14 Q50,0 70,14 L64,22 L50,12 L36,22 Z", P["gold"], 3)  # crown
        body += eyes(34, 66, 44, 11, c)
        body += path("M34,66 Q50,74 66,66", "none", 4)
        body += circle(22, 30, 4, c["dark"], 0) + circle(80, 36, 5, c["dark"], 0)
    return body


def axe():
    body = rect(44, 10, 10, 88, P["wood_dark"], 4, 4)
    body += path("M50,8 Q96,6 94,46 Q70,34 50,40 Z", P["silver"], 4)
    body += path("M50,8 Q8,10 8,44 Q30,34 50,40 Z", P["silver"], 4)
    return body


def standing(look, w=200, h=260):
    """A whole figure in a standing pose, for portraits and icons."""
    s = CAPTAIN if look == "captain" else DECKHAND
    body = (
        '<g transform="translate(112,120) rotate(-18)">'
        f'<g transform="translate(-16,0) scale(0.32,0.56)">{hero_limb(s["coat"], s["trim"])}</g>'
        "</g>"
        '<g transform="translate(70,170)"><g transform="scale(0.3,0.55)">'
        f'{hero_limb(s["pants"], s["boots"])}</g></g>'
        '<g transform="translate(100,170)"><g transform="scale(0.3,0.55)">'
        f'{hero_limb(s["pants"], s["boots"])}</g></g>'
        f'<g transform="translate(60,214) scale(0.36,0.3)">{hero_foot(s)}</g>'
        f'<g transform="translate(96,214) scale(0.36,0.3)">{hero_foot(s)}</g>'
        f'<g transform="translate(58,92) scale(0.76,0.9)">{hero_torso(s)}</g>'
        f'<g transform="translate(140,60) rotate(20) scale(0.7,0.9)">{cutlass()}</g>'
        '<g transform="translate(40,96) rotate(14)"><g transform="scale(0.32,0.56)">'
        f'{hero_limb(s["coat"] if not s["stripes"] else s["skin"], None, s["skin"])}</g></g>'
        + circle(126, 140, 11, s["skin"], 3)
        + f'<g transform="translate(34,4) scale(1.1,1.06)">{hero_head(s)}</g>'
    )
    return render_doc(w, h, body)
