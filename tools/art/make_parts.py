#!/usr/bin/python3
"""Armature part pictures, one sheet per armature.

Reads the part list tools/armatures/parts.json ({"armature": [{"part", "w", "h", "desc",
"pivot"}, ...]}), draws every part at its size on a transparent background with its joint
where "pivot" says (fractions of the box, y up; the centre when absent), and packs the parts
of armature A into assets/arm/A0.png + assets/arm/A0.plist (the sheet names the game
registers with each armature) with frame names "A/part.png".

Usage: make_parts.py PARTS_JSON ASSETS_DIR
"""

import json
import math
import os
import sys

import figures as fg
from pack_sheet import pack
from svgkit import P, circle, ellipse, line, path, poly, rect, render_doc, star, text

INK = P["ink"]


# ----- generic shapes in a w x h pixel box ---------------------------------------------------


def radial(gid, stops):
    st = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops
    )
    return f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">{st}</radialGradient>'


def glow(w, h, color, core="#ffffff", ring=False):
    stops = ([(0, color, 0), (0.55, color, 0.0), (0.78, color, 0.9), (1, color, 0)] if ring
             else [(0, core, 0.95), (0.45, color, 0.7), (1, color, 0)])
    return (f"<defs>{radial('g', stops)}</defs>"
            + ellipse(w / 2, h / 2, w / 2, h / 2, "url(#g)", 0))


def limb(w, h, color, top=None, bottom=None, top_frac=0.3, bottom_frac=0.22, end=None):
    """A limb hanging down from its joint at the top: optional sleeve at the top, boot or
    hand at the bottom."""
    sw = 2.5
    r = min(w, h) / 2 - sw
    out = rect(sw, sw, w - 2 * sw, h - 2 * sw, color, r, sw)
    if top:
        out += rect(sw, sw, w - 2 * sw, h * top_frac, top, r, sw)
    if bottom:
        out += rect(sw * 0.5, h * (1 - bottom_frac) - sw, w - sw, h * bottom_frac, bottom,
                    r * 0.8, sw)
    if end:
        out += circle(w / 2, h - w / 2, w / 2 - sw, end, sw)
    return out


def sparkle(w, h, color="#ffffff", rim=None):
    cx, cy = w / 2, h / 2
    pts = []
    for i in range(8):
        rr = (w / 2 - 2) if i % 2 == 0 else w / 9
        a = math.radians(-90 + i * 45)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * h / w))
    return poly(pts, color, 2, f'stroke="{rim or P["gold"]}" stroke-width="2"')


def streak(w, h, color="#ffffff"):
    defs = ('<defs><linearGradient id="s" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{color}" stop-opacity="0"/>'
            f'<stop offset="0.5" stop-color="{color}" stop-opacity="0.95"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></linearGradient></defs>')
    return defs + rect(0, 0, w, h, "url(#s)", h / 2, 0)


def speed_streak(w, h, halo):
    """A cartoon speed line: a thin sliver, thickest near its right end, tapering to a point at
    the left and fading out towards it; a white core inside a pale-blue halo."""
    cy = h / 2

    def sliver(t, fill):
        # Thickest around 0.84 w, a long taper to the left tip, a short one to the right tip.
        return path(f"M0,{cy} C{w * 0.45},{cy - t * 0.35} {w * 0.7},{cy - t} {w * 0.84},{cy - t} "
                    f"C{w * 0.95},{cy - t} {w},{cy - t * 0.45} {w},{cy} "
                    f"C{w},{cy + t * 0.45} {w * 0.95},{cy + t} {w * 0.84},{cy + t} "
                    f"C{w * 0.7},{cy + t} {w * 0.45},{cy + t * 0.35} 0,{cy} Z", fill, 0)

    def fade(gid, color, peak):
        return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="0">'
                f'<stop offset="0" stop-color="{color}" stop-opacity="0"/>'
                f'<stop offset="0.45" stop-color="{color}" stop-opacity="{peak * 0.4:.3f}"/>'
                f'<stop offset="0.85" stop-color="{color}" stop-opacity="{peak}"/>'
                f'<stop offset="1" stop-color="{color}" stop-opacity="{peak * 0.7:.3f}"/>'
                "</linearGradient>")

    t = h / 2 - 0.5
    return (f"<defs>{fade('halo', halo, 0.7)}{fade('core', '#ffffff', 0.95)}</defs>"
            + sliver(t, "url(#halo)") + sliver(max(1.0, t * 0.42), "url(#core)"))


