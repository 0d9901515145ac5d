#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-fuzz/), then runs each in turn for
# SECONDS (default 60), starting from its seed corpus in fuzz/corpus/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: see fuzz/CMakeLists.txt
# New inputs go to build-fuzz/corpus/TARGET; a failing input is saved as
# build-fuzz/findings/TARGET/crash-… and the script stops with its status.
# Runs at the lowest priority, one process on one core.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(convert split_delimited attribute_file text_codec formula_file size_selection cli save_journal qm_catalogue)

scripts/setup.sh --fuzz
# The build is CMakePresets.json's fuzz; build_options adds Ninja for a
# folder made now and ccache.
source scripts/build_options.sh
cmake --preset fuzz $(build_options build-fuzz) >/dev/null
cmake --build --preset fuzz -j2 --target "${targets[@]/#/fuzz_}"

# The formula-file and command-line targets write files and save them safely
# (fsync): in memory (/dev/shm) that costs nothing, on a disk it is most of
# each run.
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

for t in "${targets[@]}"; do
  # Absolute paths: the cli target works inside a scratch folder of its own.
  corpus=$PWD/build-fuzz/corpus/$t findings=$PWD/build-fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  echo "== fuzz_$t for ${seconds}s"
  status=0
  # A generous timeout: at the lowest priority on a busy machine one input can
  # wait many seconds for the processor.
  nice -n 19 build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=300 -rss_limit_mb=3000 \
       -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$PWD/fuzz/corpus/$t" \
       >build-fuzz/fuzz_"$t".log 2>&1 || status=$?
  grep -E "^#[0-9]+[[:space:]]*(INITED|DONE)|stat::number_of_executed_units|ERROR|property failed|SUMMARY" \
       build-fuzz/fuzz_"$t".log || true
  if [ "$status" -ne 0 ]; then
    echo "fuzz_$t failed (status $status): see build-fuzz/fuzz_$t.log and $findings/" >&2
    exit "$status"
  fi
  echo "   corpus: $(ls "$corpus" | wc -l) inputs"
done
