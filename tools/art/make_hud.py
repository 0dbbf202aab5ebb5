#!/usr/bin/python3
"""Fight pictures: the HUD buttons and bars, the play-field sprites (shadow, attack area,
planks, blood bars), the coin strip, the countdown dial, the guide arrow, the tip pictures
of the tutorial and the loading picture.

The fight looks most of these up as sprite frames, so they are packed into "fight.plist"
(+ "fight.png"); each is also written as its own file of the same name for code that loads
it as a picture.

Usage: make_hud.py ASSETS_DIR
"""

import math
import os
import sys

from PIL import Image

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
    save_png,
    star,
    text,
    wave_path,
)


def round_button(size, fill, dark, icon):
    c = size / 2
    body = circle(c, c + 3, c - 5, dark, 0)
    body += circle(c, c, c - 5, fill, 4)
    body += path(f"M{c - c * 0.6},{c - c * 0.35} Q{c},{c - c * 0.85} {c + c * 0.6},{c - c * 0.35}",
                 "none", 0, f'stroke="#ffffff" stroke-width="{size * 0.05}" opacity="0.45" '
                 'stroke-linecap="round"')
    return render_doc(size, size, body + icon)


def attack_button():
    s = 110
    blade = (
        path("M30,80 L72,30 L82,28 L80,38 L38,86 Z", P["silver"], 3)
        + rect(24, 76, 20, 8, P["gold"], 2, 3, 'transform="rotate(-48 34 80)"')
        + circle(26, 88, 5, P["gold_dark"], 2)
    )
    mirrored = f'<g transform="translate({s},0) scale(-1,1)">{blade}</g>'
    return round_button(s, P["red"], P["red_dark"], blade + mirrored)


def jump_button():
    s = 110
    icon = poly([(55, 20), (85, 54), (68, 54), (68, 88), (42, 88), (42, 54), (25, 54)],
                P["white"], 4)
    return round_button(s, P["blue"], P["blue_dark"], icon)


def pause_button():
    s = 80
    icon = rect(25, 22, 11, 36, P["white"], 3, 3) + rect(44, 22, 11, 36, P["white"], 3, 3)
    return round_button(s, P["wood"], P["wood_dark"], icon)


def skill_button():
    s = 94
    icon = poly(star(47, 47, 32, 14, 8), P["gold"], 3) + circle(47, 47, 10, P["orange"], 3)
    return round_button(s, P["purple"], "#5a2e8a", icon)


def grey_of(img, darken=0.75):
    """Grey version of a picture (luminance 0.299/0.587/0.114), slightly darkened."""
    r, g, b, a = img.split()
    lum = Image.merge("RGB", (r, g, b)).convert("L").point(lambda v: int(v * darken))
    return Image.merge("RGBA", (lum, lum, lum, a))


def icon_player():
    body = circle(20, 21, 16, P["skin"], 3)
    body += path("M4,18 Q20,0 36,18 Z", P["red"], 3)
    body += circle(14, 23, 2.5, P["ink"], 0) + circle(26, 23, 2.5, P["ink"], 0)
    body += path("M14,30 Q20,34 26,30", "none", 2)
    return render_doc(40, 40, body)


def icon_boss():
    body = path("M6,30 Q4,6 24,5 Q44,6 42,30 Q38,42 24,42 Q10,42 6,30 Z", P["green"], 3)
    body += poly([(10, 12), (4, 0), (16, 8)], P["gold"], 2) + poly([(38, 12), (44, 0), (32, 8)],
                                                                  P["gold"], 2)
    body += circle(17, 22, 5, "#ffffff", 2) + circle(31, 22, 5, "#ffffff", 2)
    body += circle(17, 23, 2, P["red"], 0) + circle(31, 23, 2, P["red"], 0)
    body += path("M14,34 L18,31 L22,35 L26,31 L30,35 L34,31", "none", 2)
    return render_doc(48, 46, body)


def progress_box():
    body = rect(2, 2, 308, 20, P["wood"], 10, 3)
    body += rect(6, 6, 300, 12, "#3b2a1c", 6, 0)
    return render_doc(312, 24, body)


def progress_bar():
    defs = lingrad("g", [(0, "#8ef0ff"), (1, "#1f9fd8")])
    return render_doc(300, 12, rect(0, 0, 300, 12, "url(#g)", 6, 0), defs)


