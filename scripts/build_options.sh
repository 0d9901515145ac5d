# Sourced by the build and test scripts: build_options FOLDER prints the
# CMake options, beside a preset of CMakePresets.json, that make the build
# folder FOLDER quick to build: Ninja for a folder made now (a folder made
# before keeps its generator, which a preset cannot say), and ccache where it
# is installed (CCACHE_DISABLE=1 turns it off).
build_options() {
  if command -v ninja >/dev/null 2>&1 && [ ! -f "$1/CMakeCache.txt" ]; then
    printf '%s\n' -G Ninja
  fi
  if command -v ccache >/dev/null 2>&1; then
    printf '%s\n' -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
  fi
}
