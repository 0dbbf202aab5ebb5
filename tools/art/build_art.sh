#!/bin/sh
# Regenerates every generated picture, sprite sheet and sound of the game into assets/.
# The output depends only on the sources in tools/art/ and tools/armatures/parts.json
# (and the item table for the item icons): running it twice gives the same bytes.
#
# Usage: tools/art/build_art.sh [ASSETS_DIR]     (default: the repository's assets/)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
assets=${1:-$root/assets}
PY=/usr/bin/python3 # Debian's python, which has PIL
export PYTHONDONTWRITEBYTECODE=1
mkdir -p "$assets"
assets=$(cd "$assets" && pwd)

for tool in rsvg-convert sox "$PY"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "build_art: $tool is missing" >&2; exit 1; }
done

# What the last run wrote is listed in the manifest; remove it first so a renamed or dropped
# picture does not linger. Only the repository's own assets keep a manifest.
manifest=
if [ "$assets" = "$root/assets" ]; then
    manifest=$here/generated.txt
    if [ -f "$manifest" ]; then
        (cd "$assets" && while IFS= read -r f; do rm -f "./$f"; done <"$manifest")
    fi
fi

stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT

cd "$here"
pids=
for step in "make_scenery.py $assets" "make_hud.py $assets" "make_menu.py $assets" "make_menu_layouts.py $assets" "make_hub_art.py $assets" \
    "make_stage_shop_daily.py $assets" \
    "make_parts.py $root/tools/armatures/parts.json $assets" "make_sounds.py $assets" \
    "make_fight_screens.py $assets" "make_icon.py $root/packaging/linux/brindleway.png"; do
    # shellcheck disable=SC2086
    $PY $step &
    pids="$pids $!"
done
failed=0
for pid in $pids; do
    wait "$pid" || failed=1
done
[ "$failed" = 0 ] || { echo "build_art: a step failed" >&2; exit 1; }

if [ -n "$manifest" ]; then
    (cd "$assets" && find Resources/*.png Resources/*.plist Resources/tutor Resources/ui \
        Resources/music Resources/map/2 arm -type f -newer "$stamp" \
        \( -name '*.png' -o -name '*.plist' -o -name '*.ogg' -o -name '*.mp3' \) \
        2>/dev/null | LC_ALL=C sort) >"$manifest"
fi

$PY "$here/check_art.py" "$assets"
