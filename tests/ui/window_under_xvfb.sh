#!/bin/sh
# Starts the real program on a 1280 × 1024 Xvfb screen, checks the window's
# caption and its 906 × 666 size, saves a screenshot, and ends the program.
# A second start as a user who reads Traditional Chinese (LANGUAGE=zh_TW)
# checks the caption from the catalogue beside the program (window-zh_TW.png).
# With xdotool it then goes on as a user would, by keyboard and mouse, and
# saves what a person checks by eye:
#   notice.png              公式生成 with no items: the tooltip at the button
#   formulas.png            the window alone after 全 and a run of 1000 formulas
#   save_dialog.png         保存 after a run: the save dialog in Chinese
#   overwrite_question.png  "formulas" typed where formulas.txt exists: the question
#                           asked once the dialog has closed
#   formula_tooltip.png     a formula cut off in the list, shown whole
#   results_menu.png        the right-click menu of the list (复制)
# and checks that answering no left formulas.txt as it was.
# HC_LANGUAGE=zh_TW makes the first start, and all that follows it, that of
# a user of Traditional Chinese (the pictures of the Traditional guide): a
# zh_TW.UTF-8 locale compiled for it where localedef can, so that the
# program's code page is 950 as on that user's system; zh_CN unless set.
# scripts/docs-images.sh copies some of them into docs/images/ for the guides.
# Usage: window_under_xvfb.sh <hengchuan executable> <screenshot folder>
# Exits 77 (skipped) when Xvfb or the X tools are not installed.
set -u
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=$2
language=${HC_LANGUAGE:-zh_CN}
case $language in
  zh_TW* | zh_HK*) caption='衡川隨機完全無重複公式快速生成器' ;;
  *) caption='衡川随机完全无重复公式快速生成器' ;;
esac

for tool in Xvfb xwininfo import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -f "$(dirname "$program")/mdata/属性.ini" ] || { echo "no mdata/属性.ini beside $program"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
traditional_pid=
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$traditional_pid" ] && kill "$traditional_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

. "$(dirname "$0")/start_xvfb.sh"

# The save dialog opens in the working folder, which holds a file to refuse.
printf 'old\r\n' >"$work/formulas.txt"
locale=C.UTF-8
if [ "$language" != zh_CN ]; then
  mkdir -p "$work/locale" && localedef -i "$language" -f UTF-8 "$work/locale/$language.UTF-8" >/dev/null 2>&1
  [ -f "$work/locale/$language.UTF-8/LC_CTYPE" ] && locale=$language.UTF-8 && export LOCPATH="$work/locale"
fi
(cd "$work" && LANGUAGE=$language LANG=$locale LC_ALL=$locale QT_QPA_PLATFORM=xcb exec "$program") >"$work/program.log" 2>&1 &
app_pid=$!
find_window() { xwininfo -name "$caption" >"$work/window" 2>/dev/null; }
wait_for_window "$app_pid" 10 "$work/program.log" find_window || exit 1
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

(cd "$work" && LANGUAGE=zh_TW LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb exec "$program") >"$work/zh_TW.log" 2>&1 &
traditional_pid=$!
find_traditional() { xwininfo -name '衡川隨機完全無重複公式快速生成器' >"$work/zh_TW.window" 2>/dev/null; }
if wait_for_window "$traditional_pid" 10 "$work/zh_TW.log" find_traditional; then
  sleep 0.5
  import -window "$(sed -n 's/^xwininfo: Window id: \([^ ]*\).*/\1/p' "$work/zh_TW.window")" "$shots/window-zh_TW.png" &&
    echo "screenshot: $shots/window-zh_TW.png" || status=1
else
  echo "no window in Traditional Chinese"; status=1
fi
kill "$traditional_pid" && wait "$traditional_pid" 2>/dev/null
traditional_pid=

command -v xdotool >/dev/null 2>&1 || { echo "xdotool is not installed: no further screenshots"; exit $status; }
shot() { sleep "$1"; import -window root "$shots/$2" && echo "screenshot: $shots/$2" || status=1; }
keys() { xdotool key --delay 60 "$@"; }
left=$(sed -n 's/^ *Absolute upper-left X: *//p' "$work/window")
top=$(sed -n 's/^ *Absolute upper-left Y: *//p' "$work/window")
window=$(xdotool search --name "$caption" | head -n 1)
xdotool windowfocus --sync "$window"

# The focus starts in 历史码位名; seven Tabs reach 公式生成.
keys Tab Tab Tab Tab Tab Tab Tab space
shot 0.7 notice.png
# Back to 全 (select all and compose), on to 公式生成, then to 保存.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
keys Tab Tab Tab Tab Tab space
sleep 1
# The window alone, as the guides show it.
import -window root -crop "${width}x${height}+${left}+${top}" +repage "$shots/formulas.png" &&
  echo "screenshot: $shots/formulas.png" || status=1
keys Tab Tab Tab Tab Tab Tab space
shot 1.5 save_dialog.png
xdotool type --delay 40 formulas
keys Return
shot 1 overwrite_question.png
keys Escape   # no: the dialog opens again
sleep 0.5
keys Escape   # cancel the dialog
sleep 0.5
[ "$(cat "$work/formulas.txt")" = "$(printf 'old\r\n')" ] || { echo "formulas.txt was changed"; status=1; }

# Hover a formula in the list (row 20 or so), then right-click it.
xdotool windowfocus --sync "$window"
xdotool mousemove $((left + 560)) $((top + 500))
sleep 0.3
xdotool mousemove $((left + 564)) $((top + 502))
shot 1.5 formula_tooltip.png
xdotool click 3
shot 0.8 results_menu.png
keys Escape
exit $status
