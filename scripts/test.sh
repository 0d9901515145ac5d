#!/usr/bin/env bash
# The test command: sets up the machine, builds and runs every test (build/),
# then builds the core and CLI tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/) and runs them; the first report
# fails the test that made it. Last, the core, CLI and their tests built for
# Windows run under Wine (scripts/test-windows.sh, build-windows/).
# A build folder made here uses Ninja, and ccache (CCACHE_DISABLE=1 turns
# it off, to time the command as on a fresh machine).
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage's start says how long the command has run (CONTRIBUTING.md
# gives the figures on a fresh machine).
stage() { printf '\n== %s (%d min %02d s in)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)); }
trap 'stage "done, exit $?"' EXIT
stage "setting up the machine"
scripts/setup.sh --windows
stage "building (build/)"
# The builds are CMakePresets.json's; build_options adds Ninja for a folder
# made now and ccache.
source scripts/build_options.sh
cmake --preset plain $(build_options build)
cmake --build --preset plain -j2
stage "testing (build/)"
# Four tests at a time on two cores (the preset): many of them spend their
# time waiting (for a signal's moment, a mount, Xvfb, a child process).
ctest --preset plain

# The window's tests stay out: Qt's own libraries are not built for the
# sanitizers; so do the package tests, which need the window (the plain build
# runs them), and the checks of the guides' links and of the includes, which
# run no program. Line numbers in a report are all the debug information it
# needs, and the build is most of this stage's time, which the unity build
# (CMake compiles the files of each target a few at a time, their headers
# read once) cuts too. The plain build above stays file by file, which keeps
# every file's own includes honest.
stage "building with the sanitizers (build-asan/)"
cmake --preset sanitize $(build_options build-asan)
cmake --build --preset sanitize -j2
stage "testing with the sanitizers (build-asan/)"
ctest --preset sanitize

stage "building for Windows and testing under Wine (build-windows/)"
scripts/test-windows.sh build/hengchuan-cli
