#!/bin/sh
# What reading costs on hostile input: for a file of one line of 1 GiB (a
# formula of some 119 million items, GB18030), a file of 1 GiB of blank
# lines (CR LF) and a file of 1 GiB of formulas (some 11.7 million lines of
# 92 bytes), the time and peak memory (GNU time's maximum resident set size)
# of check, stats, split and generate --exclude, with the processor time
# (user + system: on a busy machine the wall time says little), and a plain
# copy of each file (cp) that split's time is measured against. Prints a
# Markdown table.
#   bench/hostile_inputs.sh [--dir DIR] [--cli PATH] [--bytes N] [--commands "split cp"]
# --dir: where the files and split's groups go (default: a fresh folder
# under /tmp, removed afterwards; they take about 5 GiB); --cli: a built
# hengchuan-cli (default: built Release in build-bench/ beside this folder);
# --bytes: the size of each file (default 1073741824); --commands: which of
# check, stats, split, generate and cp to run (default: all).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
dir= cli= bytes=1073741824 commands="check stats split generate cp"
while [ $# -gt 0 ]; do
  case "$1" in
    --dir) dir=$2; shift 2 ;;
    --cli) cli=$2; shift 2 ;;
    --bytes) bytes=$2; shift 2 ;;
    --commands) commands=$2; shift 2 ;;
    *) echo "bench/hostile_inputs.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ -z "$cli" ]; then
  . "$root/bench/build.sh"
  bench_build "$root" "$root/build-bench" hengchuan-cli
  cli="$root/build-bench/hengchuan-cli"
fi
[ -x /usr/bin/time ] || { echo "bench/hostile_inputs.sh: needs GNU time (/usr/bin/time)" >&2; exit 1; }
keep=1
if [ -z "$dir" ]; then
  dir=$(mktemp -d /tmp/hostile.XXXXXX)
  keep=0
fi
mkdir -p "$dir"
sample="$root/mdata/属性.ini"

# 平一生肖+ in GB18030, repeated, then the adjustment number 7.
unit=$(printf '\306\275\322\273\311\372\320\244+')
units=$(( (bytes - 1) / 9 ))
yes "$unit" | tr -d '\n' | head -c $((units * 9)) >"$dir/line.txt"
printf 7 >>"$dir/line.txt"
yes "$(printf '\r')" | head -c "$bytes" >"$dir/blank.txt"
# 平一生肖+平二地支+…+特码生肖+7 (eleven items, 92 bytes with CR LF), line after line.
formula=$(printf '\306\275\322\273\311\372\320\244+\306\275\266\376\265\330\326\247+')
formula="$formula$formula$formula$formula$formula$(printf '\314\330\302\353\311\372\320\244+7\r')"
length=$(($(printf '%s\n' "$formula" | wc -c)))
yes "$formula" | head -c $((bytes / length * length)) >"$dir/formulas.txt"

echo "| command | input | seconds | processor seconds | peak memory (MB) | exit |"
echo "|---|---|---|---|---|---|"
run() {
  name=$1 input=$2
  shift 2
  case " $commands " in *" ${name%% *} "*) ;; *) return 0 ;; esac
  rm -rf "$dir/groups" "$dir/copy.txt"
  status=0
  /usr/bin/time -f "%e %U %S %M" -o "$dir/time.txt" "$@" >/dev/null 2>"$dir/err.txt" || status=$?
  # The figures are the last line (GNU time puts "Command exited with non-zero status N" before them).
  read -r seconds user system kb <<EOF
$(tail -n 1 "$dir/time.txt")
EOF
  cpu=$(echo "$user $system" | awk '{ printf "%.2f", $1 + $2 }')
  echo "| $name | $input | $seconds | $cpu | $((kb / 1024)) | $status |"
}
for input in line blank formulas; do
  f="$dir/$input.txt"
  label=$(case $input in line) echo "one line" ;; blank) echo "blank lines" ;; *) echo "formulas" ;; esac)
  run cp "$label" cp "$f" "$dir/copy.txt"
  run check "$label" "$cli" check "$f"
  run stats "$label" "$cli" stats "$f"
  run split "$label" "$cli" split "$f" --groups 1 --output-dir "$dir/groups" --quiet
  run "generate --exclude" "$label" "$cli" generate --attributes "$sample" --select-size 12-12 --count 10 \
    --seed 1 --quiet --exclude "$f"
done
rm -rf "$dir/groups" "$dir/copy.txt" "$dir/time.txt" "$dir/err.txt"
[ $keep = 1 ] || rm -rf "$dir"
