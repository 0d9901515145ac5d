#!/usr/bin/env bash
# Builds the Windows packages on Debian, both named with the project's version
# (CMakeLists.txt), and tries them under Wine:
#   dist/hengchuan-VERSION-windows.zip   the portable folder hengchuan\
#   dist/hengchuan-VERSION-setup.exe     the installer of the same files
#
#   scripts/build-windows.sh [--qt-only]
#
# 1. Qt 6 for MinGW, built once and cached (scripts/build-qt-mingw.sh);
#    --qt-only stops there.
# 2. hengchuan-cli for Linux (build-windows-native/), whose output the
#    Windows one must match byte for byte.
# 3. Both programs, the window's tests and the statistics pictures,
#    cross-built in build-windows-gui/.
# 4. The packages: cpack with the install() rules of
#    cmake/windows_package.cmake, copied to dist/.
# 5. Under Wine (ctest, tests/windows/): the window's tests, the programs'
#    manifests, the zip unpacked and run, the installer installing,
#    installing again and uninstalling; their pictures go to
#    dist/windows-shots/.
# Packages come through apt-get (scripts/setup.sh) and Qt's source through
# apt with a configuration of its own: /etc is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-2}

qt_prefix=$(scripts/build-qt-mingw.sh)
[ "${1:-}" = "--qt-only" ] && exit 0

# The builds are CMakePresets.json's windows-native and windows-gui;
# build_options adds Ninja for a folder made now and ccache.
source scripts/build_options.sh
native=$root/build-windows-native
cmake --preset windows-native $(build_options "$native") >/dev/null
nice cmake --build --preset windows-native --parallel "$jobs"

# Qt's toolchain file (from HC_QT_PREFIX) finds the MinGW Qt and its host
# tools, then hands on to the project's MinGW toolchain.
build=$root/build-windows-gui
HC_QT_PREFIX=$qt_prefix cmake --preset windows-gui $(build_options "$build")
nice cmake --build --preset windows-gui --parallel "$jobs"

# makensis reads the UTF-8 names of the files in a UTF-8 locale, and CMake's
# archiver flags them as UTF-8 in the zip.
rm -rf "$build/packages"
(cd "$build" && LC_ALL=C.UTF-8 cpack -G "ZIP;NSIS")
mkdir -p dist
rm -f dist/hengchuan-*-windows.zip dist/hengchuan-*-setup.exe
cp "$build"/packages/hengchuan-*-windows.zip "$build"/packages/hengchuan-*-setup.exe dist/

trap 'sh tests/windows/wine.sh "$build" --stop' EXIT
rm -rf "$build/screenshots/windows"
ctest --preset windows-gui
rm -rf dist/windows-shots
cp -r "$build/screenshots/windows" dist/windows-shots
ls -l dist/hengchuan-*-windows.zip dist/hengchuan-*-setup.exe dist/windows-shots
