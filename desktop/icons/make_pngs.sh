#!/bin/sh
# Renders the PNG sizes of the icon (sizes.txt, which CMake reads too) from
# hengchuan.svg, and the Windows .ico of all of them. Run once after the SVG
# or the sizes change and commit the PNGs (needs rsvg-convert from
# librsvg2-bin and ImageMagick):
#   desktop/icons/make_pngs.sh
set -eu
cd "$(dirname "$0")"
pngs=
for size in $(cat sizes.txt); do
  rsvg-convert -w "$size" -h "$size" hengchuan.svg -o "hengchuan-$size.png"
  pngs="$pngs hengchuan-$size.png"
done
# The Windows icon (the programs' and the installer's), every size in one file.
# shellcheck disable=SC2086
convert $pngs hengchuan.ico
