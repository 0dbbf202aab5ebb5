#!/usr/bin/python3
"""Writes the game's armature files (assets/arm/<name>.ExportJson).

Each armature is described below in a few lines: its bones (with the parts of
tools/armatures/parts.json they show), and its movements as key-frame poses. The format is
described in docs/formats/armature.md. Frames count at 60 per second. Figures face the way they
move: heroes right, monsters and bosses left. Rotations are degrees clockwise; a part hanging
down (pivot at its top) swings forward to the right with a negative rotation.

Usage: make_armatures.py [OUT_DIR]   (default: assets/arm next to tools/)
Running it again writes the same files.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
with open(os.path.join(HERE, "parts.json"), encoding="utf-8") as f:
    PARTS = json.load(f)

RED = [255, 90, 90]


def k(frame, **values):
    """One key frame; `s` sets both scales, `rot` the rotation."""
    key = {"frame": int(frame)}
    if "s" in values:
        s = values.pop("s")
        key["scaleX"] = key["scaleY"] = s
    if "rot" in values:
        values["rotation"] = values.pop("rot")
    for name, v in values.items():
        if name in ("display", "opacity"):
            v = int(round(v))
        key[name] = round(v, 3) if isinstance(v, float) else v
    return key


def osc(duration, samples=8, tween="linear", **props):
    """A looping oscillation: props name -> (base, amplitude, phase in turns)."""
    keys = []
    for i in range(samples + 1):
        t = i / samples
        values = {name: base + amp * math.sin(2 * math.pi * (t + phase))
                  for name, (base, amp, phase) in props.items()}
        keys.append(k(round(t * duration), tween=tween, **values))
    return keys


def spin(duration, turns=1.0, **extra):
    """Full turns over the movement (negative: counter-clockwise)."""
    return [k(0, rot=0.0, **extra), k(duration / 2, rot=180.0 * turns, **extra),
            k(duration, rot=360.0 * turns, **extra)]


def lap(duration, start, life, points):
    """Key frames of a looping movement for a bone shown once a lap: `points` are (fraction
    of its life, values) from appearing at frame `start` to vanishing `life` frames later.
    Between lives the bone holds its last pose until it jumps back to the first; a life that
    runs past the end of the lap carries on from frame 0."""
    keys = []
    for lap_start in (start - duration, start, start + duration):
        for j, (u, values) in enumerate(points):
            last = j == len(points) - 1
            keys.append((lap_start + round(u * life), values, "step" if last else "linear"))

    def value_at(t):
        for (ta, va, tw), (tb, vb, _) in zip(keys, keys[1:]):
            if ta <= t < tb:
                if tw == "step":
                    return va, tw
                f = (t - ta) / (tb - ta)
                return {n: va[n] + (vb[n] - va[n]) * f for n in va}, tw
        raise ValueError("lap: frame outside the keys")

    inside = [(t, v, tw) for t, v, tw in keys if 0 < t < duration]
    v0, tw0 = value_at(0)
    out = [(0, v0, tw0)] + inside + [(duration, v0, tw0)]
    result = []
    for t, v, tw in out:
        extra = {} if tw == "linear" else {"tween": tw}
        result.append(k(t, **{n: round(x, 3) for n, x in v.items()}, **extra))
    return result


class Armature:
    def __init__(self, name):
        self.name = name
        self.parts = {p["part"]: p for p in PARTS.get(name, [])}
        self.bones = []
        self.movements = []

    def bone(self, name, parent="", x=0, y=0, z=0, parts=(), display=0, rot=0, scale=None):
        displays = []
        for part in parts:
            p = self.parts[part]  # a KeyError here means parts.json lacks the part
            pivot = p.get("pivot", [0.5, 0.5])
            displays.append({"frame": f"{self.name}/{part}.png", "pivot": pivot,
                             "size": [p["w"], p["h"]]})
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for key, v in (("x", x), ("y", y), ("rotation", rot)):
            if v:
                b[key] = v
        if scale is not None:
            b["scaleX"] = b["scaleY"] = scale
        if z:
            b["z"] = z
        if displays:
            b["displays"] = displays
            b["display"] = display
        self.bones.append(b)
        return self

    def move(self, name, duration, loop, bones, events=(), durationTo=0):
        m = {"name": name, "duration": duration, "loop": loop}
        if durationTo:
            m["durationTo"] = durationTo
        m["bones"] = bones
        if events:
            m["events"] = [{"frame": f, "name": n, **({"bone": b} if b else {})}
                           for f, n, b in events]
        self.movements.append(m)
        return self

    def data(self):
        return {"name": self.name, "frameRate": 60,
                "sheets": [{"png": f"{self.name}0.png", "plist": f"{self.name}0.plist"}],
                "bones": self.bones, "movements": self.movements}


def hidden(*bones):
    """Tracks that hide the given bones for a whole movement."""
    return {b: [k(0, display=-1)] for b in bones}


# ----- heroes ----------------------------------------------------------------------------------

def figure_bones(a):
    """The bones of a standing figure under its "root": hips, legs, torso, arms, fists, head."""
    a.bone("hip", "root", y=60)
    a.bone("leg_back", "hip", x=-7, z=0, parts=["leg"])
    a.bone("torso", "hip", y=-2, z=2, parts=["torso"])
    a.bone("arm_back", "torso", x=-4, y=46, z=1, parts=["arm"])
    a.bone("fist_back", "arm_back", y=-48, z=1, parts=["fist"])
    a.bone("leg_front", "hip", x=7, z=3, parts=["leg"])
    a.bone("head", "torso", y=48, z=4, parts=["head"])
    a.bone("arm_front", "torso", x=5, y=46, z=5, parts=["arm"])
    a.bone("fist_front", "arm_front", y=-48, z=6, parts=["fist"])


def hero(name, sword):
    a = Armature(name)
    # Feet on the origin; the whole figure drawn at 0.8 so it stands about 133 units tall.
    a.bone("root", scale=0.8)
    figure_bones(a)
    if sword:
        a.bone("sword", "fist_front", z=7, parts=["sword"])
    lean = 8.0

    def legs(duration, amp):
        return {"leg_front": osc(duration, rotation=(-5.0, amp, 0.0)),
                "leg_back": osc(duration, rotation=(-5.0, amp, 0.5))}

    run = {**legs(24, 35.0),
           "arm_front": osc(24, rotation=(-10.0, 30.0, 0.5)),
           "arm_back": osc(24, rotation=(-10.0, 30.0, 0.0)),
           "torso": osc(24, samples=4, rotation=(lean, 0.0, 0.0), y=(2.0, 2.0, 0.25)),
           "head": osc(24, samples=4, rotation=(-3.0, 2.0, 0.25))}
    if sword:
        run["sword"] = [k(0, rot=-60.0)]
    a.move("RUN", 24, True, run, durationTo=4)

    a.move("JUMP", 20, False, {
        "hip": [k(0), k(6, y=6.0, tween="easeOut"), k(20, y=2.0)],
        "leg_front": [k(0), k(6, rot=-50.0), k(20, rot=-40.0)],
        "leg_back": [k(0), k(6, rot=25.0), k(20, rot=20.0)],
        "arm_front": [k(0), k(6, rot=-150.0, tween="easeOut"), k(20, rot=-140.0)],
        "arm_back": [k(0), k(6, rot=-130.0, tween="easeOut"), k(20, rot=-120.0)],
        "torso": [k(0, rot=lean), k(20, rot=-4.0)],
    }, durationTo=3)
    a.move("JUMP_down", 16, False, {
        "leg_front": [k(0, rot=-40.0), k(16, rot=-15.0)],
        "leg_back": [k(0, rot=20.0), k(16, rot=12.0)],
        "arm_front": [k(0, rot=-140.0), k(16, rot=-100.0, tween="easeOut")],
        "arm_back": [k(0, rot=-120.0), k(16, rot=100.0, tween="easeOut")],
        "torso": [k(0, rot=-4.0), k(16, rot=4.0)],
    }, durationTo=3)
    # Somersault around the hip.
    a.move("JUMP_2", 16, True, {
        "hip": [k(0, rot=0.0), k(8, rot=180.0), k(16, rot=360.0)],
        "leg_front": [k(0, rot=-70.0)], "leg_back": [k(0, rot=-50.0)],
        "arm_front": [k(0, rot=-60.0)], "arm_back": [k(0, rot=-40.0)],
    })
    a.move("RUSHpose", 30, True, {
        "torso": osc(30, samples=4, rotation=(25.0, 2.0, 0.0)),
        "head": [k(0, rot=-15.0)],
        "arm_front": osc(30, samples=4, rotation=(-90.0, 4.0, 0.0)),
        "arm_back": [k(0, rot=60.0)],
        "leg_front": [k(0, rot=-35.0)], "leg_back": [k(0, rot=30.0)],
        "hip": osc(30, samples=4, y=(0.0, 3.0, 0.0)),
        **({"sword": [k(0, rot=-90.0)]} if sword else {}),
    }, durationTo=4)

    # Strike: wind up, hit on frame 8, recover.
    strike_fist = [k(0), k(4, s=0.9), k(8, s=1.6 if not sword else 1.0, tween="easeIn"),
                   k(12, s=1.2), k(18)]
    act03 = {
        "arm_front": [k(0, rot=-10.0), k(4, rot=40.0), k(8, rot=-100.0, tween="easeOut"),
                      k(12, rot=-95.0), k(18, rot=-10.0)],
        "torso": [k(0, rot=lean), k(4, rot=-6.0), k(8, rot=18.0), k(18, rot=lean)],
        "fist_front": strike_fist,
        "leg_front": [k(0, rot=-20.0)], "leg_back": [k(0, rot=15.0)],
    }
    if sword:
        act03["sword"] = [k(0, rot=-60.0), k(4, rot=-150.0), k(8, rot=-20.0, tween="easeOut"),
                          k(18, rot=-60.0)]
    a.move("ACT-03", 18, False, act03, events=[(8, "hit", "fist_front")], durationTo=2)

    # Finishing combo: front, back, front with a big finish on frame 22.
    act04 = {
        "arm_front": [k(0, rot=-10.0), k(3, rot=30.0), k(6, rot=-100.0), k(10, rot=-20.0),
                      k(18, rot=40.0), k(22, rot=-110.0, tween="easeOut"), k(30, rot=-10.0)],
        "arm_back": [k(0), k(10, rot=30.0), k(14, rot=-100.0), k(20, rot=0.0)],
        # The bare-fisted hero's fists swell as they land.
        "fist_front": ([k(0)] if sword else
                       [k(0), k(6, s=1.4), k(10), k(22, s=2.0), k(26, s=1.6), k(30)]),
        "fist_back": [k(0)] if sword else [k(0), k(14, s=1.4), k(20)],
        "torso": [k(0, rot=lean), k(6, rot=16.0), k(14, rot=2.0), k(22, rot=22.0),
                  k(30, rot=lean)],
        "hip": [k(0), k(22, x=8.0), k(30)],
        "leg_front": [k(0, rot=-25.0)], "leg_back": [k(0, rot=20.0)],
    }
    if sword:
        act04["sword"] = [k(0, rot=-60.0), k(6, rot=-20.0), k(12, rot=-160.0),
                          k(22, rot=-10.0, tween="easeOut"), k(30, rot=-60.0)]
    a.move("ACT-04", 30, False, act04,
           events=[(6, "hit", "fist_front"), (14, "hit", "fist_back"),
                   (22, "hit", "fist_front")], durationTo=2)

    # Skill finale: leap, overhead strike on frame 24, land.
    act05 = {
        "hip": [k(0), k(8, y=-6.0), k(18, y=40.0, tween="easeOut"), k(24, y=30.0),
                k(32, y=0.0, tween="easeIn"), k(40)],
        "arm_front": [k(0), k(8, rot=-60.0), k(18, rot=-190.0), k(24, rot=-80.0, tween="easeIn"),
                      k(40, rot=-20.0)],
        "arm_back": [k(0), k(18, rot=-170.0), k(24, rot=-70.0), k(40, rot=0.0)],
        "fist_front": [k(0)] if sword else [k(0), k(24, s=2.2), k(32, s=1.6), k(40)],
        "torso": [k(0, rot=lean), k(18, rot=-10.0), k(24, rot=25.0), k(40, rot=lean)],
        "leg_front": [k(0), k(18, rot=-60.0), k(32, rot=-20.0), k(40)],
        "leg_back": [k(0), k(18, rot=30.0), k(32, rot=10.0), k(40)],
    }
    if sword:
        act05["sword"] = [k(0, rot=-60.0), k(18, rot=-180.0), k(24, rot=-10.0, tween="easeIn"),
                          k(40, rot=-60.0)]
    a.move("ACT-05", 40, False, act05, events=[(24, "hit", "fist_front")], durationTo=2)
    return a


def sailor():
    """The old sailor by the track (look 9001): a small figure who sways, then waves."""
    a = Armature("sailor")
    # Feet on the origin, drawn at 0.45 so it stands about 75 units tall (50 at the game's scale).
    a.bone("root", scale=0.45)
    figure_bones(a)
    a.move("stand", 60, True, {
        "torso": osc(60, samples=4, rotation=(-3.0, 2.0, 0.0)),
        "head": osc(60, samples=4, rotation=(4.0, 3.0, 0.25)),
    }, durationTo=4)
    # The wave as the hero runs by: the front arm raised and swung.
    a.move("stand_Copy1", 30, True, {
        "arm_front": [k(0, rot=150.0), k(15, rot=120.0), k(30, rot=150.0)],
        "head": [k(0, rot=-4.0), k(15, rot=4.0), k(30, rot=-4.0)],
    }, durationTo=4)
    return a


# ----- monsters --------------------------------------------------------------------------------

def hit_flash(bones, duration=16):
    """Struck: the whole figure flashes red and recovers."""
    tint = [k(0, color=RED), k(6, color=RED), k(duration)]
    return {b: tint for b in bones}


def monster01():
    a = Armature("monster-01")
    a.bone("root", scale=0.9)
    a.bone("body", "root", y=65, z=2, parts=["body"])
    for i, (x, y) in enumerate([(-50, -30), (-18, -36), (18, -36), (50, -30)]):
        a.bone(f"leg{i}", "body", x=x, y=y, z=1, parts=["leg"])
    a.bone("claw_back", "body", x=-55, y=8, z=1, parts=["claw"])
    a.bone("claw_front", "body", x=-70, y=-8, z=4, parts=["claw"])
    a.bone("eye_l", "body", x=-38, y=38, z=3, parts=["eye"])
    a.bone("eye_r", "body", x=-8, y=40, z=1, parts=["eye"])
    # The cannon shot: shown only by "Bullet", where the crab itself is hidden.
    a.bone("shot", "root", y=42, z=5, parts=["bullet"], display=-1)
    crab = ["body", "leg0", "leg1", "leg2", "leg3", "claw_back", "claw_front", "eye_l", "eye_r"]
    legs = {f"leg{i}": osc(40, rotation=(0.0, 8.0, i * 0.25)) for i in range(4)}
    a.move("Standby", 40, True, {
        "body": osc(40, samples=4, y=(0.0, 3.0, 0.0)),
        "claw_front": osc(40, rotation=(0.0, 10.0, 0.0)),
        "claw_back": osc(40, rotation=(0.0, 10.0, 0.5)),
        "eye_l": osc(40, rotation=(0.0, 6.0, 0.0)), "eye_r": osc(40, rotation=(0.0, 6.0, 0.3)),
        **legs,
    }, durationTo=4)
    # Fires on frame 30 (played at half speed: one shot a second).
    a.move("Act", 60, True, {
        "body": [k(0), k(24, x=-4.0, y=2.0), k(30, x=10.0, y=-2.0, tween="easeOut"), k(44), k(60)],
        "claw_front": [k(0), k(24, rot=-25.0), k(30, rot=15.0), k(60)],
        "claw_back": [k(0), k(24, rot=-20.0), k(30, rot=10.0), k(60)],
        **legs,
    }, events=[(30, "fire", "body")], durationTo=4)
    hit = hit_flash(crab)
    hit["body"] = [k(0, color=RED), k(3, x=8.0, color=RED), k(6, x=-4.0, color=RED),
                   k(10, x=3.0), k(16)]
    a.move("Hit", 16, False, hit)
    a.move("Bullet", 20, True, {**hidden(*crab), "shot": [k(0, display=0, rot=0.0),
                                                          k(10, display=0, rot=-180.0),
                                                          k(20, display=0, rot=-360.0)]})
    return a


def monster02():
    a = Armature("monster-02")
    a.bone("root")
    a.bone("body", "root", y=75, z=2, parts=["body"])
    a.bone("tail", "body", x=70, y=0, z=1, parts=["tail"])
    a.bone("fin", "body", x=10, y=-10, z=3, parts=["fin"])
    a.move("Standby", 40, True, {
        "body": osc(40, samples=4, scaleX=(1.0, 0.03, 0.0), scaleY=(1.0, 0.03, 0.5)),
        "fin": osc(40, rotation=(0.0, 25.0, 0.0)),
        "tail": osc(40, rotation=(0.0, 12.0, 0.25)),
    }, durationTo=4)
    # Hops towards the hero.
    a.move("Act", 40, True, {
        "root": [k(0, tween="easeOut"), k(20, y=45.0, tween="easeIn"), k(34), k(40)],
        "body": [k(0, scaleX=1.1, scaleY=0.9), k(6), k(34), k(37, scaleX=1.12, scaleY=0.88),
                 k(40, scaleX=1.1, scaleY=0.9)],
        "fin": osc(40, rotation=(0.0, 35.0, 0.0)),
        "tail": osc(40, rotation=(0.0, 20.0, 0.0)),
    }, durationTo=4)
    hit = hit_flash(["body", "tail", "fin"])
    hit["body"] = [k(0, color=RED, s=1.15), k(6, color=RED, s=0.95), k(16)]
    a.move("Hit", 16, False, hit)
    return a


def monster03():
    a = Armature("monster-03")
    a.bone("root")
    a.bone("head", "root", y=70, z=3, parts=["head"])
    xs = [(-45, 10), (-15, 5), (15, 5), (45, 10)]
    for i, (x, y) in enumerate(xs):
        a.bone(f"tentacle{i}", "head", x=x, y=y, z=2 if i % 2 else 4, parts=["tentacle"])
    a.bone("ink", "head", x=-75, y=35, z=5, parts=["ink"], display=-1)
    tentacles = {f"tentacle{i}": osc(48, rotation=(0.0, 14.0, i * 0.2)) for i in range(4)}
    a.move("Standby", 48, True, {"head": osc(48, samples=4, y=(0.0, 4.0, 0.0)), **tentacles},
           durationTo=4)
    # Squeezes and spits ink on frame 30 (played at half speed).
    a.move("Act", 60, True, {
        "head": [k(0), k(22, scaleX=1.1, scaleY=0.88), k(30, scaleX=0.92, scaleY=1.1,
                                                          tween="easeOut"), k(44), k(60)],
        "ink": [k(0, display=-1, tween="step"), k(30, display=0, s=0.4),
                k(40, display=0, x=-30.0, s=1.3, opacity=0), k(41, display=-1)],
        **tentacles,
    }, events=[(30, "fire", "head")], durationTo=4)
    a.move("Hit", 16, False, hit_flash(["head"] + list(tentacles)))
    return a


def monster04():
    a = Armature("monster-04")
    a.bone("root")
    a.bone("shell", "root", y=82, z=3, parts=["shell"])
    a.bone("head", "shell", x=-72, y=-6, z=2, parts=["head"])
    for i, (x, y) in enumerate([(-55, -42), (-20, -48), (25, -48), (60, -42)]):
        a.bone(f"foot{i}", "shell", x=x, y=y, z=1 if i % 2 else 4, parts=["foot"])
    a.move("Standby", 60, True, {
        "head": osc(60, samples=4, x=(0.0, 6.0, 0.0), rotation=(0.0, 5.0, 0.25)),
        "shell": osc(60, samples=4, y=(0.0, 2.0, 0.0)),
    }, durationTo=4)
    feet = {f"foot{i}": osc(36, rotation=(0.0, 22.0, 0.5 * (i % 2))) for i in range(4)}
    a.move("Act", 36, True, {
        "shell": osc(36, samples=4, y=(0.0, 3.0, 0.0), rotation=(0.0, 2.0, 0.0)),
        "head": osc(36, samples=4, x=(-8.0, 4.0, 0.0)),
        **feet,
    }, durationTo=4)
    a.move("Hit", 16, False, hit_flash(["shell", "head"] + list(feet)))
    return a


# ----- bosses ----------------------------------------------------------------------------------

def boss01():
    a = Armature("boss01")
    # Bosses are shown at scale 1.0, the other figures at the game's scale of 2/3.
    a.bone("root", scale=0.6)
    a.bone("hip", "root", y=150)
    a.bone("leg_back", "hip", x=28, y=10, z=0, parts=["leg"])
    a.bone("arm_back", "hip", x=75, y=185, z=1, parts=["arm"])
    a.bone("body", "hip", z=2, parts=["body"])
    a.bone("leg_front", "hip", x=-28, y=10, z=3, parts=["leg"])
    a.bone("head", "body", y=190, z=4, parts=["head"])
    a.bone("arm_front", "hip", x=-75, y=185, z=5, parts=["arm"])
    a.bone("axe", "arm_front", y=-140, z=6, rot=-20, parts=["axe"])
    run = {
        "leg_front": osc(30, rotation=(0.0, 25.0, 0.0)),
        "leg_back": osc(30, rotation=(0.0, 25.0, 0.5)),
        "arm_back": osc(30, rotation=(0.0, 15.0, 0.0)),
        "arm_front": osc(30, rotation=(0.0, 12.0, 0.5)),
        "body": osc(30, samples=4, rotation=(-6.0, 0.0, 0.0), y=(0.0, 6.0, 0.25)),
    }
    a.move("run", 30, True, run, durationTo=4)
    # Axe throw: wind up behind, release on frame 30 (the axe flies as its own shot).
    a.move("act01", 50, False, {
        "arm_front": [k(0), k(20, rot=-150.0, tween="easeIn"), k(30, rot=95.0, tween="easeOut"),
                      k(40, rot=70.0), k(50)],
        "axe": [k(0, tween="step"), k(30, display=-1), k(46, display=-1), k(50)],
        "body": [k(0), k(20, rot=10.0), k(30, rot=-14.0), k(50)],
        "head": [k(0), k(20, rot=8.0), k(30, rot=-10.0), k(50)],
    }, events=[(30, "throw", "axe")], durationTo=3)
    # The leap: crouch, jump high, come down on the hero around frame 48.
    a.move("act02", 60, False, {
        "root": [k(0), k(12, y=-20.0, tween="easeOut"), k(30, y=230.0, tween="easeIn"),
                 k(48, y=0.0), k(52, y=-15.0), k(60)],
        "leg_front": [k(0), k(12, rot=-30.0), k(30, rot=-45.0), k(48, rot=-10.0), k(60)],
        "leg_back": [k(0), k(12, rot=30.0), k(30, rot=45.0), k(48, rot=10.0), k(60)],
        "arm_front": [k(0), k(12, rot=40.0), k(30, rot=170.0), k(48, rot=60.0), k(60)],
        "arm_back": [k(0), k(12, rot=-40.0), k(30, rot=-170.0), k(48, rot=-60.0), k(60)],
    }, events=[(48, "land", "root")], durationTo=3)
    tint = [k(0, color=RED), k(8, color=RED), k(20)]
    a.move("hit", 20, False, {
        **{b: tint for b in ("leg_back", "arm_back", "leg_front", "arm_front", "axe")},
        "body": [k(0, color=RED, rot=12.0), k(8, color=RED, rot=8.0), k(20)],
        "head": [k(0, color=RED, rot=15.0), k(20)],
    })
    a.move("dead", 40, False, {
        "root": [k(0), k(24, rot=80.0, tween="easeIn"), k(40, rot=90.0, opacity=120)],
        "head": [k(0, color=RED), k(40, color=[120, 120, 120])],
        "arm_front": [k(0), k(24, rot=60.0)], "arm_back": [k(0), k(24, rot=-60.0)],
    })
    return a


def boss02():
    a = Armature("boss02")
    a.bone("root", scale=0.5667)
    a.bone("hip", "root", y=160)
    for i, x in enumerate([40, 0, -40]):
        a.bone(f"tentacle{i}", "hip", x=x, y=10, z=i * 2, parts=["tentacle"])
    a.bone("arm_back", "hip", x=80, y=170, z=1, parts=["arm"])
    a.bone("body", "hip", z=3, parts=["body"])
    a.bone("head", "body", y=175, z=5, parts=["head"])
    a.bone("arm_front", "hip", x=-80, y=170, z=6, parts=["arm"])
    a.bone("staff", "arm_front", y=-135, z=7, parts=["staff"])
    tentacles = {f"tentacle{i}": osc(36, rotation=(0.0, 16.0, i * 0.3)) for i in range(3)}
    a.move("run", 36, True, {
        **tentacles,
        "body": osc(36, samples=4, y=(0.0, 8.0, 0.0)),
        "arm_front": osc(36, rotation=(0.0, 10.0, 0.0)),
        "arm_back": osc(36, rotation=(0.0, 10.0, 0.5)),
    }, durationTo=4)
    # Staff thrust: the close attack on "act01" (frame 20), a flash ball on "fire" (frame 45).
    a.move("act01", 60, True, {
        **tentacles,
        "arm_front": [k(0), k(14, rot=-50.0), k(20, rot=70.0, tween="easeOut"), k(32),
                      k(40, rot=-40.0), k(45, rot=60.0, tween="easeOut"), k(60)],
        "staff": [k(0), k(20, rot=30.0), k(32), k(45, rot=25.0), k(60)],
        "body": [k(0), k(20, rot=-10.0), k(32), k(45, rot=-8.0), k(60)],
    }, events=[(20, "act01", "staff"), (45, "fire", "staff")], durationTo=3)
    # Charging: the staff raised, glowing brighter.
    a.move("act02", 40, True, {
        **tentacles,
        "arm_front": osc(40, samples=4, rotation=(150.0, 6.0, 0.0)),
        "staff": osc(40, samples=4, rotation=(-150.0, 4.0, 0.0),
                     scaleX=(1.0, 0.04, 0.0), scaleY=(1.0, 0.04, 0.0)),
        "head": [k(0, rot=-8.0)],
    }, durationTo=4)
    tint = [k(0, color=RED), k(8, color=RED), k(20)]
    a.move("hit", 20, False, {
        **{f"tentacle{i}": tint for i in range(3)},
        **{b: tint for b in ("arm_back", "arm_front", "staff")},
        "body": [k(0, color=RED, rot=10.0), k(20)],
        "head": [k(0, color=RED, rot=14.0), k(20)],
    })
    a.move("dead", 40, False, {
        "root": [k(0), k(26, rot=75.0, tween="easeIn"), k(40, rot=90.0, opacity=120)],
        "head": [k(0, color=RED), k(40, color=[120, 120, 120])],
        "staff": [k(0), k(20, rot=90.0)],
    })
    return a


def xianjin():
    a = Armature("XIANJIN")
    # The setup pose shows the spikes (the trap's standing box); the ball replaces them in
    # "TIEQIU".
    a.bone("spikes", parts=["spikes"])
    a.bone("ball", y=45, parts=["ball"], display=-1)
    a.move("DICI", 20, False, {
        "spikes": [k(0, scaleY=0.2, tween="easeOut"), k(8, scaleY=1.25), k(14, scaleY=0.95),
                   k(20)],
    })
    a.move("TIEQIU", 24, True, {
        "spikes": [k(0, display=-1)],
        "ball": [k(0, display=0, rot=0.0), k(12, display=0, rot=-180.0),
                 k(24, display=0, rot=-360.0)],
    })
    return a


# ----- effects ---------------------------------------------------------------------------------

def fade_burst(duration, s0, s1, peak=None, rise=0.0, rot=0.0, start=0, tween="easeOut",
               hide_before=False):
    """Shown from `start`, growing from s0 to s1 while fading out."""
    keys = []
    if hide_before and start > 0:
        keys.append(k(0, display=-1, tween="step"))
    peak = peak if peak is not None else start + max(1, (duration - start) // 4)
    keys += [k(start, display=0, s=s0, opacity=60, tween=tween),
             k(peak, display=0, s=(s0 + s1) / 2, opacity=255, y=rise / 2, rot=rot / 2),
             k(duration, display=0, s=s1, opacity=0, y=rise, rot=rot)]
    return keys


def screen_tx():
    a = Armature("ScreenTX")
    rows = [(-60, 110, "line_long"), (30, 80, "line_short"), (-20, 55, "line_long"),
            (50, 30, "line_short"), (-40, 8, "line_long")]
    for i, (x, y, part) in enumerate(rows):
        a.bone(f"line{i}", x=x, y=y, parts=[part])
    # Screen speed lines during a rush: a streak passing right to left.
    a.move("speedline", 20, False, {
        f"line{i}": [k(0, x=260.0, opacity=0), k(4 + i, x=120.0, opacity=230),
                     k(20, x=-260.0 - 20 * i, opacity=0)] for i in range(len(rows))})
    # Dash lines behind the running hero. The game hangs the effect by the top centre of the
    # setup box above, 60 px under the top of the hero's head and 10 px to the left, so an
    # armature point (x, y) lands at (x + 25, y - 175) from the top of the head (whose x is
    # about the hero's back): the lines are lifted to his body. Each line flicks on short at
    # his back, stretches to its own length, then slides off to the left and fades; the lines
    # are staggered around the loop so a few are always on and they flicker in and out.
    # (row, lap start frame, life in frames, height, length scale, right end at peak, travel,
    #  opacity)
    run_len = 24
    dash = [(0, 0, 16, 158, 0.75, 0, 90, 220), (1, 6, 12, 142, 1.0, 6, 75, 235),
            (2, 11, 17, 124, 0.55, -4, 100, 200), (3, 17, 13, 107, 0.7, 4, 80, 225),
            (4, 3, 15, 92, 0.9, -2, 105, 190)]
    tracks = {}
    for i, start, life, y, length, right, travel, opacity in dash:
        x0, y0, part = rows[i]
        half = a.parts[part]["w"] / 2

        def at(end_x, sx, op):
            # The bone offset that puts the line's right end at end_x from the head top.
            return {"x": float(end_x - 25 - half * sx - x0), "y": float(y - y0),
                    "scaleX": sx, "opacity": op}

        flicker = 0.6 if i % 2 else 1.0  # every other line dims half-way
        life_keys = [(0.0, at(right + 4, 0.35, 0)),
                     (0.15, at(right, length * 0.8, opacity)),
                     (0.5, at(right - travel * 0.35, length, opacity * flicker)),
                     (1.0, at(right - travel, length * 1.1, 0))]
        tracks[f"line{i}"] = lap(run_len, start, life, life_keys)
    a.move("RENspeedline", run_len, True, tracks)
    return a


def smoke():
    a = Armature("TXzuiweiSmoke")
    for i, (x, y) in enumerate([(0, 20), (-22, 30), (18, 34)]):
        a.bone(f"puff{i}", x=x, y=y, parts=["puff"])
    a.move("SMOKE", 30, False, {
        f"puff{i}": [k(0, s=0.3, opacity=0), k(4 + 2 * i, s=0.8, opacity=220, tween="easeOut"),
                     k(30, s=1.4, opacity=0, x=-25.0 - 10 * i, y=18.0)] for i in range(3)})
    return a


def jump2():
    a = Armature("TX-JUMP2")
    a.bone("ring", parts=["ring"])
    sparks = [(-50, 10), (50, 10), (-30, -15), (30, -15)]
    for i, (x, y) in enumerate(sparks):
        a.bone(f"spark{i}", x=x * 0.3, y=y * 0.3, parts=["spark"])
    tracks = {"ring": fade_burst(24, 0.3, 1.6)}
    for i, (x, y) in enumerate(sparks):
        tracks[f"spark{i}"] = [k(0, s=0.5, opacity=255), k(24, x=float(x), y=float(y) - 10,
                                                            s=0.2, opacity=0, rot=90.0)]
    a.move("JUMP2", 24, False, tracks)
    return a


def readygo():
    a = Armature("TX-readygo")
    a.bone("flash", z=0, parts=["flash"], display=-1)
    a.bone("ready", z=1, parts=["ready"])
    a.bone("go", z=2, parts=["go"], display=-1)
    a.move("ready", 100, False, {
        "ready": [k(0, s=2.5, opacity=0, tween="easeOut"), k(14, s=1.0, opacity=255),
                  k(46, s=1.05), k(56, s=0.6, opacity=0), k(57, display=-1)],
        "flash": [k(0, display=-1, tween="step"), k(55, display=0, s=0.3, opacity=255),
                  k(70, display=0, s=2.0, opacity=0), k(71, display=-1)],
        "go": [k(0, display=-1, tween="step"), k(55, display=0, s=0.2, opacity=0,
                                                  tween="easeOut"),
               k(64, display=0, s=1.25, opacity=255), k(70, display=0, s=1.0),
               k(88, display=0, s=1.0), k(100, display=0, s=1.8, opacity=0)],
    })
    return a


def lufyact():
    a = Armature("TX-lufyact")
    # Nothing shows in the setup pose: each movement shows its own part around the origin.
    for part in ["glow", "slash", "slash_perfect", "star", "wave", "blast", "cutin_lufy",
                 "cutin_zoro"]:
        a.bone(part, parts=[part], display=-1)
    # Projectiles hang below the origin (they are placed by their top centre).
    a.bone("orb_red", y=-45, parts=["orb_red"], display=-1)
    a.bone("orb_green", y=-45, parts=["orb_green"], display=-1)

    a.move("TX-lufyact", 18, False, {"slash": fade_burst(18, 0.6, 1.3, rot=40.0)})
    a.move("TX-lufyact-perfect", 24, False, {
        "slash_perfect": fade_burst(24, 0.6, 1.4, rot=60.0),
        "star": fade_burst(24, 0.3, 1.8, rot=90.0, start=4, hide_before=True)})
    a.move("TX-lufyact-04", 24, False, {
        "wave": [k(0, display=0, s=0.5, opacity=80, tween="easeOut"),
                 k(8, display=0, x=60.0, s=1.0, opacity=255),
                 k(24, display=0, x=180.0, scaleX=1.4, scaleY=0.8, opacity=0)]})
    a.move("TX-lufyactyuan", 12, True, {
        "orb_red": [k(0, display=0, s=0.95, rot=0.0), k(6, display=0, s=1.08, rot=180.0),
                    k(12, display=0, s=0.95, rot=360.0)]})
    a.move("TX-zoroactyuan", 12, True, {
        "orb_green": [k(0, display=0, rot=0.0), k(6, display=0, rot=180.0),
                      k(12, display=0, rot=360.0)]})
    a.move("TX-skill", 40, True, {
        "glow": osc(40, samples=4, display=(0, 0, 0), scaleX=(1.0, 0.12, 0.0),
                    scaleY=(1.0, 0.12, 0.0), opacity=(200.0, 55.0, 0.0))})
    for move, part in (("SKILL-texielufy", "cutin_lufy"), ("SKILL-texiezoro", "cutin_zoro")):
        a.move(move, 60, False, {part: [
            k(0, display=0, x=800.0, opacity=255, tween="easeOut"), k(10, display=0),
            k(48, display=0, x=-30.0, tween="easeIn"), k(60, display=0, x=-900.0)]})
    a.move("TX-lufyact-05", 40, False, {"blast": fade_burst(40, 0.2, 1.6, peak=12)})
    return a


def getcoin():
    a = Armature("TXGetcoin")
    a.bone("sparkle", parts=["sparkle"])
    a.move("getcoin", 20, False, {"sparkle": fade_burst(20, 0.5, 1.3, rise=24.0, rot=90.0)})
    return a


def magnet():
    a = Armature("Magnet")
    # Placed by its top centre on the hero: the effects sit around the hero's body below.
    body = -70
    a.bone("field", y=body, parts=["field"], display=-1)
    a.bone("bubble", y=body, z=2, parts=["bubble"], display=-1)
    a.bone("flame", x=-40, y=body, z=1, parts=["flame"], display=-1)
    a.bone("smoke", y=body, z=3, parts=["smoke"], display=-1)
    a.bone("magnet", y=20, z=4, parts=["magnet"], display=-1)
    shards = [(-80, 60), (80, 60), (-70, -60), (70, -60)]
    for i, _ in enumerate(shards):
        a.bone(f"shard{i}", y=body, z=4, parts=["shard"], display=-1)
    a.move("Magnet", 40, True, {
        "field": [k(0, display=0, rot=0.0, s=0.95, opacity=170), k(20, display=0, rot=180.0,
                                                                      s=1.05, opacity=230),
                  k(40, display=0, rot=360.0, s=0.95, opacity=170)],
        "magnet": osc(40, samples=4, display=(0, 0, 0), y=(0.0, 6.0, 0.0))})
    a.move("COVER", 40, True, {
        "bubble": osc(40, samples=4, display=(0, 0, 0), scaleX=(1.0, 0.04, 0.0),
                      scaleY=(1.0, 0.04, 0.5), opacity=(200.0, 30.0, 0.0))})
    a.move("RUSH", 16, True, {
        "flame": osc(16, samples=4, display=(0, 0, 0), scaleX=(1.05, 0.1, 0.0),
                     scaleY=(1.0, 0.06, 0.25), opacity=(230.0, 25.0, 0.0))})
    tracks = {"bubble": [k(0, display=0, s=1.0, opacity=220, tween="easeOut"),
                         k(24, display=0, s=1.45, opacity=0)]}
    for i, (x, y) in enumerate(shards):
        tracks[f"shard{i}"] = [k(0, display=0, opacity=255, tween="easeOut"),
                               k(24, display=0, x=float(x), y=float(y), rot=120.0, opacity=0)]
    a.move("COVERdead", 24, False, tracks)
    a.move("rushover2", 30, False, {"smoke": fade_burst(30, 0.6, 1.5, rise=20.0)})
    return a


def fruitfly():
    a = Armature("FruitFly")
    a.bone("wing_back", x=-6, y=14, z=0, parts=["wing"])
    a.bone("fruit", z=1, parts=["fruit_magnet", "fruit_golden", "fruit_cover", "fruit_rush"])
    a.bone("wing_front", x=-14, y=10, z=2, parts=["wing"])
    for index, move in enumerate(["magnet", "golden", "cover", "rush"]):
        a.move(move, 20, True, {
            "fruit": osc(20, samples=4, display=(index, 0, 0), rotation=(0.0, 5.0, 0.0)),
            "wing_front": osc(20, samples=4, rotation=(0.0, 30.0, 0.0)),
            "wing_back": osc(20, samples=4, rotation=(10.0, 30.0, 0.1)),
        })
    return a


def win():
    a = Armature("TX-WIN")
    for i in range(6):
        a.bone(f"ray{i}", rot=i * 60, z=0, parts=["ray"], display=-1)
    a.bone("text", z=2, parts=["text"])
    for i, (x, y) in enumerate([(-180, 60), (170, 70), (-120, -70), (150, -60)]):
        a.bone(f"star{i}", x=x, y=y, z=3, parts=["star"], display=-1)
    tracks = {"text": [k(0, s=3.0, opacity=0, tween="easeIn"), k(12, s=0.9, opacity=255),
                       k(18, s=1.1), k(24, s=1.0), k(90, s=1.0)]}
    for i in range(6):
        tracks[f"ray{i}"] = [k(0, display=-1, tween="step"),
                             k(12, display=0, rot=0.0, opacity=0, scaleY=0.5),
                             k(30, display=0, rot=20.0, opacity=200, scaleY=1.0),
                             k(90, display=0, rot=60.0, opacity=120)]
    for i in range(4):
        tracks[f"star{i}"] = [k(0, display=-1, tween="step")] + fade_burst(
            90, 0.2, 1.2, start=14 + 6 * i, peak=24 + 6 * i, rot=144.0)
    a.move("win", 90, False, tracks)
    return a


def pingji():
    a = Armature("TX-pingji")
    a.bone("glow", z=0, parts=["glow"], display=-1)
    a.bone("letter", z=1, parts=["letter_S", "letter_A", "letter_B"])
    for index, move in enumerate(["S", "A", "B"]):
        a.move(move, 30, False, {"letter": [
            k(0, display=index, s=3.0, opacity=0, tween="easeIn"),
            k(12, display=index, s=0.9, opacity=255), k(18, display=index, s=1.08),
            k(30, display=index, s=1.0)]})
    a.move("guangxiao", 60, True, {
        "letter": [k(0, display=-1)],
        "glow": [k(0, display=0, rot=0.0, s=0.95, opacity=150),
                 k(30, display=0, rot=90.0, s=1.08, opacity=230),
                 k(60, display=0, rot=180.0, s=0.95, opacity=150)]})
    return a


def lvup():
    a = Armature("TX-LVup")
    a.bone("light", z=0, parts=["light"], display=-1)
    a.bone("burst", z=1, parts=["burst"], display=-1)
    a.bone("text", z=2, parts=["text"], display=-1)
    stars = [(-70, 40), (60, 70), (-40, 120), (80, 10)]
    for i, (x, y) in enumerate(stars):
        a.bone(f"star{i}", x=x, y=y, z=3, parts=["star"], display=-1)
    tracks = {"burst": fade_burst(42, 0.3, 1.6, peak=10),
              "text": [k(0, display=0, s=0.5, opacity=0, tween="easeOut"),
                       k(10, display=0, s=1.1, y=20.0, opacity=255),
                       k(32, display=0, s=1.0, y=50.0), k(42, display=0, y=60.0, opacity=0)]}
    for i in range(len(stars)):
        tracks[f"star{i}"] = [k(0, display=-1, tween="step")] + fade_burst(
            42, 0.3, 1.1, start=4 + 5 * i, rise=30.0, rot=90.0)
    a.move("LVup", 42, False, tracks)
    tracks = {"light": osc(60, samples=4, display=(0, 0, 0), opacity=(170.0, 60.0, 0.0),
                           scaleX=(1.0, 0.05, 0.25))}
    for i in range(len(stars)):
        tracks[f"star{i}"] = osc(60, samples=4, display=(0, 0, 0), opacity=(128.0, 127.0, i / 4),
                                 scaleX=(0.8, 0.3, i / 4), scaleY=(0.8, 0.3, i / 4))
    a.move("Light", 60, True, tracks)
    return a


def tx_map():
    a = Armature("TX-map")
    a.bone("ring", parts=["ring"])
    a.bone("arrow", y=70, parts=["arrow"])
    a.move("Animation1", 40, True, {
        "ring": osc(40, samples=4, scaleX=(1.0, 0.1, 0.0), scaleY=(1.0, 0.1, 0.0),
                    opacity=(210.0, 45.0, 0.0)),
        "arrow": osc(40, samples=4, y=(0.0, 10.0, 0.0))})
    return a


def tx_map2():
    a = Armature("TX-map2")
    a.bone("cloud_back", x=30, y=18, scale=0.8, parts=["cloud"])
    a.bone("cloud", z=1, parts=["cloud"])
    a.move("standby", 90, True, {
        "cloud": osc(90, samples=4, x=(0.0, 6.0, 0.0), scaleX=(1.0, 0.03, 0.25)),
        "cloud_back": osc(90, samples=4, x=(0.0, 8.0, 0.5), opacity=(235.0, 20.0, 0.0))})
    a.move("xiaosan", 40, False, {
        "cloud": [k(0, tween="easeIn"), k(40, x=-60.0, s=1.6, opacity=0)],
        "cloud_back": [k(0, tween="easeIn"), k(40, x=80.0, y=20.0, s=1.5, opacity=0)]})
    return a


def yindao():
    a = Armature("Yindao-Ludian")
    a.bone("arc", x=-100, y=-40, z=0, parts=["arc"], display=-1)
    a.bone("ring", z=1, parts=["ring"], display=-1)
    a.bone("ring2", x=40, y=30, z=1, parts=["ring"], display=-1)
    a.bone("finger", x=10, y=-20, z=2, parts=["finger"])

    def tap(frame):
        return [k(frame, y=0.0, tween="easeIn"), k(frame + 6, y=-14.0), k(frame + 12, y=0.0)]

    def ring(frame, end):
        return [k(0, display=-1, tween="step"), k(frame, display=0, s=0.3, opacity=255),
                k(end, display=0, s=1.4, opacity=0), k(end + 1, display=-1)]

    a.move("Jump1", 40, True, {"finger": [k(0)] + tap(8) + [k(40)], "ring": ring(14, 30)})
    a.move("Jump2-1", 40, True, {
        "finger": [k(0)] + tap(8) + [k(40)], "ring": ring(14, 30),
        "arc": [k(0, display=0, opacity=0), k(14, display=0, opacity=255),
                k(34, display=0, opacity=255), k(40, display=0, opacity=0)]})
    a.move("Jump2-2", 40, True, {
        "finger": [k(0)] + tap(4) + tap(20)[1:] + [k(40)],
        "ring": ring(10, 22), "ring2": ring(26, 38)})
    return a


def texiao():
    a = Armature("TEXIAO")
    # Empty setup pose: the axe (a shot placed by its top centre) hangs below the origin.
    a.bone("axe_light", parts=["axe_light"], display=-1)
    a.bone("dust", parts=["dust"], display=-1)
    a.bone("axe", y=-165, parts=["axe"], display=-1)
    a.move("AxeLight", 30, False, {"axe_light": [
        k(0, display=0, rot=-60.0, opacity=0, tween="easeOut"),
        k(8, display=0, rot=0.0, opacity=255), k(30, display=0, rot=60.0, s=1.2, opacity=0)]})
    # The dust lands where boss 1 comes down; it hurts when it ends, so it is short enough
    # (a third of a second) that a hero running on still stands in it unless it jumps.
    a.move("yanchen", 20, False, {"dust": [
        k(0, display=0, scaleX=0.3, scaleY=0.5, opacity=200, tween="easeOut"),
        k(7, display=0, scaleX=1.1, scaleY=1.0, opacity=255),
        k(20, display=0, scaleX=1.4, scaleY=1.1, opacity=60)]})
    a.move("AXEtexiao", 16, True, {"axe": spin(16, -1.0, display=0)})
    return a


def boss_smoke():
    a = Armature("TXBossSmoke")
    a.bone("smoke", parts=["smoke"], display=-1)
    a.bone("smoke2", x=30, y=10, parts=["smoke"], display=-1)
    a.move("BossSmoke", 40, False, {
        "smoke": fade_burst(40, 0.4, 1.3, rise=20.0),
        "smoke2": [k(0, display=-1, tween="step")] + fade_burst(40, 0.3, 1.1, start=8,
                                                                rise=30.0)})
    return a


def boss2_act():
    a = Armature("TXBoss2-ACT")
    a.bone("wave", parts=["wave"], display=-1)
    # A quick thrust: the wave stays where it struck while the hero runs on, so a long one
    # would reach a hero the boss struck at from afar.
    a.move("Boss2-ACT1", 14, False, {"wave": [
        k(0, display=0, scaleX=0.6, scaleY=0.2, opacity=120, tween="easeOut"),
        k(4, display=0, scaleX=1.0, scaleY=1.2, opacity=255),
        k(9, display=0, scaleX=1.1, scaleY=1.0, opacity=230),
        k(14, display=0, scaleX=1.3, scaleY=0.4, opacity=0)]})
    return a


def flashball():
    a = Armature("TXflashball")
    a.bone("flash", parts=["flash"], display=-1)
    # The flying ball (a shot placed by its top centre) hangs below the origin.
    a.bone("ball", y=-135, parts=["ball"], display=-1)
    a.move("flashball1", 40, False, {"flash": [
        k(0, display=0, s=0.3, opacity=0, tween="easeOut"), k(8, display=0, s=1.2, opacity=255),
        k(16, display=0, s=0.6, opacity=120), k(28, display=0, s=1.3, opacity=255),
        k(40, display=0, s=0.4, opacity=0)]},
        events=[(8, "shoot", "flash")])
    a.move("flashball2", 12, True, {"ball": [
        k(0, display=0, rot=0.0, s=0.95), k(6, display=0, rot=-180.0, s=1.08),
        k(12, display=0, rot=-360.0, s=0.95)]})
    return a


ARMATURES = [
    hero("lufy0", sword=False), hero("Zoro00", sword=True), sailor(),
    monster01(), monster02(), monster03(), monster04(), boss01(), boss02(), xianjin(),
    screen_tx(), smoke(), jump2(), readygo(), lufyact(), getcoin(), magnet(), fruitfly(), win(),
    pingji(), lvup(), tx_map(), tx_map2(), yindao(), texiao(), boss_smoke(), boss2_act(),
    flashball(),
]

# What the game plays by name; the generator refuses to write a set that lacks one.
REQUIRED = {
    "lufy0": ["RUN", "JUMP", "JUMP_down", "JUMP_2", "RUSHpose", "ACT-03", "ACT-04", "ACT-05"],
    "Zoro00": ["RUN", "JUMP", "JUMP_down", "JUMP_2", "RUSHpose", "ACT-03", "ACT-04", "ACT-05"],
    "monster-01": ["Standby", "Act", "Hit", "Bullet"],
    "monster-02": ["Standby", "Act", "Hit"],
    "monster-03": ["Standby", "Act", "Hit"],
    "monster-04": ["Standby", "Act", "Hit"],
    "boss01": ["run", "act01", "act02", "hit", "dead"],
    "boss02": ["run", "act01", "act02", "hit", "dead"],
    "XIANJIN": ["DICI", "TIEQIU"],
    "ScreenTX": ["speedline", "RENspeedline"],
    "TXzuiweiSmoke": ["SMOKE"],
    "TX-JUMP2": ["JUMP2"],
    "TX-readygo": ["ready"],
    "TX-lufyact": ["TX-lufyact", "TX-lufyact-perfect", "TX-lufyact-04", "TX-lufyactyuan",
                   "TX-zoroactyuan", "TX-skill", "SKILL-texiezoro", "SKILL-texielufy",
                   "TX-lufyact-05"],
    "TXGetcoin": ["getcoin"],
    "Magnet": ["Magnet", "COVER", "RUSH", "COVERdead", "rushover2"],
    "FruitFly": ["magnet", "golden", "cover", "rush"],
    "TX-WIN": ["win"],
    "TX-pingji": ["B", "A", "S", "guangxiao"],
    "TX-LVup": ["LVup", "Light"],
    "TX-map": ["Animation1"],
    "TX-map2": ["standby", "xiaosan"],
    "Yindao-Ludian": ["Jump1", "Jump2-1", "Jump2-2"],
    "TEXIAO": ["AxeLight", "yanchen", "AXEtexiao"],
    "TXBossSmoke": ["BossSmoke"],
    "TXBoss2-ACT": ["Boss2-ACT1"],
    "TXflashball": ["flashball1", "flashball2"],
}
# Movements whose frame events the game acts on.
REQUIRED_EVENTS = {
    ("monster-01", "Act"): None, ("monster-03", "Act"): None,
    ("boss02", "act01"): "act01", ("TXflashball", "flashball1"): None,
}


def look_movements():
    """Armature -> the standby and active movements the monster-look table plays on it."""
    path = os.path.join(ROOT, "assets", "Resources", "config", "monsterLook.ini")
    wanted, section = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line.startswith("["):
                section = line
            elif section == "[look]" and line:
                t = line.split()
                if len(t) >= 12 and t[1] != "-":
                    wanted.setdefault(t[1], set()).update(m for m in (t[2], t[4]) if m != "-")
    return wanted


LOOK_MOVEMENTS = look_movements()


def check(arm):
    names = [m["name"] for m in arm.movements]
    required = set(REQUIRED.get(arm.name, [])) | LOOK_MOVEMENTS.get(arm.name, set())
    missing = sorted(m for m in required if m not in names)
    if missing:
        raise SystemExit(f"{arm.name}: missing movements {missing}")
    for m in arm.movements:
        if (arm.name, m["name"]) in REQUIRED_EVENTS:
            events = [e["name"] for e in m.get("events", [])]
            want = REQUIRED_EVENTS[(arm.name, m["name"])]
            if not events or (want and want not in events):
                raise SystemExit(f"{arm.name} {m['name']}: frame events missing")
        for bone, keys in m["bones"].items():
            frames = [key["frame"] for key in keys]
            if frames != sorted(set(frames)) or frames[-1] > m["duration"]:
                raise SystemExit(f"{arm.name} {m['name']} {bone}: bad key frames {frames}")


def dump(data):
    """Readable but compact: one line per bone and per key list."""
    lines = ["{", f'  "name": {json.dumps(data["name"])},', f'  "frameRate": {data["frameRate"]},',
             f'  "sheets": {json.dumps(data["sheets"])},', '  "bones": [']
    lines += [f"    {json.dumps(b)}," for b in data["bones"]]
    lines[-1] = lines[-1].rstrip(",")
    lines += ["  ],", '  "movements": [']
    for i, m in enumerate(data["movements"]):
        head = {key: m[key] for key in ("name", "duration", "loop", "durationTo") if key in m}
        lines.append("    " + json.dumps(head)[:-1] + ', "bones": {')
        tracks = [f"      {json.dumps(b)}: {json.dumps(keys)}" for b, keys in m["bones"].items()]
        lines.append(",\n".join(tracks))
        tail = "}"
        if "events" in m:
            tail += f', "events": {json.dumps(m["events"])}'
        lines.append("    " + tail + "}" + ("," if i + 1 < len(data["movements"]) else ""))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "arm")
    os.makedirs(out, exist_ok=True)
    for arm in ARMATURES:
        check(arm)
        text = dump(arm.data())
        json.loads(text)  # the writer must produce valid JSON
        with open(os.path.join(out, f"{arm.name}.ExportJson"), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(ARMATURES)} armature files to {out}")


if __name__ == "__main__":
    main()
