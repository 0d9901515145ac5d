# Sourced by the Xvfb checks: starts an Xvfb screen on a free display, of
# $xvfb_screen (WIDTHxHEIGHT, 1280x1024 unless set), sets xvfb_pid and
# exports DISPLAY. Needs $work, a scratch folder.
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
