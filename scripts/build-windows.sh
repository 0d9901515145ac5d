#!/usr/bin/env bash
# Builds the Windows packages on Debian, both named with the project's version
# (CMakeLists.txt): dist/hengchuan-VERSION-windows.zip, the portable folder
# (hengchuan.exe, the window; hengchuan-cli.exe; the Qt and MinGW DLLs they
# load; Qt's Chinese translations; mdata/属性.ini; LICENSE.txt and licenses/),
# and dist/hengchuan-VERSION-setup.exe, the installer of the same folder.
#
#   scripts/build-windows.sh [--qt-only]
#
# 1. Qt 6 for MinGW (qtbase, shared, so the package meets Qt's LGPL terms),
#    built once from Debian's own source package with Debian's Qt as the host
#    tools (moc, rcc, uic must be the same version), kept in
#    ${XDG_CACHE_HOME:-~/.cache}/hengchuan/qt6-mingw-VERSION-KEY, where KEY
#    is a hash of this file's Qt configure options: some half an hour on two
#    free cores the first time (a build cut short goes on where it stopped),
#    nothing afterwards. The source comes through apt with a configuration of
#    its own under the cache: the machine's package sources stay as they are.
# 2. The two programs, the window's tests and the statistics pictures,
#    cross-built in build-windows-gui/; hengchuan-cli for Linux in
#    build-windows-native/.
# 3. The zip (with `cmake -E tar`: the folder is already laid out as the user
#    gets it), checked: every DLL a program or a packed DLL imports is in the
#    zip or is part of Windows. Then the installer: CPack's NSIS generator
#    with the template in cmake/installer/.
# 4. Under Wine (64-bit, as Debian's): the window's tests on Qt's offscreen
#    platform; the statistics dialog of the unzipped package as pictures in
#    dist/windows-shots/; then the installer, silently: the installed files,
#    the Start-menu entry and the entry in 应用和功能, the installed CLI's
#    version and a seeded run against Linux's bytes, the installed window
#    under Xvfb (caption, 906 × 666, dist/hengchuan-windows.png), and the
#    silent uninstall, which leaves only the attribute file.
set -euo pipefail
# One block, read whole before it runs: the file may change during the long
# Qt build without upsetting the run.
{
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-2}
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
say() { printf '\n== %s\n' "$*"; }

# ---------------------------------------------------------------- packages
# The cross compiler and Wine as for the test command, then what Qt's build,
# the zip, the installer (makensis) and the Chinese locale need besides.
scripts/setup.sh --windows
win_packages=(gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 qt6-base-dev-tools
              qt6-base-private-dev ninja-build unzip locales nsis)
missing=()
for p in "${win_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Debian's Qt is the host Qt; the MinGW Qt is built from the same version.
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_version=$(printf '%s' "$qt_source_version" | sed 's/+.*//; s/-.*//')
cache=${XDG_CACHE_HOME:-$HOME/.cache}/hengchuan

# ------------------------------------------------------- Qt for MinGW
# Only what the window uses: Core, Gui, Widgets and Test (qtbase alone). Qt's own zlib, PCRE2, libpng,
# FreeType (the offscreen platform of the window's tests needs it) and
# HarfBuzz, so the DLLs need nothing but Windows and the MinGW runtime.
# No DirectWrite 3 font database: Qt 6.4 builds it only with Direct2D, which
# is left out, but its Windows platform would still use it and not link.
# No tablet events: Debian's source leaves out the tablet header the Windows
# platform plugin needs for them (src/3rdparty/wintab), and the window takes
# no pen input.
qt_options=(-release -shared -nomake tests -nomake examples
  -no-opengl -no-dbus -no-icu -no-zstd -no-libjpeg -no-gif -no-pkg-config
  -qt-zlib -qt-pcre -qt-libpng -qt-freetype -qt-harfbuzz
  -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-xml
  -no-feature-concurrent -no-feature-vulkan -no-feature-androiddeployqt -no-feature-direct2d -no-feature-directwrite3
  -no-feature-tabletevent
  -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter)
# The compilers for Qt's own build; CMAKE_FIND_ROOT_PATH keeps the build
# from picking up this machine's Linux libraries.
qt_toolchain='set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)'
qt_key=$(printf '%s\n' "${qt_options[*]}" "$qt_toolchain" | sha256sum | cut -c1-10)
qt_prefix=$cache/qt6-mingw-$qt_version-$qt_key