def puff(w, h, color, shade, opacity=0.9):
    out = ""
    for cx, cy, r in ((0.3, 0.6, 0.28), (0.55, 0.45, 0.34), (0.75, 0.62, 0.24), (0.5, 0.7, 0.26)):
        out += ellipse(w * cx, h * cy, w * r, h * r * 1.1, shade, 0)
        out += ellipse(w * cx - 2, h * cy - 3, w * r * 0.9, h * r, color, 0)
    return f'<g opacity="{opacity}">{out}</g>'


def word(w, h, s, fill, outline, size_frac=0.7):
    size = min(h * size_frac, w / max(len(s), 1) * 1.5)
    return text(w / 2, h / 2 + size * 0.36, s, size, fill, outline, max(6, size * 0.14))


def burst(w, h, colors, rays=16):
    cx, cy = w / 2, h / 2
    out = ""
    for i in range(rays):
        a0 = math.radians(i * 360 / rays)
        a1 = math.radians(i * 360 / rays + 360 / rays / 2.5)
        out += poly([(cx, cy), (cx + cx * math.cos(a0), cy + cy * math.sin(a0)),
                     (cx + cx * math.cos(a1), cy + cy * math.sin(a1))], colors[i % len(colors)],
                    0, 'opacity="0.8"')
    return out


def ring(w, h, color, width=6, dashed=False):
    dash = 'stroke-dasharray="10 8"' if dashed else ""
    return ellipse(w / 2, h / 2, w / 2 - width, h / 2 - width, "none", 0,
                   f'stroke="{color}" stroke-width="{width}" {dash}')


def arc_slash(w, h, color, edge):
    return path(f"M{w * 0.15},{h * 0.15} Q{w * 1.0},{h * 0.5} {w * 0.15},{h * 0.85} "
                f"Q{w * 0.7},{h * 0.5} {w * 0.15},{h * 0.15} Z", color, 0,
                f'stroke="{edge}" stroke-width="3" opacity="0.95"')


def fist(w, h, skin):
    return (circle(w / 2, h / 2, min(w, h) / 2 - 2.5, skin, 2.5)
            + path(f"M{w * 0.3},{h * 0.4} Q{w * 0.5},{h * 0.3} {w * 0.7},{h * 0.4}", "none", 2))


# ----- heroes ----------------------------------------------------------------------------------


def hero_parts(s):
    sleeve = s["coat"] if not s["stripes"] else s["trim"]
    arm_color = s["coat"] if not s["stripes"] else s["skin"]
    return {
        "head": lambda w, h: fg.fit(w, h, fg.hero_head(s)),
        "torso": lambda w, h: fg.fit(w, h, fg.hero_torso(s)),
        "arm": lambda w, h: (limb(w, h, arm_color, sleeve, top_frac=0.3) if s["stripes"]
                             else limb(w, h, arm_color, None, s["trim"], bottom_frac=0.14)),
        "fist": lambda w, h: fist(w, h, s["skin"]),
        "leg": lambda w, h: limb(w, h, s["pants"], None, s["boots"], bottom_frac=0.28),
        "shadow_blur": lambda w, h: ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, "#000000", 0,
                                            'opacity="0.3"'),
        "sword": lambda w, h: (rect(w * 0.2, 2, w * 0.6, h * 0.22, P["wood_dark"], 2, 2)
                               + rect(1.5, h * 0.22, w - 3, 5, P["gold"], 2, 2)
                               + path(f"M{w * 0.25},{h * 0.22 + 5} L{w * 0.75},{h * 0.22 + 5} "
                                      f"L{w * 0.75},{h * 0.9} L{w * 0.5},{h - 2} "
                                      f"L{w * 0.25},{h * 0.9} Z", P["silver"], 2)),
    }


# ----- monsters --------------------------------------------------------------------------------


