#!/usr/bin/env python3
"""Writes the layouts of the fight's modal screens into assets/Resources/ui/.

The revival screen, the pause menu, the result screen and the three gift dialogs. The widget
names are what the game looks up (docs/formats/layout.md); positions, pictures and the
captions are ours. Deterministic: the same script gives the same bytes.

Usage: make_fight_layouts.py [ASSETS_DIR]
"""
import json
import os
import sys

W, H = 854, 480
INK = "#24170f"
DIGITS_B = {"file": "ui/numeric_B.png", "itemWidth": 20, "itemHeight": 28, "startChar": "0"}


def widget(kind, name, pos, **fields):
    w = {"type": kind, "name": name, "position": list(pos)}
    w.update(fields)
    return w


def text(name, pos, caption, size=24, **fields):
    return widget("Text", name, pos, text=caption, fontSize=size, textColor="#fff6dc",
                  outline={"color": INK, "width": 2}, **fields)


def button_panel(name, centre, picture, children, size=(180, 64)):
    """A touchable panel with a button picture: the screens bind their handlers to panels."""
    w, h = size
    return widget("Panel", name, (centre[0] - w / 2, centre[1] - h / 2), size=[w, h],
                  backgroundImage=picture, touchable=True, children=children)


def screen(children):
    return {"version": 1,
            "root": {"type": "Panel", "name": "Panel_root", "size": [W, H], "children": children}}


def revival():
    return screen([
        widget("ImageView", "ImageView_board", (W / 2, 300), image="ui/panel_parchment.png",
               size=[440, 230]),
        text("Label_title", (W / 2, 380), "Shipwrecked!", 34),
        widget("ImageView", "ImageView_heart", (W / 2, 300), image="ui/item_revive.png"),
        # The screen writes the question: the revival item's name and count, or its price.
        text("Label_ask", (W / 2, 226), "", 20, areaSize=[400, 56], hAlign="center",
             vAlign="center"),
        # Closes the screen: the run is lost.
        widget("ImageView", "ImageView_591", (W / 2 + 200, 395), image="ui/btn_close.png",
               touchable=True),
        # The countdown dial sits to the right of this button (the game places it).
        button_panel("Panel_589", (W / 2 - 100, H / 2 - 129), "ui/btn_green.png", [
            widget("ImageView", "ImageView_icon", (34, 32), image="ui/item_revive.png",
                   scale=0.55),
            text("Label_589", (110, 32), "Revive", 24),
        ], size=(200, 64)),
    ])


def pause_menu():
    return screen([
        widget("ImageView", "ImageView_board", (W / 2, H / 2), image="ui/panel_parchment.png",
               size=[400, 300]),
        text("Label_title", (W / 2, H / 2 + 100), "Paused", 36),
        button_panel("Panel_567", (W / 2, H / 2 + 20), "ui/btn_green.png",
                     [text("Label_567", (90, 32), "Continue", 24)], size=(220, 64)),
        button_panel("Panel_568", (W / 2, H / 2 - 70), "ui/btn_red.png",
                     [text("Label_568", (110, 32), "Back to the map", 22)], size=(220, 64)),
    ])


