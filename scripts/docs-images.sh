#!/bin/sh
# Takes again, under Xvfb, the screenshots the guides show (docs/images/):
# the window after a run, the question before a save replaces a file, and the
# statistics dialog, for the Simplified guide (docs/使用说明.md) and, as a
# user who reads Traditional Chinese sees them (LANGUAGE=zh_TW), for the
# Traditional one (docs/使用說明.md: the same names with -zh_TW). Run it
# after a change to the window, from a built folder, and look at the
# pictures before committing them.
# Usage: scripts/docs-images.sh [build folder, default build]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
for language in zh_CN zh_TW; do
  suffix=
  [ "$language" = zh_CN ] || suffix=-$language
  mkdir -p "$shots/$language"
  HC_LANGUAGE=$language sh tests/ui/window_under_xvfb.sh "$build/hengchuan" "$shots/$language"
  sh tests/ui/statistics_under_xvfb.sh "$build/tests/ui/statistics_screenshot" "$shots/$language" \
    ${suffix:+"$build/translations/hengchuan_$language.qm"}
  cp "$shots/$language/formulas.png" "docs/images/window$suffix.png"
  # The question before a save replaces a file, over the window's 906 × 666,
  # centred on the 1280 × 1024 screen (the window test checks both sizes).
  convert "$shots/$language/overwrite_question.png" -crop 906x666+187+179 +repage \
    "docs/images/overwrite_question$suffix.png"
  cp "$shots/$language/statistics-uniform.png" "docs/images/statistics$suffix.png"
  echo "docs/images/: window$suffix.png, overwrite_question$suffix.png, statistics$suffix.png"
done
