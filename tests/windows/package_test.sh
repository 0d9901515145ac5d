#!/usr/bin/env bash
# The Windows packages cpack made, as a user of Chinese Windows meets them,
# each in a fresh Wine prefix (tests/windows/wine.sh) with a home folder of
# its own and a 1280 × 1024 Xvfb screen:
#
#   zip        hengchuan-VERSION-windows.zip: the files it holds, under
#              names flagged UTF-8 (属性.ini unpacks as 属性.ini); the
#              attribute file and the licence as the user gets them; no
#              program or DLL with its symbols. Unpacked: hengchuan-cli.exe
#              prints its version, and the statistics dialog, drawn by the
#              packed Qt, is saved as pictures in BUILD/screenshots/windows/.
#   installer  hengchuan-VERSION-setup.exe, silently: the installed files,
#              the Start-menu entry, starting in the user's 文档 (Documents),
#              described as the Linux menu entry is,
#              no desktop shortcut, the entry in 应用和功能; the installed
#              CLI's version and a seeded run against the Linux build's
#              bytes; the installed window started in 文档 (caption,
#              906 × 666 with its frame,
#              BUILD/screenshots/windows/installed-window.png). While it
#              runs, installing again cancels (exit 2, nothing changed) and
#              asks in Chinese (installer-while-running.png).
#              Installed again over an edited attribute file and a desktop
#              shortcut left by an earlier installation: the file as edited,
#              the shortcut gone (its box was not ticked). Then the silent
#              uninstall, after which only the attribute file is left.
#              With HC_WINE_LOCALE=zh_TW.UTF-8, as on Traditional Chinese
#              Windows (code page 950): the installer's texts in
#              Traditional (its caption), the Traditional sample as the
#              attribute file, the window in Traditional; the pictures
#              named -zh_TW.
#
# Usage: package_test.sh zip|installer PACKAGES VERSION BUILD HENGCHUAN_EXE
#          STATISTICS_SCREENSHOT_EXE QT6TEST_DLL NATIVE_CLI SOURCE
# Exits 77 (skipped) when the package, Xvfb or the X tools are missing.
set -u
mode=$1 packages=$2 version=$3 build=$4 program=$5 screenshot_exe=$6 qt_test_dll=$7 native=$8 source=$9
here=$(cd "$(dirname "$0")" && pwd)
case $mode in
  zip) package=$packages/hengchuan-$version-windows.zip ;;
  installer) package=$packages/hengchuan-$version-setup.exe ;;
  *) echo "usage: package_test.sh zip|installer …"; exit 2 ;;
esac
[ -f "$package" ] || { echo "skipped: no $package (cpack in $build makes it)"; exit 77; }
[ "$package" -nt "$program" ] || { echo "$package is older than $program: make it again with cpack"; exit 1; }
for tool in Xvfb xdotool xprop xwininfo import unzip strings x86_64-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
shots=$build/screenshots/windows
mkdir -p "$shots"
xvfb_pid=
app_pid=
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# The screen first, so that Wine's desktop has it. Wine's user folders
# (Desktop, Documents) go to a home folder of the test's own.
. "$here/../ui/start_xvfb.sh"
export HOME=$work/home
mkdir -p "$HOME"
. "$here/wine.sh"
# The server ends 0 s after the last program, so that `wineserver -w` waits
# for the programs alone (the uninstaller runs on as a copy of itself).
wine_prefix "$work/wine" 0
# Runs a Windows program with its output in $work/wine.log; Wine's own
# services, which a program may start, never hold this test's output.
run() { wine "$@" </dev/null >>"$work/wine.log" 2>&1; }
# A path as Windows names it (%USERPROFILE% …), and as Linux does.
windows_path() { wine cmd /c "echo $1" </dev/null 2>/dev/null | tr -d '\r'; }
linux_path() { winepath -u "$1" 2>/dev/null; }
native_version=$("$native" --version)
# What Simplified and Traditional Chinese Windows each get.
case ${HC_WINE_LOCALE:-} in
  zh_TW*)
    edition=-zh_TW code_page=CP950 sample=$source/mdata/zh_Hant/属性.ini language=zh_TW
    description='大量生成互不重複的隨機公式，儲存為文字檔案'
    caption='衡川隨機完全無重複公式快速生成器' installing=安裝 ;;
  *)
    edition= code_page=GB18030 sample=$source/mdata/属性.ini language=zh_CN
    description='批量生成互不重复的随机公式，保存为文本文件'
    caption='衡川随机完全无重复公式快速生成器' installing=安装 ;;
