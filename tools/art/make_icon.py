"""The desktop icon: a 256 px tile of the game's sea with a pirate sail and an island.

Usage: make_icon.py OUT.png
"""

import sys

from svgkit import P, circle, lingrad, palm, path, poly, rect, render_doc, save_png, wave_path

SIZE = 256


def icon():
    defs = lingrad("sky", [(0, P["sky_top"]), (1, P["sky_low"])]) + lingrad(
        "sea", [(0, P["sea_light"]), (1, P["sea_deep"])]
    )
    body = [
        f'<clipPath id="tile"><rect x="8" y="8" width="240" height="240" rx="44"/></clipPath>',
        '<g clip-path="url(#tile)">',
        rect(8, 8, 240, 240, "url(#sky)", sw=0),
        circle(196, 64, 26, "#ffe36b", sw=0),
        # the island behind the ship, with its palm
        path("M 120 170 Q 170 118 224 170 Z", P["sand"], sw=4),
        path("M 132 160 Q 172 128 214 160 Q 172 150 132 160 Z", P["grass"], sw=0),
        palm(186, 150, 58, lean=0.25, sw=4),
        # the sea
        path(wave_path(0, 256, 168, 6, 40, 256), "url(#sea)", sw=0),
        path(wave_path(0, 256, 196, 5, 32, 256), P["sea_deep"], sw=0, extra='opacity="0.45"'),
        # the ship: hull, mast, two sails, flag
        path("M 40 170 L 150 170 L 132 204 L 58 204 Z", P["wood"], sw=5),
        rect(92, 70, 7, 100, P["wood_dark"], sw=4),
        path("M 99 78 Q 150 112 99 160 Z", P["foam"], sw=5),
        path("M 92 86 Q 52 120 92 156 Z", "#fff6dc", sw=5),
        poly([(99, 70), (128, 60), (99, 52)], "#d8453b", sw=4),
        "</g>",
        '<rect x="8" y="8" width="240" height="240" rx="44" fill="none" '
        f'stroke="{P["ink"]}" stroke-width="8"/>',
    ]
    return render_doc(SIZE, SIZE, "".join(body), defs)


if __name__ == "__main__":
    save_png(icon(), sys.argv[1], colors=0)