# Fetches Debian's source package $1 at version $2 (Debian's patches applied)
# into $cache/src and prints its folder; prints nothing when it cannot be
# fetched. The machine's package sources are left as they are: apt runs with
# a configuration of its own under $cache/apt (a sources list with the
# deb-src lines and Debian's archive key, its own package lists and cache).
# Nothing is fetched when the folder is there already.
debian_source() {
  local pkg=$1 version=$2 dir suite apt_dir
  mkdir -p "$cache/src"
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-${version%%+*}*" | head -n 1)
  if [ -z "$dir" ]; then
    suite=$(. /etc/os-release; echo "$VERSION_CODENAME")
    apt_dir=$cache/apt
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
    {
      printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian %s main\n' "$suite" "$suite-updates"
      printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security %s-security main\n' "$suite"
    } >"$apt_dir/sources.list"
    local apt=(apt-get -q -o "Dir::Etc::SourceList=$apt_dir/sources.list"
               -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
               -o "Dir::State=$apt_dir/state" -o "Dir::Cache=$apt_dir/cache"
               -o "APT::Sandbox::User=$(id -un)")
    echo "Fetching Debian's $pkg $version source" >&2
    "${apt[@]}" update >&2 || true
    (cd "$cache/src" && "${apt[@]}" source "$pkg=$version" >&2) || true
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-${version%%+*}*" | head -n 1)
  fi
  echo "$dir"
}

# A build folder left by an interrupted run is taken up where it stopped.
if [ -e "$qt_prefix/.qtbase" ]; then
  say "Qt $qt_version for MinGW: $qt_prefix (built before)"
else
  say "Qt $qt_version for MinGW: building into $qt_prefix"
  started=$(date +%s)
  qtbase_src=$(debian_source qt6-base "$qt_source_version")
  [ -n "$qtbase_src" ] || { echo "could not fetch Debian's qt6-base source"; exit 1; }
  qt_build=$cache/build-qtbase-$qt_key
  mkdir -p "$qt_build" "$qt_prefix"
  printf '%s\n' "$qt_toolchain" >"$qt_prefix/mingw.cmake"
  if [ ! -e "$qt_build/build.ninja" ] && [ ! -e "$qt_build/Makefile" ]; then
    (cd "$qt_build" && nice "$qtbase_src/configure" -prefix "$qt_prefix" -xplatform win32-g++ \
        -qt-host-path /usr "${qt_options[@]}" -- \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/mingw.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake)
  fi
  nice cmake --build "$qt_build" --parallel "$jobs"
  cmake --install "$qt_build"
  rm -rf "$qt_build"
  touch "$qt_prefix/.qtbase"
  echo "qtbase for MinGW built in $(( ($(date +%s) - started) / 60 )) minutes"
fi
# The licences of Qt and of the libraries built into its DLLs, as its source
# states them (Debian's debian/copyright, the source tree's LICENSES and the
# licence files of src/3rdparty), with the source package they came from:
# they go into the packages.
if [ ! -e "$qt_prefix/licenses/SOURCE" ]; then
  qtbase_src=${qtbase_src:-}
  [ -n "$qtbase_src" ] || qtbase_src=$(debian_source qt6-base "$qt_source_version")
  [ -n "$qtbase_src" ] || { echo "could not fetch Debian's qt6-base source"; exit 1; }
  rm -rf "$qt_prefix/licenses"
  mkdir -p "$qt_prefix/licenses/3rdparty"
  cp "$qtbase_src/debian/copyright" "$qt_prefix/licenses/debian-copyright"
  [ -d "$qtbase_src/LICENSES" ] && cp -r "$qtbase_src/LICENSES" "$qt_prefix/licenses/"
  (cd "$qtbase_src/src/3rdparty" &&
    find . -type f \( -iname 'LICENSE*' -o -iname 'LICENCE*' -o -iname 'COPYING*' \
      -o -name 'qt_attribution.json' -o -name 'FTL.TXT' \) \
      -exec cp --parents {} "$qt_prefix/licenses/3rdparty/" \;)
  printf 'qt6-base %s\n' "$qt_source_version" >"$qt_prefix/licenses/SOURCE"
fi
# Qt's own Chinese texts where the MinGW Qt looks for them, as Debian's
# qt6-translations-l10n puts them for its Qt: the window's tests under Wine
# read them from there (the zip has its own copy).
mkdir -p "$qt_prefix/translations"
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$qt_prefix/translations/"
[ "${1:-}" = "--qt-only" ] && exit 0

