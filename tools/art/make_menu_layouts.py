#!/usr/bin/python3
"""Layouts of the hub and its panels: the message dialog, the vitality refill, the main
screen, level-up, settings, task and pack panels, and the adventure hub.

Usage: make_menu_layouts.py ASSETS_DIR
"""

import sys

import layoutkit as lk
from layoutkit import bar, digits, image, panel, veil, write

W, H = 854, 480


def button(name, pic, pos, title=None, font=24, children=None, size=None, **keys):
    """A button that takes no touch until the screen binds it; `size` stretches it."""
    b = lk.button(name, pic, pos, title, font, children, touchable=False, **keys)
    if size:
        b["size"] = size
    return b


def label(name, text, pos, font=22, color="#ffffff", outline=2, size=None, **keys):
    """A label; with `size` it keeps that box and wraps its lines inside it."""
    t = lk.label(name, text, pos, font, color, outline, **keys)
    if size:
        t["size"] = size
    return t
PARCHMENT = "ui/panel_parchment.png"  # 480 x 320
BROWN = "#5a3516"


def common_dialog():
    """A message on parchment with OK (and Cancel). The two buttons sit on the full-screen
    root, so the one-button form can centre OK on the screen."""
    sheet = image("ImageView_801", PARCHMENT, (W / 2, 260), size=[480, 280], children=[
        label("Label_888", "", (240, 160), 24, BROWN, 1, areaSize=[420, 150],
              hAlign="center", vAlign="center"),
    ])
    return veil("Panel_800", [
        sheet,
        button("Panel_805", "ui/btn_green.png", (W / 2 - 200, 100), "OK", anchor=[0, 0]),
        button("Panel_806", "ui/btn_red.png", (W / 2 + 20, 100), "Cancel", anchor=[0, 0]),
    ])


def vitality_refill():
    """The refill offer: all vitality points back for 5000 coins."""
    pips = [image("", "ui/vit_pip.png", (150 + 45 * i, 180), scale=1.1) for i in range(5)]
    offer = image("ImageView_3378", PARCHMENT, (W / 2, 245), children=[
        label("Label_3380", "Refill vitality", (240, 280), 32, "#ffcc33", 3),
        label("Label_3381", "Every voyage costs one point.\nFill them all up at once:", (240, 228),
              20, BROWN, 0, hAlign="center"),
        *pips,
        button("Panel_3387", "ui/btn_gold.png", (240, 80), children=[
            image("", "ui/coin.png", (48, 34)),
            digits("LabelAtlas_3389", "5000", (112, 34)),
        ]),
    ])
    return veil("Panel_3377", [
        offer,
        button("ImageView_3396", "ui/btn_close.png", (W / 2 + 226, 392)),
    ])


def status_bar():
    """Vitality pips with the time of the next point and the refill button, coins, the pack,
    tasks (with the badge of a prize to claim) and settings."""
    pips = [image(f"ImageView_{39 + k}", "ui/vit_pip.png", (64 + 40 * k, 30)) for k in range(5)]
    pips.append(image("ImageView_44", "ui/check.png", (273, 30), scale=0.8, visible=False))
    return panel("Panel_37", (0, 420), (W, 60), [
        *pips,
        # "+1 at" before the time of the next point; both show only while points are due.
        label("Label_907_caption", "", (286, 30), 18, "#ffffff", 2, anchor=[1, 0.5]),
        digits("LabelAtlas_907", "00:00", (340, 30)),
        button("ImageView_45", "ui/btn_plus.png", (418, 30), scale=0.9),
        image("ImageView_46", "ui/coin.png", (478, 30)),
        digits("LabelAtlas_47", "0", (502, 30), anchor=[0, 0.5]),
        button("ImageView_4180", "ui/btn_pack.png", (660, 30), scale=0.75),
        button("ImageView_5950", "ui/btn_task.png", (734, 30), scale=0.75),
        image("ImageView_6678", "ui/badge.png", (756, 48)),
        button("ImageView_73", "ui/btn_settings.png", (808, 30), scale=0.75),
    ], backgroundImage="ui/status_strip.png")


def hub():
    """The harbour: the coin shop on the left (added by the screen), the chosen hero on a
    pedestal between the role arrows on the right with the other heroes waiting beside, and
    the level-up and sail buttons along the dock."""
    grey = [105, 105, 115]
    return panel("Panel_1", (0, 0), (W, H), [
        image("ImageView_2", "ui/main_bg.png", (W / 2, H / 2)),
        image("ImageView_4182", "ui/role_01.png", (808, 168), scale=[-0.32, 0.32],
              color=[40, 40, 55], children=[image("Image_42", "ui/padlock.png", (100, 120),
                                                  scale=2.5)]),
        image("ImageView_4181", "ui/role_02.png", (805, 278), scale=0.42, color=grey,
              children=[image("Image_38", "ui/padlock.png", (100, 120), scale=2.2)]),
        image("ImageView_1239", "ui/role_01.png", (630, 262), scale=0.82),
        image("ImageView_4185", "ui/pedestal.png", (630, 160), scale=0.8),
        button("ImageView_4184", "ui/arrow_left.png", (522, 262)),
        button("ImageView_4183", "ui/arrow_right.png", (738, 262)),
        button("Panel_57", "ui/btn_levelup.png", (484, 30), anchor=[0, 0], size=[134, 47]),
        button("Panel_65", "ui/btn_hub_sail.png", (622, 10), anchor=[0, 0]),
        status_bar(),
    ])


