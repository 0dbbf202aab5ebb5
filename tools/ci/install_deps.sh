#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
# Usage: tools/ci/install_deps.sh [build|run|fuzz|web]   (fuzz: build plus clang's libFuzzer;
# web: what tools/web/build.sh needs; build includes it and the browser test's chromium)
set -euo pipefail
packages=(cmake g++ pkg-config make libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpugixml-dev nlohmann-json3-dev zlib1g-dev libdeflate-dev fonts-dejavu-core fontconfig)
if [[ "${1:-build}" == build || "${1:-}" == fuzz ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format xvfb python3 python3-pil
    openjdk-17-jdk-headless desktop-file-utils)
fi
if [[ "${1:-build}" == build || "${1:-}" == web ]]; then
  packages+=(emscripten dpkg-dev)
fi
if [[ "${1:-build}" == build ]]; then
  packages+=(chromium)
fi
if [[ "${1:-}" == fuzz ]]; then
  packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