def result():
    rows = [("Label_2342", "LabelAtlas_2345", "Treasure"),
            ("Label_2343", "LabelAtlas_2346", "Monsters"),
            ("Label_2344", "LabelAtlas_2347", "Damage")]
    children = [
        widget("ImageView", "ImageView_board", (W / 2, 236), image="ui/panel_wood.png",
               size=[700, 400]),
        widget("ImageView", "ImageView_617", (W / 2, 420), image="ui/logo_win.png", z=2),
        widget("ImageView", "ImageView_1837", (185, 272), image="ui/role_01.png", scale=0.8),
    ]
    for i, (label, digits, caption) in enumerate(rows):
        y = 330 - 48 * i
        children.append(text(label, (300, y), caption, 26, anchor=[0, 0.5]))
        children.append(widget("LabelAtlas", digits, (605, y), text="       0", charMap=DIGITS_B,
                               anchor=[1, 0.5]))
    children += [
        widget("ImageView", "ImageView_coin", (320, 186), image="ui/coin.png"),
        widget("LabelAtlas", "LabelAtlas_2341", (605, 186), text="       0", charMap=DIGITS_B,
               anchor=[1, 0.5]),
        # The rank letter is added over this holder.
        widget("ImageView", "ImageView_472", (690, 300), image="ui/badge.png", opacity=0),
        # After a loss, under the hero: a stronger hero with coins, the way to go further.
        widget("ImageView", "ImageView_616", (185, 134), image="ui/result_levelup.png",
               scale=0.72, visible=False, enabled=False, z=3),
        button_panel("Panel_627", (235, 76), "ui/btn_blue.png",
                     [text("Label_627", (90, 32), "Home", 24)]),
        button_panel("Panel_3512", (W / 2, 76), "ui/btn_gold.png",
                     [text("Label_3512", (90, 32), "Level up", 24)]),
        button_panel("Panel_3513", (619, 76), "ui/btn_green.png",
                     [widget("ImageView", "ImageView_3528", (90, 32), image="ui/txt_next.png",
                             scale=0.62)]),
    ]
    return screen(children)


def gift_dialog(pictures):
    """Main text, second text, accept and close; `pictures` are the gift pictures by name."""
    board = [
        widget("ImageView", "ImageView_board", (240, 170), image="ui/panel_parchment.png",
               size=[480, 340]),
        widget("TextArea", "Label_7426", (240, 215), text="", fontSize=24, size=[376, 150],
               textColor=INK, hAlign="center", vAlign="center"),
        widget("TextArea", "Label_7427", (240, 120), text="", fontSize=18, size=[376, 70],
               textColor="#6b4a2b", hAlign="center", vAlign="center"),
        widget("ImageView", "ImageView_7433", (455, 315), image="ui/btn_close.png",
               touchable=True),
        widget("ImageView", "ImageView_7424", (240, 40), image="ui/btn_green.png",
               touchable=True, children=[widget("ImageView", "ImageView_caption", (90, 32),
                                                image="ui/txt_receive.png", scale=0.6)]),
    ]
    for name, picture, x in pictures:
        board.append(widget("ImageView", name, (x, 300), image=picture))
    return screen([widget("Panel", "Panel_dialog", ((W - 480) / 2, (H - 340) / 2),
                          size=[480, 340], touchable=True, children=board)])


# The tutorial's vitality gifts with their extra pictures (dialog 4 is the lighter gift of the
# builds that give one point), and the in-run gifts with one picture per gift.
DIALOGS = {
    "Brindleway_common_dialog3.json": [("ImageView_7436", "ui/item_vit.png", 240),
                                       ("ImageView_7434", "ui/badge.png", 150),
                                       ("ImageView_7436_0", "ui/item_vit.png", 330)],
    "Brindleway_common_dialog4.json": [("ImageView_7436", "ui/item_vit.png", 240),
                                       ("ImageView_7434", "ui/badge.png", 150),
                                       ("ImageView_7436_0", "ui/item_vit.png", 330),
                                       ("ImageView_7436_0_0", "ui/item_vit.png", 380)],
    "Brindleway_common_dialog5.json": [("ImageView_7436", "ui/item_vit.png", 240),
                                       ("ImageView_7436_0_1", "ui/item_coins1.png", 240),
                                       ("ImageView_7436_0_0_0", "ui/item_rush.png", 240)],
}


def main(assets):
    out = os.path.join(assets, "Resources", "ui")
    os.makedirs(out, exist_ok=True)
    files = {"Brindleway_continue.json": revival(), "Brindleway_pause.json": pause_menu(),
             "Brindleway_result.json": result()}
    files.update({name: gift_dialog(p) for name, p in DIALOGS.items()})
    for name, layout in files.items():
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            json.dump(layout, f, indent=1, sort_keys=False)
            f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                           "..", "..", "assets"))
