#!/usr/bin/env bash
# Builds the C libraries the browser edition links (SDL2, SDL2_image, SDL2_mixer, freetype,
# SDL2_ttf, pugixml, zlib, libdeflate) with emscripten from Debian's source packages, into PREFIX.
# Debian's emscripten has no network ports, so these are built here once; tools/web/build.sh
# calls this only when PREFIX was made by another emscripten or another version of this file.
# Usage: tools/web/build_libs.sh WORKDIR PREFIX JOBS
set -euo pipefail
work=$1 prefix=$2 jobs=$3
src=$work/src
rm -rf "$src" "$prefix"
mkdir -p "$src" "$prefix"

# apt-get source needs deb-src lines; they are added for the suites the machine already uses.
if ! apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  echo "Adding deb-src lines for the machine's own suites"
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f && $f != */brindleway-src.sources ]] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f"
    echo
  done | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/brindleway-src.sources >/dev/null
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/brindleway-src.list >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -q
fi
(cd "$src" && apt-get source -q --download-only libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf \
  freetype pugixml zlib libdeflate >/dev/null 2>&1 || true)
(cd "$src" && for dsc in *.dsc; do dpkg-source -q -x "$dsc" >/dev/null; done)
dir() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# The libraries are static, without their samples, tests and the formats the game never reads.
cmake_lib() {
  local name=$1; shift
  emcmake cmake -S "$(dir "$name")" -B "$work/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$work/build/$name" -j "$jobs" >/dev/null
  cmake --install "$work/build/$name" >/dev/null
  echo "built $(basename "$(dir "$name")")"
}

# zlib's CMake build does not work under emscripten; its configure does.
(cd "$(dir zlib)" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
  emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)
echo "built $(basename "$(dir zlib)")"

cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
# freetype against the zlib above, not its own copy (the link would clash).
cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"
cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF
# libdeflate 1.14 has a plain Makefile; only its static library is wanted.
(cd "$(dir libdeflate)" && emmake make -j "$jobs" libdeflate.a CC=emcc AR=emar >/dev/null &&
  cp libdeflate.a "$prefix/lib/" && cp libdeflate.h "$prefix/include/")
echo "built $(basename "$(dir libdeflate)")"

# The game's build finds SDL's companions through pkg-config, as on the desktop; their CMake
# builds install no .pc files under emscripten.
pc() {
  local name=$1 lib=$2 requires=$3 cflags=${5:-'-I${includedir}/SDL2'} version
  version=$(basename "$(dir "$4")")
  version=${version##*-}
  version=${version%%+*}
  cat >"$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $name
Description: $name built for emscripten
Version: $version
Requires: $requires
Libs: -L\${libdir} -l$lib
Cflags: $cflags
PC
}
pc SDL2_image SDL2_image sdl2 libsdl2-image
pc SDL2_mixer SDL2_mixer sdl2 libsdl2-mixer
pc SDL2_ttf SDL2_ttf "sdl2 freetype2" libsdl2-ttf
pc libdeflate deflate "" libdeflate '-I${includedir}'

# nlohmann-json is headers only: the Debian package's own headers and CMake files serve.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
