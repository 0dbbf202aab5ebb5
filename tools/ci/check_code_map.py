#!/usr/bin/python3
"""Checks the picture of the floors in docs/code-map.md against the build's library targets.

    check_code_map.py docs/code-map.md TARGET... [--optional NAME]...

The targets come lowest floor first, as the build defines them. Each must be in the picture,
none may stand below the one before it (the picture is drawn top down, floors side by side on
one line being equal), and the picture names no library the build lacks, but for those given
as optional (built only on some machines).
"""

import re
import sys

BEGIN = "<!-- floors: checked against the build's targets -->"
END = "<!-- end of floors -->"
NAME = re.compile(r"(?<![\w/])(?:eng_\w+|game_\w+|app_host|desktop_host|brindleway(?:_android)?)(?![\w/])")


def main(doc, args):
    targets = [a for i, a in enumerate(args) if a != "--optional" and (i == 0 or args[i - 1] != "--optional")]
    optional = [args[i + 1] for i, a in enumerate(args[:-1]) if a == "--optional"]
    text = open(doc, encoding="utf-8").read()
    if BEGIN not in text or END not in text:
        return [f"{doc}: the picture's markers are missing"]
    picture = text.split(BEGIN, 1)[1].split(END, 1)[0].splitlines()
    line_of = {}
    for number, line in enumerate(picture):
        for name in NAME.findall(line):
            line_of.setdefault(name, number)
    errors = [f"{t}: not in the picture" for t in targets if t not in line_of]
    errors += [
        f"{n}: in the picture but not a target of the build"
        for n in line_of
        if n not in targets and n not in optional
    ]
    drawn = [t for t in targets if t in line_of]
    for lower, higher in zip(drawn, drawn[1:]):
        if line_of[higher] > line_of[lower]:
            errors.append(f"{higher} links {lower} but is drawn below it")
    return errors


if __name__ == "__main__":
    problems = main(sys.argv[1], sys.argv[2:])
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)
