#!/usr/bin/env bash
# Loads libbrindleway.so into a plain JVM under -Xcheck:jni and drives its native start:
# one "main" line, a running game, the back key's quit path, and no JNI warning.
# Usage: run_native_start.sh JAVA CLASSES LIBRARY ASSETS
set -uo pipefail
java=$1 classes=$2 library=$3 assets=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$("$java" -Xcheck:jni -cp "$classes" com.brindleway.game.BrindlewayActivity \
  "$library" "$assets" "$data" 2>&1)
status=$?
echo "$out"
fail() { echo "run_native_start: $1"; exit 1; }
((status == 0)) || fail "the harness exited with $status"
[[ $(grep -c '^D/main: ' <<<"$out") == 1 ]] || fail "expected exactly one debug line under the tag main"
! grep -q 'WARNING' <<<"$out" || fail "the JVM warned about a JNI call"
grep -q 'native start: all checks passed' <<<"$out" || fail "the harness did not finish"
