#!/bin/bash
# The run at the limit of the machine: `hengchuan-cli generate` of N
# formulas (the 14 items 平一生肖 … 特码地支 of --select-size 12-12, lengths
# 10 to 30, adjustment numbers below 12, the uniform source, seed 1) written
# to a file in DIR, against the floor (a copy of the file it wrote, `cp`,
# into the same folder) and against another build of the program, with two
# cores (`taskset -c 0,1`: on a machine with more, the figures are still
# those of two) and with one (`taskset -c 0`). Wall time, processor time (user +
# system) and peak memory (GNU time's maximum resident set size), each the
# median of RUNS runs made in turn (the builds alternate, so a busy spell on
# a shared machine falls on both). Each run writes a new file, as the copy
# does. Checks that both builds wrote the same bytes. Prints a Markdown
# table.
#   bench/pipeline.sh [--base COMMIT | --base-cli PATH] [--cli PATH]
#                     [--counts "1000000 10000000"] [--runs 3] [--dir /dev/shm]
#                     [--encoding gb18030|utf-8]
# --cli: the build measured (default: built Release in build-bench/ beside
# this folder); --base: a commit of this repository, built Release in
# build-bench-base/ (default: main); --base-cli: an already built one
# instead. The files (2.7 GB for 10,000,000 in UTF-8) go to DIR and are
# removed afterwards.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
base=main base_cli= cli= counts="1000000 10000000" runs=3 dir=/dev/shm encoding=gb18030
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base=$2; shift 2 ;;
    --base-cli) base_cli=$2; shift 2 ;;
    --cli) cli=$2; shift 2 ;;
    --counts) counts=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --encoding) encoding=$2; shift 2 ;;
    *) echo "bench/pipeline.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x /usr/bin/time ] || { echo "bench/pipeline.sh: needs GNU time (/usr/bin/time)" >&2; exit 1; }
command -v taskset >/dev/null || { echo "bench/pipeline.sh: needs taskset (util-linux)" >&2; exit 1; }

. "$root/bench/build.sh"
if [ -z "$cli" ]; then
  bench_build "$root" "$root/build-bench" hengchuan-cli
  cli="$root/build-bench/hengchuan-cli"
fi
if [ -z "$base_cli" ]; then
  sha=$(git -C "$root" rev-parse --verify "$base^{commit}")
  source="$root/build-bench-base/source-$sha"
  if [ ! -d "$source" ]; then
    mkdir -p "$source"
    git -C "$root" archive "$sha" | tar -x -C "$source"
  fi
  bench_build "$source" "$root/build-bench-base/build" hengchuan-cli
  base_cli="$root/build-bench-base/build/hengchuan-cli"
fi

work=$(mktemp -d "$dir/pipeline.XXXXXX")
trap 'rm -rf "$work"' EXIT
times="$work/times"

# measure NAME COMMAND…: one run, "wall processor peak-KB" appended to $work/NAME.
measure() {
  local name=$1
  shift
  /usr/bin/time -o "$times" -f "%e %U %S %M" "$@" >/dev/null
  awk '{ printf "%.2f %.2f %d\n", $1, $2 + $3, $4 }' "$times" >>"$work/$name"
}
# ratio A B: A / B to two places ("–" when B is 0).
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "–" }'
}
# median NAME COLUMN: the median of a column of $work/NAME.
median() {
  awk -v c="$2" '{ print $c }' "$work/$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo "$(nproc) processors; load average $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each, medians; $encoding"
echo
echo "| formulas | run | wall (s) | processor (s) | peak memory (MB) | wall / floor | wall / base's |"
echo "|---|---|---|---|---|---|---|"
for count in $counts; do
  rm -f "$work"/*.t
  for run in $(seq "$runs"); do
    for cores in both one; do
      pin="taskset -c 0,1"
      [ "$cores" = one ] && pin="taskset -c 0"
      for which in base new; do
        program=$cli
        [ "$which" = base ] && program=$base_cli
        out="$work/$which.txt"
        # A new file each time: replacing the one before would add the
        # freeing of its pages (0.6 s for 2.7 GB) to the run's time.
        rm -f "$out"
        measure "$which-$cores.t" $pin "$program" generate --select-size 12-12 --count "$count" --random uniform \
          --seed 1 --encoding "$encoding" --quiet --output "$out"
        if [ "$which" = new ] && [ "$cores" = both ]; then
          measure "floor.t" $pin cp "$out" "$work/copy.txt"
          rm -f "$work/copy.txt"
        fi
      done
      cmp -s "$work/base.txt" "$work/new.txt" || { echo "bench/pipeline.sh: the two builds wrote different bytes" >&2; exit 1; }
    done
  done
  floor=$(median floor.t 1)
  bytes=$(stat -c %s "$work/new.txt")
  printf '| %s (%s MB) | floor: cp of the file | %s | %s | %s | 1.00 | |\n' "$count" "$((bytes / 1000000))" \
    "$floor" "$(median floor.t 2)" "$(($(median floor.t 3) / 1024))"
  for cores in both one; do
    label="two cores (taskset -c 0,1)"
    [ "$cores" = one ] && label="one core (taskset -c 0)"
    base_wall=$(median "base-$cores.t" 1)
    for which in base new; do
      wall=$(median "$which-$cores.t" 1)
      name="this build"
      [ "$which" = base ] && name="base"
      printf '| %s | %s, %s | %s | %s | %s | %s | %s |\n' "$count" "$name" "$label" "$wall" \
        "$(median "$which-$cores.t" 2)" "$(($(median "$which-$cores.t" 3) / 1024))" \
        "$(ratio "$wall" "$floor")" "$(ratio "$wall" "$base_wall")"
    done
  done
  rm -f "$work"/*.txt
done