esac

if [ "$mode" = zip ]; then
  # The names, as stored (UTF-8 flagged names come out as UTF-8).
  LC_ALL=C.UTF-8 unzip -Z1 "$package" | LC_ALL=C sort >"$work/names"
  for name in hengchuan.exe hengchuan-cli.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
              libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
              platforms/qwindows.dll styles/qwindowsvistastyle.dll translations/qtbase_zh_CN.qm qt.conf \
              mdata/属性.ini LICENSE.txt licenses/README.txt licenses/Qt/debian-copyright.txt \
              licenses/Qt/LICENSES/LGPL-3.0-only.txt licenses/MinGW-w64/gcc-copyright.txt \
              licenses/MinGW-w64/GPL-3.txt licenses/MinGW-w64/mingw-w64-copyright.txt \
              licenses/nlohmann-json/copyright.txt; do
    grep -qxF "hengchuan/$name" "$work/names" || fail "the zip lacks hengchuan/$name"
  done
  outside=$(grep -v '^hengchuan/' "$work/names")
  [ -z "$outside" ] || fail "outside hengchuan/: $outside"
  binaries=$(grep -Ei '\.(exe|dll)$' "$work/names" | tr '\n' ' ')
  [ "$binaries" = "hengchuan/Qt6Core.dll hengchuan/Qt6Gui.dll hengchuan/Qt6Widgets.dll hengchuan/hengchuan-cli.exe hengchuan/hengchuan.exe hengchuan/libgcc_s_seh-1.dll hengchuan/libstdc++-6.dll hengchuan/libwinpthread-1.dll hengchuan/platforms/qwindows.dll hengchuan/styles/qwindowsvistastyle.dll " ] ||
    fail "programs and DLLs: $binaries"
  if grep -Eq '^hengchuan/licenses/Qt/3rdparty/(android|xcb|wasm)/' "$work/names"; then
    fail "the licences of Qt's Android, X11 or WebAssembly parts are packed"
  fi
  echo "the zip: $(grep -vc '/$' "$work/names") files in hengchuan/"

  mkdir "$work/unpacked"
  (cd "$work/unpacked" && LC_ALL=C.UTF-8 unzip -q "$package") || fail "unzip"
  folder=$work/unpacked/hengchuan
  cmp -s "$source/mdata/属性.ini" "$folder/mdata/属性.ini" || fail "mdata/属性.ini is not the sample attribute file"
  { printf '\357\273\277'; sed 's/\r$//; s/$/\r/' "$source/LICENSE"; } | cmp -s - "$folder/LICENSE.txt" ||
    fail "LICENSE.txt is not the licence with a byte-order mark and CR LF line ends"
  [ "$(cat "$folder/qt.conf")" = "$(printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations')" ] ||
    fail "qt.conf: $(cat "$folder/qt.conf")"
  for binary in "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll; do
    if x86_64-w64-mingw32-objdump -h "$binary" | grep -q '\.debug_'; then fail "$(basename "$binary") has its symbols"; fi
  done

  version_line=$( (cd "$folder" && wine hengchuan-cli.exe --version </dev/null 2>>"$work/wine.log") | tr -d '\r')
  [ "$version_line" = "$native_version" ] || fail "the unpacked CLI says \"$version_line\", Linux's \"$native_version\""
  # The statistics dialog, drawn by the Qt beside it (its Windows platform
  # and style), with the program that draws it and Qt Test added.
  cp "$screenshot_exe" "$qt_test_dll" "$folder/"
  (cd "$folder" && wine statistics_screenshot.exe 'Z:'"$shots" </dev/null >>"$work/wine.log" 2>&1) ||
    { fail "the statistics dialog from the unpacked folder"; cat "$work/wine.log"; }
  for picture in statistics-clock.png statistics-uniform.png statistics-140-items.png; do
    [ -s "$shots/$picture" ] && echo "screenshot: $shots/$picture" || fail "no $picture"
  done
  [ $status = 0 ] && echo "the zip unpacked and run under Wine"
  exit $status
