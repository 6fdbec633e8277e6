#!/usr/bin/env bash
# Gives a wine prefix the Windows fonts wine ships (Debian's fonts-wine: Tahoma, MS Sans Serif,
# Marlett and the rest) in C:\windows\Fonts, where a Windows PC has its own: wineboot leaves the
# folder empty, and every text then falls back to some other face of the machine's (and the
# title bar's buttons, drawn in Marlett, to letters).
#   wine-fonts.sh <wine prefix>     after wineboot, or before it; copies only what is missing
set -euo pipefail
(($# == 1)) || { sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
fonts=/usr/share/wine/fonts
[[ -f $fonts/tahoma.ttf ]] ||
    { echo "wine-fonts: $fonts/tahoma.ttf is missing (fonts-wine, tools/deps/test-windows.txt)" >&2; exit 1; }
target=$1/drive_c/windows/Fonts
mkdir -p "$target"
cp -u "$fonts"/*.ttf "$fonts"/*.fon "$target"/
