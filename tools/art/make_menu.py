#!/usr/bin/python3
"""Menu pictures under ui/: digit character maps, hero portraits, captions and headlines,
stage-map and stage-page icons, item icons, and a small kit of panels and buttons for the
screen layouts; plus the "misc.plist" sheet of small shared menu frames.

Item icons follow the item table: for every row of config/item.ini the picture
"ui/" + icon + ".png" is drawn after the item's id (cover, golden, rush, magnet, vitality,
revival, coin bags); without the table the default stems below are used.

Usage: make_menu.py ASSETS_DIR
"""

import os
import re
import sys

import figures as fg
from pack_sheet import pack
from svgkit import (
    P,
    circle,
    cloud,
    ellipse,
    lingrad,
    palm,
    path,
    poly,
    rect,
    render_doc,
    rng,
    save_png,
    star,
    text,
    wave_path,
)

INK = P["ink"]


def digit_map(fill, outline):
    """The characters "0123456789:" in cells of 20 x 28, first character code 48."""
    body = ""
    for i, ch in enumerate("0123456789:"):
        body += text(10 + 20 * i, 24, ch, 26, fill, outline, 4)
    return render_doc(220, 28, body)


def caption(s, fill, outline, h=50, size=30):
    w = int(len(s) * size * 0.72) + 24
    return render_doc(w, h, text(w / 2, h / 2 + size * 0.36, s, size, fill, outline, 6))


def headline(s, band, w=440, h=120):
    body = path(f"M20,30 L{w - 20},30 L{w - 40},{h - 16} L40,{h - 16} Z", band, 5)
    body += poly([(4, 44), (30, 30), (40, h - 16), (10, h - 10)], band, 4)
    body += poly([(w - 4, 44), (w - 30, 30), (w - 40, h - 16), (w - 10, h - 10)], band, 4)
    body += text(w / 2, h / 2 + 16, s, 46, P["gold"], INK, 8)
    return render_doc(w, h, body)


def coin(size=40):
    c = size / 2
    body = circle(c, c, c - 3, P["gold"], 3) + circle(c, c, c * 0.62, "none", 2)
    body += poly(star(c, c, c * 0.45, c * 0.2), P["gold_dark"], 0)
    return render_doc(size, size, body)


def island_icon(style, active, size=(110, 100)):
    """Stage-map island of the stage table's icon style: 1 a palm island, 2 a boss's skull
    rock, 3 the training cove with its dock, other numbers a palm island in other colours.
    The newest stage (A) also flies a red flag and has a gold rim."""
    w, h = size
    body = ellipse(w / 2, h * 0.72, w * 0.46, h * 0.2, P["sea_light"], 0, 'opacity="0.9"')
    rim = f'stroke="{P["gold"]}" stroke-width="5"' if active else ""
    if style == 2:
        body += path(f"M{w * 0.12},{h * 0.74} Q{w * 0.18},{h * 0.2} {w / 2},{h * 0.18} "
                     f"Q{w * 0.82},{h * 0.2} {w * 0.88},{h * 0.74} Z", P["rock_dark"], 3, rim)
        body += circle(w * 0.4, h * 0.42, h * 0.08, "#1e1a1a", 0)
        body += circle(w * 0.6, h * 0.42, h * 0.08, "#1e1a1a", 0)
        body += poly([(w * 0.5, h * 0.5), (w * 0.45, h * 0.6), (w * 0.55, h * 0.6)], "#1e1a1a", 0)
    else:
        sand = {3: "#f8e2a8"}.get(style, P["sand"] if style in (0, 1) else "#f0c8a0")
        body += path(f"M{w * 0.1},{h * 0.72} Q{w * 0.2},{h * 0.38} {w / 2},{h * 0.36} "
                     f"Q{w * 0.8},{h * 0.38} {w * 0.9},{h * 0.72} Z", sand, 3, rim)
        body += path(f"M{w * 0.25},{h * 0.5} Q{w / 2},{h * 0.3} {w * 0.75},{h * 0.5} "
                     f"Q{w / 2},{h * 0.44} {w * 0.25},{h * 0.5} Z", P["grass"], 3)
        body += palm(w * 0.32, h * 0.5, h * 0.3, 0.1)
        if style == 3:
            for k in range(3):
                body += rect(w * 0.62 + k * 9, h * 0.62, 4, h * 0.16, P["wood_dark"], 0, 2)
            body += rect(w * 0.58, h * 0.58, w * 0.34, h * 0.07, P["wood"], 2, 2.5)
    if active:
        body += rect(w * 0.7, h * 0.08, 4, h * 0.38, P["wood_dark"], 1, 2)
        body += poly([(w * 0.7 + 4, h * 0.09), (w * 0.95, h * 0.16), (w * 0.7 + 4, h * 0.24)],
                     P["red"], 3)
    return render_doc(w, h, body)


