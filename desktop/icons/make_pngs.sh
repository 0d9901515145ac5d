#!/bin/sh
# Renders the PNG sizes of the icon from hengchuan.svg, and the Windows .ico. Run once after the SVG
# changes and commit the PNGs (needs rsvg-convert from librsvg2-bin):
#   desktop/icons/make_pngs.sh
set -eu
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" hengchuan.svg -o "hengchuan-$size.png"
done
# The Windows icon (the programs' and the installer's), every size in one file
# (needs ImageMagick).
convert hengchuan-16.png hengchuan-24.png hengchuan-32.png hengchuan-48.png hengchuan-64.png \
  hengchuan-128.png hengchuan-256.png hengchuan.ico
