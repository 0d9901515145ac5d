# Sourced by the benchmark scripts: bench_build SOURCE BUILD TARGET builds
# TARGET of the tree SOURCE in the folder BUILD, Release, without the window
# and the tests (with ccache where it is installed); on a failure it prints
# the build's log and exits.
bench_build() {
  mkdir -p "$2"
  bench_launcher=
  command -v ccache >/dev/null 2>&1 && bench_launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
  if ! { cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DHENGCHUAN_GUI=OFF -DHENGCHUAN_TESTS=OFF $bench_launcher &&
         cmake --build "$2" --target "$3" -j2; } >"$2/build.log" 2>&1; then
    cat "$2/build.log" >&2
    echo "$(basename "$0"): the build in $2 failed (log: $2/build.log)" >&2
    exit 1
  fi
}
