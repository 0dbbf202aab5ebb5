#!/bin/sh
# Writes a seed corpus per harness from the shipped files and the test fixtures:
#   tests/fuzz/seeds.sh OUT_DIR      -> OUT_DIR/seeds/<harness>/...
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seeds=$1/seeds
rm -rf "$seeds"
for h in tmx ini pkblob layout plist armature input_script image; do mkdir -p "$seeds/$h"; done
res=$root/assets/Resources
cp "$res"/map/*.tmx "$root"/tests/fixtures/tmx/*.tmx "$root"/tests/fixtures/play/*.tmx "$seeds/tmx/"
find "$root/assets" "$root/tests/fixtures" -name '*.json' -exec cp {} "$seeds/layout/" \;
find "$root/assets" "$root/tests/fixtures" -name '*.plist' -exec cp {} "$seeds/plist/" \;
find "$root/assets" "$root/tests/fixtures" -name '*.ExportJson' -exec cp {} "$seeds/armature/" \;
# The smaller shipped pictures (large ones only slow the fuzzer down).
find "$root/assets" "$root/tests/fixtures" -name '*.png' -size -16k -exec cp {} "$seeds/image/" \;
# The tables in the harness's file order, NUL-separated; and each table alone as game.ini.
c=$res/config
for f in game item monster map task roleBattle msg fruit monsterLook; do cat "$c/$f.ini"; printf '\0'; done \
    >"$seeds/ini/shipped"
for f in "$c"/*.ini; do cp "$f" "$seeds/ini/"; done
# Scripts as the desktop writes them; an all-zero record, bare and behind a sealing byte.
printf 'seed 1\ntime 1773144000\n' >"$seeds/input_script/header"
for f in "$root"/tests/replays/*.txt; do [ -f "$f" ] && cp "$f" "$seeds/input_script/"; done
printf '5 tap 10 20\n6 key space\n7 keydown x\n8 keyup x\n9 screenshot a.png\n' \
    >"$seeds/input_script/events"
head -c 2048 /dev/zero >"$seeds/pkblob/zero"
{ printf '\001'; head -c 2048 /dev/zero; } >"$seeds/pkblob/sealed-zero"
# Seeds at and just past each reader's cost limit.
/usr/bin/python3 "$here/limit_seeds.py" "$seeds"
echo "seeds in $seeds"
