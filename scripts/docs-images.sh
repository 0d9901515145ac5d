#!/bin/sh
# Takes again, under Xvfb, the screenshots the guides show (docs/images/):
# the window after a run, the question before a save replaces a file, and the
# statistics dialog. Run it after a change to the window, from a built
# folder, and look at the pictures before committing them.
# Usage: scripts/docs-images.sh [build folder, default build]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
sh tests/ui/window_under_xvfb.sh "$build/hengchuan" "$shots"
sh tests/ui/statistics_under_xvfb.sh "$build/tests/ui/statistics_screenshot" "$shots"
cp "$shots/formulas.png" docs/images/window.png
# The question before a save replaces a file, over the window's 906 × 666, centred
# on the 1280 × 1024 screen (the window test checks both sizes).
convert "$shots/overwrite_question.png" -crop 906x666+187+179 +repage docs/images/overwrite_question.png
cp "$shots/statistics-uniform.png" docs/images/statistics.png
echo "docs/images/: window.png, overwrite_question.png, statistics.png"
