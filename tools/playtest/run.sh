#!/usr/bin/env bash
# Installs what the outside player needs (when missing) and runs it: see README.md.
# Everything after the script's name goes to play.py, e.g. tools/playtest/run.sh --tries 5.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
/usr/bin/python3 -c 'import numpy' 2>/dev/null || need+=(python3-numpy)
/usr/bin/python3 -c 'from PIL import ImageGrab, features; assert features.check("xcb")' \
  2>/dev/null || need+=(python3-pil)
if ((${#need[@]})); then
  sudo=""
  [[ $(id -u) == 0 ]] || sudo=sudo
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${need[@]}"
fi
exec /usr/bin/python3 "$here/play.py" "$@"
