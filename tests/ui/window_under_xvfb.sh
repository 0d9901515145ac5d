#!/bin/sh
# Starts the real program on a 1280 × 1024 Xvfb screen, checks the window's
# caption and its 906 × 666 size, saves a screenshot, and ends the program.
# Usage: window_under_xvfb.sh <hengchuan executable> <screenshot folder>
# Exits 77 (skipped) when Xvfb or the X tools are not installed.
set -u
program=$1
shots=$2
caption='衡川随机完全无重复公式快速生成器'

for tool in Xvfb xwininfo import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -f "$(dirname "$program")/mdata/属性.ini" ] || { echo "no mdata/属性.ini beside $program"; exit 1; }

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

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
i=0
while [ ! -s "$work/display" ]; do
  i=$((i + 1))
  [ $i -gt 100 ] && { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.1
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
app_pid=$!
i=0
until xwininfo -name "$caption" >"$work/window" 2>/dev/null; do
  i=$((i + 1))
  if [ $i -gt 100 ] || ! kill -0 "$app_pid" 2>/dev/null; then
    echo "the window did not appear"; cat "$work/program.log"; exit 1
  fi
  sleep 0.1
done
sleep 0.5  # let it paint

status=0
grep -F "\"$caption\"" "$work/window" >/dev/null || { echo "caption not found"; status=1; }
width=$(sed -n 's/^ *Width: *//p' "$work/window")
height=$(sed -n 's/^ *Height: *//p' "$work/window")
echo "window: ${width} x ${height}"
[ "$width" = 906 ] && [ "$height" = 666 ] || { echo "expected 906 x 666"; status=1; }

mkdir -p "$shots"
import -window root "$shots/window.png" || { echo "screenshot failed"; status=1; }
echo "screenshot: $shots/window.png"
exit $status
