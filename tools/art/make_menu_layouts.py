#!/usr/bin/python3
"""Layouts of the hub and its panels: the message dialog, the vitality refill, the main
screen, level-up, settings, task and pack panels, and the adventure hub.

Usage: make_menu_layouts.py ASSETS_DIR
"""

import sys

from layoutkit import button, digits, image, label, veil, write

W, H = 854, 480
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


def main(assets):
    write(assets, "Resources/ui/Brindleway_common_dialog.json", common_dialog())
    write(assets, "Resources/ui/Brindleway_Physical.json", vitality_refill())


if __name__ == "__main__":
    main(sys.argv[1])