def coin_strip():
    """Eight 40 x 40 frames of a spinning gold coin; the first frame is the coin icon."""
    body = ""
    for i in range(8):
        cx = 20 + 40 * i
        sx = abs(math.cos(i * math.pi / 8))
        rx = max(3.0, 16 * sx)
        body += ellipse(cx, 20, rx, 16, P["gold"], 3)
        if sx > 0.3:
            body += ellipse(cx, 20, rx * 0.62, 10, "none", 2)
            body += text(cx, 26, "$", 15 * sx + 2, P["gold_dark"], None)
    return render_doc(320, 40, body)


def shadow():
    return render_doc(90, 24, ellipse(45, 12, 43, 10, "#000000", 0, 'opacity="0.35"'))


def attack_area():
    # The reach of the first attack: a pale crescent, like the trail a cutlass swing leaves.
    defs = (
        '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#fff6c8" stop-opacity="0"/>'
        '<stop offset="0.5" stop-color="#fff2b0" stop-opacity="0.9"/>'
        '<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></linearGradient>'
    )
    crescent = path("M18,4 A50,66 0 0 1 18,136 A40,60 0 0 0 18,4 Z", "url(#g)", 0)
    return render_doc(70, 140, crescent, defs)


def plank():
    body = rect(1.5, 3, 93, 26, P["wood"], 4, 3)
    body += path("M6,12 L90,12 M6,21 L60,21 M70,21 L90,21", "none", 0,
                 f'stroke="{P["wood_dark"]}" stroke-width="2"')
    body += circle(10, 16, 2.5, P["ink"], 0) + circle(86, 16, 2.5, P["ink"], 0)
    return render_doc(96, 32, body)


def blood_bg():
    return render_doc(64, 12, rect(1.5, 1.5, 61, 9, "#3b2a1c", 4, 2))


def blood_fg():
    defs = lingrad("g", [(0, "#ff7a6a"), (1, "#d8242c")])
    return render_doc(58, 6, rect(0, 0, 58, 6, "url(#g)", 3, 0), defs)


def slider_track():
    return render_doc(300, 16, rect(2, 2, 296, 12, "#3b2a1c", 6, 2))


def slider_progress():
    return render_doc(300, 16, rect(2, 2, 296, 12, P["gold"], 6, 2))


def slider_thumb():
    return render_doc(36, 36, circle(18, 18, 14, P["white"], 3) + circle(18, 18, 6, P["blue"], 0))


def arrow():
    """Guide arrow pointing down; the guides flip it to point up."""
    body = poly([(17, 4), (39, 4), (39, 34), (52, 34), (28, 60), (4, 34), (17, 34)], P["gold"], 4)
    return render_doc(56, 64, body)


def countdown_dial():
    return render_doc(130, 130, circle(65, 65, 60, "#000000", 0, 'opacity="0.45"')
                      + circle(65, 65, 56, "none", 4, 'stroke-dasharray="6 8"'))


def countdown_digit(n):
    body = circle(65, 65, 58, P["gold"], 5) + circle(65, 65, 46, P["orange"], 0, 'opacity="0.3"')
    body += text(65, 92, str(n), 78, P["white"], P["ink"], 8)
    return render_doc(130, 130, body)


# ----- tip pictures of the guides ----------------------------------------------------------

TIPS = {
    "01": "Tap here to set sail!",
    "02": "Start with the training voyage",
    "03": "Tap SET SAIL! to begin",
    "09": "Level up here with your coins",
    "10": "Tap to level up",
    "11": "Well done! Now close the panel",
}


def tip_panel(msg):
    size = 24
    w = int(len(msg) * size * 0.56) + 60
    h = 70
    body = rect(4, 4, w - 8, h - 8, "#fff6dc", 14, 4)
    body += rect(10, 10, w - 20, h - 20, "none", 10, 0,
                 f'stroke="{P["sand_dark"]}" stroke-width="2" stroke-dasharray="5 5"')
    body += text(w / 2, h / 2 + size * 0.36, msg, size, P["wood_dark"], None)
    return render_doc(w, h, body)


# ----- loading picture -----------------------------------------------------------------------


