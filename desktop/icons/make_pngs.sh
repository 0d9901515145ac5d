#!/bin/sh
# Renders the PNG sizes of the icon from hengchuan.svg. Run once after the SVG
# changes and commit the PNGs (needs rsvg-convert from librsvg2-bin):
#   desktop/icons/make_pngs.sh
set -eu
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" hengchuan.svg -o "hengchuan-$size.png"
done
