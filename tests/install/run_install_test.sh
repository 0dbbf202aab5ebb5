#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed game headless from another
# folder: it must find its assets from its own place and write a screenshot.
# Usage: run_install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $1"; exit 1; }
"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix
[[ -x $prefix/bin/brindleway ]] || fail "no bin/brindleway"
[[ -d $prefix/share/brindleway/Resources/config ]] || fail "no assets under share/brindleway"
desktop=$prefix/share/applications/brindleway.desktop
[[ -f $desktop ]] || fail "no .desktop file"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
icon=$prefix/share/icons/hicolor/256x256/apps/brindleway.png
/usr/bin/python3 -c "import sys; from PIL import Image; sys.exit(Image.open('$icon').size != (256, 256))" ||
  fail "the icon is not 256 x 256"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
env -u BRINDLEWAY_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/bin/brindleway" \
  --headless --stage 1 --frames 60 --data-dir "$work/data" --screenshot "$work/shot.png"
[[ -s $work/shot.png ]] || fail "no screenshot"
"$prefix/bin/brindleway" --version | grep -q '^brindleway [0-9]' || fail "--version"
"$prefix/bin/brindleway" --help | grep -q -- '--fullscreen' || fail "--help"
echo "install test: passed"
