#!/bin/sh
# Builds the benchmarks (Release, in build-bench/ beside this folder) and runs
# one of them:
#   bench/run.sh [--count N] [--scan-count M] [--dir DIR] [--keep]   formula_bench
#   bench/run.sh --sources [--limit SECONDS] [--skip-large] [--uniform-times]  source_bench
#   bench/run.sh --save [--count N] [--dir DIR] [--runs R] [--pieces "0 8 16 32 64"]  save_bench
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
program=formula_bench
if [ "${1:-}" = "--sources" ]; then
  program=source_bench
  shift
elif [ "${1:-}" = "--save" ]; then
  program=save_bench
  shift
fi
. "$root/bench/build.sh"
bench_build "$root" "$build" "$program"
cd "$build"
exec ./bench/$program "$@"