def page_icon(n):
    body = rect(4, 4, 82, 82, "#fff6dc", 16, 4)
    body += text(45, 62, "%d" % n, 44, P["blue"], INK, 6)
    return render_doc(90, 90, body)


def locked_icon():
    body = rect(4, 4, 82, 82, "#c8ccd8", 16, 4)
    body += path("M30,42 L30,30 Q30,16 45,16 Q60,16 60,30 L60,42", "none", 6)
    body += rect(24, 40, 42, 34, P["gold"], 6, 4) + circle(45, 55, 5, INK, 0)
    return render_doc(90, 90, body)


# ----- item icons (80 x 80) -------------------------------------------------------------------


def icon_box(inner, bg="#fff6dc"):
    return render_doc(80, 80, rect(3, 3, 74, 74, bg, 14, 3) + inner)


ITEM_DRAWINGS = {
    1: lambda: icon_box(circle(40, 42, 26, "#aef0ff", 3, 'opacity="0.9"')
                        + ellipse(31, 32, 8, 5, "#ffffff", 0)),  # cover: bubble
    2: lambda: icon_box(circle(40, 44, 22, P["gold"], 3)
                        + path("M40,22 Q52,8 60,14 Q50,20 40,22 Z", P["grass"], 2.5)),  # golden
    3: lambda: icon_box(path("M40,14 Q62,34 56,52 Q52,68 40,68 Q28,68 24,52 Q18,34 40,14 Z",
                             P["orange"], 3)
                        + path("M40,34 Q50,46 46,56 Q40,64 34,56 Q30,46 40,34 Z", P["gold"],
                               0)),  # rush: flame
    4: lambda: icon_box(path("M20,20 L20,44 A20,20 0 0 0 60,44 L60,20 L48,20 L48,44 "
                             "A8,8 0 0 1 32,44 L32,20 Z", P["red"], 3)
                        + rect(20, 16, 12, 10, P["silver"], 0, 3)
                        + rect(48, 16, 12, 10, P["silver"], 0, 3)),  # magnet
    5: lambda: icon_box(poly([(46, 10), (22, 44), (38, 44), (32, 70), (58, 34), (42, 34)],
                             P["gold"], 3)),  # vitality: lightning
    9: lambda: icon_box(path("M40,66 Q10,44 14,28 Q18,12 40,24 Q62,12 66,28 Q70,44 40,66 Z",
                             P["red"], 3) + text(40, 46, "+", 26, P["white"], None)),  # revive
    101: lambda: icon_box(rect(14, 20, 52, 40, "#fff3d4", 4, 3)
                          + path("M22,48 L34,32 L46,44 L58,28", "none", 0,
                                 f'stroke="{P["red"]}" stroke-width="3" stroke-dasharray="5 4"')
                          + text(58, 40, "x", 16, P["red"], None)),  # map
    102: lambda: icon_box(rect(10, 34, 60, 14, P["gold"], 4, 3,
                               'transform="rotate(-30 40 41)"')
                          + rect(8, 36, 22, 18, P["wood_dark"], 4, 3,
                                 'transform="rotate(-30 40 41)"')),  # spyglass
    103: lambda: icon_box(path("M24,56 Q24,22 40,20 Q56,22 56,56 Z", P["gold"], 3)
                          + rect(18, 54, 44, 8, P["gold_dark"], 3, 3)
                          + circle(40, 64, 5, P["wood_dark"], 2)),  # bell
}


def coin_bag(n):
    body = path("M22,30 Q14,70 40,70 Q66,70 58,30 Z", P["wood_light"], 3)
    body += path("M28,30 Q40,18 52,30", "none", 3) + rect(30, 24, 20, 8, P["wood_dark"], 3, 2)
    for k in range(min(n, 5)):
        body += circle(26 + k * 7, 62 - (k % 2) * 6, 7, P["gold"], 2)
    return icon_box(body)


def generic_item():
    return icon_box(rect(18, 30, 44, 32, P["wood"], 4, 3) + rect(18, 24, 44, 12, P["wood_dark"],
                                                                 4, 3)
                    + rect(36, 30, 8, 12, P["gold"], 2, 2))  # treasure chest