def crab_parts():
    c = fg.MONSTERS["crab"]
    return {
        "body": lambda w, h: (
            ellipse(w / 2, h * 0.6, w / 2 - 3, h * 0.38, c["body"], 3)
            + ellipse(w / 2, h * 0.68, w * 0.34, h * 0.14, c["dark"], 0, 'opacity="0.35"')
            + rect(w * 0.28, h * 0.08, w * 0.36, h * 0.22, P["gold_dark"], 5, 3,
                   f'transform="rotate(-8 {w * 0.45} {h * 0.2})"')
            + circle(w * 0.26, h * 0.2, h * 0.09, INK, 0)
            + path(f"M{w * 0.25},{h * 0.7} Q{w * 0.33},{h * 0.78} {w * 0.42},{h * 0.7}", "none",
                   3)
            + poly([(w * 0.28, h * 0.715), (w * 0.305, h * 0.66), (w * 0.33, h * 0.74)],
                   "#ffffff", 1.5)
            + poly([(w * 0.35, h * 0.74), (w * 0.375, h * 0.665), (w * 0.4, h * 0.715)],
                   "#ffffff", 1.5)
            + "".join(circle(w * x, h * y, h * 0.045, c["dark"], 0)
                      for x, y in ((0.6, 0.45), (0.72, 0.55), (0.55, 0.6), (0.8, 0.42)))),
        "claw": lambda w, h: path(
            f"M{w - 3},{h * 0.5} Q{w * 0.6},{h * 0.1} {w * 0.2},{h * 0.12} L{w * 0.45},{h * 0.42} "
            f"L{w * 0.05},{h * 0.55} Q{w * 0.4},{h * 0.95} {w - 3},{h * 0.6} Z", c["body"], 3),
        "leg": lambda w, h: limb(w, h, c["dark"]),
        "eye": lambda w, h: (rect(w / 2 - 2.5, h * 0.45, 5, h * 0.55 - 2, c["dark"], 2, 2)
                             + circle(w / 2, w / 2 + 1, w / 2 - 2, "#ffffff", 2.5)
                             + circle(w * 0.36, w / 2 + 1, w * 0.18, INK, 0)),
        "bullet": lambda w, h: (path(f"M{w * 0.5},{h * 0.25} Q{w},{h * 0.2} {w - 2},{h * 0.5} "
                                     f"Q{w},{h * 0.8} {w * 0.5},{h * 0.75} Z", P["orange"], 2)
                                + circle(w * 0.4, h / 2, h * 0.38, "#3a3a46", 3)
                                + circle(w * 0.32, h * 0.38, h * 0.09, "#9aa0b8", 0)),
    }


def puffer_parts():
    c = fg.MONSTERS["puffer"]

    def body(w, h):
        cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 12
        spikes = poly([(x, y) for x, y in star(cx, cy, r + 10, r - 2, 18)], c["dark"], 2.5)
        out = spikes + circle(cx, cy, r, c["body"], 3)
        for dx, dy in ((0.2, -0.3), (0.35, 0.1), (0.05, 0.4), (-0.1, -0.45)):
            out += circle(cx + dx * r, cy + dy * r, r * 0.07, "#a06a2a", 0)
        out += circle(cx - r * 0.45, cy - r * 0.2, r * 0.2, "#ffffff", 3)
        out += circle(cx - r * 0.52, cy - r * 0.18, r * 0.09, INK, 0)
        out += path(f"M{cx - r * 0.7},{cy - r * 0.45} L{cx - r * 0.25},{cy - r * 0.35}", "none", 4)
        out += ellipse(cx - r * 0.78, cy + r * 0.2, r * 0.14, r * 0.1, "#f07a5a", 3)
        return out

    return {
        "body": body,
        "fin": lambda w, h: path(f"M{w - 2},{h / 2} Q{w * 0.4},{2} {2},{h * 0.3} "
                                 f"Q{w * 0.3},{h * 0.6} {2},{h - 3} Q{w * 0.5},{h} {w - 2},{h / 2} Z",
                                 "#ffe88a", 2.5),
        "tail": lambda w, h: path(f"M2,{h / 2} L{w - 3},{3} Q{w * 0.7},{h / 2} {w - 3},{h - 3} Z",
                                  c["body"], 3),
    }


def octopus_parts():
    c = fg.MONSTERS["octopus"]

    def head(w, h):
        out = path(f"M4,{h - 4} Q2,{h * 0.1} {w / 2},{h * 0.12} Q{w - 2},{h * 0.1} {w - 4},{h - 4} "
                   f"Q{w / 2},{h * 0.92} 4,{h - 4} Z", c["body"], 3)
        out += circle(w * 0.32, h * 0.58, h * 0.13, "#ffffff", 3)
        out += circle(w * 0.58, h * 0.58, h * 0.13, "#ffffff", 3)
        out += circle(w * 0.28, h * 0.6, h * 0.06, INK, 0)
        out += circle(w * 0.54, h * 0.6, h * 0.06, INK, 0)
        out += circle(w * 0.8, h * 0.45, h * 0.05, c["dark"], 0)
        out += path(f"M{w * 0.3},{h * 0.2} Q{w * 0.45},{-2} {w * 0.62},{h * 0.2} Z", "#3a2416", 3)
        out += path(f"M{w * 0.24},{h * 0.22} Q{w * 0.45},{h * 0.1} {w * 0.68},{h * 0.22}", "none",
                    3)
        return out

    return {
        "head": head,
        "tentacle": lambda w, h: (path(
            f"M3,3 L{w - 3},3 Q{w - 2},{h * 0.6} {w * 0.7},{h * 0.85} Q{w * 0.45},{h - 2} "
            f"{w * 0.2},{h * 0.86} Q{w * 0.45},{h * 0.8} {w * 0.4},{h * 0.7} Q3,{h * 0.5} 3,3 Z",
            c["body"], 3)
            + "".join(circle(w * 0.62, h * f, w * 0.1, "#e6c8f4", 1.5) for f in (0.25, 0.45, 0.62))),
        "ink": lambda w, h: puff(w, h, "#4a2a6a", "#2a1540", 1.0),
    }


