#!/bin/sh
# Builds the benchmark (Release, in build-bench/ beside this folder) and runs
# it. Arguments go to formula_bench: [--count N] [--scan-count M] [--dir DIR] [--keep]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
log="$build/build.log"
mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DHENGCHUAN_GUI=OFF -DHENGCHUAN_TESTS=OFF &&
       cmake --build "$build" --target formula_bench -j2; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "bench/run.sh: the build failed (log: $log)" >&2
  exit 1
fi
cd "$build"
exec ./bench/formula_bench "$@"