def item_icon(item_id):
    if item_id in ITEM_DRAWINGS:
        return ITEM_DRAWINGS[item_id]()
    if 201 <= item_id <= 205:
        return coin_bag(item_id - 200)
    return generic_item()


DEFAULT_ITEMS = {1: "item_cover", 2: "item_golden", 3: "item_rush", 4: "item_magnet",
                 5: "item_vit", 9: "item_revive", 201: "item_coin1", 202: "item_coin2",
                 203: "item_coin3", 204: "item_coin4", 205: "item_coin5"}


def read_item_icons(assets):
    """id -> icon stem from the "item" section of config/item.ini (first row of an id wins)."""
    ini = os.path.join(assets, "Resources", "config", "item.ini")
    if not os.path.exists(ini):
        return dict(DEFAULT_ITEMS)
    icons = {}
    section = None
    with open(ini, encoding="utf-8", errors="replace") as f:
        for raw in f:
            line = raw.strip(" \t\r\n")
            if line.startswith("[") and "]" in line:
                section = line[1:line.index("]")].strip()
                continue
            if section != "item" or not line or line[0] in "#;":
                continue
            tok = [t for t in re.split(r"[ \t\r]+", line) if t]  # the game's blanks only
            if len(tok) >= 5 and tok[0].isdigit() and int(tok[0]) not in icons:
                icons[int(tok[0])] = tok[2]
    return icons or dict(DEFAULT_ITEMS)


# ----- layout kit --------------------------------------------------------------------------------


def button(w, h, fill, dark, label=None):
    body = rect(3, 7, w - 6, h - 10, dark, h / 3, 0)
    body += rect(3, 3, w - 6, h - 10, fill, h / 3, 3)
    body += rect(12, 8, w - 24, (h - 10) * 0.3, "#ffffff", h / 6, 0, 'opacity="0.3"')
    if label:
        body += text(w / 2, h / 2 + 6, label, h * 0.38, P["white"], INK, 5)
    return render_doc(w, h, body)


def parchment(w, h):
    body = rect(4, 4, w - 8, h - 8, "#fff3d4", 18, 5)
    body += rect(14, 14, w - 28, h - 28, "none", 12, 0,
                 f'stroke="{P["sand_dark"]}" stroke-width="3" stroke-dasharray="10 8"')
    return render_doc(w, h, body)


def wood_panel(w, h):
    body = rect(4, 4, w - 8, h - 8, P["wood"], 16, 5)
    for y in range(40, h - 20, 36):
        body += path(f"M14,{y} L{w - 14},{y}", "none", 0,
                     f'stroke="{P["wood_dark"]}" stroke-width="3" opacity="0.6"')
    body += rect(18, 18, w - 36, h - 36, "#fff3d4", 10, 4)
    return render_doc(w, h, body)


def close_button():
    body = circle(28, 28, 24, P["red"], 4)
    body += path("M18,18 L38,38 M38,18 L18,38", "none", 0,
                 'stroke="#ffffff" stroke-width="7" stroke-linecap="round"')
    return render_doc(56, 56, body)


def side_arrow(left):
    pts = [(50, 6), (50, 64), (10, 35)] if left else [(10, 6), (10, 64), (50, 35)]
    return render_doc(60, 70, poly(pts, P["gold"], 4))


def vit_pip():
    return render_doc(36, 36, poly([(21, 2), (6, 20), (16, 20), (12, 34), (30, 14), (20, 14)],
                                   P["gold"], 2.5))


def badge():
    return render_doc(30, 30, circle(15, 15, 12, P["red"], 2.5)
                      + text(15, 21, "!", 17, P["white"], None))


def check_mark():
    return render_doc(48, 48, path("M8,26 L20,38 L42,10", "none", 0,
                                   f'stroke="{INK}" stroke-width="11" stroke-linecap="round" '
                                   'stroke-linejoin="round"')
                      + path("M8,26 L20,38 L42,10", "none", 0,
                             f'stroke="{P["green"]}" stroke-width="6" stroke-linecap="round" '
                             'stroke-linejoin="round"'))


def waypoint():
    return render_doc(18, 18, circle(9, 9, 6, "#fff3d4", 2.5))


def stat_bar(fill):
    if fill:
        return render_doc(200, 20, rect(0, 0, 200, 20, P["green"], 10, 0))
    return render_doc(204, 24, rect(2, 2, 200, 20, "#3b2a1c", 10, 2))


