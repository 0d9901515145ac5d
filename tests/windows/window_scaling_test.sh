#!/bin/sh
# The window as Windows draws it at a display scaling: the window's layout
# tests (WindowLayoutTest) run under Wine with Qt's Windows platform, not the
# offscreen one, in a Wine prefix of their own whose LogPixels is DPI (96 is
# 100 %, 120 is 125 %, 144 is 150 %, 168 is 175 %), on an Xvfb screen of
# SIZE. The window opens on that screen as the program opens it, and every
# control must lie inside it and every text be whole, and the text be larger
# than at 100 % on the same screen (its height and a status text's width in
# device pixels are printed: "text: …"); the keyboard's path and the names a
# screen reader reads are checked there too, in each edition of the texts.
# What it drew is saved as BUILD/screenshots/windows/window-DPI-SIZE.png
# (the Simplified texts; -zh_TW.png and -zh_HK.png the Traditional ones).
# (The table of screen sizes that the offscreen tests lay the window out on
# is left out: here the screen is a real one.)
#
# With HC_WINE_LOCALE=zh_TW.UTF-8 (wine.sh) it runs as on Traditional
# Chinese Windows: the test must find Windows' display language Taiwan's
# and the code page 950, and the pictures are window-DPI-SIZE-cp950*.png.
#
# Usage: window_scaling_test.sh BUILD UI_TESTS_EXE DPI DLL_FOLDERS SIZE
# DLL_FOLDERS: the Linux folders of the DLLs the tests need, comma-separated.
# Exits 77 (skipped) when Xvfb is missing.
set -u
build=$1 exe=$2 dpi=$3 dll_folders=$4 size=$5
here=$(cd "$(dirname "$0")" && pwd)
wine_path=$(printf 'Z:%s' "$dll_folders" | sed 's/,/;Z:/g')
command -v Xvfb >/dev/null 2>&1 || { echo "skipped: Xvfb is not installed"; exit 77; }

work=$(mktemp -d)
xvfb_pid=
finish() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
shots=$build/screenshots/windows
mkdir -p "$shots"
case ${HC_WINE_LOCALE:-} in
  zh_TW*) name=window-$dpi-$size-cp950 system='system: zh_TW, code page 950' ;;
  *) name=window-$dpi-$size system='system: zh_CN, code page 936' ;;
esac

# The prefix, its scaling set where Wine reads it; the server ends with the
# last program, so the test's program starts with the setting read afresh.
. "$here/wine.sh"
wine_prefix "$build/wine-${name#window-}" 0
for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1 ||
    { echo "could not set LogPixels in $key"; exit 1; }
done
wineserver -w

status=0
echo "== $dpi dpi on $size${HC_WINE_LOCALE:+ in $HC_WINE_LOCALE}"
xvfb_screen=$size
. "$here/../ui/start_xvfb.sh"
# Wine hands a program no QT_ variables: the platform is an argument, and
# Qt finds its plugins where it was built.
WINEPATH=$wine_path HC_SCREENSHOT="Z:$shots/$name.png" \
  wine "$exe" -platform windows --gtest_filter='WindowLayoutTest.*:-WindowLayoutTest.EveryControlIsInsideAndWholeOnEveryScreen' </dev/null 2>&1 | tr -d '\r' |
  grep -v -e '^[0-9a-f]*:err:' -e '^[0-9a-f]*:fixme:' >"$work/out"
grep -q '^\[  PASSED  \]' "$work/out" && ! grep -q '^\[  FAILED  \]' "$work/out" || { cat "$work/out"; status=1; }
grep -E '^\[ +(OK|FAILED) +\]' "$work/out"
grep -qxF "$system" "$work/out" || { echo "expected \"$system\":"; grep '^system:' "$work/out"; status=1; }
grep -e '^system:' -e '^text:' "$work/out" | head -2
for shot in "$shots/$name.png" "$shots/$name-zh_TW.png" "$shots/$name-zh_HK.png"; do
  [ -s "$shot" ] && echo "screenshot: $shot"
done
exit $status
