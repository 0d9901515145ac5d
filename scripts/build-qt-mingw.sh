#!/usr/bin/env bash
# Builds Qt 6 for MinGW once and prints its folder: qtbase only (Core, Gui,
# Widgets and Test), shared, so the Windows packages meet Qt's LGPL terms,
# from Debian's own source package of the host Qt's version, with Debian's Qt
# as the host tools (moc, rcc, uic must be the same version). It is kept in
# ${XDG_CACHE_HOME:-~/.cache}/hengchuan/qt6-mingw-VERSION-KEY, where KEY is a
# hash of the configure options and the toolchain below, with the licence
# files of its source (licenses/) and Qt's Chinese translation: some half an
# hour on two free cores the first time (a build cut short goes on where it
# stopped), nothing afterwards. The source comes through apt with a
# configuration of its own under the cache: the machine's package sources
# stay as they are.
#
#   qt_prefix=$(scripts/build-qt-mingw.sh)
#
# Everything but the folder's name goes to standard error.
set -euo pipefail
# One block, read whole before it runs: the file may change during the long
# Qt build without upsetting the run.
{
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-2}
say() { printf '\n== %s\n' "$*" >&2; }
# What the build needs: the MinGW-w64 compilers, Debian's Qt tools and
# private headers, Ninja (scripts/setup.sh).
scripts/setup.sh --windows --windows-packages >&2

# Debian's Qt is the host Qt; the MinGW Qt is built from the same version.
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_version=$(printf '%s' "$qt_source_version" | sed 's/+.*//; s/-.*//')
cache=${XDG_CACHE_HOME:-$HOME/.cache}/hengchuan

# ------------------------------------------------------- Qt for MinGW
# Only what the window uses: Core, Gui, Widgets and Test (qtbase alone).
# Qt's own zlib, PCRE2, libpng, FreeType (the offscreen platform of the
# window's tests needs it) and HarfBuzz, so the DLLs need nothing but Windows
# and the MinGW runtime.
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
  [ -n "$qtbase_src" ] || { echo "could not fetch Debian's qt6-base source" >&2; exit 1; }
  qt_build=$cache/build-qtbase-$qt_key
  mkdir -p "$qt_build" "$qt_prefix"
  printf '%s\n' "$qt_toolchain" >"$qt_prefix/mingw.cmake"
  if [ ! -e "$qt_build/build.ninja" ] && [ ! -e "$qt_build/Makefile" ]; then
    (cd "$qt_build" && nice "$qtbase_src/configure" -prefix "$qt_prefix" -xplatform win32-g++ \
        -qt-host-path /usr "${qt_options[@]}" -- \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/mingw.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake) >&2
  fi
  nice cmake --build "$qt_build" --parallel "$jobs" >&2
  cmake --install "$qt_build" >&2
  rm -rf "$qt_build"
  touch "$qt_prefix/.qtbase"
  echo "qtbase for MinGW built in $(( ($(date +%s) - started) / 60 )) minutes" >&2
fi
# The licences of Qt and of the libraries built into its DLLs, as its source
# states them (Debian's debian/copyright, the source tree's LICENSES and the
# licence files of src/3rdparty), with the source package they came from:
# they go into the packages.
if [ ! -e "$qt_prefix/licenses/SOURCE" ]; then
  qtbase_src=${qtbase_src:-}
  [ -n "$qtbase_src" ] || qtbase_src=$(debian_source qt6-base "$qt_source_version")
  [ -n "$qtbase_src" ] || { echo "could not fetch Debian's qt6-base source" >&2; exit 1; }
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
# Qt's own Chinese texts, Simplified and Traditional, where the MinGW Qt
# looks for them, as Debian's qt6-translations-l10n puts them for its Qt:
# the window's tests under Wine read them from there, and the packages take
# them from there.
mkdir -p "$qt_prefix/translations"
cp /usr/share/qt6/translations/qtbase_zh_CN.qm /usr/share/qt6/translations/qtbase_zh_TW.qm "$qt_prefix/translations/"
echo "$qt_prefix"
exit 0
}
