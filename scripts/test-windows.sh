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
out=build-windows  # the preset's folder

# The preset: -O1 and a unity build (the files of each target compiled a few
# at a time), since the tests' speed does not matter here, the build's time
# does; each test program runs as two tests, half its cases each.
source scripts/build_options.sh
cmake --preset windows $(build_options "$out") -DHC_NATIVE_CLI="$native_cli"
cmake --build --preset windows -j2

trap 'sh tests/windows/wine.sh "$out" --stop' EXIT
ctest --preset windows
