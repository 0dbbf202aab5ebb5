#!/usr/bin/env bash
# Plays the browser edition (build/web, from tools/web/build.sh) in Debian's headless chromium
# with npm's playwright-core, installed from tools/web/package-lock.json under build/web-test/
# (it downloads no browser). Usage: tools/web/test_browser.sh DESKTOP_BINARY [SHOTS_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
test_dir=build/web-test
if ! cmp -s tools/web/package-lock.json "$test_dir/package-lock.json" ||
  [[ ! -d $test_dir/node_modules/playwright-core ]]; then
  mkdir -p "$test_dir"
  cp tools/web/package.json tools/web/package-lock.json "$test_dir/"
  (cd "$test_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node tools/web/test_browser.mjs "$@"
