#!/usr/bin/env python3
"""Pictures of the fight's lessons and result screen.

The lesson tips (Resources/tutor/04-08, 12-14, BOSS01-04) explain their control in a picture a
child can read: the button to tap with rings around it, what the hero then does, and at most
the one-word captions the game also shows ("Jump", "Attack"). Also the result screen's
level-up hint "ui/result_levelup.png". Deterministic.

Usage: make_fight_screens.py [ASSETS_DIR]
"""
import os
import sys

from PIL import Image

import figures as fg
import make_hud as hud
from make_parts import boss1_parts
from svgkit import P, circle, path, poly, rect, render_doc, save_png, star, text

W, H = 340, 170  # every tip picture, as drawn


def board(body, tint="#fff6dc"):
    """The parchment card with `body` (SVG) drawn on it."""
    frame = rect(4, 4, W - 8, H - 8, tint, 16, 4)
    frame += rect(11, 11, W - 22, H - 22, "none", 11, 0,
                  f'stroke="{P["sand_dark"]}" stroke-width="2" stroke-dasharray="5 5"')
    return render_doc(W, H, frame + body)


def paste(img, pic, cx, cy, size=None):
    if size:
        pic = pic.resize(size, Image.LANCZOS)
    img.alpha_composite(pic, (int(cx - pic.width / 2), int(cy - pic.height / 2)))


def hero(scale=0.42, flip=False):
    pic = fg.standing("captain")
    pic = pic.resize((int(pic.width * scale), int(pic.height * scale)), Image.LANCZOS)
    return pic.transpose(Image.FLIP_LEFT_RIGHT) if flip else pic


def taps(cx, cy, r):
    """Rings around a button being tapped."""
    return (circle(cx, cy, r + 8, "none", 0, f'stroke="{P["orange"]}" stroke-width="4"')
            + circle(cx, cy, r + 18, "none", 0,
                     f'stroke="{P["orange"]}" stroke-width="3" opacity="0.55"'))


def arc(x0, y0, x1, y1, lift, colour=None):
    c = colour or P["blue"]
    mx = (x0 + x1) / 2
    return (path(f"M{x0},{y0} Q{mx},{y0 - lift} {x1},{y1}", "none", 0,
                 f'stroke="{c}" stroke-width="5" stroke-dasharray="10 7" stroke-linecap="round"')
            + poly([(x1 - 10, y1 - 14), (x1 + 4, y1 + 2), (x1 - 16, y1 + 2)], c, 0))


def ground(x0, x1, y=150):
    return rect(x0, y, x1 - x0, 10, P["sand"], 3, 3) + rect(x0, y + 8, x1 - x0, 6,
                                                            P["sand_dark"], 2, 0)


def monster(cx, cy, s=56):
    return fg.doc(s, s, fg.monster_body("octopus"))


def button_tip(button, caption, scene_body, pictures=(), taps_on=1):
    """A tip: the scene on the left, the tapped button on the right (with a caption)."""
    rings = taps(272, 78, 36) if taps_on == 1 else taps(252, 70, 26) + taps(300, 104, 26)
    words = text(272, 154, caption, 22, P["wood_dark"], None) if caption else ""
    img = board(scene_body + rings + words)
    if taps_on == 1:
        paste(img, button, 272, 78, (72, 72))
    else:
        paste(img, button, 252, 70, (52, 52))
        paste(img, button, 300, 104, (52, 52))
    for pic, cx, cy in pictures:
        paste(img, pic, cx, cy)
    return img


def jump_tip():
    scene = ground(20, 80) + ground(160, 220) + arc(60, 96, 180, 100, 90)
    return button_tip(hud.jump_button(), "Jump", scene, [(hero(0.3), 50, 110)])


def double_jump_tip():
    scene = ground(20, 70) + ground(190, 220)
    scene += arc(55, 96, 120, 70, 70) + arc(120, 70, 200, 100, 70, P["purple"])
    return button_tip(hud.jump_button(), "", scene, [(hero(0.3), 45, 110)], taps_on=2)


def attack_tip(twice=False):
    scene = ground(20, 220)
    scene += path("M105,80 Q130,60 150,92", "none", 0,
                  f'stroke="{P["silver"]}" stroke-width="9" stroke-linecap="round"')
    if twice:
        scene += path("M110,100 Q135,84 152,112", "none", 0,
                      f'stroke="{P["gold"]}" stroke-width="7" stroke-linecap="round"')
    scene += poly(star(168, 80, 16, 7, 6), P["gold"], 3)
    return button_tip(hud.attack_button(), "Attack", scene,
                      [(hero(0.3), 70, 110), (monster(0, 0, 64), 185, 118)],
                      taps_on=2 if twice else 1)


def skill_tip():
    scene = ground(20, 220) + poly(star(150, 86, 34, 14, 8), P["gold"], 3)
    scene += circle(150, 86, 10, P["orange"], 3)
    return button_tip(hud.skill_button(), "", scene, [(hero(0.3), 60, 110),
                                                    (monster(0, 0, 50), 200, 124)])