def turtle_parts():
    shell_c, skin = "#3f9a4a", "#9ad66a"
    return {
        "shell": lambda w, h: (
            path(f"M3,{h * 0.85} Q6,4 {w / 2},{h * 0.06} Q{w - 6},4 {w - 3},{h * 0.85} Z",
                 shell_c, 3)
            + rect(3, h * 0.78, w - 6, h * 0.18, "#e8d28a", 6, 3)
            + "".join(poly([(w * x - w * 0.09, h * 0.55), (w * x, h * 0.3), (w * x + w * 0.09,
                                                                              h * 0.55),
                            (w * x, h * 0.72)], "#2f7a3a", 2.5) for x in (0.3, 0.5, 0.7))),
        "head": lambda w, h: (
            ellipse(w * 0.45, h / 2, w * 0.42, h * 0.4, skin, 3)
            + path(f"M{w * 0.1},{h * 0.3} Q{w * 0.45},{0} {w * 0.8},{h * 0.3} Z", P["red"], 3)
            + circle(w * 0.28, h * 0.48, h * 0.08, INK, 0)
            + path(f"M{w * 0.18},{h * 0.36} L{w * 0.38},{h * 0.42}", "none", 3)
            + path(f"M{w * 0.1},{h * 0.66} Q{w * 0.22},{h * 0.6} {w * 0.34},{h * 0.68}", "none",
                   2.5)),
        "foot": lambda w, h: limb(w, h, skin),
    }


# ----- bosses ----------------------------------------------------------------------------------


def boss1_parts():
    coat, beard = "#7a4a2a", "#1e1a1a"

    def body(w, h):
        out = path(f"M{w * 0.12},{h - 3} Q2,{h * 0.3} {w * 0.3},{h * 0.06} Q{w / 2},0 {w * 0.7},"
                   f"{h * 0.06} Q{w - 2},{h * 0.3} {w * 0.88},{h - 3} Z", coat, 4)
        out += path(f"M{w * 0.38},{h * 0.06} L{w / 2},{h * 0.5} L{w * 0.62},{h * 0.06} Z",
                    "#e8c8a0", 3)
        out += rect(w * 0.12, h * 0.7, w * 0.76, h * 0.11, "#2a1a10", 4, 3)
        out += circle(w / 2, h * 0.755, h * 0.08, "#f4f0e0", 3)
        out += circle(w * 0.47, h * 0.745, h * 0.015, INK, 0)
        out += circle(w * 0.53, h * 0.745, h * 0.015, INK, 0)
        return out

    def head(w, h):
        out = circle(w / 2, h * 0.55, min(w, h) * 0.34, "#e8a878", 4)
        out += path(f"M{w * 0.18},{h * 0.6} Q{w / 2},{h * 1.05} {w * 0.82},{h * 0.6} "
                    f"Q{w / 2},{h * 0.78} {w * 0.18},{h * 0.6} Z", beard, 3)
        out += circle(w * 0.38, h * 0.52, h * 0.05, INK, 0)
        out += ellipse(w * 0.6, h * 0.52, h * 0.08, h * 0.07, INK, 0)
        out += line(w * 0.22, h * 0.38, w * 0.8, h * 0.6, 4)
        out += path(f"M4,{h * 0.36} Q{w / 2},{h * 0.16} {w - 4},{h * 0.36} Q{w * 0.8},{h * 0.22} "
                    f"{w * 0.7},{h * 0.2} Q{w * 0.64},2 {w / 2},2 Q{w * 0.36},2 {w * 0.3},{h * 0.2} "
                    f"Q{w * 0.2},{h * 0.22} 4,{h * 0.36} Z", "#1e1a1a", 4)
        out += circle(w / 2, h * 0.16, h * 0.06, "#f4f0e0", 2)
        return out

    return {
        "body": body,
        "head": head,
        "arm": lambda w, h: limb(w, h, "#e8a878", coat, top_frac=0.35, end="#e8a878"),
        "axe": lambda w, h: (rect(w / 2 - 7, 3, 14, h * 0.8, P["wood_dark"], 5, 3)
                             + path(f"M{w / 2},{h * 0.62} Q{w - 2},{h * 0.58} {w - 4},{h - 4} "
                                    f"Q{w * 0.75},{h * 0.82} {w / 2},{h * 0.86} Z", P["silver"], 3)
                             + path(f"M{w / 2},{h * 0.62} Q2,{h * 0.58} 4,{h - 4} "
                                    f"Q{w * 0.25},{h * 0.82} {w / 2},{h * 0.86} Z", P["silver"],
                                    3)),
        "leg": lambda w, h: limb(w, h, "#3a3040", None, "#1e1a1a", bottom_frac=0.25),
    }


