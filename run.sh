#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
# Without a display it says so and runs headless. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/ci/install_deps.sh run
cmake -S . -B build/game -DCMAKE_BUILD_TYPE=Release -DBRINDLEWAY_TESTS=OFF -DBRINDLEWAY_BENCH=OFF >/dev/null
cmake --build build/game -j "$(nproc)" --target brindleway
args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: running headless for 600 frames (pass --frames N to change)."
  export SDL_VIDEODRIVER=dummy
  args=(--headless --frames 600 "${args[@]}")
fi
exec build/game/brindleway --assets "$PWD/assets" "${args[@]}"
