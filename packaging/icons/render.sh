#!/usr/bin/env bash
# Renders the committed bitmap icons from the two hand-drawn SVGs: the simplified one for the
# smallest sizes, where the full drawing's detail turns to mush, the full one for the rest.
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils). Run it after changing an SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    src=ladomer.svg
    ((size <= 24)) && src=ladomer-small.svg
    rsvg-convert -w "$size" -h "$size" "$src" -o "ladomer-${size}.png"
done
# 256 is stored as PNG inside the .ico, the way Windows Vista and later expect it.
icotool -c -o ladomer.ico ladomer-16.png ladomer-24.png ladomer-32.png ladomer-48.png \
    ladomer-64.png -r ladomer-256.png
