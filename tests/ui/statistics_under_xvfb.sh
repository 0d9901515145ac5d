#!/bin/sh
# Shows the statistics dialog with its charts on a 1280 × 1024 Xvfb screen and
# saves it as screenshots/statistics-clock.png and statistics-uniform.png,
# in the texts of CATALOGUE where it is given (statistics_screenshot.cpp).
# Usage: statistics_under_xvfb.sh <statistics_screenshot executable> <screenshot folder> [CATALOGUE]
# Exits 77 (skipped) when Xvfb is not installed.
set -u
program=$1
shots=$2
command -v Xvfb >/dev/null 2>&1 || { echo "skipped: Xvfb is not installed"; exit 77; }

work=$(mktemp -d)
xvfb_pid=
finish() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

. "$(dirname "$0")/start_xvfb.sh"
LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" "$shots" ${3:+"$3"}
