#!/usr/bin/python3
"""The sea chart, the coin shop, the daily awards and the adventure stage pages: their
pictures under ui/ and their layouts (ui/Brindleway_map.json, _shop.json, _shop_item.json,
_daily_awards.json; Resources.Sim/ui/BrindlewaySim_select.json, _endless.json, _start.json).

Pictures and layouts are made together so every widget sits where its picture is drawn. The
widget names are the ones the screens look up; the rest is decoration. The daily cards show
the prizes of the [daily] table of config/item.ini.

Usage: make_stage_shop_daily.py ASSETS_DIR
"""

import os
import re
import sys

import layoutkit as lk
from svgkit import P, circle, ellipse, path, poly, rect, render_doc, rng, save_png, star
from svgkit import text as svg_text

INK = P["ink"]
W, H = 854, 480
PARCH = "#fff3d4"
BROWN = "#5c381c"

# Centres of the eleven stops of the chart, stage 0 (the training cove) first: a snake of
# two rows from the harbour at the lower left to the kraken's deep at the upper left, the last
# stop kept clear of the sky above the harbour, where the first voyage's arrow bobs.
CHART_STOPS = [(95, 135), (228, 150), (361, 128), (494, 150), (627, 128), (764, 152),
               (764, 305), (630, 320), (496, 300), (362, 322), (228, 312)]


# ----- drawing ---------------------------------------------------------------------------------


def banner(label, w, h=64, band=None, size=30):
    """A ribbon banner with its label, for screen titles."""
    band = band or P["red"]
    body = poly([(4, 18), (34, 12), (34, h - 8), (4, h - 4), (16, (h + 10) / 2)], P["red_dark"], 3)
    body += poly([(w - 4, 18), (w - 34, 12), (w - 34, h - 8), (w - 4, h - 4),
                  (w - 16, (h + 10) / 2)], P["red_dark"], 3)
    body += rect(24, 4, w - 48, h - 14, band, 8, 4)
    body += svg_text(w / 2, h / 2 + size * 0.3, label, size, P["gold"], INK, 6)
    return render_doc(w, h, body)


def button(w, h, fill, dark, label, size=None):
    size = size or h * 0.42
    body = rect(3, 8, w - 6, h - 11, dark, h / 3, 0)
    body += rect(3, 3, w - 6, h - 11, fill, h / 3, 3)
    body += rect(12, 8, w - 24, (h - 11) * 0.32, "#ffffff", h / 6, 0, 'opacity="0.35"')
    body += svg_text(w / 2, (h - 8) / 2 + size * 0.38 + 2, label, size, P["white"], INK, 5)
    return render_doc(w, h, body)


def back_button():
    w, h = 128, 58
    body = rect(3, 8, w - 6, h - 11, P["wood_dark"], 14, 0)
    body += rect(3, 3, w - 6, h - 11, P["wood"], 14, 3)
    body += poly([(16, (h - 8) / 2), (38, 12), (38, h - 20)], P["gold"], 3)
    body += svg_text(82, (h - 8) / 2 + 8, "BACK", 22, P["white"], INK, 5)
    return render_doc(w, h, body)


def framed_board(w, h, title=None):
    """A wooden frame around parchment, optionally with a title plate at the top."""
    body = rect(4, 4, w - 8, h - 8, P["wood"], 20, 5)
    body += rect(16, 16, w - 32, h - 32, PARCH, 12, 4)
    body += rect(26, 26, w - 52, h - 52, "none", 8, 0,
                 f'stroke="{P["sand_dark"]}" stroke-width="2" stroke-dasharray="9 7"')
    for x, y in ((18, 18), (w - 18, 18), (18, h - 18), (w - 18, h - 18)):
        body += circle(x, y, 5, P["gold"], 2)
    if title:
        tw = len(title) * 19 + 70
        body += rect((w - tw) / 2, 0, tw, 44, P["red"], 10, 4)
        body += svg_text(w / 2, 31, title, 26, P["gold"], INK, 6)
    return render_doc(w, h, body)


