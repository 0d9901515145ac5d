#!/usr/bin/env bash
# The Windows half of the test command: builds the core, the CLI and their
# tests for 64-bit Windows with mingw-w64 (build-windows/) and runs them
# under Wine as on Chinese Windows: a zh_CN.UTF-8 locale compiled into the
# build folder (so Wine's ANSI code page is 936), a Wine prefix of its own
# there, and one wineserver for the whole run. `native CLI` (the Linux
# build's hengchuan-cli) is what the Windows build's output bytes are
# compared with.
set -euo pipefail
cd "$(dirname "$0")/.."
native_cli="$(realpath "${1:-build/hengchuan-cli}")"
out=build-windows

# -O1: the tests' speed does not matter here, the build's time does.
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DHENGCHUAN_GUI=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DHC_NATIVE_CLI="$native_cli"
cmake --build "$out" -j2

[ -f "$out/locale/zh_CN.UTF-8/LC_CTYPE" ] || localedef -i zh_CN -f UTF-8 "$out/locale/zh_CN.UTF-8"
export LOCPATH="$PWD/$out/locale" LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEPREFIX="$PWD/$out/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# Wine's own services start here, with nowhere to write: started by the first
# test instead, they would hold its output pipe open after it ends.
wine wineboot >/dev/null 2>&1 </dev/null
(cd "$out" && ctest --output-on-failure -j2)
