#!/usr/bin/env bash
# Loads libbrindleway.so into a plain JVM under -Xcheck:jni beside a stand-in for SDL's
# activity natives, and plays the phone's game through SDL's event queue (the Java side's
# checks); fails on any JNI warning. The assets are a tree of links to the shipped ones with
# the analytics switched on, so the calls to Java can be checked.
# Usage: run_native_start.sh JAVA CLASSES STANDIN_LIBRARY LIBRARY ASSETS
set -uo pipefail
java=$1 classes=$2 standin=$3 library=$4 assets=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -rs "$(realpath "$assets")" "$work/assets"
ini="$work/assets/Resources/config/game.ini"
sed 's/^pay_sdk = 0/pay_sdk = 1/' "$(realpath "$assets/Resources/config/game.ini")" >"$ini.new"
rm "$ini" && mv "$ini.new" "$ini"
fail() { echo "run_native_start: $1"; exit 1; }
for part in play unwritable damaged; do
  mkdir "$work/$part"
  # The second launch reads the assets by name, as a phone reads its package: from here.
  out=$(cd "$work/assets" && "$java" -Xcheck:jni -cp "$classes" com.brindleway.game.BrindlewayActivity \
    "$standin" "$library" "$work/assets" "$work/$part" "$part" 2>&1)
  status=$?
  echo "$out"
  ((status == 0)) || fail "$part: the harness exited with $status"
  ! grep -q 'WARNING' <<<"$out" || fail "$part: the JVM warned about a JNI call"
  grep -q 'phone host: all checks passed' <<<"$out" || fail "$part: the harness did not finish"
done
