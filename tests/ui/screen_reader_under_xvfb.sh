#!/bin/sh
# What a screen reader hears of the real program: starts it on an Xvfb screen
# under a window manager (openbox), in a D-Bus session with the AT-SPI bus a
# screen reader listens on, with Qt's accessibility on, and runs
# screen_reader_check.py against it (the window a frame, the formulas a table
# whose rows are read out, the number boxes' values, the prompt's edit box).
# Usage: screen_reader_under_xvfb.sh <hengchuan executable>
# Exits 77 (skipped) when a tool it needs is not installed.
set -u
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xprop openbox xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "$tool" ] || { echo "skipped: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }

if [ -z "${HC_IN_DBUS_SESSION:-}" ]; then
  HC_IN_DBUS_SESSION=1 exec dbus-run-session -- sh "$0" "$@"
fi

work=$(mktemp -d)
xvfb_pid=
wm_pid=
bus_pid=
app_pid=
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

. "$here/start_xvfb.sh"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
# Until the window manager says it is there (the check's keys go to the
# window it activates).
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  i=$((i + 1))
  [ $i -gt 100 ] && { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }
  sleep 0.1
done
# The bus a screen reader listens on, told that one is listening.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
bus_pid=$!
sleep 1
cp -r "$(dirname "$program")/mdata" "$work/"
(cd "$work" && LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
   exec "$program") >"$work/program.log" 2>&1 &
app_pid=$!
/usr/bin/python3 "$here/screen_reader_check.py"
status=$?
[ $status -ne 0 ] && cat "$work/program.log"
exit $status
