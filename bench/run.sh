#!/bin/sh
# Builds the benchmarks (Release, in build-bench/ beside this folder) and runs
# one of them:
#   bench/run.sh [--count N] [--scan-count M] [--dir DIR] [--keep]   formula_bench
#   bench/run.sh --sources [--limit SECONDS] [--skip-large] [--uniform-times]  source_bench
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
log="$build/build.log"
program=formula_bench
if [ "${1:-}" = "--sources" ]; then
  program=source_bench
  shift
fi
mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DHENGCHUAN_GUI=OFF -DHENGCHUAN_TESTS=OFF &&
       cmake --build "$build" --target "$program" -j2; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "bench/run.sh: the build failed (log: $log)" >&2
  exit 1
fi
cd "$build"
exec ./bench/$program "$@"