def boss2_parts():
    coat, skin = "#1d3f8a", "#8ad6c8"

    def body(w, h):
        out = path(f"M{w * 0.1},{h - 3} Q2,{h * 0.3} {w * 0.3},{h * 0.06} Q{w / 2},0 {w * 0.7},"
                   f"{h * 0.06} Q{w - 2},{h * 0.3} {w * 0.9},{h - 3} Z", coat, 4)
        out += path(f"M{w / 2},{h * 0.04} L{w / 2},{h - 4}", "none", 0,
                    f'stroke="{P["gold"]}" stroke-width="6"')
        for y in (0.3, 0.5, 0.7):
            out += circle(w * 0.42, h * y, 5, P["gold"], 2) + circle(w * 0.58, h * y, 5, P["gold"],
                                                                     2)
        return out

    def head(w, h):
        out = path(f"M{w * 0.1},{h * 0.9} Q0,{h * 0.4} {w * 0.2},{h * 0.3} L{w * 0.8},{h * 0.3} "
                   f"Q{w},{h * 0.4} {w * 0.9},{h * 0.9} Z", "#f4f6fa", 3)
        out += circle(w / 2, h * 0.58, min(w, h) * 0.3, skin, 4)
        out += ellipse(w * 0.38, h * 0.56, h * 0.05, h * 0.06, "#ffee88", 2)
        out += ellipse(w * 0.6, h * 0.56, h * 0.05, h * 0.06, "#ffee88", 2)
        out += path(f"M{w * 0.4},{h * 0.72} Q{w / 2},{h * 0.66} {w * 0.6},{h * 0.72}", "none", 3)
        out += path(f"M{w * 0.12},{h * 0.36} Q{w / 2},{h * 0.18} {w * 0.88},{h * 0.36} "
                    f"L{w * 0.76},{h * 0.1} Q{w / 2},0 {w * 0.24},{h * 0.1} Z", coat, 4)
        out += circle(w / 2, h * 0.18, h * 0.06, "#ffffff", 2)
        return out

    return {
        "body": body,
        "head": head,
        "arm": lambda w, h: limb(w, h, skin, coat, top_frac=0.5),
        "staff": lambda w, h: (rect(w / 2 - 5, w * 0.8, 10, h - w * 0.8 - 3, "#e8746a", 4, 3)
                               + glow(w, w, "#40e0ff")
                               + circle(w / 2, w / 2, w * 0.3, "#9af4ff", 3)),
        "tentacle": lambda w, h: (path(
            f"M3,3 L{w - 3},3 Q{w - 2},{h * 0.6} {w * 0.7},{h * 0.85} Q{w * 0.45},{h - 2} "
            f"{w * 0.2},{h * 0.86} Q{w * 0.45},{h * 0.8} {w * 0.4},{h * 0.7} Q3,{h * 0.5} 3,3 Z",
            "#2f9c8c", 3)
            + "".join(circle(w * 0.62, h * f, w * 0.09, "#bff0e4", 1.5) for f in (0.2, 0.4, 0.58))),
    }


def trap_parts():
    def spikes(w, h):
        out = rect(2, h * 0.7, w - 4, h * 0.3 - 2, P["wood"], 3, 3)
        n = 5
        for i in range(n):
            x = w * (i + 0.5) / n
            out += poly([(x - w / n * 0.42, h * 0.72), (x, 3), (x + w / n * 0.42, h * 0.72)],
                        P["silver"], 2.5)
        return out

    def ball(w, h):
        r = min(w, h) / 2 - 10
        out = poly(star(w / 2, h / 2, r + 9, r - 3, 8), "#5d6172", 2.5)
        out += circle(w / 2, h / 2, r, "#3a3a46", 3)
        for a in range(0, 360, 60):
            out += circle(w / 2 + r * 0.6 * math.cos(math.radians(a)),
                          h / 2 + r * 0.6 * math.sin(math.radians(a)), 3, "#9aa0b8", 0)
        out += ellipse(w * 0.4, h * 0.36, r * 0.25, r * 0.15, "#8088a0", 0)
        return out

    return {"spikes": spikes, "ball": ball}


# ----- effects ---------------------------------------------------------------------------------


