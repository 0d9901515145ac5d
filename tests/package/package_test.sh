#!/bin/sh
# Checks the program as a user gets it.
#   install: `cmake --install` into a fresh prefix gives the programs, the
#            sample attribute file, a valid desktop entry and the icons, and
#            the installed command-line tool reads the sample through the
#            user's copy.
#   deb:     `cpack -G DEB` makes a package named with its version that
#            depends on Qt and carries its copyright file, and the
#            command-line tool unpacked from it reads the unpacked sample.
# Usage: package_test.sh install|deb <build folder> <source folder>
# Exits 77 (skipped) when a tool it needs is not installed.
set -u
mode=$1
build=$2
source=$3
sample_name='属性.ini'

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
  done
}
fail() { echo "FAIL: $*"; status=1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# The installed tool, started by a user with a fresh home folder, finds the
# installed sample, copies it to the user's data folder and lists its
# attributes (生肖 has 12 members). A user who reads Traditional Chinese gets
# the Traditional sample (尾數) and the texts of the installed catalogue.
check_cli() {  # <cli> <installed sample>
  home=$work/home
  rm -rf "$home" && mkdir -p "$home"
  HOME=$home XDG_DATA_HOME='' LANGUAGE=zh_CN "$1" attributes >"$work/attributes" 2>"$work/cli.err" ||
    { fail "$1 failed"; cat "$work/cli.err"; }
  grep -q "$(printf '生肖\t12')" "$work/attributes" || fail "the sample's attributes were not listed"
  cmp -s "$2" "$home/.local/share/hengchuan/mdata/$sample_name" || fail "no copy of the sample in the user's data folder"
  home=$work/home-zh_TW
  rm -rf "$home" && mkdir -p "$home"
  HOME=$home XDG_DATA_HOME='' LANGUAGE=zh_TW "$1" attributes >"$work/attributes" 2>"$work/cli.err" ||
    { fail "$1 failed in Traditional Chinese"; cat "$work/cli.err"; }
  grep -q "$(printf '尾數\t10')" "$work/attributes" || fail "the Traditional sample's attributes were not listed"
  cmp -s "$(dirname "$2")/zh_Hant/$sample_name" "$home/.local/share/hengchuan/mdata/$sample_name" ||
    fail "no copy of the Traditional sample in the user's data folder"
  LANGUAGE=zh_TW "$1" --help | grep -q '^衡川公式生成器 命令列版$' || fail "--help is not in Traditional Chinese"
}

case $mode in
install)
  need cmake desktop-file-validate
  prefix=$work/prefix
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
  for file in bin/hengchuan bin/hengchuan-cli "share/hengchuan/mdata/$sample_name" "share/hengchuan/mdata/zh_Hant/$sample_name" \
              share/hengchuan/translations/hengchuan_zh_TW.qm share/hengchuan/translations/hengchuan_zh_HK.qm \
              share/applications/hengchuan.desktop share/icons/hicolor/scalable/apps/hengchuan.svg \
              share/icons/hicolor/16x16/apps/hengchuan.png share/icons/hicolor/48x48/apps/hengchuan.png \
              share/icons/hicolor/256x256/apps/hengchuan.png; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
  done
  cmp -s "$source/mdata/$sample_name" "$prefix/share/hengchuan/mdata/$sample_name" || fail "the sample differs"
  desktop-file-validate "$prefix/share/applications/hengchuan.desktop" || fail "the desktop entry is not valid"
  grep -q '^Name=衡川公式生成器$' "$prefix/share/applications/hengchuan.desktop" || fail "the entry's name"
  check_cli "$prefix/bin/hengchuan-cli" "$prefix/share/hengchuan/mdata/$sample_name"
  ;;
deb)
  need cpack dpkg-deb dpkg-shlibdeps
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
  deb=$(ls "$work"/out/*.deb 2>/dev/null | head -n 1)
  [ -n "$deb" ] || { echo "no package was made"; cat "$work/cpack.log"; exit 1; }
  echo "package: $(basename "$deb")"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  for package in libc6 libstdc++6 libqt6core6 libqt6widgets6 qt6-qpa-plugins; do
    echo "$depends" | grep -q "$package" || fail "the package does not depend on $package"
  done
  dpkg-deb -x "$deb" "$work/root" || { echo "dpkg-deb -x failed"; exit 1; }
  [ -x "$work/root/usr/bin/hengchuan" ] || fail "no window program in the package"
  [ -f "$work/root/usr/share/applications/hengchuan.desktop" ] || fail "no desktop entry in the package"
  # The licence, in Debian's machine-readable format, and the version in the name.
  copyright=$work/root/usr/share/doc/hengchuan/copyright
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$copyright" &&
    grep -q '^License: MIT$' "$copyright" || fail "no machine-readable copyright file with the MIT licence"
  version=$(dpkg-deb -f "$deb" Version)
  [ "$(basename "$deb")" = "hengchuan_${version}_$(dpkg-deb -f "$deb" Architecture).deb" ] || fail "the name lacks the version $version"
  check_cli "$work/root/usr/bin/hengchuan-cli" "$work/root/usr/share/hengchuan/mdata/$sample_name"
  ;;
*)
  echo "usage: package_test.sh install|deb <build folder> <source folder>"; exit 2 ;;
esac
exit $status