def screen_backdrop(kind):
    """Full-screen backdrops of the menus: the harbour hub and the sea chart."""
    w, h = 854, 480
    r = rng("menu-" + kind)
    if kind == "main":
        defs = lingrad("sky", [(0, "#4fbef0"), (1, "#dff5ff")])
        defs += lingrad("sea", [(0, P["sea_light"]), (1, P["sea_deep"])])
        body = rect(0, 0, w, 300, "url(#sky)", sw=0) + rect(0, 290, w, 190, "url(#sea)", sw=0)
        body += circle(120, 80, 40, "#fff3a6", 0)
        for _ in range(4):
            body += cloud(r.uniform(80, 780), r.uniform(40, 160), r.uniform(0.7, 1.2))
        body += path(wave_path(-40, w + 40, 292, 5, 50, 304), P["sea_light"], 0)
        body += rect(0, 380, w, 100, P["wood"], 0, 4)  # the dock in front
        for x in range(0, w, 70):
            body += path(f"M{x},382 L{x},480", "none", 3)
        body += path("M0,380 L854,380", "none", 4)
        body += palm(60, 384, 190, 0.2, 4) + palm(800, 384, 170, -0.2, 4)
    else:
        body = rect(0, 0, w, h, "#7fd0ee", sw=0)
        for _ in range(60):
            x, y = r.uniform(0, w), r.uniform(0, h)
            body += path(f"M{x},{y} q6,-5 12,0 q6,-5 12,0", "none", 0,
                         'stroke="#bfeaff" stroke-width="3" stroke-linecap="round"')
        body += rect(6, 6, w - 12, h - 12, "none", 18, 0,
                     f'stroke="{P["wood"]}" stroke-width="12"')
        body += rect(6, 6, w - 12, h - 12, "none", 18, 3)
        body += (poly(star(770, 400, 40, 10, 4), "#fff3d4", 3)
                 + text(770, 360, "N", 20, P["wood_dark"], None))
    return render_doc(w, h, body, defs if kind == "main" else "")


def misc_frames():
    return [
        ("coin.png", coin()),
        ("vit_pip.png", vit_pip()),
        ("badge.png", badge()),
        ("check.png", check_mark()),
        ("wp_dot.png", waypoint()),
        ("btn_close.png", close_button()),
        ("arrow_left.png", side_arrow(True)),
        ("arrow_right.png", side_arrow(False)),
        ("icon_locked.png", locked_icon()),
    ]


def main(assets):
    ui = os.path.join(assets, "Resources", "ui")

    def put(name, img):
        save_png(img, os.path.join(ui, name))

    put("numeric_B.png", digit_map("#8fd0ff", "#1d3f8a"))
    put("numeric_R.png", digit_map("#ff8a7a", "#7a1a14"))
    put("role_01.png", fg.standing("captain"))
    put("role_02.png", fg.standing("deckhand"))
    put("forum.png", button(130, 54, P["blue"], P["blue_dark"], "FORUM"))
    put("txt_next.png", caption("NEXT STAGE", P["white"], INK))
    put("txt_tryAgain.png", caption("TRY AGAIN", P["white"], INK))
    put("txt_receive.png", caption("CLAIM", P["gold"], INK))
    put("txt_submit.png", caption("SAIL ON", P["white"], INK))
    put("logo_win.png", headline("STAGE CLEAR!", P["blue"]))
    put("logo_lose.png", headline("SHIPWRECKED", P["rock_dark"]))
    for style in range(0, 10):  # the icon styles a stage row may name (one digit)
        put("D%dA.png" % style, island_icon(style, True))
        put("D%dN.png" % style, island_icon(style, False))
    for n in range(1, 19):
        put("icon_w_%02d.png" % n, page_icon(n))
    for item_id, stem in sorted(read_item_icons(assets).items()):
        put(stem + ".png", item_icon(item_id))
    # Layout kit.
    for name, (fill, dark) in {"btn_green": (P["green"], "#2f7a2a"),
                               "btn_red": (P["red"], P["red_dark"]),
                               "btn_blue": (P["blue"], P["blue_dark"]),
                               "btn_gold": (P["gold"], P["gold_dark"])}.items():
        put(name + ".png", button(180, 64, fill, dark))
    put("panel_parchment.png", parchment(480, 320))
    put("panel_wood.png", wood_panel(640, 400))
    put("row_parchment.png", parchment(560, 96))
    put("bar_bg.png", stat_bar(False))
    put("bar_fg.png", stat_bar(True))
    put("main_bg.png", screen_backdrop("main"))
    put("map_bg.png", screen_backdrop("map"))
    frames = misc_frames()
    for name, img in frames:
        put(name, img)
    pack(frames, os.path.join(assets, "Resources", "misc.plist"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                           "..", "..", "assets"))