def settings():
    """Music, sound effects and which side of the screen jumps, each a tap on its switch. The
    sides read as the switch shows them: what a tap on the left does, "|", then the right."""
    def row(y, caption_name, caption, state_name, state_font=24):
        return [
            label(caption_name, caption, (140, y), 24, BROWN, 0),
            image("", "ui/toggle_plate.png", (340, y)),
            label(state_name, "", (340, y), state_font, "#ffffff", 1, size=[150, 50],
                  hAlign="center", vAlign="center"),
        ]
    sheet = image("ImageView_1171", PARCHMENT, (W / 2, 240), children=[
        label("Label_1172", "Settings", (240, 285), 32, "#ffcc33", 3),
        *row(215, "Label_1173", "Music", "Label_1174"),
        *row(145, "Label_1181", "Sound", "Label_1182"),
        *row(75, "Label_1189", "Left|Right tap", "Label_1190", state_font=19),
    ])
    # The Controls button stays hidden unless the host has bindings the player can change,
    # the scaling switch unless it has a window to scale (the screen writes its caption).
    controls = button("ControlsButton", "ui/btn_blue.png", (W / 2 - 112, 44), "Controls", 24,
                      size=[200, 56])
    scaling = button("ScalingButton", "ui/btn_blue.png", (W / 2 + 112, 44), "-", 20,
                     size=[200, 56])
    return veil("Panel_1170", [sheet, button("Panel_1192", "ui/btn_close.png", (W / 2 + 226, 388)),
                               controls, scaling])


CONTROL_ROWS = ["jump", "attack", "skill", "pause", "back"]


def controls_page():
    """Each action's keyboard key and gamepad button; tapping one waits for the new one."""
    rows = []
    for i, action in enumerate(CONTROL_ROWS):
        y = 270 - 50 * i
        rows += [
            label(f"Controls_{action}", action.capitalize(), (120, y), 24, BROWN, 0),
            button(f"Controls_{action}_key", "ui/toggle_plate.png", (330, y), "-", 20,
                   size=[150, 44]),
            button(f"Controls_{action}_pad", "ui/toggle_plate.png", (490, y), "-", 20,
                   size=[150, 44]),
        ]
    sheet = image("Controls_sheet", PARCHMENT, (W / 2, 240), size=[600, 400], children=[
        label("Controls_title", "Controls", (300, 365), 32, "#ffcc33", 3),
        label("Controls_keyboard", "Keyboard", (330, 318), 20, BROWN, 0),
        label("Controls_gamepad", "Gamepad", (490, 318), 20, BROWN, 0),
        *rows,
        label("Controls_hint", "", (300, 22), 18, BROWN, 0, size=[560, 30], hAlign="center",
              vAlign="center"),
    ])
    return veil("Controls_page", [sheet, button("Controls_close", "ui/btn_close.png",
                                                (W / 2 + 286, 428))])


def adventure_hub():
    """The adventure build's hub: the stage pages or the endless run."""
    return panel("Panel_7400", (0, 0), (W, H), [
        image("ImageView_7401", "ui/main_bg.png", (W / 2, H / 2)),
        label("Label_7402", "Choose your voyage", (W / 2, 400), 40, "#ffcc33", 3),
        button("ImageView_7410", "ui/btn_blue.png", (W / 2 - 150, 220), "Stages", 34,
               size=[260, 100]),
        button("ImageView_7411", "ui/btn_gold.png", (W / 2 + 150, 220), "Endless", 34,
               size=[260, 100]),
    ])


def level_up():
    """The chosen hero with its level and what the next level adds, three stat bars, and the
    level-up button with its price. The buttons sit on the full-screen root, where the
    guide's hole is cut."""
    def stat(y, caption_name, caption, icon, marker, bar_name, value):
        return [
            image("", f"ui/stat_{icon}.png", (412, y)),
            label(caption_name, caption, (434, y), 20, "#ffffff", 1, anchor=[0, 0.5]),
            image(marker, "ui/bar_bg.png", (636, y)),
            bar(bar_name, (636, y)),
            label(value, "0", (636, y), 18, "#ffffff", 1),
        ]
    return veil("Panel_1200", [
        image("ImageView_1201", "ui/panel_wood.png", (W / 2, 240)),
        image("ImageView_1202", "ui/pedestal.png", (270, 100)),
        image("ImageView_1203", "ui/role_01.png", (270, 225)),
        # The hero's name and level: "Swordswoman Keel Lv10" must stay inside the frame.
        label("Label_1217", "", (270, 398), 22, "#ffcc33", 1),
        label("Label_1218", "", (270, 364), 20, "#ffffff", 1),
        *stat(370, "Label_1211", "HP", "hp", "ImageView_1205", "LoadingBar_1208", "Label_1214"),
        *stat(315, "Label_1212", "Attack", "atk", "ImageView_1206", "LoadingBar_1209",
              "Label_1215"),
        *stat(260, "Label_1213", "Reach", "reach", "ImageView_1207", "LoadingBar_1210",
              "Label_1216"),
        button("Panel_1219", "ui/btn_green.png", (524, 40), anchor=[0, 0], size=[200, 84],
               children=[
                   label("Label_1230", "Level up", (100, 58), 22, "#ffffff", 2),
                   image("ImageView_1228", "ui/coin.png", (62, 28), scale=0.7),
                   label("Label_1229", "", (116, 28), 24, "#ffcc33", 1),
               ]),
        button("Panel_1231", "ui/btn_close.png", (706, 398), anchor=[0, 0]),
    ])


