#!/bin/sh
# Builds the map fuzzers with clang's libFuzzer, outside the normal build:
#   tests/fuzz/build.sh [OUT_DIR]        (default: build-fuzz next to the sources)
# tmx_parser_fuzz covers the loader alone; tmx_map_fuzz also builds and draws the nodes (it
# compiles the engine modules below the map code). Run, e.g.:
#   OUT/tmx_parser_fuzz -dict=tests/fuzz/tmx.dict -max_total_time=600 OUT/corpus tests/fixtures/tmx
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/build-fuzz}
flags="-std=c++20 -g -O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -I$root/engine"
rm -rf "$out/obj"
mkdir -p "$out/corpus" "$out/obj"

clang++ $flags -fsanitize=fuzzer "$here/tmx_parser_fuzz.cpp" "$root"/engine/tmx/TMXParser.cpp \
    "$root"/engine/tmx/TMXDataDecoder.cpp "$root"/engine/tmx/TMXTilesetInfo.cpp \
    "$root"/engine/tmx/TMXMapInfo.cpp "$root"/engine/tmx/Value.cpp \
    -lpugixml -lz -o "$out/tmx_parser_fuzz"
echo "built $out/tmx_parser_fuzz"

sdl=$(pkg-config --cflags sdl2 SDL2_image SDL2_ttf)
for src in "$root"/engine/platform/*.cpp "$root"/engine/core/*.cpp "$root"/engine/render/*.cpp \
           "$root"/engine/nodes/*.cpp "$root"/engine/tmx/*.cpp; do
    echo "$src"
done | xargs -P "$(nproc)" -I{} sh -c \
    "clang++ $flags -fsanitize=fuzzer-no-link $sdl -c {} -o $out/obj/\$(basename {} .cpp).o"
clang++ $flags -fsanitize=fuzzer $sdl "$here/tmx_map_fuzz.cpp" "$out"/obj/*.o \
    $(pkg-config --libs sdl2 SDL2_image SDL2_ttf) -lpugixml -lz -pthread -o "$out/tmx_map_fuzz"
echo "built $out/tmx_map_fuzz"
