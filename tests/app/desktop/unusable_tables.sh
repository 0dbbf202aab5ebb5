#!/bin/sh
# A content table the game cannot run on ends the start with status 2 and a line naming the
# table, and leaves the player's record as it was:
#     unusable_tables.sh BRINDLEWAY ASSETS
# Each case lays one damaged table over a copy of the assets.
set -eu
bin=$1
assets=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {
  from=$1
  shift
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$bin" --headless --frames 30 --assets "$from" --data-dir "$dir/data" "$@" >/dev/null 2>"$dir/said"
}
# The record to keep is the one a first start on an earlier day wrote, so a fresh record
# written over it would not have its bytes.
printf 'time 1773144000\n' >"$dir/earlier.txt"
run "$assets" --input "$dir/earlier.txt"
cp "$dir/data/aroleblob.ini" "$dir/record"
before=$(ls -A "$dir/data")
failed=0
while IFS='|' read -r table text message; do
  rm -rf "$dir/assets"
  cp -R "$assets" "$dir/assets"
  printf '%b' "$text" >"$dir/assets/Resources/config/$table"
  status=0
  run "$dir/assets" || status=$?
  if [ "$status" -ne 2 ]; then
    echo "$table: exit status $status, not 2"; failed=1
  fi
  if ! grep -qF "$message" "$dir/said"; then
    echo "$table: no line \"$message\" among:"; cat "$dir/said"; failed=1
  fi
  if ! cmp -s "$dir/record" "$dir/data/aroleblob.ini" || [ "$(ls -A "$dir/data")" != "$before" ]; then
    echo "$table: the record or its folder changed"; ls -la "$dir/data"; failed=1
  fi
done <<'CASES'
item.ini||config/item.ini [item]: no usable rows; the game cannot run on it
monster.ini|\001\377garbage\n[monster]\nnot a row\n|config/monster.ini [monster]: no usable rows; the game cannot run on it
roleBattle.ini|[roleBattle]\n1 nan nan nan\n|config/roleBattle.ini [roleBattle]: no usable rows; the game cannot run on it
CASES
exit "$failed"
