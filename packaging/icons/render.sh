#!/usr/bin/env bash
# Draws the PNG sizes of the icon from tabel.svg (the window icon and the desktop's fixed
# sizes) with rsvg-convert (package librsvg2-bin). Run after changing the picture:
#     packaging/icons/render.sh
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" tabel.svg -o "tabel-$size.png"
done
