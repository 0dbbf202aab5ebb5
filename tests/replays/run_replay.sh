#!/bin/sh
# Plays one replay headless in a scratch folder with a fresh profile:
#     run_replay.sh BRINDLEWAY REPLAY ASSETS [FLAGS...]
# The exit status is the game's: 1 when an expect line of the replay fails.
set -eu
bin=$1
replay=$2
assets=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$bin" --headless --assets "$assets" --data-dir "$dir/data" --input "$replay" "$@"