def task_panel():
    """Today's task: what to do, how far along, the prize and the claim button."""
    def strip(name, y, child):
        return panel(name, (40, y), (400, 56), [child], backgroundColor=[255, 255, 255, 90])
    sheet = image("ImageView_5955", PARCHMENT, (W / 2, 240), children=[
        label("Label_5967", "Today's task", (240, 285), 30, "#ffcc33", 1),
        strip("Panel_5960", 196, label("Label_5971", "", (200, 28), 20, BROWN, 0,
                                       size=[390, 50])),
        label("Label_5969", "Progress", (90, 170), 18, BROWN, 1),
        image("ImageView_5964", "ui/bar_bg.png", (290, 170)),
        bar("LoadingBar_5965", (290, 170), 0),
        label("Label_5970", "Prize", (90, 125), 18, BROWN, 1),
        strip("Panel_5961", 98, label("Label_5972", "", (200, 28), 20, BROWN, 0)),
        button("ImageView_5968", "ui/btn_green.png", (240, 50), size=[200, 64], children=[
            image("ImageView_5973", "ui/txt_submit.png", (100, 34), scale=0.7),
        ]),
    ])
    return veil("Panel_5954", [sheet, button("ImageView_5956", "ui/btn_close.png",
                                             (W / 2 + 226, 388))])


def pack_panel():
    """The pack: every item of the shop with the number owned (tap a cell to buy one), the
    coins at the top, and the window telling what was just bought."""
    cell = image("ImageView_5379", "ui/item_cell.png", (136, 313), children=[
        panel("Panel_5390", (6, 126), (138, 30), [label("Label_5391", "", (69, 15), 17)]),
        image("ImageView_5381", "", (75, 96), scale=0.6),
        digits("LabelAtlas_5397", "0", (118, 84), scale=0.8),
        panel("Panel_5396", (7, 7), (136, 60), [
            label("Label_5398", "", (68, 30), 11, "#ffffff", 1, size=[134, 58])],
              backgroundColor=[125, 79, 42, 230]),
    ])
    info = panel("Panel_5402", (668, 34), (176, 364), [
        image("", "ui/item_cell.png", (88, 182), size=[176, 364]),
        image("ImageView_5408", "ui/item_vit.png", (88, 300)),
        digits("LabelAtlas_5416", "0", (140, 270), scale=0.8),
        label("Label_5413", "", (88, 240), 15, "#ffffff", 1, size=[166, 40], hAlign="center"),
        label("Label_5415", "Owned", (40, 270), 14, "#ffffff", 1),
        label("Label_5418", "", (88, 170), 12, BROWN, 0, size=[166, 80], hAlign="center"),
        image("ImageView_5410", "ui/coin.png", (60, 104)),
        digits("LabelAtlas_5411", "0", (110, 104), scale=0.8),
        button("ImageView_5419", "ui/btn_green.png", (88, 50), "Buy", 24, size=[150, 56]),
        button("ImageView_5404", "ui/btn_close.png", (160, 348), scale=0.7),
    ])
    return veil("Panel_5378", [
        image("ImageView_5380", "ui/panel_wood.png", (W / 2, 240), size=[840, 470]),
        label("Label_5382", "Pack", (120, 430), 34, "#ffcc33", 3),
        image("ImageView_5400", "ui/coin.png", (470, 430)),
        digits("LabelAtlas_5401", "0", (496, 430), anchor=[0, 0.5]),
        image("ImageView_5441", "ui/item_cell.png", (136, 313)),
        cell,
        info,
        button("ImageView_5384", "ui/btn_close.png", (810, 440)),
    ])


def main(assets):
    write(assets, "Resources/ui/Brindleway_common_dialog.json", common_dialog())
    write(assets, "Resources/ui/Brindleway_Physical.json", vitality_refill())
    write(assets, "Resources/ui/Brindleway_1.json", hub())
    write(assets, "Resources/ui/Brindleway_setting.json", settings())
    write(assets, "Resources/ui/Brindleway_controls.json", controls_page())
    write(assets, "Resources/ui/Brindleway_level_up.json", level_up())
    write(assets, "Resources/ui/Brindleway_task.json", task_panel())
    write(assets, "Resources/ui/Brindleway_pack.json", pack_panel())
    write(assets, "Resources.Sim/ui/BrindlewaySim_main.json", adventure_hub())


if __name__ == "__main__":
    main(sys.argv[1])
