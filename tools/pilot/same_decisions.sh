#!/usr/bin/env bash
# Checks that two builds of the game make the same autoplay decisions: each plays stages 0-10
# headless with the all-seeing pilot and with the fair pilot on a few seeds, recording its
# input, and the recordings and end reports of the two builds must match byte for byte.
# Use it around a change that should only make the pilot or the game step faster: build the
# game before and after from the same tree, so both play the same stage content.
#
#   tools/pilot/same_decisions.sh BEFORE_BINARY AFTER_BINARY [ASSETS_DIR]
#
# BRINDLEWAY_JOBS sets how many runs go at once (default 6); BRINDLEWAY_PILOT_SEEDS the fair
# pilot's seeds (default "1 2 3"); BRINDLEWAY_PILOT_KEEP a folder to keep the recordings in.
set -euo pipefail
if (($# < 2)); then
  sed -n '2,12s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
before=$(realpath "$1")
after=$(realpath "$2")
assets=$(realpath "${3:-$(dirname "$0")/../../assets}")
jobs=${BRINDLEWAY_JOBS:-6}
seeds=${BRINDLEWAY_PILOT_SEEDS:-1 2 3}
work=$(mktemp -d)
if [[ -n ${BRINDLEWAY_PILOT_KEEP:-} ]]; then
  work=$(realpath "$BRINDLEWAY_PILOT_KEEP") && rm -rf "$work/before" "$work/after"
else
  trap 'rm -rf "$work"' EXIT
fi

runs=()
for stage in 0 1 2 3 4 5 6 7 8 9 10; do
  runs+=("$stage all 1")
  for seed in $seeds; do runs+=("$stage fair $seed"); done
done

# One run: build, stage, mode, seed.
play() {
  local side=$1 stage=$2 mode=$3 seed=$4
  local bin=$before
  [[ $side == after ]] && bin=$after
  local name="$work/$side/stage$stage-$mode-$seed"
  mkdir -p "$name.data"
  printf 'seed %s\ntime 1766476800\n' "$seed" >"$name.seed"
  local autoplay=(--autoplay)
  [[ $mode == fair ]] && autoplay+=(fair)
  "$bin" --headless --assets "$assets" --data-dir "$name.data" --stage "$stage" --frames 36000 \
    --input "$name.seed" "${autoplay[@]}" --record "$name.record" --report "$name.report" \
    >"$name.log" 2>&1 || echo "exit $?" >>"$name.report"
  rm -rf "$name.data" "$name.seed" "$name.log"
}
export -f play
export before after assets work

for side in before after; do
  printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c 'play '"$side"' "$@"' _
done

if diff -r "$work/before" "$work/after" >"$work/diff.txt"; then
  echo "same decisions in ${#runs[@]} runs"
else
  head -40 "$work/diff.txt"
  echo "the builds decide differently" >&2
  exit 1
fi
