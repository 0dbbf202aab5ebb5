"""Building blocks for the screen layouts (docs/formats/layout.md): each function returns one
widget as a dict, `write` saves a layout file. Layouts are plain data, so the output is the
same on every run.
"""

import json
import os

INK = "#24170f"
CREAM = "#fff3d6"
DIM = [0, 0, 0, 150]  # the veil behind a modal panel


def widget(kind, name="", pos=(0, 0), children=None, **keys):
    w = {"type": kind, "position": list(pos)}
    if name:
        w["name"] = name
    w.update({k: v for k, v in keys.items() if v is not None})
    if children:
        w["children"] = children
    return w


def panel(name, pos, size, children=None, **keys):
    return widget("Panel", name, pos, children, size=list(size), **keys)


def veil(name, children, touchable=True):
    """A full-screen dimmed panel that takes every touch over the screen below it."""
    return panel(name, (0, 0), (854, 480), children, backgroundColor=DIM, touchable=touchable)


def image(name, pic, pos, children=None, **keys):
    return widget("ImageView", name, pos, children, image=pic, **keys)


def button(name, pic, pos, title=None, size=24, children=None, **keys):
    """A button darkening while held, with an optional outlined caption."""
    b = widget("Button", name, pos, children, normal=pic, **keys)
    if title:
        b.update({"title": title, "titleFontSize": size, "titleColor": "#ffffff"})
    return b


def label(name, text, pos, size=22, color="#ffffff", outline=2, **keys):
    t = widget("Text", name, pos, None, text=text, fontSize=size, textColor=color, **keys)
    if outline:
        t["outline"] = {"color": INK, "width": outline}
    return t


def digits(name, text, pos, blue=True, **keys):
    pic = "ui/numeric_B.png" if blue else "ui/numeric_R.png"
    chars = {"file": pic, "itemWidth": 20, "itemHeight": 28, "startChar": "0"}
    return widget("LabelAtlas", name, pos, None, text=text, charMap=chars, **keys)


def bar(name, pos, percent=100, pic="ui/bar_fg.png", **keys):
    return widget("LoadingBar", name, pos, None, image=pic, percent=percent, **keys)


def write(assets, rel, root, sheets=None):
    """Writes `root` as the layout `rel` (e.g. "Resources/ui/Brindleway_1.json")."""
    path = os.path.join(assets, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    doc = {"version": 1}
    if sheets:
        doc["spriteSheets"] = sheets
    doc["root"] = root
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")
