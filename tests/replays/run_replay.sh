#!/bin/sh
# Plays one replay headless in a scratch folder with a fresh profile:
#     run_replay.sh BRINDLEWAY REPLAY ASSETS [--overlay DIR] [FLAGS...]
# --overlay DIR (beside the replay) plays on a copy of the assets with DIR's files laid over
# them: a fixture stage or table for one replay.
# The exit status is the game's: 1 when an expect line of the replay fails.
set -eu
bin=$1
replay=$2
assets=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if [ "${1:-}" = --overlay ]; then
  cp -R "$assets" "$dir/assets"
  cp -R "$(dirname "$replay")/$2/." "$dir/assets/"
  assets=$dir/assets
  shift 2
fi
cd "$dir"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$bin" --headless --assets "$assets" --data-dir "$dir/data" --input "$replay" "$@"
