#!/usr/bin/python3
"""Pictures of the hub screen and its panels: round icon buttons (settings, tasks, pack,
plus), the big sail and level-up buttons, the hero's pedestal, the status strip, toggle and
stat-bar frames, a padlock badge and the pack's item cell.

Usage: make_hub_art.py ASSETS_DIR
"""

import os
import sys

from svgkit import P, circle, ellipse, path, poly, rect, render_doc, save_png, text

INK = P["ink"]


def round_button(glyph, fill=P["blue"], dark=P["blue_dark"], size=72):
    c = size / 2
    body = circle(c, c + 3, c - 4, dark, 0)
    body += circle(c, c, c - 4, fill, 3)
    body += ellipse(c, c * 0.62, c * 0.55, c * 0.25, "#ffffff", 0, 'opacity="0.3"')
    return render_doc(size, size, body + glyph)


def gear():
    teeth = []
    import math

    for i in range(8):
        a = i * math.pi / 4
        x, y = 36 + 20 * math.cos(a), 36 + 20 * math.sin(a)
        teeth.append(rect(x - 5, y - 5, 10, 10, P["silver"], 2, 2,
                          f'transform="rotate({i * 45} {x} {y})"'))
    return "".join(teeth) + circle(36, 36, 17, P["silver"], 3) + circle(36, 36, 7, P["blue"], 3)


def scroll():
    body = rect(20, 18, 32, 38, "#fff3d4", 3, 3)
    body += rect(16, 14, 40, 8, P["wood_light"], 4, 3) + rect(16, 52, 40, 8, P["wood_light"], 4, 3)
    for y in (30, 37, 44):
        body += rect(26, y, 20, 3, P["wood_dark"], 1, 0)
    return body


def chest():
    body = rect(14, 30, 44, 28, P["wood"], 4, 3)
    body += path("M14,34 Q14,16 36,16 Q58,16 58,34 Z", P["wood_dark"], 3)
    body += rect(14, 30, 44, 6, P["gold"], 0, 2) + rect(31, 30, 10, 12, P["gold"], 2, 2)
    return body


def plus(size):
    return text(size / 2, size * 0.74, "+", size * 0.7, P["white"], INK, 4)


def wide_button(w, h, fill, dark, label, icon=""):
    body = rect(3, 9, w - 6, h - 12, dark, h / 3, 0)
    body += rect(3, 3, w - 6, h - 12, fill, h / 3, 3)
    body += rect(14, 8, w - 28, (h - 12) * 0.3, "#ffffff", h / 6, 0, 'opacity="0.3"')
    body += icon
    body += text(w / 2 + (18 if icon else 0), h / 2 + 8, label, h * 0.36, P["white"], INK, 5)
    return render_doc(w, h, body)


def ship_wheel(cx, cy, r):
    import math

    body = ""
    for i in range(8):
        a = i * math.pi / 4
        body += path(f"M{cx},{cy} L{cx + r * 1.25 * math.cos(a)},{cy + r * 1.25 * math.sin(a)}",
                     "none", 4)
    body += circle(cx, cy, r, "none", 5) + circle(cx, cy, r * 0.3, P["wood_dark"], 3)
    return f'<g stroke="{P["wood_light"]}">{body}</g>'


def up_arrow(cx, cy):
    return poly([(cx, cy - 16), (cx + 14, cy), (cx + 6, cy), (cx + 6, cy + 14), (cx - 6, cy + 14),
                 (cx - 6, cy), (cx - 14, cy)], P["white"], 3)


def pedestal():
    body = ellipse(110, 34, 104, 26, P["wood_dark"], 0)
    body += ellipse(110, 26, 104, 24, P["wood_light"], 3)
    body += ellipse(110, 24, 80, 14, "#ffffff", 0, 'opacity="0.25"')
    return render_doc(220, 62, body)


def status_strip():
    return render_doc(854, 60, rect(-10, -10, 874, 66, "#0b2a44", 18, 0, 'opacity="0.6"')
                      + rect(-10, 54, 874, 4, P["gold"], 0, 0, 'opacity="0.8"'))


def toggle_plate():
    return render_doc(150, 50, rect(3, 3, 144, 44, P["wood_dark"], 16, 3)
                      + rect(8, 7, 134, 14, "#ffffff", 8, 0, 'opacity="0.2"'))


def padlock():
    body = path("M18,28 L18,20 Q18,8 30,8 Q42,8 42,20 L42,28", "none", 6,
                f'stroke="{P["silver"]}" stroke-width="6"')
    body += path("M18,28 L18,20 Q18,8 30,8 Q42,8 42,20 L42,28", "none", 2)
    body += rect(10, 26, 40, 28, P["gold"], 6, 3) + circle(30, 38, 5, INK, 0)
    body += rect(28, 40, 4, 9, INK, 1, 0)
    return render_doc(60, 60, body)


def item_cell():
    body = rect(5, 5, 140, 150, "#fff3d4", 14, 3)
    body += rect(7, 7, 136, 27, P["wood"], 10, 0)
    body += rect(11, 38, 128, 64, "#f3dfb0", 10, 0)
    return render_doc(150, 160, body)


def stat_icon(kind):
    if kind == "hp":
        body = path("M20,34 Q4,22 6,13 Q9,4 20,11 Q31,4 34,13 Q36,22 20,34 Z", P["red"], 3)
    elif kind == "atk":
        body = poly([(8, 32), (28, 8), (33, 13), (13, 37)], P["silver"], 3)
        body += rect(4, 28, 12, 6, P["wood_dark"], 2, 2, 'transform="rotate(-45 10 31)"')
    else:
        body = circle(20, 20, 14, "none", 4) + circle(20, 20, 6, P["orange"], 3)
    return render_doc(40, 40, body)


def main(assets):
    ui = os.path.join(assets, "Resources", "ui")

    def put(name, img):
        save_png(img, os.path.join(ui, name))

    put("btn_settings.png", round_button(gear(), P["rock"], P["rock_dark"]))
    put("btn_task.png", round_button(scroll(), P["orange"], "#b85a10"))
    put("btn_pack.png", round_button(chest(), P["green"], P["grass_dark"]))
    put("btn_plus.png", round_button(plus(48), P["green"], P["grass_dark"], 48))
    put("btn_hub_sail.png", wide_button(230, 96, P["blue"], P["blue_dark"], "SAIL",
                                    ship_wheel(46, 44, 24)))
    put("btn_levelup.png", wide_button(200, 70, P["gold"], P["gold_dark"], "LEVEL UP",
                                       up_arrow(30, 32)))
    put("pedestal.png", pedestal())
    put("status_strip.png", status_strip())
    put("toggle_plate.png", toggle_plate())
    put("padlock.png", padlock())
    put("item_cell.png", item_cell())
    for kind in ("hp", "atk", "reach"):
        put(f"stat_{kind}.png", stat_icon(kind))


if __name__ == "__main__":
    main(sys.argv[1])