def fruit_tip():
    scene = ground(20, 60) + ground(260, 320)
    for y in (70, 90, 110):  # speed lines
        scene += path(f"M70,{y} L150,{y}", "none", 0,
                      f'stroke="{P["sky_top"]}" stroke-width="5" stroke-linecap="round"')
    scene += arc(160, 90, 280, 96, 30, P["orange"])
    scene += circle(200, 56, 22, P["orange"], 4) + path("M200,34 Q210,20 222,24", "none", 4)
    img = board(scene)
    paste(img, hero(0.3), 40, 110)
    return img


def level_up_tip(big=False):
    scene = poly([(200, 130), (200, 60), (180, 60), (220, 20), (260, 60), (240, 60), (240, 130)],
                 P["green"], 4)
    for i, x in enumerate((270, 292, 314)):
        scene += circle(x, 140 - 8 * i, 12, P["gold"], 3)
    img = board(scene)
    paste(img, hero(0.5 if big else 0.4), 100, 90)
    return img


def warning():
    body = poly([(10, 30), (W - 10, 30), (W - 30, H - 20), (30, H - 20)], P["red"], 5)
    body += poly([(W / 2, 42), (W / 2 + 52, 138), (W / 2 - 52, 138)], P["gold"], 5)
    body += rect(W / 2 - 6, 70, 12, 38, P["ink"], 4, 0) + circle(W / 2, 122, 7, P["ink"], 0)
    img = render_doc(W, H, body)
    boss = boss_figure(72, 86)
    paste(img, boss, 60, 90)
    paste(img, boss.transpose(Image.FLIP_LEFT_RIGHT), W - 60, 90)
    return img


def boss_figure(w=84, h=100):
    """Boss 1 as the fight draws him: the bearded brute in his coat, his axe raised."""
    parts = boss1_parts()
    body = f'<g transform="translate({w * 0.62},{h * 0.05}) rotate(20)">{parts["axe"](24, 56)}</g>'
    body += f'<g transform="translate({w * 0.14},{h * 0.42})">{parts["body"](w * 0.72, h * 0.56)}</g>'
    body += f'<g transform="translate({w * 0.22},{h * 0.02})">{parts["head"](w * 0.56, h * 0.46)}</g>'
    return render_doc(w, h, body)


def boss_tip(kind):
    boss = boss_figure()
    scene = ground(20, 220)
    if kind == "axe":
        scene += arc(40, 110, 130, 108, 90)
        axe = fg.doc(44, 44, fg.axe())
        img = button_tip(hud.jump_button(), "Jump", scene, [(hero(0.28), 40, 115),
                                                          (boss, 200, 100)])
        paste(img, axe, 130, 125)
        return img
    if kind == "charge":
        for y in (88, 108):
            scene += path(f"M150,{y} L110,{y}", "none", 0,
                          f'stroke="{P["red"]}" stroke-width="5" stroke-linecap="round"')
        scene += arc(40, 110, 120, 70, 80)
        return button_tip(hud.jump_button(), "Jump", scene, [(hero(0.28), 40, 115),
                                                           (boss, 190, 100)])
    scene += poly(star(150, 84, 18, 8, 6), P["gold"], 3)
    return button_tip(hud.attack_button(), "Attack", scene, [(hero(0.28), 90, 115),
                                                           (boss, 190, 100)])


def result_levelup():
    """After a loss, above the level-up button: the hero grows with coins."""
    body = poly([(150, 96), (150, 40), (134, 40), (166, 6), (198, 40), (182, 40), (182, 96)],
                P["green"], 4)
    for i, x in enumerate((214, 236, 258)):
        body += circle(x, 84 - 10 * i, 11, P["gold"], 3)
    img = render_doc(280, 104, body)
    paste(img, hero(0.36), 80, 54)
    return img


def main(assets):
    res = os.path.join(assets, "Resources")
    tips = {
        "04": jump_tip(), "05": double_jump_tip(), "06": attack_tip(), "07": attack_tip(True),
        "08": level_up_tip(), "12": level_up_tip(True), "13": skill_tip(), "14": fruit_tip(),
        "BOSS01": warning(), "BOSS02": boss_tip("axe"), "BOSS03": boss_tip("charge"),
        "BOSS04": boss_tip("attack"),
    }
    for key, img in tips.items():
        # The lesson tips sit over the run near the hero: drawn at four fifths, so the gap or
        # the monster they speak of stays in sight. The boss warning keeps its size.
        if key != "BOSS01":
            img = img.resize((img.width * 4 // 5, img.height * 4 // 5), Image.LANCZOS)
        save_png(img, os.path.join(res, "tutor", key + ".png"))
    save_png(result_levelup(), os.path.join(res, "ui", "result_levelup.png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                           "..", "..", "assets"))