def loading_picture():
    w, h = 854, 480
    defs = lingrad("sky", [(0, "#4fbef0"), (1, "#dff5ff")])
    defs += lingrad("sea", [(0, P["sea_light"]), (1, P["sea_deep"])])
    body = rect(0, 0, w, 320, "url(#sky)", sw=0)
    body += circle(700, 90, 48, "#fff3a6", 0)
    body += cloud(160, 90, 1.2) + cloud(560, 60, 0.9) + cloud(780, 170, 0.8)
    body += rect(0, 300, w, 180, "url(#sea)", sw=0)
    body += path(wave_path(-40, w + 40, 300, 5, 50, 312), P["sea_light"], 0)
    # A ship under sail on the left, an island with palms on the right.
    body += path("M110,330 L330,330 L300,380 L140,380 Z", P["wood"], 4)
    body += path("M120,344 L320,344", "none", 3)
    for mx, mh in ((180, 170), (260, 210)):
        body += rect(mx - 4, 330 - mh, 8, mh, P["wood_dark"], 2, 3)
        top, bottom = 340 - mh, 310
        body += path(f"M{mx - 46},{top} Q{mx},{top - 10} {mx + 46},{top} "
                     f"Q{mx + 62},{(top + bottom) / 2} {mx + 50},{bottom} "
                     f"Q{mx},{bottom + 12} {mx - 50},{bottom} "
                     f"Q{mx - 38},{(top + bottom) / 2} {mx - 46},{top} Z", P["white"], 4)
        body += rect(mx - 52, top - 8, 104, 7, P["wood_dark"], 3, 3)
    body += poly([(264, 118), (304, 128), (264, 138)], P["red"], 3)
    body += path("M560,380 Q600,300 700,296 Q800,300 840,380 Z", P["sand"], 4)
    body += path("M600,330 Q700,290 800,330 Q700,316 600,330 Z", P["grass"], 4)
    body += palm(670, 312, 130, 0.2, 4) + palm(740, 314, 110, -0.15, 4)
    body += path(wave_path(-40, w + 40, 380, 7, 70, h), P["sea"], 0)
    for px in (350, 420, 500, 580):  # the dock the heroes stand on
        body += rect(px, 420, 10, 60, P["wood_dark"], 0, 3)
    body += rect(330, 410, 280, 18, P["wood"], 3, 4)
    body += text(w / 2, 120, "BRINDLEWAY", 82, P["gold"], P["ink"], 12)
    body += text(w / 2, 164, "a pirate's run across the islands", 26, P["white"], P["ink"], 6)
    body += text(w / 2, 465, "Loading...", 26, P["white"], P["ink"], 6)
    img = render_doc(w, h, body, defs)
    # The two heroes on the dock in front.
    for look, x in (("captain", 330), ("deckhand", 450)):
        hero = fg.standing(look)
        hero = hero.resize((hero.width * 4 // 5, hero.height * 4 // 5), Image.LANCZOS)
        img.alpha_composite(hero, (x, 418 - hero.height))
    return img


def fight_frames():
    skill = skill_button()
    return [
        ("attack.png", attack_button()),
        ("jump.png", jump_button()),
        ("BT_pause.png", pause_button()),
        ("skill.png", skill),
        ("skill-gray.png", grey_of(skill)),
        ("icon_player.png", icon_player()),
        ("icon_boss.png", icon_boss()),
        ("box_3.png", progress_box()),
        ("bar_1.png", progress_bar()),
        ("Coin-map.png", coin_strip()),
        ("shadow.png", shadow()),
        ("att_area.png", attack_area()),
        ("fuban.png", plank()),
        ("blood_bg.png", blood_bg()),
        ("blood_fg.png", blood_fg()),
        ("sliderTrack.png", slider_track()),
        ("sliderProgress.png", slider_progress()),
        ("sliderThumb.png", slider_thumb()),
        ("Arrow.png", arrow()),
        ("cd-0.png", countdown_dial()),
    ] + [("cd-%d.png" % n, countdown_digit(n)) for n in (1, 2, 3)]


def main(assets):
    res = os.path.join(assets, "Resources")
    frames = fight_frames()
    for name, img in frames:
        save_png(img, os.path.join(res, name))
    pack(frames, os.path.join(res, "fight.plist"))
    for key, msg in TIPS.items():
        save_png(tip_panel(msg), os.path.join(res, "tutor", key + ".png"))
    save_png(loading_picture(), os.path.join(res, "loading.png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                           "..", "..", "assets"))
