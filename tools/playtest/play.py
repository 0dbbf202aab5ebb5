#!/usr/bin/python3
"""A player from outside the game: it sees only the screen of a real window under Xvfb and
presses keys and taps with xdotool, with a person's reaction time.

It starts the game on a fresh profile, goes through the menus as a newcomer would (the daily
award, the hub, the chart, the training card), plays the training stage and then stage 1, and
writes what happened to OUT/report.json with a screenshot of every result. It reads no game
memory, log or file: every decision comes from the pixels of the window. See README.md.
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import numpy as np
from PIL import Image, ImageGrab

import screen as S

STUCK_DIR = None  # where a screen the player could not make out is kept
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Display:
    """An Xvfb display of the game's own size, so the window fills it at one pixel a point."""

    def __init__(self, number):
        self.name = f":{number}"
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            raise RuntimeError(f"display {self.name} is taken: pick another with --display")
        self.proc = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", f"{S.W}x{S.H}x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if self.proc.poll() is not None:
                break
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return
            time.sleep(0.05)
        raise RuntimeError(f"Xvfb did not start on {self.name}")

    def grab(self):
        return np.asarray(ImageGrab.grab(xdisplay=self.name).convert("RGB"))

    def close(self):
        self.proc.terminate()
        self.proc.wait()


