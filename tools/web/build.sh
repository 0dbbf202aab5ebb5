#!/usr/bin/env bash
# Builds the browser edition into build/web/ (index.html, brindleway.js, .wasm and .data):
# installs emscripten when missing (apt, as root or through sudo), builds the C libraries
# from Debian's source packages once into build/web-deps/ (a rerun reuses them), then the
# game with emcmake. Serve it with tools/web/serve.py.
# BRINDLEWAY_JOBS=N builds with N jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=${BRINDLEWAY_JOBS:-$(nproc)}
tools/ci/install_deps.sh web

# Debian's emscripten runs its JavaScript tools with the machine's node, which needs to be
# told where Debian's node modules are.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

deps=$root/build/web-deps
prefix=$deps/prefix
# The libraries are rebuilt when emscripten or their build script changed.
stamp="$(emcc --version | head -1) $(sha1sum tools/web/build_libs.sh | cut -c1-40)"
if [[ ! -f $prefix/.stamp || "$(cat "$prefix/.stamp")" != "$stamp" ]]; then
  echo "== building the libraries for the browser (once)"
  tools/web/build_libs.sh "$deps" "$prefix" "$jobs"
  echo "$stamp" >"$prefix/.stamp"
fi

echo "== building the browser edition"
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DBRINDLEWAY_TESTS=OFF -DBRINDLEWAY_BENCH=OFF -DBRINDLEWAY_WEB_OUT="$root/build/web" >/dev/null
cmake --build build/web-cmake -j "$jobs" --target brindleway_web
ls -l build/web | awk 'NR > 1 { printf "  %-16s %9d bytes\n", $9, $5 }'
echo "Built build/web/; serve it with: tools/web/serve.py (then open http://127.0.0.1:8023/)"