# ------------------------------------------------------- the programs
say "hengchuan.exe and hengchuan-cli.exe"
build=$root/build-windows-gui
dist=$root/dist
package=$dist/hengchuan
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Qt's toolchain file finds the MinGW Qt and its host tools, then hands on to
# the project's MinGW toolchain. The installer installs the zip's folder less
# its attribute file ($dist/installer-files).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DHC_WINDOWS_PACKAGE_DIR="$dist/installer-files"
nice cmake --build "$build" --parallel "$jobs" --target hengchuan hengchuan-cli ui_tests statistics_screenshot
version=$(sed -n 's/^#define HC_VERSION "\(.*\)"$/\1/p' "$build/generated/hc_version.h")
zip_name=hengchuan-$version-windows.zip
setup_name=hengchuan-$version-setup.exe
# The same programs for Linux, whose output the Windows ones must match byte
# for byte.
native=$root/build-windows-native
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" -DHENGCHUAN_GUI=OFF -DHENGCHUAN_TESTS=OFF >/dev/null
nice cmake --build "$native" --parallel "$jobs" --target hengchuan-cli

# ------------------------------------------------------- the zip
say "dist/$zip_name"
rm -rf "$package" "$dist/installer-files" "$dist"/hengchuan-*-windows.zip "$dist"/hengchuan-*-setup.exe
mkdir -p "$package/platforms" "$package/styles" "$package/translations" "$package/mdata"
cp "$build/hengchuan.exe" "$build/hengchuan-cli.exe" "$package/"
for dll in Qt6Core Qt6Gui Qt6Widgets; do cp "$qt_prefix/bin/$dll.dll" "$package/"; done
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$package/platforms/"
# The native look of Windows 10 and 11 (buttons, lists, dialogs).
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$package/styles/"
# The MinGW runtime the Qt DLLs were linked against.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")" "$package/"
done
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$package/translations/"
# Without their symbols (the MinGW runtime comes with them): a third of the size.
find "$package" \( -iname '*.exe' -o -iname '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cp "$root/mdata/属性.ini" "$package/mdata/"
# Qt's folders are the program's own folder (plugins) and translations/ in it.
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$package/qt.conf"

# The licences, as the sources state them: the program's own (MIT, with a
# byte-order mark and Windows line ends, for Notepad and the installer's
# licence page), then of what the package ships besides.
windows_text() { { printf '\357\273\277'; sed 's/\r$//; s/$/\r/' "$1"; } >"$2"; }
windows_text "$root/LICENSE" "$package/LICENSE.txt"
licenses=$package/licenses
mkdir -p "$licenses/Qt" "$licenses/MinGW-w64" "$licenses/nlohmann-json"
cp -r "$qt_prefix/licenses/." "$licenses/Qt/"
mv "$licenses/Qt/debian-copyright" "$licenses/Qt/debian-copyright.txt"
# Of Qt's bundled libraries only those built into these DLLs: not Android's,
# WebAssembly's or X11's, nor those the configure options leave out.
for unused in android gradle wasm xcb libjpeg VulkanMemoryAllocator libpsl forkfd md4c pixman; do
  rm -rf "$licenses/Qt/3rdparty/$unused"
done
qt_source=$(cat "$qt_prefix/licenses/SOURCE")
rm "$licenses/Qt/SOURCE"
# GCC's runtime (libstdc++, libgcc: GPL 3 with the GCC Runtime Library
# Exception, both in Debian's copyright file) and MinGW-w64's (winpthreads).
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licenses/MinGW-w64/gcc-copyright.txt"
cp /usr/share/common-licenses/GPL-3 "$licenses/MinGW-w64/GPL-3.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$licenses/MinGW-w64/mingw-w64-copyright.txt"
cp /usr/share/doc/nlohmann-json3-dev/copyright "$licenses/nlohmann-json/copyright.txt"
cat >"$dist/licenses-note" <<NOTE
衡川公式生成器 $version 的许可证

本程序（hengchuan.exe、hengchuan-cli.exe）以 MIT 许可证发布，见上一层的 LICENSE.txt。
随附的其他部分及其许可证：

Qt/          Qt 6（Qt6Core.dll、Qt6Gui.dll、Qt6Widgets.dll、platforms\\qwindows.dll、
             styles\\qwindowsvistastyle.dll、translations\\qtbase_zh_CN.qm），以 LGPL 3
             发布（LICENSES\\LGPL-3.0-only.txt）。这些 DLL 内含 zlib、libpng、PCRE2、
             FreeType、HarfBuzz 等库，其许可证见 3rdparty\\ 和 debian-copyright.txt。
             源代码：Debian 的 $qt_source 源码包
             （https://sources.debian.org/src/${qt_source% *}/${qt_source#* }/ ，
             或在 Debian 上运行 apt-get source ${qt_source% *}=${qt_source#* }），
             以 scripts/build-windows.sh 中的选项为 MinGW 编译。
             您可以用自己编译的同版本 Qt DLL 替换这些 DLL。
MinGW-w64/   GCC 运行库（libstdc++-6.dll、libgcc_s_seh-1.dll：GPL 3 加 GCC 运行库例外）
             和 MinGW-w64 的 winpthreads（libwinpthread-1.dll），取自 Debian 的
             gcc-mingw-w64 和 mingw-w64 软件包。
nlohmann-json/  nlohmann/json（编入 hengchuan-cli.exe），MIT 许可证。

The program is released under the MIT licence (../LICENSE.txt). Qt 6 is used
under the LGPL 3, built from Debian's $qt_source source package; its DLLs may
be replaced with your own build of the same Qt version. The other folders hold
the licences of the MinGW-w64 runtime and of nlohmann/json.
NOTE
windows_text "$dist/licenses-note" "$licenses/README.txt"
rm "$dist/licenses-note"

# Every DLL imported by a program or a packed DLL is packed or part of Windows.
windows_dlls='^(advapi32|authz|bcrypt|comctl32|comdlg32|crypt32|d3d9|d3d11|d3d12|dcomp|dwmapi|dwrite|dxgi|gdi32|imm32|iphlpapi|kernel32|mpr|msimg32|msvcrt|netapi32|ntdll|ole32|oleacc|oleaut32|opengl32|psapi|secur32|setupapi|shcore|shell32|shlwapi|user32|userenv|usp10|uxtheme|version|winmm|winspool|ws2_32|wtsapi32|api-ms-win-.*)\.(dll|drv)$'
missing_dlls=$(find "$package" -iname '*.exe' -o -iname '*.dll' | while read -r binary; do
    x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p' | while read -r dll; do
      lower=$(printf '%s' "$dll" | tr 'A-Z' 'a-z')
      printf '%s\n' "$lower" | grep -Eq "$windows_dlls" && continue
      [ -n "$(find "$package" -maxdepth 1 -iname "$dll")" ] && continue
      echo "$(basename "$binary") imports $dll"
    done
  done)
[ -z "$missing_dlls" ] || { echo "not packed and not part of Windows:"; echo "$missing_dlls"; exit 1; }
# CMake's archiver (libarchive, as CPack's ZIP generator) flags the names as
# UTF-8, so 属性.ini unpacks as 属性.ini on Windows too; Info-ZIP's zip does
# not set that flag.
(cd "$dist" && LC_ALL=C.UTF-8 cmake -E tar cf "$zip_name" --format=zip hengchuan)
unzip -l "$dist/$zip_name" | tail -n 1

# ------------------------------------------------------- the installer
# CPack's NSIS generator with the project's own template
# (cmake/installer/NSIS.template.in); makensis reads the UTF-8 names of the
# files in a UTF-8 locale.
say "dist/$setup_name"
mkdir -p "$dist/installer-files"
cp -r "$package/." "$dist/installer-files/"
rm -r "$dist/installer-files/mdata"
(cd "$build" && LC_ALL=C.UTF-8 cpack -G NSIS -B "$build/cpack" >"$build/cpack.log" 2>&1) ||
  { cat "$build/cpack.log"; exit 1; }
mv "$build/cpack/$setup_name" "$dist/"
rm -rf "$dist/installer-files" "$build/cpack/_CPack_Packages"
ls -l "$dist/$setup_name"

# ------------------------------------------------------- under Wine
say "under Wine"
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A Chinese Windows: ANSI code page 936, from a zh_CN locale compiled here.
export LOCPATH=$build/locale
[ -d "$LOCPATH/zh_CN.UTF-8" ] || { mkdir -p "$LOCPATH"; localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"; }
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
unset DISPLAY
wineboot -i >/dev/null 2>&1 || true
# The window's tests on the offscreen platform (tests/ui/CMakeLists.txt).
ctest --test-dir "$build" -R '^ui_tests$' --output-on-failure
# A wineserver started without a display would serve the windows without one.
wineserver -k || true
wineserver -w || true

work=$(mktemp -d)
xvfb_pid=
app_pid=
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
. "$root/tests/ui/start_xvfb.sh"
status=0
fail() { echo "FAIL: $*"; status=1; }

# The zip, unpacked: its statistics dialog (the program that draws it beside
# the packed DLLs) as pictures in dist/.
(cd "$work" && unzip -q "$dist/$zip_name")
cp "$build/tests/ui/statistics_screenshot.exe" "$qt_prefix/bin/Qt6Test.dll" "$work/hengchuan/"
(cd "$work/hengchuan" && wine statistics_screenshot.exe 'Z:'"$dist"'/windows-shots' </dev/null) >"$work/shots.log" 2>&1 ||
  { fail "the statistics dialog under Wine"; cat "$work/shots.log"; }
ls "$dist/windows-shots"

# The installer, silently, for this user: the programs, the attribute file
# beside them, the Start-menu entry and the entry in 应用和功能.
wine "$dist/$setup_name" /S </dev/null
wineserver -w
local_app_data=$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' </dev/null | tr -d '\r')")
app_data=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' </dev/null | tr -d '\r')")
installed=$local_app_data/Programs/hengchuan
shortcut="$app_data/Microsoft/Windows/Start Menu/Programs/衡川公式生成器.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\hengchuan'
for file in hengchuan.exe hengchuan-cli.exe uninstall.exe Qt6Widgets.dll platforms/qwindows.dll \
            LICENSE.txt licenses/README.txt "mdata/属性.ini"; do
  [ -f "$installed/$file" ] || fail "not installed: $file"
done
cmp -s "$root/mdata/属性.ini" "$installed/mdata/属性.ini" || fail "the installed attribute file differs"
[ -f "$shortcut" ] || fail "no Start-menu entry"
# (reg writes in the ANSI code page, GBK here.)
wine reg query "$uninstall_key" </dev/null 2>&1 | iconv -f GB18030 -t UTF-8 >"$work/key" || true
grep -q 'DisplayName.*衡川公式生成器' "$work/key" && grep -q "DisplayVersion.*$version" "$work/key" ||
  { fail "no entry in 应用和功能"; cat "$work/key"; }

# The installed command-line tool: the same version line and, from a seed,
# the same bytes as on Linux (the installed attribute file against the
# repository's).
linux_version=$("$native/hengchuan-cli" --version)
windows_version=$(wine "$installed/hengchuan-cli.exe" --version </dev/null | tr -d '\r')
echo "hengchuan-cli --version: Linux \"$linux_version\", Windows \"$windows_version\""
[ "$linux_version" = "$windows_version" ] || fail "the versions differ"
run=(generate --select-all --seed 20 --count 3000 --quiet)
"$native/hengchuan-cli" "${run[@]}" --attributes "$root/mdata/属性.ini" --output "$work/linux.txt"
wine "$installed/hengchuan-cli.exe" "${run[@]}" --output 'Z:'"$work"'\windows.txt' </dev/null
cmp "$work/linux.txt" "$work/windows.txt" && echo "a seeded run of the installed CLI: the same $(wc -l <"$work/linux.txt") lines as on Linux" ||
  fail "the installed CLI wrote other bytes than Linux's"

# The installed window under Xvfb: its caption, the 906 × 666 size and a
# screenshot.
caption='衡川随机完全无重复公式快速生成器'
(cd "$installed" && exec wine hengchuan.exe) >"$work/program.log" 2>&1 &
app_pid=$!
# Wine names its windows in _NET_WM_NAME (UTF-8), which xdotool matches.
i=0
window=
until window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
  i=$((i + 1))
  if [ $i -gt 600 ] || ! kill -0 "$app_pid" 2>/dev/null; then
    echo "the window did not appear"; cat "$work/program.log"; exit 1
  fi
  sleep 0.2
done
sleep 3  # let it paint
name=$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME([^)]*) = "\(.*\)"$/\1/p')
[ "$name" = "$caption" ] || fail "caption: \"$name\", expected \"$caption\""
xwininfo -id "$window" >"$work/window"
width=$(sed -n 's/^ *Width: *//p' "$work/window")
height=$(sed -n 's/^ *Height: *//p' "$work/window")
echo "the installed window under Wine: \"$name\", ${width} x ${height}"
[ "$width" = 906 ] && [ "$height" = 666 ] || fail "expected 906 x 666"
import -window root "$dist/hengchuan-windows.png" && echo "screenshot: $dist/hengchuan-windows.png" || status=1
kill "$app_pid" 2>/dev/null
app_pid=
wineserver -k 2>/dev/null || true
wineserver -w

# The silent uninstall: nothing of the program left but the user's
# attribute file, no Start-menu entry, no entry in 应用和功能.
wine "$installed/uninstall.exe" /S </dev/null
wineserver -w
left=$(cd "$installed" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./mdata ./mdata/属性.ini " ] || fail "left after uninstalling: $left"
[ ! -e "$shortcut" ] || fail "the Start-menu entry was left"
if wine reg query "$uninstall_key" </dev/null >/dev/null 2>&1; then fail "the entry in 应用和功能 was left"; fi
[ $status = 0 ] && echo "installed, run and uninstalled under Wine: the attribute file kept"
ls -l "$dist/$zip_name" "$dist/$setup_name"
exit $status
}