def shop_row():
    w, h = 402, 73
    body = rect(2, 2, w - 4, h - 4, "#fff8e4", 12, 3)
    body += rect(8, 6, 64, 60, "#f1dcae", 10, 2)  # the icon's seat
    body += rect(286, 10, 1.5, h - 20, P["sand_dark"], 0, 0)
    return render_doc(w, h, body)


def coin_small(size=26):
    c = size / 2
    body = circle(c, c, c - 2, P["gold"], 2) + poly(star(c, c, c * 0.45, c * 0.2), P["gold_dark"], 0)
    return render_doc(size, size, body)


def bolt(size=30):
    s = size / 36
    pts = [(21, 2), (6, 20), (16, 20), (12, 34), (30, 14), (20, 14)]
    return render_doc(size, size, poly([(x * s, y * s) for x, y in pts], P["gold"], 2.5))


def number_plaque():
    return render_doc(44, 28, rect(2, 2, 40, 24, P["wood"], 8, 2.5))


def training_island():
    """The training cove with a TRAINING ribbon: the button of the first voyage."""
    w, h = 130, 124
    body = ellipse(w / 2, 70, 58, 20, P["sea_light"], 0, 'opacity="0.9"')
    body += path(f"M12,72 Q26,36 {w / 2},34 Q{w - 26},36 {w - 12},72 Z", "#f8e2a8", 3,
                 f'stroke="{P["gold"]}" stroke-width="5"')
    body += path("M34,52 Q65,30 96,52 Q65,46 34,52 Z", P["grass"], 3)
    for k in range(3):
        body += rect(80 + k * 9, 58, 4, 16, P["wood_dark"], 0, 2)
    body += rect(76, 54, 42, 7, P["wood"], 2, 2.5)
    body += rect(44, 8, 4, 38, P["wood_dark"], 1, 2)
    body += poly([(48, 9), (74, 16), (48, 24)], P["red"], 3)
    body += rect(8, 88, w - 16, 30, P["red"], 8, 3)
    body += svg_text(w / 2, 110, "TRAINING", 19, P["gold"], INK, 5)
    return render_doc(w, h, body)


def sea_chart():
    """The chart the stages sit on: open sea with wave marks, the home harbour's coast at the
    lower left, reefs and a sea serpent on the way, the kraken's dark water at the upper left,
    and a compass rose, inside a wooden frame."""
    w, h = W, H
    r = rng("sea-chart")
    body = rect(0, 0, w, h, "#86d3ef", sw=0)
    # The kraken's deep behind the last stage (upper left in the game's y-up space).
    body += ellipse(240, 168, 120, 95, "#5aa9d6", 0, 'opacity="0.7"')
    body += ellipse(240, 168, 80, 60, "#3f8cc2", 0, 'opacity="0.6"')
    for _ in range(70):
        x, y = r.uniform(20, w - 40), r.uniform(20, h - 30)
        body += path(f"M{x:.0f},{y:.0f} q6,-5 12,0 q6,-5 12,0", "none", 0,
                     'stroke="#c4ecfb" stroke-width="3" stroke-linecap="round"')
    # Home coast at the lower left, with a little lighthouse.
    body += path("M0,330 Q60,318 90,352 Q120,392 190,404 Q240,420 250,480 L0,480 Z",
                 P["sand"], 3)
    body += path("M0,372 Q50,360 80,392 Q110,430 170,440 Q200,450 206,480 L0,480 Z",
                 P["grass"], 0, 'opacity="0.8"')
    body += rect(36, 326, 14, 34, P["white"], 2, 2.5) + rect(36, 334, 14, 6, P["red"], 0, 0)
    body += poly([(33, 326), (43, 312), (53, 326)], P["red"], 2.5)
    # Reefs and a sea serpent's coils between the two rows of stages.
    for x, y in ((420, 262), (560, 250), (690, 262)):
        body += ellipse(x, y, 16, 6, P["rock"], 2) + ellipse(x + 18, y + 3, 9, 4, P["rock"], 2)
    for k, x in enumerate((240, 270, 300)):
        body += path(f"M{x},{262} q15,-22 30,0", "none", 0,
                     f'stroke="{P["green"]}" stroke-width="9" stroke-linecap="round"')
        if k == 2:
            body += circle(x + 34, 258, 8, P["green"], 2.5) + circle(x + 36, 256, 2, INK, 0)
    # Compass rose in the lower right.
    body += circle(790, 410, 34, "#fff3d4", 3, 'opacity="0.85"')
    body += poly(star(790, 410, 30, 7, 4), P["wood_dark"], 2)
    body += svg_text(790, 372, "N", 16, P["wood_dark"], None)
    # The frame.
    body += rect(6, 6, w - 12, h - 12, "none", 18, 0, f'stroke="{P["wood"]}" stroke-width="12"')
    body += rect(6, 6, w - 12, h - 12, "none", 18, 3)
    body += rect(14, 14, w - 28, h - 28, "none", 12, 0,
                 f'stroke="{P["wood_dark"]}" stroke-width="2" stroke-dasharray="12 8"')
    return render_doc(w, h, body)


