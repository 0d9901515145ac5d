#!/usr/bin/env bash
# Builds the Windows package on Debian: dist/hengchuan-windows.zip holds
# hengchuan.exe (the window), hengchuan-cli.exe, the Qt and MinGW DLLs they
# load, Qt's Chinese translations and mdata/属性.ini beside them.
#
#   scripts/build-windows.sh [--qt-only]
#
# 1. Qt 6 for MinGW (qtbase, shared, so the package meets Qt's
#    LGPL terms), built once from Debian's own source packages with Debian's
#    Qt as the host tools (moc, rcc, uic must be the same version), kept in
#    ${XDG_CACHE_HOME:-~/.cache}/hengchuan/qt6-mingw-VERSION-KEY, where KEY
#    is a hash of this file's Qt configure options: some half an hour on two
#    free cores the first time (a build cut short goes on where it stopped),
#    nothing afterwards.
# 2. The two programs and the window's tests, cross-built in build-windows-gui/.
# 3. The zip (with `cmake -E tar`: the folder is already laid out as the user
#    gets it, CPack would only lay it out a second time), checked: every DLL a
#    program or a packed DLL imports is in the zip or is part of Windows.
# 4. Under Wine: the window's tests on Qt's offscreen platform, then the
#    unzipped hengchuan.exe under Xvfb: its caption and 906 × 666 size, and a
#    screenshot in dist/hengchuan-windows.png.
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
# the zip and the Chinese locale need besides.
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
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Qt's toolchain file finds the MinGW Qt and its host tools, then hands on to
# the project's MinGW toolchain.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
nice cmake --build "$build" --parallel "$jobs" --target hengchuan hengchuan-cli ui_tests

# ------------------------------------------------------- the zip
say "dist/hengchuan-windows.zip"
dist=$root/dist
package=$dist/hengchuan
rm -rf "$package" "$dist/hengchuan-windows.zip"
mkdir -p "$package/platforms" "$package/styles" "$package/translations" "$package/mdata"
cp "$build/hengchuan.exe" "$build/hengchuan-cli.exe" "$package/"
qt_dlls=(Qt6Core Qt6Gui Qt6Widgets)
for dll in "${qt_dlls[@]}"; do cp "$qt_prefix/bin/$dll.dll" "$package/"; done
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
(cd "$dist" && LC_ALL=C.UTF-8 cmake -E tar cf hengchuan-windows.zip --format=zip hengchuan)
unzip -l "$dist/hengchuan-windows.zip"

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
# A wineserver started without a display would serve the window without one.
wineserver -k || true
wineserver -w || true

# The unzipped package under Xvfb: the caption, the 906 × 666 size and a
# screenshot.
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
(cd "$work" && unzip -q "$dist/hengchuan-windows.zip")
caption='衡川随机完全无重复公式快速生成器'
(cd "$work/hengchuan" && exec wine hengchuan.exe) >"$work/program.log" 2>&1 &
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
status=0
name=$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME([^)]*) = "\(.*\)"$/\1/p')
[ "$name" = "$caption" ] || { echo "caption: \"$name\", expected \"$caption\""; status=1; }
xwininfo -id "$window" >"$work/window"
width=$(sed -n 's/^ *Width: *//p' "$work/window")
height=$(sed -n 's/^ *Height: *//p' "$work/window")
echo "window under Wine: \"$name\", ${width} x ${height}"
[ "$width" = 906 ] && [ "$height" = 666 ] || { echo "expected 906 x 666"; status=1; }
import -window root "$dist/hengchuan-windows.png" && echo "screenshot: $dist/hengchuan-windows.png" || status=1
ls -l "$dist/hengchuan-windows.zip"
exit $status
}
