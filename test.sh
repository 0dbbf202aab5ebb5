#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest: first a normal build
# with warnings as errors, then the same suite under AddressSanitizer and UBSan.
# Then the browser edition is built and played in headless chromium (tools/web/).
# Set BRINDLEWAY_SKIP_SANITIZE=1 to skip the sanitizer pass while iterating locally,
# BRINDLEWAY_SKIP_WEB=1 to skip the browser edition, and BRINDLEWAY_JOBS=N to build with fewer
# jobs than cores.
set -euo pipefail
cd "$(dirname "$0")"
tools/ci/install_deps.sh build
jobs=${BRINDLEWAY_JOBS:-$(nproc)}

echo "== format check"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find engine game app tests bench -name '*.cpp' -o -name '*.h')
if ((${#sources[@]})); then
  clang-format --dry-run --Werror "${sources[@]}"
fi

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DBRINDLEWAY_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
}

echo "== build and test"
run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [[ "${BRINDLEWAY_SKIP_SANITIZE:-0}" != 1 ]]; then
  echo "== build and test with AddressSanitizer and UBSan"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build/asan -DCMAKE_BUILD_TYPE=Debug -DBRINDLEWAY_SANITIZE=ON -DBRINDLEWAY_BENCH=OFF
fi
if [[ "${BRINDLEWAY_SKIP_WEB:-0}" != 1 ]]; then
  echo "== the browser edition in chromium"
  BRINDLEWAY_JOBS=$jobs tools/web/build.sh
  tools/web/test_browser.sh build/release/brindleway
fi
echo "== all tests passed"
