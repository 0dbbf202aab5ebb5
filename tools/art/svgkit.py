"""Shared drawing kit for the art scripts: palette, SVG helpers, rendering and PNG output.

Every picture is written as SVG text, rendered with rsvg-convert and saved through PIL.
Nothing here reads the clock or an unseeded random source, so a rebuild gives the same bytes.
"""

import io
import math
import os
import random
import subprocess

from PIL import Image, ImageChops, ImageStat

# One palette for the whole game: bright sea, sand, green islands, warm wood, dark outlines.
P = {
    "ink": "#24170f",  # outline colour of every figure and prop
    "sky_top": "#5cc6f2",
    "sky_low": "#d4f2ff",
    "sea": "#1e9fd6",
    "sea_light": "#53c6ec",
    "sea_deep": "#1470b0",
    "foam": "#f4fbff",
    "sand": "#f4d58d",
    "sand_dark": "#d9aa5a",
    "grass": "#6cc24a",
    "grass_dark": "#3f8f2f",
    "wood": "#b8804a",
    "wood_dark": "#7d4f2a",
    "wood_light": "#d9a56a",
    "rock": "#8f93a3",
    "rock_dark": "#5d6172",
    "red": "#d8342c",
    "red_dark": "#9c1f1b",
    "blue": "#2f6fd6",
    "blue_dark": "#1d4690",
    "gold": "#ffcc33",
    "gold_dark": "#c98a12",
    "silver": "#dfe6ee",
    "white": "#ffffff",
    "skin": "#f5c28e",
    "cloud": "#ffffff",
    "green": "#4fb848",
    "purple": "#8a4fc4",
    "orange": "#ff8a2a",
}

FONT = "DejaVu Sans"


def rng(name):
    """A random generator with a fixed seed derived from a name (stable across runs)."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)


def svg_doc(w, h, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}"><defs>{defs}</defs>{body}</svg>'
    )


def render(svg_text):
    """Renders SVG text to an RGBA PIL image."""
    res = subprocess.run(
        ["rsvg-convert", "-f", "png"], input=svg_text.encode("utf-8"), capture_output=True
    )
    if res.returncode != 0:
        raise RuntimeError("rsvg-convert failed: " + res.stderr.decode("utf-8", "replace"))
    img = Image.open(io.BytesIO(res.stdout))
    img.load()
    return img.convert("RGBA")


def render_doc(w, h, body, defs=""):
    return render(svg_doc(w, h, body, defs))


def save_png(img, path, colors=256):
    """Saves a picture, optimised. It is stored with a palette only when that is invisible
    (flat art with few colours); gradients that would band are kept in full colour."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    if img.mode == "RGBA" and img.getextrema()[3][0] == 255:
        img = img.convert("RGB")
    if colors:
        method = Image.Quantize.FASTOCTREE if img.mode == "RGBA" else Image.Quantize.MEDIANCUT
        q = img.quantize(colors=colors, method=method, dither=Image.Dither.NONE)
        diff = ImageChops.difference(img, q.convert(img.mode))
        worst = max(hi for _, hi in diff.getextrema())
        mean = max(ImageStat.Stat(diff).mean)
        if mean < 0.4 and worst < 40:
            q.save(path, optimize=True)
            return
    img.save(path, optimize=True)


# ----- SVG snippets -----------------------------------------------------------------------


def _stroke_attr(sw, extra):
    """The outline of a shape, unless its extra attributes bring their own stroke."""
    if 'stroke="' in extra:
        return ""
    return stroke(sw) if sw else 'stroke="none"'


def stroke(width=3, color=None):
    return (
        f'stroke="{color or P["ink"]}" stroke-width="{width}" '
        f'stroke-linejoin="round" stroke-linecap="round"'
    )


def rect(x, y, w, h, fill, rx=0, sw=3, extra=""):
    s = _stroke_attr(sw, extra)
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" {s} {extra}/>'


def circle(cx, cy, r, fill, sw=3, extra=""):
    s = _stroke_attr(sw, extra)
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {s} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, sw=3, extra=""):
    s = _stroke_attr(sw, extra)
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {s} {extra}/>'


def path(d, fill, sw=3, extra=""):
    s = _stroke_attr(sw, extra)
    return f'<path d="{d}" fill="{fill}" {s} {extra}/>'


def poly(points, fill, sw=3, extra=""):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    s = _stroke_attr(sw, extra)
    return f'<polygon points="{pts}" fill="{fill}" {s} {extra}/>'


def line(x1, y1, x2, y2, sw=3, color=None):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" {stroke(sw, color)}/>'


def text(x, y, s, size, fill="#ffffff", outline=None, ow=4, anchor="middle", weight="bold"):
    """Outlined text; the outline is painted under the fill so letters stay readable."""
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    common = (
        f'x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
        f'text-anchor="{anchor}"'
    )
    out = ""
    if outline:
        out += (
            f'<text {common} fill="{outline}" stroke="{outline}" stroke-width="{ow}" '
            f'stroke-linejoin="round">{s}</text>'
        )
    return out + f'<text {common} fill="{fill}">{s}</text>'


def lingrad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    st = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (
        f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>'
    )


def wave_path(x0, x1, y, amp, period, bottom):
    """A filled band whose top edge is a row of rounded waves."""
    d = f"M{x0},{bottom} L{x0},{y} "
    x = x0
    while x < x1:
        d += f"q{period / 4},{-amp} {period / 2},0 q{period / 4},{amp} {period / 2},0 "
        x += period
    d += f"L{x},{bottom} Z"
    return d


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def palm(x, y, h, lean=0.15, sw=3):
    """A palm tree standing at (x, y) (its foot), h pixels tall."""
    tx, ty = x + h * lean, y - h
    trunk = path(
        f"M{x - 6},{y} Q{x + h * lean * 0.2},{y - h * 0.5} {tx - 4},{ty} "
        f"L{tx + 4},{ty} Q{x + h * lean * 0.4 + 8},{y - h * 0.5} {x + 7},{y} Z",
        P["wood"],
        sw,
    )
    leaves = ""
    for ang in (-160, -120, -60, -20, 200):
        a = math.radians(ang)
        ex, ey = tx + math.cos(a) * h * 0.45, ty + math.sin(a) * h * 0.3 + h * 0.08
        mx, my = tx + math.cos(a) * h * 0.25, ty + math.sin(a) * h * 0.25 - h * 0.12
        leaves += path(
            f"M{tx},{ty} Q{mx},{my - 10} {ex},{ey} Q{mx},{my + 8} {tx},{ty} Z", P["grass"], sw
        )
    nuts = circle(tx - 4, ty + 6, 5, P["wood_dark"], 2) + circle(tx + 5, ty + 7, 5, P["wood_dark"], 2)
    return trunk + leaves + nuts


def cloud(cx, cy, s, fill=None, sw=0, opacity=1.0):
    f = fill or P["cloud"]
    parts = (
        ellipse(cx, cy, 60 * s, 22 * s, f, sw)
        + circle(cx - 25 * s, cy - 12 * s, 22 * s, f, sw)
        + circle(cx + 12 * s, cy - 20 * s, 28 * s, f, sw)
        + circle(cx + 40 * s, cy - 6 * s, 18 * s, f, sw)
    )
    return f'<g opacity="{opacity}">{parts}</g>'


def wrap(x, width, fn):
    """Draws fn(x) and its copies one picture width left and right, so a repeated picture has
    no seam."""
    return fn(x) + fn(x - width) + fn(x + width)