def stage_card():
    w, h = 430, 280
    body = rect(4, 4, w - 8, h - 8, PARCH, 22, 5)
    body += rect(16, 52, w - 32, h - 68, "none", 12, 0,
                 f'stroke="{P["sand_dark"]}" stroke-width="2" stroke-dasharray="9 7"')
    body += rect(30, 0, w - 60, 62, P["blue"], 12, 4)  # the name plate
    body += path(f"M40,150 q20,-10 40,0 q20,10 40,0 M{w - 120},150 q20,-10 40,0 q20,10 40,0",
                 "none", 0, f'stroke="{P["sea_light"]}" stroke-width="4" stroke-linecap="round"')
    return render_doc(w, h, body)


def dim_overlay(w, h, radius):
    return render_doc(w, h, rect(0, 0, w, h, "#1b2430", radius, 0, 'opacity="0.62"'))


def day_card(day):
    w, h = 98, 150
    body = rect(3, 3, w - 6, h - 6, "#fff8e4", 14, 3)
    body += rect(3, 3, w - 6, 34, P["blue"] if day < 7 else P["red"], 14, 3)
    body += svg_text(w / 2, 28, "DAY %d" % day, 20, P["gold"], INK, 5)
    body += circle(w / 2, 78, 34, "#f1dcae", 0)
    return render_doc(w, h, body)


def stage_cell():
    w, h = 150, 110
    body = rect(3, 3, w - 6, h - 6, "#ffe29a", 14, 3)  # warm, so a locked cell's grey shows
    body += rect(10, 10, 70, 90, "#fff3d4", 10, 0)
    return render_doc(w, h, body)


def endless_sea():
    """A little ship sailing on an endless sea, for the endless page."""
    w, h = 420, 200
    r = rng("endless")
    body = rect(0, 0, w, h, "#8fdcf6", 26, 4)
    body += path(f"M4,130 Q{w / 4},112 {w / 2},130 T{w - 4},130 L{w - 4},170 Q{w - 4},196 "
                 f"{w - 30},196 L30,196 Q4,196 4,170 Z", P["sea"], 3)
    for _ in range(12):
        x, y = r.uniform(30, w - 40), r.uniform(140, 185)
        body += path(f"M{x},{y} q7,-6 14,0 q7,-6 14,0", "none", 0,
                     'stroke="#d4f2ff" stroke-width="3" stroke-linecap="round"')
    body += path("M150,128 L270,128 L250,150 L170,150 Z", P["wood"], 3)
    body += rect(207, 50, 6, 80, P["wood_dark"], 1, 2)
    body += poly([(213, 54), (258, 118), (213, 118)], PARCH, 3)
    body += poly([(207, 62), (168, 116), (207, 116)], PARCH, 3)
    body += poly([(213, 50), (236, 44), (213, 38)], P["red"], 2.5)
    body += svg_text(w - 60, 70, "\u221e", 64, P["gold"], INK, 6)
    return render_doc(w, h, body)