fi

# ------------------------------------------------------------ the installer
installed=$(linux_path "$(windows_path '%LOCALAPPDATA%')")/Programs/hengchuan
start_menu="$(linux_path "$(windows_path '%APPDATA%')")/Microsoft/Windows/Start Menu/Programs/衡川公式生成器.lnk"
documents=$(windows_path '%USERPROFILE%\Documents')
desktop="$(linux_path "$(windows_path '%USERPROFILE%\Desktop')")/衡川公式生成器.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\hengchuan'
# (reg writes in the ANSI code page: GBK, or Big5 at 950.)
# Nothing for a key that is not there (Wine's reg says so on standard output).
registry_entry() {
  local entry
  entry=$(wine reg query "$uninstall_key" </dev/null 2>/dev/null) || return 0
  printf '%s\n' "$entry" | iconv -f "$code_page" -t UTF-8
}
# The folder a shortcut starts the program in: one of the UTF-16 strings of
# the .lnk file.
starts_in_documents() { strings -el "$1" | grep -qxF "$documents"; }
# Bytes as one line of hex, and a text as its UTF-16LE bytes so (a .lnk
# file's strings are UTF-16LE; strings -el reads only their ASCII).
hex() { od -An -tx1 -v | tr -d ' \n'; }
utf16_hex() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | hex; }

run "$package" /S && wineserver -w || fail "the installer exited with an error"
for file in hengchuan.exe hengchuan-cli.exe uninstall.exe Qt6Widgets.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll translations/qtbase_zh_CN.qm qt.conf LICENSE.txt licenses/README.txt \
            "mdata/属性.ini" "mdata/zh_Hant/属性.ini"; do
  [ -f "$installed/$file" ] || fail "not installed: $file"
done
# The sample of the system's Chinese (Simplified, or Traditional at 950), the Traditional one beside it.
cmp -s "$sample" "$installed/mdata/属性.ini" || fail "the installed attribute file is not $sample"
cmp -s "$source/mdata/zh_Hant/属性.ini" "$installed/mdata/zh_Hant/属性.ini" || fail "the Traditional sample differs"
if [ -f "$start_menu" ]; then
  starts_in_documents "$start_menu" || fail "the Start-menu entry does not start in $documents: $(strings -el "$start_menu" | tr '\n' ' ')"
  utf16_hex "$description" | grep -qFf - <(hex <"$start_menu") ||
    fail "the Start-menu entry's description is not \"$description\""
else
  fail "no Start-menu entry"
fi
[ ! -e "$desktop" ] || fail "a desktop shortcut, its box unticked"
registry_entry >"$work/key"
grep -q 'DisplayName.*衡川公式生成器' "$work/key" && grep -q "DisplayVersion.*$version" "$work/key" ||
  { fail "no entry in 应用和功能"; cat "$work/key"; }

# The installed command-line tool: the same version line and, from a seed,
# the same bytes as on Linux for a user of the same language (the installed
# attribute file against the repository's; Big5 and 特碼 at 950).
windows_version=$(wine "$installed/hengchuan-cli.exe" --version </dev/null 2>>"$work/wine.log" | tr -d '\r')
[ "$windows_version" = "$native_version" ] || fail "the installed CLI says \"$windows_version\", Linux's \"$native_version\""
words=(generate --select-all --seed 20 --count 3000 --quiet)
LANGUAGE=$language "$native" "${words[@]}" --attributes "$sample" --output "$work/linux.txt"
run "$installed/hengchuan-cli.exe" "${words[@]}" --output 'Z:'"$work"'\windows.txt'
cmp -s "$work/linux.txt" "$work/windows.txt" &&
  echo "a seeded run of the installed CLI: the same $(wc -l <"$work/linux.txt") lines as on Linux" ||
  fail "the installed CLI wrote other bytes than Linux's"

