#!/bin/sh
# The real program as a user who reads Traditional Chinese starts it
# (LANGUAGE=zh_TW) on a 1280 × 1024 Xvfb screen: the window's caption and its
# default position names are Traditional, from the catalogue beside the
# program; a screenshot in window-zh_TW.png.
# Usage: traditional_under_xvfb.sh <hengchuan executable> <screenshot folder>
# Exits 77 (skipped) when Xvfb or the X tools are not installed.
set -u
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=$2
caption='衡川隨機完全無重複公式快速生成器'

for tool in Xvfb xwininfo import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
xvfb_pid=
app_pid=
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

. "$(dirname "$0")/start_xvfb.sh"

(cd "$work" && LANGUAGE=zh_TW LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb exec "$program") >"$work/program.log" 2>&1 &
app_pid=$!
find_window() { xwininfo -name "$caption" >"$work/window" 2>/dev/null; }
wait_for_window "$app_pid" 10 "$work/program.log" find_window || exit 1
echo "caption: $caption"
sleep 0.5  # let it paint
mkdir -p "$shots"
import -window root "$shots/window-zh_TW.png" || { echo "screenshot failed"; exit 1; }
echo "screenshot: $shots/window-zh_TW.png"