# ----- layouts ---------------------------------------------------------------------------------


def hidden(widget):
    widget.update({"enabled": False, "visible": False, "touchable": False})
    return widget


def text(name, s, pos, size, color=BROWN, outline=0, **keys):
    """Dark text on parchment, without an outline unless asked."""
    return lk.label(name, s, pos, size, color, outline, **keys)


def text_area(name, pos, size, font, color=BROWN, s=""):
    return lk.widget("TextArea", name, pos, text=s, size=list(size), fontSize=font,
                     textColor=color, hAlign="center", vAlign="center")


def shop_layouts():
    """The shop panel, 440 x 384, which the main screen places at (43, 40), and its row. Rows
    are 73 high and the list places them 77 apart; the list shows four whole rows, which a
    short list of three fills from its top."""
    shop = lk.panel("Panel_shop", (0, 0), (440, 384), [
        lk.image("Image_board", "ui/shop_board.png", (220, 192)),
        lk.widget("ScrollView", "ScrollView_3377", (10, 22), size=[420, 308],
                  direction="vertical", bounce=True),
        hidden(lk.button("ImageView_3396", "ui/btn_close.png", (414, 358))),
        hidden(lk.button("Panel_continue", "ui/btn_continue.png", (130, -30), anchor=[0, 0])),
    ])
    row = lk.panel("Panel_row", (0, 0), (402, 73), [
        lk.image("Image_row", "ui/shop_row.png", (201, 36.5)),
        lk.image("ImageView_icon", "ui/item_cover.png", (40, 36.5), size=[58, 58]),
        # The owned count sits on the icon's corner, like a badge.
        lk.digits("LabelAtlas_nums", "0", (70, 8), blue=False, anchor=[1, 0], scale=0.8),
        text("Label_des", "", (80, 65), 13, anchor=[0, 1], areaSize=[200, 60]),
        lk.image("Image_coin", "ui/coin_small.png", (306, 55)),
        lk.digits("LabelAtlas_price", "0", (322, 55), anchor=[0, 0.5], scale=0.75),
        lk.button("Panel_buy", "ui/btn_buy.png", (344, 23)),
    ])
    return shop, row


