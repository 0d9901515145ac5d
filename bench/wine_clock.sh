#!/bin/bash
# The clock source on Windows against Linux: `hengchuan-cli generate
# --select-all` (the 140 items of the bundled attribute file, what the
# window's 全 composes; lengths 10 to 30) of COUNT formulas with the clock
# source, by the Linux build and by the Windows build under Wine (through
# tests/windows/wine.sh, as the tests run it), each written to a file in
# DIR; then the same with the uniform source (seed 1), which reads no clock:
# the difference Wine itself makes. Wall time, the median of RUNS runs made
# in turn. Prints a Markdown table.
#   bench/wine_clock.sh NATIVE_CLI WINDOWS_CLI [--count 3000000] [--runs 3] [--dir /dev/shm]
# NATIVE_CLI and WINDOWS_CLI are Release builds (scripts/build-windows.sh
# makes both: build-windows-native/hengchuan-cli, build-windows-gui/hengchuan-cli.exe).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: bench/wine_clock.sh NATIVE_CLI WINDOWS_CLI [--count N] [--runs R] [--dir DIR]" >&2; exit 2; }
native=$(realpath "$1") windows=$(realpath "$2")
shift 2
count=3000000 runs=3 dir=/dev/shm
while [ $# -gt 0 ]; do
  case "$1" in
    --count) count=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    *) echo "bench/wine_clock.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
ini=$root/mdata/属性.ini
prefix=$(mktemp -d "$dir/hengchuan-wine-clock.XXXXXX")
trap 'sh "$root/tests/windows/wine.sh" "$prefix" --stop; rm -rf "$prefix"' EXIT
sh "$root/tests/windows/wine.sh" "$prefix" cmd /c exit 0 >/dev/null 2>&1 || true  # the prefix made before timing

# seconds SYSTEM SOURCE: one run's wall time.
seconds() {
  local out=$prefix/out.txt extra=()
  [ "$2" = uniform ] && extra=(--random uniform --seed 1)
  local start end
  start=$(date +%s.%N)
  if [ "$1" = linux ]; then
    "$native" generate --attributes "$ini" --select-all --count "$count" --quiet --output "$out" "${extra[@]}"
  else
    sh "$root/tests/windows/wine.sh" "$prefix" "$windows" generate --attributes "Z:$ini" --select-all \
      --count "$count" --quiet --output "Z:$out" "${extra[@]}"
  fi
  end=$(date +%s.%N)
  rm -f "$out"
  echo "$start $end" | awk '{ printf "%.2f\n", $2 - $1 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "| $count formulas, --select-all | Linux (s) | Windows under Wine (s) | Wine / Linux |"
echo "|---|---|---|---|"
for source in clock uniform; do
  linux=() wine=()
  for ((i = 0; i < runs; i++)); do
    linux+=("$(seconds linux $source)")
    wine+=("$(seconds windows $source)")
  done
  l=$(printf '%s\n' "${linux[@]}" | median)
  w=$(printf '%s\n' "${wine[@]}" | median)
  echo "| $source | $l | $w | $(awk -v l="$l" -v w="$w" 'BEGIN { printf "%.2f", w / l }') |"
done
