#!/bin/sh
# Builds every libFuzzer harness with clang, outside the normal build:
#   tests/fuzz/build.sh [OUT_DIR]        (default: build-fuzz next to the sources)
# The whole tree is compiled with the fuzzer's coverage and ASan/UBSan; the harnesses land in
# OUT_DIR/tests/fuzz. Each reads one kind of outside data:
#   tmx_parser_fuzz, tmx_map_fuzz  Tiled maps (parser alone / nodes built and drawn)
#   ini_fuzz       tuning and content tables     pkblob_fuzz    the saved record
#   layout_fuzz    UI layouts                    plist_fuzz     sprite sheets
#   armature_fuzz  armature files                input_script_fuzz  --input scripts
#   image_fuzz     pictures (PNG, JPEG)
# tests/fuzz/seeds.sh OUT_DIR writes a seed corpus per harness from the shipped files;
# docs/fuzzing.md says how to run them and what the last runs found.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/build-fuzz}
"$root/tools/ci/install_deps.sh" fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer -g"
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRINDLEWAY_FUZZ=ON -DBRINDLEWAY_TESTS=OFF -DBRINDLEWAY_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined,float-cast-overflow" >/dev/null
cmake --build "$out" -j "${BRINDLEWAY_JOBS:-4}" --target tmx_parser_fuzz tmx_map_fuzz \
    armature_fuzz layout_fuzz plist_fuzz image_fuzz ini_fuzz pkblob_fuzz input_script_fuzz
echo "built the harnesses in $out/tests/fuzz"
