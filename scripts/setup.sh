#!/usr/bin/env bash
# Installs what building and testing need on Debian or Ubuntu, only what is missing.
# Ninja and ccache make the test command's builds quicker (scripts/build_options.sh).
# acl, attr, exfat-fuse, exfatprogs and fuse3 serve the saves' tests on real
# file systems (tests/files/file_systems_test.sh); openbox, dbus-daemon,
# at-spi2-core and python3-pyatspi the check of what a screen reader hears of
# the real window (tests/ui/screen_reader_under_xvfb.sh); x11-xserver-utils
# (xrandr) splits an Xvfb screen into two monitors to look at the window on
# either.
# qt6-l10n-tools gives lrelease, which compiles the catalogue of Traditional
# texts (cmake/translations.cmake), and lupdate, which its test runs;
# opencc drafts new translations (tools/translations/update.sh).
# --fuzz adds clang and its libFuzzer runtime for scripts/fuzz.sh;
# --format adds clang-format (.clang-format, CONTRIBUTING.md);
# --windows adds the mingw-w64 cross compiler and Wine, which the test
# command uses to build and run the core and CLI for Windows;
# --windows-packages adds what scripts/build-qt-mingw.sh and
# scripts/build-windows.sh need besides: Debian's Qt tools and private
# headers for building Qt for MinGW, Ninja, makensis for the installer,
# unzip and the locales for the package tests under Wine.
set -euo pipefail
packages=(g++ cmake make ninja-build ccache pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev libgtest-dev nlohmann-json3-dev
          libacl1-dev libattr1-dev
          xvfb xauth x11-utils imagemagick fonts-wqy-microhei
          qt6-translations-l10n desktop-file-utils dpkg-dev xdotool
          acl attr exfat-fuse exfatprogs fuse3 util-linux
          qt6-l10n-tools opencc
          openbox dbus-daemon at-spi2-core python3-pyatspi x11-xserver-utils)
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --format) packages+=(clang-format) ;;
    --windows) packages+=(g++-mingw-w64-x86-64-posix wine wine64 libc-bin) ;;
    --windows-packages) packages+=(gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 qt6-base-dev-tools
                                   qt6-base-private-dev ninja-build unzip locales nsis) ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
