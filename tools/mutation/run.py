#!/usr/bin/env python3
"""The mutation run: puts one deliberate fault at a time into a scratch copy of the tree,
rebuilds it, runs the tests, and reports each fault as killed (a test failed) or surviving
(every test passed: a rule the suite does not guard).

  tools/mutation/run.py [--scratch DIR] [--jobs N] [--only ID ...]
  tools/mutation/run.py --check        # every entry's text occurs exactly once in its file

The list is tools/mutation/mutants.toml; its format is in tools/mutation/README.md.
"""
import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import time
import tomllib

ROOT = pathlib.Path(__file__).resolve().parents[2]
LIST = ROOT / "tools" / "mutation" / "mutants.toml"
KEYS = {"id": str, "rule": str, "file": str, "find": str, "replace": str}


def load(path):
    with open(path, "rb") as f:
        data = tomllib.load(f)
    mutants = data.get("mutant", [])
    if not isinstance(mutants, list):
        raise SystemExit(f"{path}: [[mutant]] entries expected")
    return mutants


def problems(mutants, root):
    """What is wrong with the list against the tree at root; empty when every entry applies."""
    found = []
    seen = set()
    for n, m in enumerate(mutants, 1):
        where = f"entry {n} ({m.get('id', 'no id')})"
        for key, kind in KEYS.items():
            if not isinstance(m.get(key), kind) or (key != "replace" and not m.get(key)):
                found.append(f"{where}: '{key}' missing or not a string")
        for key in m:
            if key not in KEYS:
                found.append(f"{where}: unknown key '{key}'")
        if any(not isinstance(m.get(k), str) for k in ("id", "file", "find", "replace")):
            continue
        if m["id"] in seen:
            found.append(f"{where}: id used twice")
        seen.add(m["id"])
        if m["find"] == m["replace"]:
            found.append(f"{where}: the replacement changes nothing")
        path = root / m["file"]
        if not path.is_file():
            found.append(f"{where}: no file {m['file']}")
            continue
        count = path.read_text(encoding="utf-8").count(m["find"])
        if count != 1:
            found.append(f"{where}: its text occurs {count} times in {m['file']}, not once")
    return found


def run(cmd, cwd):
    return subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True)


def copy_tree(scratch):
    """Refreshes scratch/src from the working tree (sources only; builds and git stay out)."""
    src = scratch / "src"
    src.mkdir(parents=True, exist_ok=True)
    files = set(filter(None, run(["git", "ls-files", "-co", "--exclude-standard"],
                                 ROOT).stdout.split("\n")))
    for stale in [p for p in src.rglob("*") if p.is_file()]:
        if str(stale.relative_to(src)) not in files:
            stale.unlink()  # moved or removed since the last run
    for name in sorted(files):
        origin, copy = ROOT / name, src / name
        if not origin.is_file():
            continue
        if not (copy.is_file() and copy.read_bytes() == origin.read_bytes()):
            copy.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(origin, copy)  # unchanged ones keep their time: no rebuild
        shutil.copymode(origin, copy)
    return src


def ctest(build, jobs, timeout, *extra):
    """The names of the failed tests (empty: all passed)."""
    # mutation_list checks the list against this very tree, which a mutant has changed. The
    # whole-executable runs repeat tests run one by one anyway; left out, the report names the
    # test that caught the fault rather than the executable holding it.
    skipped = "^mutation_list$|_in_one_process$"
    cmd = ["ctest", "-j", str(jobs), "--timeout", str(timeout), "-E", skipped, *extra]
    tested = run(cmd, build)
    lines = tested.stdout.splitlines()
    heading = "The following tests FAILED:"
    start = lines.index(heading) + 1 if heading in lines else len(lines)
    failed = [line.split(" - ", 1)[1].rsplit(" (", 1)[0] for line in lines[start:]
              if " - " in line]
    if tested.returncode != 0 and not failed:
        failed = ["ctest"]
    return failed


def build_and_test(src, build, jobs, timeout):
    """None when the build fails; otherwise the failed tests and those that failed only once."""
    made = run(["cmake", "--build", str(build), "-j", str(jobs)], src)
    if made.returncode != 0:
        return None, []
    failed = ctest(build, jobs, timeout, "--stop-on-failure")
    # A fault fails its tests every time; a test that failed once under load and passes when
    # run again says nothing, and the whole suite runs again.
    if failed and not ctest(build, jobs, timeout, "--rerun-failed"):
        return ctest(build, jobs, timeout), failed
    return failed, []


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--check", action="store_true", help="only check the list against the tree")
    ap.add_argument("--list", type=pathlib.Path, default=LIST)
    ap.add_argument("--scratch", type=pathlib.Path, default=pathlib.Path("/tmp/brindleway-mutation"))
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--only", nargs="*", default=[], help="ids of the mutants to run")
    ap.add_argument("--timeout", type=int, default=300, help="seconds per test")
    args = ap.parse_args()

    mutants = load(args.list)
    wrong = problems(mutants, ROOT)
    if wrong:
        print("\n".join(wrong))
        return 1
    if args.check:
        print(f"{len(mutants)} mutants, each applies once")
        return 0
    if args.only:
        unknown = set(args.only) - {m["id"] for m in mutants}
        if unknown:
            raise SystemExit(f"no such mutants: {', '.join(sorted(unknown))}")
        mutants = [m for m in mutants if m["id"] in args.only]

    started = time.monotonic()
    src = copy_tree(args.scratch)
    build = args.scratch / "build"
    configured = run(["cmake", "-S", str(src), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                      "-DBRINDLEWAY_BENCH=OFF"], src)
    if configured.returncode != 0:
        print(configured.stdout)
        return 2
    print(f"baseline build and tests in {build} ...", flush=True)
    baseline, _ = build_and_test(src, build, args.jobs, args.timeout)
    if baseline != []:
        print("the unmutated tree does not pass:", baseline or "build failed")
        return 2

    results = []
    for n, m in enumerate(mutants, 1):
        path = src / m["file"]
        original = path.read_text(encoding="utf-8")
        t0 = time.monotonic()
        path.write_text(original.replace(m["find"], m["replace"], 1), encoding="utf-8")
        try:
            failed, flaky = build_and_test(src, build, args.jobs, args.timeout)
        finally:
            path.write_text(original, encoding="utf-8")  # a new time: the next build redoes it
        verdict = "INVALID (does not build)" if failed is None else \
            "killed by " + ", ".join(failed[:3]) if failed else "SURVIVED"
        results.append({"id": m["id"], "rule": m["rule"], "verdict": verdict.split()[0].lower(),
                        "failed": failed, "flaky": flaky, "seconds": round(time.monotonic() - t0)})
        noise = f"; failed once, then passed: {', '.join(flaky)}" if flaky else ""
        print(f"[{n}/{len(mutants)}] {m['id']}: {verdict} ({results[-1]['seconds']} s{noise})",
              flush=True)

    total = round(time.monotonic() - started)
    counts = {v: sum(r["verdict"] == v for r in results) for v in ("killed", "survived", "invalid")}
    print(f"\n{len(results)} mutants: {counts['killed']} killed, {counts['survived']} survived, "
          f"{counts['invalid']} invalid; {total} s")
    for r in results:
        if r["verdict"] != "killed":
            print(f"  {r['verdict']}: {r['id']} - {r['rule']}")
    (args.scratch / "results.json").write_text(json.dumps(
        {"seconds": total, "counts": counts, "mutants": results}, indent=1))
    return 0 if counts["survived"] == 0 and counts["invalid"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