# The installed window, started in 文档 as its shortcut starts it: caption,
# 906 × 666 with its frame, a screenshot. Without a window manager Wine draws
# the caption bar itself, above the X window: that is 906 wide and the
# caption's height less than 666 high.
(cd "$(linux_path "$documents")" && exec wine "$installed/hengchuan.exe") </dev/null >>"$work/wine.log" 2>&1 &
app_pid=$!
# Wine names its windows in _NET_WM_NAME (UTF-8), which xdotool matches.
find_window() { window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1) && [ -n "$window" ]; }
wait_for_window "$app_pid" 120 "$work/wine.log" find_window || { fail "the installed window did not appear"; exit 1; }
sleep 3  # let it paint
name=$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME([^)]*) = "\(.*\)"$/\1/p')
[ "$name" = "$caption" ] || fail "caption: \"$name\", expected \"$caption\""
xwininfo -id "$window" >"$work/window"
width=$(sed -n 's/^ *Width: *//p' "$work/window")
height=$(sed -n 's/^ *Height: *//p' "$work/window")
echo "the installed window under Wine: \"$name\", ${width} x ${height}"
[ "$width" = 906 ] && [ "$height" -le 666 ] && [ "$height" -ge 620 ] || fail "expected 906 x 666 with the caption bar"
import -window root "$shots/installed-window$edition.png" && echo "screenshot: $shots/installed-window$edition.png" ||
  fail "screenshot"

# Installing again while the window runs: the installer says so in Chinese
# before it copies a file (NSIS alone would stop at Qt6Core.dll with its
# English [Abort] [Retry] [Ignore]); silently it cancels, exit status 2,
# every installed file as it was. The question, shown, goes to a picture.
installed_files() { (cd "$installed" && find . -type f -exec md5sum {} + | sort); }
installed_files >"$work/before-running"
run "$package" /S
code=$?
[ "$code" = 2 ] || fail "installing while the window runs exited with $code, not 2 (cancelled)"
installed_files | cmp -s - "$work/before-running" || fail "installing while the window runs changed installed files"
wine "$package" </dev/null >>"$work/wine.log" 2>&1 &
installer_pid=$!
find_question() { xdotool search --onlyvisible --name "^衡川公式生成器 $version $installing\$" >/dev/null 2>&1; }
if wait_for_window "$installer_pid" 60 "$work/wine.log" find_question; then
  sleep 1  # let it paint
  import -window root "$shots/installer-while-running$edition.png" &&
    echo "screenshot: $shots/installer-while-running$edition.png"
else
  fail "the installer asked nothing while the window runs"
fi
# The window and the question end with the prefix's server.
wineserver -k 2>/dev/null
wait "$app_pid" "$installer_pid" 2>/dev/null
app_pid=

# Installed again, over an attribute file the user edited and the desktop
# shortcut an earlier installation made with its box ticked.
printf '; 我的改动\r\n' >>"$installed/mdata/属性.ini"
cp "$installed/mdata/属性.ini" "$work/edited.ini"
mkdir -p "$(dirname "$desktop")"
cp "$start_menu" "$desktop"
run "$package" /S && wineserver -w || fail "installing again exited with an error"
cmp -s "$work/edited.ini" "$installed/mdata/属性.ini" || fail "installing again changed the edited attribute file"
[ ! -e "$desktop" ] || fail "installing again with the desktop box unticked left the desktop shortcut"
[ -f "$start_menu" ] || fail "no Start-menu entry after installing again"

# The silent uninstall: nothing of the program left but the user's
# attribute file, no Start-menu entry, no entry in 应用和功能.
# The program's cache, which the runs above made (their saves' locks), goes
# too, being empty.
cache=$(linux_path "$(windows_path '%LOCALAPPDATA%')")/hengchuan
[ -d "$cache/cache/locks" ] || fail "no cache folder before uninstalling: $cache"
run "$installed/uninstall.exe" /S
wineserver -w
left=$(cd "$installed" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./mdata ./mdata/属性.ini " ] || fail "left after uninstalling: $left"
[ ! -e "$cache" ] || fail "the empty cache was left: $(cd "$cache" && find . | tr '\n' ' ')"
[ ! -e "$start_menu" ] || fail "the Start-menu entry was left"
[ -z "$(registry_entry)" ] || fail "the entry in 应用和功能 was left"
[ $status = 0 ] && echo "installed, run, installed again and uninstalled under Wine${HC_WINE_LOCALE:+ in $HC_WINE_LOCALE}: the attribute file kept"
exit $status
