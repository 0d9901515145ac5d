#!/bin/sh
# Windows programs under Wine as on Chinese Windows, for every test that runs
# one: a zh_CN.UTF-8 locale compiled into FOLDER/locale (so that Wine's ANSI
# code page is 936), a Wine prefix of its own in FOLDER/wineprefix, Wine's
# own messages and its Mono and Gecko installers off. HC_WINE_LOCALE=
# zh_TW.UTF-8 runs a program as on Traditional Chinese Windows instead (code
# page 950), in the same prefix: Wine takes the code page from each
# program's locale.
#
#   wine.sh FOLDER PROGRAM [ARGUMENT...]   runs PROGRAM without a display,
#                                          with its exit status
#   wine.sh FOLDER --stop                  ends the prefix's wineserver
#
# The Windows build runs its test programs through it
# (CMAKE_CROSSCOMPILING_EMULATOR, CMakeLists.txt). A script that needs more
# (a display, an installer) sources it and calls `wine_prefix FOLDER`, then
# runs `wine` itself.
#
# The first use compiles the locale and makes the prefix, under a lock, so
# that tests started together wait for it. The wineserver and Wine's own
# services are started here with nowhere to write: started by a test's
# program instead, they would hold the test's output open after it ends. The
# server stays up a minute after its last program, so that a run of tests
# starts it once.

# wine_prefix FOLDER [SECONDS]: exports the environment above and readies the
# prefix, its server staying up SECONDS (60) after its last program.
wine_prefix() {
  mkdir -p "$1"
  wine_folder=$(cd "$1" && pwd)
  wine_locale=${HC_WINE_LOCALE:-zh_CN.UTF-8}
  export LOCPATH="$wine_folder/locale" LANG="$wine_locale" LC_ALL="$wine_locale"
  export WINEPREFIX="$wine_folder/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  (
    flock 9
    if [ ! -f "$LOCPATH/$wine_locale/LC_CTYPE" ]; then
      mkdir -p "$LOCPATH"
      localedef -i "${wine_locale%%.*}" -f UTF-8 "$LOCPATH/$wine_locale" >/dev/null 2>&1 ||
        [ -f "$LOCPATH/$wine_locale/LC_CTYPE" ] || { echo "localedef could not make $wine_locale" >&2; exit 1; }
    fi
    # The server starts only in a folder that is there (wineboot fills it);
    # neither it nor the services keep the lock (9>&-). The server takes a
    # moment to listen once `wineserver` returns, and a wineboot that comes
    # too soon fails at once; then the tests' own programs would make the
    # prefix side by side, and fail (in 2 s without a word, one run in ten).
    # Where a server is running already, so are the services, and the prefix
    # is made.
    mkdir -p "$WINEPREFIX"
    if wineserver -p"${2:-60}" </dev/null >/dev/null 2>&1 9>&-; then  # (fails when one is running)
      tries=0
      until wine wineboot </dev/null >/dev/null 2>&1 9>&- || [ $((tries += 1)) -ge 20 ]; do
        sleep 0.25
      done
    fi
  ) 9>"$wine_folder/wine.lock"
}

if [ "$(basename "$0")" = wine.sh ]; then
  set -eu
  [ $# -ge 2 ] || { echo "usage: wine.sh FOLDER PROGRAM [ARGUMENT...] | wine.sh FOLDER --stop" >&2; exit 2; }
  folder=$1
  shift
  if [ "$1" = --stop ]; then
    WINEPREFIX="$(cd "$folder" 2>/dev/null && pwd)/wineprefix"
    [ -d "$WINEPREFIX" ] || exit 0
    export WINEPREFIX
    wineserver -k 2>/dev/null || true
    exit 0
  fi
  unset DISPLAY
  wine_prefix "$folder"
  exec wine "$@"
fi
