#!/usr/bin/python3
"""Measures how hard each stage is for a person: the fair pilot (--autoplay fair) plays every
stage from a new player's record over a number of seeds, a few runs at a time, and the
figures go to docs/balance.md with a chart, docs/balance.png.

    /usr/bin/python3 tools/balance/balance.py [--build DIR] [--seeds N] [--jobs N]
                                              [--stages 0-10] [--check]

--check writes nothing: it exits 1 when a stage misses its target (the win counts below).
The chart needs matplotlib (Debian's python3-matplotlib), installed when missing.
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "maps"))

PAUSE_WIN = 3
PAUSE_LOSE = 4
START_TIME = 1766476800  # a fixed clock: the same gifts on every run of a seed
MAX_FRAMES = 60 * 60 * 10


def target(stage, seeds):
    """Wins the fair pilot must reach: 19 in 20 on training and stages 1-3, 14 in 20 later."""
    return -(-seeds * (19 if stage <= 3 else 14) // 20)


def play(binary, assets, stage, seed, work):
    """One headless run of the fair pilot; returns its report."""
    run = os.path.join(work, f"{stage}-{seed}")
    os.makedirs(run, exist_ok=True)
    script = os.path.join(run, "seed.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(f"seed {seed}\ntime {START_TIME}\n")
    report = os.path.join(run, "report.json")
    cmd = [binary, "--headless", "--autoplay", "fair", "--stage", str(stage), "--assets", assets,
           "--data-dir", os.path.join(run, "data"), "--input", script, "--report", report,
           "--frames", str(MAX_FRAMES)]
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"stage {stage} seed {seed}: exit {done.returncode}: {done.stderr}")
    with open(report, encoding="utf-8") as f:
        r = json.load(f)
    r["won"] = r.get("pauseMode") == PAUSE_WIN
    r["seed"] = seed
    return r


def measure(binary, assets, stages, seeds, jobs):
    work = tempfile.mkdtemp(prefix="brindleway-balance-")
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            futures = {(s, k): pool.submit(play, binary, assets, s, k, work)
                       for s in stages for k in range(1, seeds + 1)}
            return {s: [futures[(s, k)].result() for k in range(1, seeds + 1)] for s in stages}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def mean(values):
    return sum(values) / len(values) if values else 0.0


def summary(runs):
    won = [r for r in runs if r["won"]]
    lost = [r for r in runs if not r["won"]]
    letters = {k: sum(1 for r in won if r.get("runRank") == k) for k in "SAB"}
    return {
        "wins": len(won),
        "runs": len(runs),
        "damage": mean([r["damageTaken"] for r in runs]),
        "damage_won": mean([r["damageTaken"] for r in won]),
        "coins_won": mean([r["coinsEarned"] for r in won]) if won else None,
        "coins_lost": mean([r["coinsEarned"] for r in lost]) if lost else None,
        "letters": letters,
        "lost_letters": sorted({r.get("runRank", "") for r in lost}),
        "revivals": sum(r.get("reviveCount", 0) for r in runs),
        "seconds": mean([r["frames"] / 60.0 for r in won]) if won else None,
        # where and how each lost run ended
        "endings": sorted((round(r["heroX"]), r["seed"], ending(r)) for r in lost),
    }


def monster_names():
    """{monster id: name} from config/monster.ini."""
    path = os.path.join(ROOT, "assets", "Resources", "config", "monster.ini")
    names, section = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if line.startswith("["):
                section = line.strip().strip("[]")
            elif section == "monster" and len(cols) > 1 and cols[0].isdigit():
                names[int(cols[0])] = cols[1].replace("\u00a0", " ")
    return names


MONSTERS = monster_names()


def ending(run):
    """How a lost run ended: a fall, a wall, a knock-out (by what hurt the hero last), or no end
    in time."""
    if run.get("pauseMode") != PAUSE_LOSE:
        return "still running when the frames ran out"
    if run.get("hp", 1) > 0:
        if run.get("heroY", 0) >= 0:
            return f"stopped by a wall at height {run['heroY']:.0f} and left behind by the screen"
        return "fell into the water"
    hurt_by = run.get("lastHurtBy", 0)
    return f"knocked out by {MONSTERS.get(hurt_by, f'monster {hurt_by}')}"


def short_ending(how):
    """The ending in a word or two, for the list in docs/balance.md."""
    if how.startswith("knocked out by "):
        return "ko " + how[len("knocked out by "):]
    return {"fell into the water": "fell"}.get(how, "wall" if how.startswith("stopped") else "time")


def item_prices():
    """(name, price) of the items the main shop sells, from config/item.ini."""
    path = os.path.join(ROOT, "assets", "Resources", "config", "item.ini")
    items, shop, section = {}, [], None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                section = line.strip("[]")
                continue
            if section == "item":
                cols = line.split("\t")
                items[int(cols[0])] = (cols[1].replace("\u00a0", " "), int(cols[3]))
            elif section == "shop_item" and line.replace(" ", "").startswith("main="):
                shop = [int(x) for x in line.split("=", 1)[1].split(",")]
    return [items[i] for i in shop if i in items]


def stage_names():
    path = os.path.join(ROOT, "assets", "Resources", "config", "map.ini")
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if len(cols) > 11 and cols[1].isdigit():
                names[int(cols[1])] = (cols[2].replace("\u00a0", " "), cols[8], cols[9], cols[10])
    return names


def ensure_matplotlib():
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(sudo + ["apt-get", "update", "-q"], check=True)
        subprocess.run(sudo + ["apt-get", "install", "-y", "-q", "python3-matplotlib"], check=True,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    return plt


def chart(path, stages, sums):
    plt = ensure_matplotlib()
    fig, ax = plt.subplots(figsize=(9, 4.5), dpi=100)
    xs = list(stages)
    rates = [100.0 * sums[s]["wins"] / sums[s]["runs"] for s in xs]
    ax.bar(xs, rates, color="#4a90c2", label="fair pilot's wins (%)")
    ax.plot(xs, [100.0 * target(s, 20) / 20 for s in xs], "k--", lw=1, label="target (%)")
    ax.set_ylim(0, 105)
    ax.set_xlabel("stage (0 is training)")
    ax.set_ylabel("wins (%)")
    ax.set_xticks(xs)
    coins = ax.twinx()
    paid = [(s, sums[s]["coins_won"]) for s in xs if sums[s]["coins_won"] is not None]
    coins.plot([s for s, _ in paid], [c for _, c in paid], "o-", color="#d4a017",
               label="coins paid in by a win")
    coins.set_ylabel("coins")
    coins.set_ylim(0, max([1.0] + [c for _, c in paid]) * 1.25)
    lines = ax.get_legend_handles_labels()
    more = coins.get_legend_handles_labels()
    ax.legend(lines[0] + more[0], lines[1] + more[1], loc="lower left", fontsize=8)
    ax.set_title("Brindleway: the fair pilot over every stage")
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


def write_doc(path, stages, seeds, sums):
    names = stage_names()
    lines = [
        "# Balance",
        "",
        "Written by `tools/balance/balance.py`; run it again after changing a stage or the",
        "tuning. The fair pilot (`brindleway --autoplay fair`) plays each stage from a new",
        f"player's record (a level-1 hero, no items) over {seeds} seeds. It plays within a",
        "person's limits: it sees only what is on the screen, what it decides lands 15 frames",
        "(a quarter of a second) later, and each press is up to 3 frames early or late.",
        "",
        f"Targets: training and stages 1-3 won at least {target(0, seeds)} times in {seeds},",
        f"stages 4-10 at least {target(4, seeds)} in {seeds}, and each stage no easier than the",
        "one before (more damage taken, or fewer wins).",
        "",
        "![Wins and coins by stage](balance.png)",
        "",
        "| Stage | Name | Wins | Damage (all runs) | Damage (wins) | Coins (win) | Coins (loss) "
        "| Ranks of wins S/A/B | Loss rank | Revivals | Time of a win (s) |",
        "|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for s in stages:
        m = sums[s]
        ok = "" if m["wins"] >= target(s, seeds) else " (short)"
        def figure(value):
            return "-" if value is None else f"{value:.0f}"

        lost_coins, won_coins, seconds = map(figure, (m["coins_lost"], m["coins_won"], m["seconds"]))
        letters = "/".join(str(m["letters"][k]) for k in "SAB")
        lost_rank = ", ".join(m["lost_letters"]) or "-"
        lines.append(
            f"| {s} | {names.get(s, ('?',))[0]} | {m['wins']}/{m['runs']}{ok} | {m['damage']:.0f} "
            f"| {figure(m['damage_won'] if m['wins'] else None)} | {won_coins} | {lost_coins} "
            f"| {letters} | {lost_rank} | {m['revivals']} | {seconds} |")
    short = [str(s) for s in stages if sums[s]["wins"] < target(s, seeds)]
    easier = [str(s) for a, s in zip(stages, stages[1:])
              if sums[s]["wins"] > sums[a]["wins"] and sums[s]["damage"] < sums[a]["damage"]]
    lines += [
        "",
        f"Short of the target: stages {', '.join(short)}." if short else "Every stage meets its target.",
        f"Easier than the stage before (more wins and less damage): stages {', '.join(easier)}."
        if easier else "No stage is easier than the one before.",
        "",
        "Damage is hit points lost (a level-1 hero has 100). Coins are what the result pays",
        "into the savings: 100 for a gold coin, 1 for a silver one. A new player has no",
        "revival item, so no run is revived.",
        "",
        "## Coins beside the prices",
        "",
        "A won stage should pay about one or two of the shop's items; a lost run pays less.",
        "",
        "| Item (main shop) | Price |",
        "|---|---|",
    ]
    lines += [f"| {name} | {price} |" for name, price in item_prices()]
    lines += [
        "",
        "## Ranks",
        "",
        "The letter depends on the damage of a won run: S below `rankRef` / 3, A up to",
        "`rankRef` / 2.4, B beyond; a lost run is B. `rankRef` in `config/map.ini` is about",
        "six of the stage's usual hits (its monsters' attack less a level-1 hero's defence;",
        "on stage 5 boss 1's, whose blows every win there takes; checked against the damage",
        "of the runs above): a clean win, or one hurt by a single hit, ranks S, a win hurt",
        "twice A, a hard-fought one B. Every win of stage 10 takes several blows on the way",
        "and from boss 2, so there it splits the measured wins about in thirds instead. The",
        "coin and kill divisors only decide whether a run did anything at all (a run with",
        "nothing is B).",
        "",
        "| Stage | coinDiv | killDiv | rankRef | S below | A up to |",
        "|---|---|---|---|---|---|",
    ]
    for s in stages:
        _, coin_div, kill_div, ref = names.get(s, ("?", "?", "?", "0"))
        r = float(ref)
        lines.append(f"| {s} | {coin_div} | {kill_div} | {ref} | {r / 3:.0f} | {r / 2.4:.0f} |")
    lost = [(s, sums[s]["endings"]) for s in stages if sums[s]["endings"]]
    if lost:
        lines += ["", "## Where the lost runs ended (hero x)", ""]
        lines += ["Each lost run: the x where the hero fell into the water, was stopped by a wall",
                  "and left behind by the screen, or was knocked out (and by what), with its seed.", ""]
        lines += [f"- stage {s}: {', '.join(f'{x} {short_ending(how)} (seed {seed})' for x, seed, how in xs)}"
                  for s, xs in lost]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def parse_stages(text):
    if "-" in text:
        a, b = text.split("-")
        return list(range(int(a), int(b) + 1))
    return [int(x) for x in text.split(",")]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--stages", default="0-10")
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    binary = os.path.join(args.build, "brindleway")
    stages = parse_stages(args.stages)
    runs = measure(binary, args.assets, stages, args.seeds, max(1, args.jobs))
    sums = {s: summary(runs[s]) for s in stages}
    for s in stages:
        m = sums[s]
        print(f"stage {s}: {m['wins']}/{m['runs']} won, damage {m['damage']:.0f}, "
              f"coins {m['coins_won'] or 0:.0f} (win) {m['coins_lost'] or 0:.0f} (loss), "
              f"S/A/B {m['letters']}")
        for x, seed, how in m["endings"]:
            print(f"  seed {seed}: lost at x {x}, {how}")
    short = [s for s in stages if sums[s]["wins"] < target(s, args.seeds)]
    if args.check:
        if short:
            print(f"short of the target: stages {short}")
        return 1 if short else 0
    docs = os.path.join(ROOT, "docs")
    write_doc(os.path.join(docs, "balance.md"), stages, args.seeds, sums)
    chart(os.path.join(docs, "balance.png"), stages, sums)
    print("wrote docs/balance.md and docs/balance.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