def fruit(color, leaf, extra=""):
    def draw(w, h):
        r = min(w, h) / 2 - 6
        out = circle(w / 2, h / 2 + 3, r, color, 3)
        out += ellipse(w * 0.38, h * 0.42, r * 0.25, r * 0.16, "#ffffff", 0, 'opacity="0.6"')
        out += path(f"M{w / 2},{h / 2 + 3 - r} Q{w * 0.7},{2} {w * 0.8},{h * 0.18} "
                    f"Q{w * 0.6},{h * 0.2} {w / 2},{h / 2 + 3 - r} Z", leaf, 2.5)
        return out + extra

    return draw


EFFECTS = {
    "ScreenTX": {
        "line_long": lambda w, h: speed_streak(w, h, "#cdeaff"),
        "line_short": lambda w, h: speed_streak(w, h, "#a9d8ff"),
    },
    "TXzuiweiSmoke": {"puff": lambda w, h: puff(w, h, "#f6e6c0", "#d8c094")},
    "TX-JUMP2": {
        "ring": lambda w, h: ring(w, h, "#c8f4ff", 5) + ring(w, h, "#ffffff", 2),
        "spark": lambda w, h: sparkle(w, h, "#ffffff", "#9ae8ff"),
    },
    "TX-readygo": {
        "ready": lambda w, h: word(w, h, "READY", P["gold"], "#1d2f6a"),
        "go": lambda w, h: word(w, h, "GO!", "#ff5a2a", "#1d2f6a", 0.75),
        "flash": lambda w, h: glow(w, h, "#fff27a"),
    },
    "TX-lufyact": {
        "slash": lambda w, h: arc_slash(w, h, "#fffbe0", P["gold"]),
        "slash_perfect": lambda w, h: arc_slash(w, h, P["gold"], P["orange"]),
        "star": lambda w, h: poly(star(w / 2, h / 2, w / 2 - 3, w / 5, 8), "#ffffff", 0,
                                  f'stroke="{P["gold"]}" stroke-width="4"'),
        "wave": lambda w, h: (path(f"M2,{h / 2} Q{w * 0.5},{2} {w - 3},{h * 0.2} "
                                   f"Q{w * 0.7},{h / 2} {w - 3},{h * 0.8} Q{w * 0.5},{h - 2} 2,"
                                   f"{h / 2} Z", "#ffc88a", 0, 'opacity="0.85"')),
        "orb_red": lambda w, h: (glow(w, h, "#ff5a2a", "#fff0a0")
                                 + f'<g transform="translate({w * 0.25},{h * 0.25}) scale(0.5)">'
                                 + fist(w, h, "#ff9a5a") + "</g>"),
        "orb_green": lambda w, h: path(f"M{w * 0.2},{h * 0.1} Q{w},{h / 2} {w * 0.2},{h * 0.9} "
                                       f"Q{w * 0.65},{h / 2} {w * 0.2},{h * 0.1} Z", "#8af06a", 0,
                                       'stroke="#2f8a3a" stroke-width="3"'),
        "glow": lambda w, h: glow(w, h, P["gold"], ring=True),
        "cutin_lufy": lambda w, h: (poly([(0, h * 0.2), (w, 0), (w, h * 0.8), (0, h)], P["red"], 0)
                                    + "".join(streak(w, 4).replace('y="0"', f'y="{y}"')
                                              for y in (h * 0.3, h * 0.5, h * 0.7))),
        "cutin_zoro": lambda w, h: (poly([(0, h * 0.2), (w, 0), (w, h * 0.8), (0, h)], P["blue"],
                                         0)
                                    + "".join(streak(w, 4).replace('y="0"', f'y="{y}"')
                                              for y in (h * 0.3, h * 0.5, h * 0.7))),
        "blast": lambda w, h: (burst(w, h, (P["red"], P["orange"]), 20)
                               + glow(w * 1.0, h * 1.0, P["orange"], "#fff27a")),
    },
    "TXGetcoin": {"sparkle": lambda w, h: sparkle(w, h, "#fff6b0") + ring(w, h, P["gold"], 3)},
    "Magnet": {
        "field": lambda w, h: (ring(w, h, "#9a8aff", 5) + ellipse(w / 2, h / 2, w * 0.3, h * 0.3,
                                                                  "none", 0,
                                                                  'stroke="#9a8aff" '
                                                                  'stroke-width="4" '
                                                                  'opacity="0.6"')),
        "magnet": lambda w, h: (path(f"M{w * 0.15},{h * 0.1} L{w * 0.15},{h * 0.55} "
                                     f"A{w * 0.35},{h * 0.35} 0 0 0 {w * 0.85},{h * 0.55} "
                                     f"L{w * 0.85},{h * 0.1} L{w * 0.62},{h * 0.1} "
                                     f"L{w * 0.62},{h * 0.55} A{w * 0.12},{h * 0.12} 0 0 1 "
                                     f"{w * 0.38},{h * 0.55} L{w * 0.38},{h * 0.1} Z", P["red"], 3)
                                + rect(w * 0.15, h * 0.06, w * 0.23, h * 0.16, P["silver"], 0, 3)
                                + rect(w * 0.62, h * 0.06, w * 0.23, h * 0.16, P["silver"], 0,
                                       3)),
        "bubble": lambda w, h: (glow(w, h, "#7ae8ff", ring=True)
                                + ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, "#aef0ff", 0,
                                          'opacity="0.25" stroke="#5ad0f0" stroke-width="3"')
                                + ellipse(w * 0.34, h * 0.3, w * 0.12, h * 0.07, "#ffffff", 0,
                                          'opacity="0.8" transform="rotate(-30 %f %f)"'
                                          % (w * 0.34, h * 0.3))),
        "shard": lambda w, h: poly([(w * 0.2, h * 0.1), (w * 0.9, h * 0.35), (w * 0.5, h * 0.9)],
                                   "#aef0ff", 0, 'stroke="#5ad0f0" stroke-width="3" '
                                   'opacity="0.8"'),
        "flame": lambda w, h: "".join(
            path(f"M{w * 0.95},{h * y} Q{w * 0.5},{h * (y - 0.25)} {w * 0.02},{h * (y - 0.05)} "
                 f"Q{w * 0.45},{h * (y + 0.1)} {w * 0.95},{h * (y + 0.2)} Z", col, 0,
                 'opacity="0.85"')
            for y, col in ((0.3, P["orange"]), (0.55, "#ffd23c"), (0.75, P["orange"]))),
        "smoke": lambda w, h: puff(w, h, "#eeeeee", "#b8b8c0"),
    },
    "FruitFly": {
        "fruit_magnet": fruit("#5a6ae8", P["grass"]),
        "fruit_golden": fruit(P["gold"], P["grass"]),
        "fruit_cover": fruit("#5ad8e8", P["grass"]),
        "fruit_rush": fruit(P["red"], P["orange"]),
        "wing": lambda w, h: path(f"M{w - 2},{h - 2} Q{w * 0.1},{h * 0.9} 2,2 "
                                  f"Q{w * 0.5},{h * 0.3} {w - 2},{h - 2} Z", "#ffffff", 2.5),
    },
    "TX-WIN": {
        "text": lambda w, h: word(w, h, "WIN!", P["gold"], P["red_dark"]),
        "ray": lambda w, h: ('<defs><linearGradient id="r" x1="0" y1="0" x2="0" y2="1">'
                             '<stop offset="0" stop-color="#fff6a0" stop-opacity="0"/>'
                             '<stop offset="1" stop-color="#fff6a0" stop-opacity="0.9"/>'
                             '</linearGradient></defs>'
                             + poly([(0, 0), (w, 0), (w * 0.62, h), (w * 0.38, h)], "url(#r)",
                                    0)),
        "star": lambda w, h: poly(star(w / 2, h / 2 + 2, w / 2 - 3, w / 5), P["gold"], 2.5),
    },
    "TX-pingji": {
        "letter_S": lambda w, h: word(w, h, "S", P["gold"], P["red"], 0.9),
        "letter_A": lambda w, h: word(w, h, "A", "#bcd8ff", "#1d2f6a", 0.9),
        "letter_B": lambda w, h: word(w, h, "B", "#d8925a", P["ink"], 0.9),
        "glow": lambda w, h: glow(w, h, P["gold"]),
    },
    "TX-LVup": {
        "burst": lambda w, h: burst(w, h, (P["gold"], "#fff27a"), 18),
        "text": lambda w, h: word(w, h, "LEVEL UP", "#9af06a", "#1d4a1a", 0.6),
        "light": lambda w, h: ('<defs><linearGradient id="r" x1="0" y1="0" x2="0" y2="1">'
                               '<stop offset="0" stop-color="#fff6a0" stop-opacity="0"/>'
                               '<stop offset="1" stop-color="#fff6a0" stop-opacity="0.85"/>'
                               '</linearGradient></defs>'
                               + ellipse(w / 2, h * 0.6, w / 2, h * 0.6, "url(#r)", 0)),
        "star": lambda w, h: sparkle(w, h, "#ffffff"),
    },
    "TX-map": {
        "ring": lambda w, h: glow(w, h, P["gold"], ring=True) + ring(w, h, P["gold"], 4, True),
        "arrow": lambda w, h: poly([(w * 0.3, 2), (w * 0.7, 2), (w * 0.7, h * 0.5),
                                    (w - 3, h * 0.5), (w / 2, h - 2), (3, h * 0.5),
                                    (w * 0.3, h * 0.5)], P["red"], 3),
    },
    "TX-map2": {
        "cloud": lambda w, h: (ellipse(w / 2, h * 0.7, w * 0.45, h * 0.24, "#cfe6f6", 0)
                               + circle(w * 0.32, h * 0.5, h * 0.3, "#ffffff", 0)
                               + circle(w * 0.56, h * 0.4, h * 0.36, "#ffffff", 0)
                               + circle(w * 0.76, h * 0.56, h * 0.24, "#ffffff", 0)
                               + ellipse(w / 2, h * 0.64, w * 0.44, h * 0.2, "#ffffff", 0)),
    },
    "Yindao-Ludian": {
        "finger": lambda w, h: (path(f"M{w * 0.06},{h * 0.06} L{w * 0.3},{h * 0.12} "
                                     f"L{w * 0.5},{h * 0.4} Q{w * 0.95},{h * 0.4} {w * 0.92},"
                                     f"{h * 0.8} L{w * 0.7},{h - 3} L{w * 0.35},{h * 0.8} "
                                     f"L{w * 0.3},{h * 0.45} Z", "#ffffff", 3)),
        "arc": lambda w, h: path(f"M4,{h - 4} Q{w / 2},{-h * 0.7} {w - 4},{h - 4}", "none", 0,
                                 'stroke="#ffffff" stroke-width="5" stroke-dasharray="8 8" '
                                 'stroke-linecap="round"'),
        "ring": lambda w, h: ring(w, h, "#ffffff", 5),
    },
    "TEXIAO": {
        "axe_light": lambda w, h: arc_slash(w, h, "#ffd0d0", "#ff5a5a"),
        "dust": lambda w, h: puff(w, h, "#e6d2a8", "#bfa67a"),
        "axe": lambda w, h: (glow(w, h, "#ff5a4a")
                             + fg.fit(w, h, f'<g transform="rotate(45 50 50)">{fg.axe()}</g>')),
    },
    "TXBossSmoke": {"smoke": lambda w, h: puff(w, h, "#8a8a94", "#5a5a64")},
    "TXBoss2-ACT": {
        "wave": lambda w, h: (path(f"M2,{h - 2} Q{w * 0.2},{h * 0.2} {w * 0.5},{h * 0.05} "
                                   f"Q{w * 0.8},{h * 0.2} {w - 2},{h - 2} Z", "#5ad8f0", 3,
                                   'opacity="0.9"')
                              + path(f"M{w * 0.2},{h - 2} Q{w * 0.35},{h * 0.4} {w * 0.5},"
                                     f"{h * 0.3} Q{w * 0.65},{h * 0.4} {w * 0.8},{h - 2} Z",
                                     "#c8f8ff", 0)),
    },
    "TXflashball": {
        "flash": lambda w, h: burst(w, h, ("#40e0ff", "#c8f8ff"), 14) + glow(w, h, "#40e0ff"),
        "ball": lambda w, h: (glow(w, h, "#40e0ff")
                              + circle(w / 2, h / 2, w * 0.22, "#ffffff", 0,
                                       'stroke="#40e0ff" stroke-width="4"')),
    },
}