def chart_layout():
    stops = CHART_STOPS
    children = [lk.image("Image_title", "ui/title_chart.png", (W / 2, 440))]
    markers = []
    for k in range(len(stops) - 1):
        (x0, y0), (x1, y1) = stops[k], stops[k + 1]
        dots = [lk.image("", "ui/wp_dot.png", (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
                for t in (0.32, 0.5, 0.68)]  # between the two islands, clear of both
        markers.append(lk.panel("wp_%d" % k, (0, 0), (0, 0), dots))
    children.append(lk.panel("Panel_561", (0, 0), (W, H), markers))
    hx, hy = stops[0]
    children.append(lk.image("Image_home", "ui/D3N.png", (hx, hy)))
    for stage in range(1, 11):
        plaque = [lk.image("", "ui/num_plaque.png", (55, 4)),
                  text("", "%d" % stage, (55, 4), 16, "#ffffff", outline=2)]
        # Islands and the back button take touches once the screen binds them.
        children.append(lk.button("ImageView_%d" % (550 + stage), "ui/D1N.png", stops[stage],
                                  children=plaque, touchable=False))
    children.append(hidden(lk.button("ImageView_2540", "ui/btn_training.png", (hx, hy + 10))))
    children.append(lk.button("Panel_507", "ui/btn_back.png", (14, 408), anchor=[0, 0],
                              touchable=False))
    cx, cy = W / 2, 232
    card = hidden(lk.veil("Panel_438", [
        lk.image("Image_card", "ui/stage_card.png", (cx, cy)),
        text_area("TextArea_441", (cx, cy + 110), (350, 44), 28, "#ffffff"),
        # The cost sits just over the sail button, below the first voyage's bobbing arrow.
        lk.image("Image_costbolt", "ui/bolt.png", (cx - 128, cy - 30)),
        text("Label_cost", "", (cx - 108, cy - 30), 20, anchor=[0, 0.5]),
        lk.button("Panel_442", "ui/card_sail.png", (cx - 95, cy - 118), anchor=[0, 0]),
        lk.button("Panel_443", "ui/btn_close.png", (cx + 172, cy + 104), anchor=[0, 0]),
    ]))
    card["z"] = 100
    children.append(card)
    return lk.panel("Panel_map", (0, 0), (W, H), children, backgroundImage="ui/sea_chart.png")


DAILY_COVERS = ["Panel_4083", "Panel_4086", "Panel_4092", "Panel_4098", "Panel_4104",
                "Panel_4110", "Panel_4117"]
DAILY_MARKS = ["ImageView_4078", "ImageView_4089", "ImageView_4095", "ImageView_4101",
               "ImageView_4107", "ImageView_4114", "ImageView_4120"]


def read_daily(assets):
    """Day -> (name, icon stem) from config/item.ini, read the way the game reads rows."""
    ini = os.path.join(assets, "Resources", "config", "item.ini")
    rows, icons, section = {}, {}, None
    if not os.path.exists(ini):
        return {}
    with open(ini, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip(" \t\r\n")
            if line.startswith("[") and "]" in line:
                section = line[1:line.index("]")].strip()
                continue
            tok = [t for t in re.split(r"[ \t\r]+", line) if t]
            if not tok or not tok[0].isdigit():
                continue
            if section == "item" and len(tok) >= 3:
                icons.setdefault(int(tok[0]), tok[2])
            elif section == "daily" and len(tok) >= 3:
                rows.setdefault(int(tok[0]), (tok[1].replace("\u00a0", " "), int(tok[2])))
    return {d: (name, icons.get(item, "item_coins1")) for d, (name, item) in rows.items()}


def daily_layout(assets):
    prizes = read_daily(assets)
    board = [lk.image("Image_board", "ui/daily_board.png", (W / 2, 240))]
    for i in range(7):
        name, icon = prizes.get(i + 1, ("", "item_coins1"))
        x = 72 + i * 118
        board.append(lk.panel("Panel_day%d" % (i + 1), (x - 49, 157), (98, 150), [
            lk.image("", "ui/day_card_%d.png" % (i + 1), (49, 75)),
            lk.image("", "ui/%s.png" % icon, (49, 72), size=[62, 62]),
            text_area("", (49, 20), (92, 32), 13, s=name),
            lk.panel(DAILY_COVERS[i], (0, 0), (98, 150), [lk.image("", "ui/day_cover.png", (49, 75))]),
            hidden(lk.image(DAILY_MARKS[i], "ui/check.png", (70, 40), scale=1.2)),
        ]))
    board.append(text("Label_hint", "Sail in every day for a new treasure!", (W / 2, 356), 18))
    board.append(lk.button("Panel_4122", "ui/btn_claim.png", (W / 2 - 100, 56), anchor=[0, 0]))
    return lk.panel("Panel_daily", (0, 0), (W, H), board, backgroundImage="ui/main_bg.png",
                    touchable=True)


def select_layout():
    cell = lk.image("ImageView_7429", "ui/stage_cell.png", (267, 330), children=[
        lk.image("ImageView_7430", "ui/icon_w_01.png", (45, 55), size=[62, 62]),
        text("Label_7431", "STAGE 01", (114, 80), 12),
        text("Label_7432", "1", (112, 42), 30, "#2f6fd6", outline=2),
    ])
    return lk.panel("Panel_select", (0, 0), (W, H), [
        lk.image("Image_title", "ui/title_select.png", (W / 2, 440)),
        cell,
        lk.button("ImageView_7427", "ui/arrow_left.png", (70, 218)),
        lk.button("ImageView_7428", "ui/arrow_right.png", (W - 70, 218)),
        lk.button("Button_back", "ui/btn_back.png", (14, 408), anchor=[0, 0]),
    ], backgroundImage="ui/map_bg.png", touchable=True)


def start_layout():
    card = lk.image("ImageView_7434", "ui/start_card.png", (W / 2, 240), children=[
        lk.image("ImageView_7435", "ui/icon_w_01.png", (95, 150), size=[100, 100]),
        text("Label_7436", "STAGE 01", (250, 180), 22),
        text("Label_7437", "1", (250, 128), 44, "#2f6fd6", outline=3),
        lk.button("ImageView_7442", "ui/btn_start.png", (190, 42)),
        lk.button("ImageView_7438", "ui/btn_close.png", (362, 252)),
    ])
    return lk.veil("Panel_start", [card])


def endless_layout():
    return lk.panel("Panel_endless", (0, 0), (W, H), [
        lk.image("Image_title", "ui/title_endless.png", (W / 2, 440)),
        lk.image("Image_board", "ui/endless_board.png", (W / 2, 220)),
        lk.image("Image_sea", "ui/endless_sea.png", (W / 2, 255)),
        text("Label_soon", "Coming soon: sail on as far as the wind carries you!", (W / 2, 116),
             17),
        lk.button("Button_back", "ui/btn_back.png", (14, 408), anchor=[0, 0]),
    ], backgroundImage="ui/map_bg.png", touchable=True)


def main(assets):
    res = os.path.join(assets, "Resources")
    ui = os.path.join(res, "ui")

    def put(name, img):
        save_png(img, os.path.join(ui, name))

    # Shop.
    put("shop_board.png", framed_board(440, 384, "SHOP"))
    put("shop_row.png", shop_row())
    put("btn_buy.png", button(96, 40, P["gold"], P["gold_dark"], "BUY", 18))
    put("btn_continue.png", button(180, 60, P["green"], "#2f7a2a", "CONTINUE", 22))
    put("coin_small.png", coin_small())
    # Sea chart.
    put("sea_chart.png", sea_chart())
    put("title_chart.png", banner("SEA CHART", 300))
    put("btn_back.png", back_button())
    put("btn_training.png", training_island())
    put("num_plaque.png", number_plaque())
    put("stage_card.png", stage_card())
    put("card_sail.png", button(190, 66, P["green"], "#2f7a2a", "SET SAIL!", 26))
    put("bolt.png", bolt())
    # Daily awards.
    put("daily_board.png", framed_board(850, 372, "DAILY TREASURE"))
    for day in range(1, 8):
        put("day_card_%d.png" % day, day_card(day))
    put("day_cover.png", dim_overlay(98, 150, 14))
    put("btn_claim.png", button(200, 70, P["gold"], P["gold_dark"], "CLAIM", 30))
    # Adventure stage pages.
    put("title_select.png", banner("CHOOSE A STAGE", 380))
    put("title_endless.png", banner("ENDLESS VOYAGE", 380))
    put("stage_cell.png", stage_cell())
    put("start_card.png", framed_board(420, 290))
    put("btn_start.png", button(170, 60, P["green"], "#2f7a2a", "START", 26))
    put("endless_board.png", framed_board(520, 300))
    put("endless_sea.png", endless_sea())

    shop, row = shop_layouts()
    lk.write(assets, "Resources/ui/Brindleway_shop.json", shop)
    lk.write(assets, "Resources/ui/Brindleway_shop_item.json", row)
    lk.write(assets, "Resources/ui/Brindleway_map.json", chart_layout())
    lk.write(assets, "Resources/ui/Brindleway_daily_awards.json", daily_layout(assets))
    lk.write(assets, "Resources.Sim/ui/BrindlewaySim_select.json", select_layout())
    lk.write(assets, "Resources.Sim/ui/BrindlewaySim_start.json", start_layout())
    lk.write(assets, "Resources.Sim/ui/BrindlewaySim_endless.json", endless_layout())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                           "..", "..", "assets"))