class Hands:
    """Key presses and taps through xdotool, each landing no earlier than its due time."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display.name)
        self.pending = []  # (due time, action)
        self.lock = threading.Lock()
        self.stop = False
        self.worker = threading.Thread(target=self._run, daemon=True)
        self.worker.start()

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=False)

    def _run(self):
        while not self.stop:
            now = time.monotonic()
            with self.lock:
                due = [p for p in self.pending if p[0] <= now]
                self.pending = [p for p in self.pending if p[0] > now]
            for _, action in sorted(due, key=lambda p: p[0]):
                action()
            time.sleep(0.002)

    def key_at(self, due, key):
        # A short press, as a finger gives it.
        def press():
            self._xdotool("keydown", key)
            time.sleep(0.05)
            self._xdotool("keyup", key)
        with self.lock:
            self.pending.append((due, press))

    def tap(self, x, y):
        self._xdotool("mousemove", str(int(x)), str(int(y)), "click", "1")

    def busy(self):
        with self.lock:
            return bool(self.pending)

    def close(self):
        self.stop = True
        self.worker.join()


class Player:
    """Watches the fight and decides; every press lands a reaction time after the frame that
    asked for it."""

    def __init__(self, display, hands, rng, log, reaction):
        self.display = display
        self.hands = hands
        self.rng = rng
        self.log = log
        self.reaction = reaction
        self.speed = S.RUN_SPEED_GUESS
        self.last_jump = -10.0
        self.jumps_in_air = 0
        self.last_attack = -10.0
        self.second_jump_due = None
        self.lesson_seen = None
        self.frames = 0
        self.last_edges = None
        self.last_axe = None
        self.trace = False
        self.traced = 0.0

    def delay(self):
        # A person's reaction: at least the reaction time, sometimes a little more.
        return self.reaction + self.rng.uniform(0.0, 0.06)

    def press(self, seen_at, key, why):
        return self.press_at(seen_at, seen_at + self.delay(), key, why)

    def press_at(self, seen_at, due, key, why):
        # never sooner than a person reacts to what this look showed
        due = max(due, seen_at + self.reaction)
        self.hands.key_at(due, key)
        self.log(f"{key} ({why}), seen {due - seen_at:.3f} s before")
        return due

    def step(self, img, seen_at):
        """One look at the fight; returns what the screen shows ('fight', 'lesson', ...)."""
        self.frames += 1
        if S.darkened(img):
            lit = S.lit_button(img)
            if self.lesson_seen is None:
                self.lesson_seen = seen_at
                self.log(f"lesson card shown, lit: {lit}")
            # A newcomer reads the card before pressing what it shows.
            if seen_at - self.lesson_seen > 1.0 and not self.hands.busy():
                key = {"jump": "space", "attack": "x", "skill": "c"}.get(lit, "space")
                self.press(seen_at, key, f"lesson, {lit or 'no'} button lit")
                self.lesson_seen = seen_at + 5.0  # one press a lesson; wait for it to clear
                if key == "space":
                    self.last_jump = seen_at + self.delay()
                    self.jumps_in_air = 1
            return "lesson"
        self.lesson_seen = None
        view = S.look(img)
        if view is None:
            return "other"
        self.track_speed(view, seen_at)
        self.decide(view, seen_at)
        if self.trace and seen_at - self.traced > 0.2:
            self.traced = seen_at
            self.log(f"  sees: ground {view.base}, hazard {view.first_hazard()}, monster "
                     f"{view.nearest_monster()}, axe {view.axe_ahead()}, "
                     f"speed {self.speed:.0f}")
        return "fight"

    def track_speed(self, view, seen_at):
        # The world moves left under the hero: follow the nearest ground edge between looks.
        edges = view.edges
        if self.last_edges is not None and edges:
            t0, old = self.last_edges
            dt = seen_at - t0
            if 0.01 < dt < 0.3:
                moves = [o - e for e in edges for o in old if 0 < o - e < 40 * dt * 60]
                if moves:
                    v = min(moves) / dt
                    if 120 < v < 900:
                        self.speed += 0.2 * (v - self.speed)
        self.last_edges = (seen_at, edges)

    def decide(self, view, seen_at):
        lead = self.speed * self.delay()
        soonest = seen_at + self.delay()
        pending = self.last_jump > seen_at
        landing = self.last_jump + S.JUMP_TIME
        airborne = seen_at < landing
        if not airborne:
            self.jumps_in_air = 0
        # The second jump: near the top of the first, when the far side is still out of reach.
        if self.second_jump_due is not None and seen_at >= self.second_jump_due:
            self.second_jump_due = None
            if view.gap_under_landing(self.speed, seen_at - self.last_jump):
                self.press(seen_at, "space", "second jump over a wide gap")
                self.jumps_in_air = 2
        hazard = view.first_hazard()
        if hazard is not None and not pending:
            kind, dist, width = hazard
            # when the hero's front reaches the place to take off, as far as this look tells
            take_off = seen_at + max(0.0, dist - S.TAKE_OFF[kind]) / self.speed
            why = f"{kind} {dist:.0f} px ahead, {width:.0f} wide"
            if take_off >= landing - 0.02 and take_off - soonest < 0.12:
                # on the ground by then: press to leave at the edge, or as soon as one can
                due = self.press_at(seen_at, max(soonest, take_off), "space", why)
                self.last_jump = due
                self.jumps_in_air = 1
                if kind == "gap" and width > S.SINGLE_JUMP_SPAN:
                    self.second_jump_due = due + S.APEX_TIME - self.reaction
            elif (airborne and take_off < landing and self.jumps_in_air < 2
                  and view.gap_under_landing(self.speed, seen_at - self.last_jump)):
                # the next gap comes before the landing: stretch the jump
                self.press(seen_at, "space", "second jump: " + why)
                self.jumps_in_air = 2
        # The boss's thrown axe: jump it as it comes close.
        axe = view.axe_ahead() if view.boss_here() else None
        if axe is not None and not airborne:
            closing = S.AXE_SPEED_GUESS
            if self.last_axe is not None and axe < self.last_axe[1]:
                closing = (self.last_axe[1] - axe) / max(1e-3, seen_at - self.last_axe[0])
            if axe - closing * self.delay() < S.AXE_JUMP:
                self.last_jump = self.press(seen_at, "space", f"axe {axe} px ahead")
                airborne = True
        self.last_axe = (seen_at, axe) if axe is not None else None
        monster = view.nearest_monster()
        if monster is not None and seen_at - self.last_attack > S.ATTACK_EVERY:
            if monster - lead < S.ATTACK_REACH:
                self.last_attack = self.press(seen_at, "x", f"monster {monster:.0f} px ahead")


def wait_for(display, test, timeout, what, log, every=0.2):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        img = display.grab()
        found = test(img)
        if found:
            return img, found
        time.sleep(every)
    log(f"gave up waiting for {what}")
    img = display.grab()
    if STUCK_DIR:
        Image.fromarray(img).save(os.path.join(STUCK_DIR, f"stuck-{what.replace(' ', '-')}.png"))
    return img, None


def through_menus_to_training(display, hands, log):
    """The daily award, the hub, the chart and the training card, as a newcomer taps them."""
    steps = [
        ("the daily award's claim button", S.find_claim),
        ("the award's OK", S.find_ok),
        ("the hub's sail button", S.find_sail),
        ("the chart's training island", S.find_training_island),
        ("the stage card's set-sail button", S.find_set_sail),
    ]
    for what, finder in steps:
        if not tap_when(display, hands, log, finder, what, timeout=20):
            return False, display.grab()
    return True, None


def play_fight(display, hands, player, log, limit):
    """Plays until a result shows; returns ('win' | 'lose' | 'timeout', last picture)."""
    start = time.monotonic()
    revival_seen = None
    while time.monotonic() - start < limit:
        seen_at = time.monotonic()
        img = display.grab()
        if S.result_screen(img) or (revival_seen and S.level_up_guide(img)):
            rate = player.frames / max(1e-6, time.monotonic() - start)
            log(f"looked {rate:.0f} times a second")
            return ("lose" if revival_seen else "win"), img
        if S.revival_board(img):
            if revival_seen is None:
                revival_seen = seen_at
                log("revival board")
                Image.fromarray(img).save(player.loss_shot)
            continue
        gift = S.find_gift_take(img)
        if gift:
            time.sleep(0.8)
            log(f"tap the gift's take button at {gift}")
            hands.tap(*gift)
            # back to watching at once: the run goes on as the dialog closes
            while S.find_gift_take(display.grab()):
                time.sleep(0.02)
            continue
        player.step(img, seen_at)
    return "timeout", display.grab()


def one_try(args, number, out, log):
    rng = random.Random(args.seed + number)
    display = Display(args.display + number)
    data = tempfile.mkdtemp(prefix="playtest-data-")
    config = tempfile.mkdtemp(prefix="playtest-config-")
    env = dict(os.environ, DISPLAY=display.name, XDG_CONFIG_HOME=config,
               SDL_AUDIODRIVER="dummy")
    game_log = open(os.path.join(out, f"try{number}-game.log"), "w")
    game = subprocess.Popen([args.game, "--data-dir", data, "--window", f"{S.W}x{S.H}"]
                            + (["--assets", args.assets] if args.assets else []),
                            env=env, stdout=game_log, stderr=subprocess.STDOUT)
    hands = Hands(display)
    record = {"try": number, "stages": []}
    try:
        ok, img = through_menus_to_training(display, hands, log)
        if not ok:
            Image.fromarray(img).save(os.path.join(out, f"try{number}-menus.png"))
            record["error"] = "lost in the menus"
            return record
        for stage in ("training", "stage 1"):
            attempts = 0
            while attempts < args.attempts:
                attempts += 1
                player = Player(display, hands, rng, log, args.reaction)
                player.loss_shot = os.path.join(out, f"try{number}-{stage.replace(' ', '')}"
                                                f"-attempt{attempts}-fall.png")
                player.trace = args.trace
                outcome, img = play_fight(display, hands, player, log, args.limit)
                shot = os.path.join(out, f"try{number}-{stage.replace(' ', '')}"
                                    f"-attempt{attempts}-{outcome}.png")
                Image.fromarray(img).save(shot)
                log(f"{stage}, attempt {attempts}: {outcome}")
                record["stages"].append({"stage": stage, "attempt": attempts,
                                         "outcome": outcome, "picture": shot})
                if outcome == "win":
                    break
                if outcome == "timeout" or not retry(display, hands, log):
                    return record
            else:
                return record
            if stage == "training" and not to_stage_one(display, hands, log):
                record["error"] = "could not reach stage 1 from the training's result"
                return record
        return record
    finally:
        hands.close()
        game.terminate()
        try:
            game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            game.kill()
        game_log.close()
        display.close()
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


def tap_when(display, hands, log, finder, what, timeout=10):
    img, at = wait_for(display, finder, timeout, what, log)
    if not at:
        return False
    time.sleep(0.5)  # a person looks before tapping
    log(f"tap {what} at {at}")
    hands.tap(*at)
    time.sleep(1.0)
    return True


def retry(display, hands, log):
    """After a loss: TRY AGAIN, or, when the level-up guide holds the result, follow it (level
    up twice, close the panel) and sail again for stage 1 from the hub."""
    img, _ = wait_for(display, lambda i: S.result_screen(i) or S.level_up_guide(i), 10,
                      "the result", log)
    if not S.level_up_guide(img):
        return tap_when(display, hands, log, S.find_retry, "the result's try-again button")
    log("the level-up guide holds the result")
    for _ in range(6):
        img = display.grab()
        if S.find_sail(img) and not S.darkened(img):
            break
        close = S.find_close(img)
        if close:
            log(f"tap the panel's close button at {close}")
            hands.tap(*close)
            time.sleep(1.0)
            continue
        if not tap_when(display, hands, log, S.find_level_up, "the lit level-up button"):
            return False
    return (tap_when(display, hands, log, S.find_sail, "the hub's sail button")
            and tap_when(display, hands, log, S.find_stage_one, "stage 1 on the chart")
            and tap_when(display, hands, log, S.find_set_sail, "the stage card's set-sail button"))


def to_stage_one(display, hands, log):
    """The training's won result: NEXT STAGE starts stage 1 at once."""
    return tap_when(display, hands, log, S.find_next, "the result's next-stage button")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--game", default=os.path.join(REPO, "build", "release", "brindleway"))
    p.add_argument("--assets", default="")
    p.add_argument("--tries", type=int, default=3, help="fresh profiles to play")
    p.add_argument("--attempts", type=int, default=3,
                   help="runs of a stage a try makes before giving up on it")
    p.add_argument("--reaction", type=float, default=0.25, help="seconds, at least 0.25")
    p.add_argument("--limit", type=float, default=240.0, help="seconds a run may last")
    p.add_argument("--parallel", type=int, default=1, help="tries played at once")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--display", type=int, default=91, help="first X display number to use")
    p.add_argument("--out", default="playtest-out")
    p.add_argument("--trace", action="store_true", help="log what it sees five times a second")
    args = p.parse_args()
    if args.reaction < 0.25:
        p.error("a person needs at least 0.25 s to react")
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install -y xvfb xdotool")
    os.makedirs(args.out, exist_ok=True)
    global STUCK_DIR
    STUCK_DIR = args.out
    def run(number):
        t0 = time.monotonic()

        def log(message):
            print(f"[try {number} {time.monotonic() - t0:7.2f}] {message}", flush=True)

        return one_try(args, number, args.out, log)

    # Each try has its own display, game and profile; a few at once keep the machine responsive.
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.parallel) as pool:
        records = list(pool.map(run, range(args.tries)))
    summary = {}
    for stage in ("training", "stage 1"):
        runs = [s for r in records for s in r["stages"] if s["stage"] == stage]
        summary[stage] = {"runs": len(runs), "wins": sum(s["outcome"] == "win" for s in runs),
                          "tries won": sum(any(s["stage"] == stage and s["outcome"] == "win"
                                               for s in r["stages"]) for r in records)}
    with open(os.path.join(args.out, "report.json"), "w") as f:
        json.dump({"summary": summary, "tries": records}, f, indent=2)
    print(json.dumps(summary, indent=2))


if __name__ == "__main__":
    main()