def drawers_for(armature):
    heroes = {"lufy0": fg.CAPTAIN, "Zoro00": fg.DECKHAND, "sailor": fg.OLD_SAILOR}
    if armature in heroes:
        return hero_parts(heroes[armature])
    table = {
        "monster-01": crab_parts,
        "monster-02": puffer_parts,
        "monster-03": octopus_parts,
        "monster-04": turtle_parts,
        "boss01": boss1_parts,
        "boss02": boss2_parts,
        "XIANJIN": trap_parts,
    }
    if armature in table:
        return table[armature]()
    return EFFECTS.get(armature, {})


def fallback(w, h):
    """A plain placeholder for a part nobody has drawn yet: loud enough to be noticed."""
    return rect(2, 2, w - 4, h - 4, "#ff4fd8", min(w, h) / 4, 3)


def main(parts_json, assets):
    with open(parts_json, encoding="utf-8") as f:
        parts_by_armature = json.load(f)
    out_dir = os.path.join(assets, "arm")
    os.makedirs(out_dir, exist_ok=True)
    missing = []
    for armature, parts in parts_by_armature.items():
        drawers = drawers_for(armature)
        frames = []
        for p in parts:
            w, h = int(p["w"]), int(p["h"])
            draw = drawers.get(p["part"])
            if draw is None:
                missing.append(armature + "/" + p["part"])
                draw = fallback
            frames.append(("%s/%s.png" % (armature, p["part"]), render_doc(w, h, draw(w, h))))
        pack(frames, os.path.join(out_dir, armature + "0.plist"))
    if missing:
        print("parts drawn as placeholders: " + ", ".join(missing))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.join(here, "..", "..")
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "tools", "armatures",
                                                           "parts.json"),
         sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "assets"))
