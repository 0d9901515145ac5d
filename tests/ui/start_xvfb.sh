# Sourced by the Xvfb checks: starts an Xvfb screen on a free display, of
# $xvfb_screen (WIDTHxHEIGHT, 1280x1024 unless set), sets xvfb_pid and
# exports DISPLAY, and defines wait_for_window (below). Needs $work, a
# scratch folder.
# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
i=0
while [ ! -s "$work/display" ]; do
  i=$((i + 1))
  [ $i -gt 100 ] && { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.1
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# wait_for_window PID SECONDS LOG FIND…: runs the command FIND… (which finds
# the program's window, and may keep what it found) every tenth of a second
# until it succeeds. Where the program PID ends first, or SECONDS pass, it
# says the window did not appear, shows the program's LOG and returns 1.
wait_for_window() {
  wait_pid=$1 wait_tenths=$(($2 * 10)) wait_log=$3
  shift 3
  wait_i=0
  until "$@"; do
    wait_i=$((wait_i + 1))
    if [ "$wait_i" -gt "$wait_tenths" ] || ! kill -0 "$wait_pid" 2>/dev/null; then
      echo "the window did not appear"
      cat "$wait_log"
      return 1
    fi
    sleep 0.1
  done
}
