#!/usr/bin/env bash
# The Windows half of the test command: builds the core, the CLI and their
# tests for 64-bit Windows with mingw-w64 (build-windows/) and runs them
# under Wine as on Chinese Windows, through tests/windows/wine.sh: a
# zh_CN.UTF-8 locale compiled into the build folder (so Wine's ANSI code
# page is 936), a Wine prefix of its own there, one wineserver for the whole
# run. `native CLI` (the Linux build's hengchuan-cli) is what the Windows
# build's output bytes are compared with.
set -euo pipefail
cd "$(dirname "$0")/.."
native_cli="$(realpath "${1:-build/hengchuan-cli}")"
out=build-windows

# -O1 and a unity build (the files of each target compiled a few at a time):
# the tests' speed does not matter here, the build's time does.
source scripts/build_options.sh
cmake -S . -B "$out" $(build_options "$out") -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DHENGCHUAN_GUI=OFF -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DHC_NATIVE_CLI="$native_cli"
cmake --build "$out" -j2

trap 'sh tests/windows/wine.sh "$out" --stop' EXIT
(cd "$out" && ctest --output-on-failure -j2)
