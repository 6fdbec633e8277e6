#!/usr/bin/env bash
# Checks the committed icon set: every bitmap is as large as its name says (the install rules put
# each into the folder of that size), both SVGs render, the bitmaps are up to date with the SVGs,
# and the Windows .ico holds every size Windows asks for.
#   check-icons.sh <packaging/icons folder>
set -euo pipefail
dir=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shellcheck source=png.sh
source "$(dirname "$0")/png.sh"
for size in 16 24 32 48 64 128 256; do
    f=$dir/ladomer-$size.png
    if [[ ! -f $f ]]; then fail "$f missing"; continue; fi
    got=$(png_size "$f")
    [[ $got == "$size $size" ]] || fail "$f is '$got', not ${size}x${size}"
done

for svg in ladomer.svg ladomer-small.svg; do
    rsvg-convert -w 64 -h 64 "$dir/$svg" >/dev/null 2>&1 || fail "$svg does not render"
done

# The committed bitmaps must be what render.sh makes of the SVGs as they stand now.
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
cp "$dir"/render.sh "$dir"/*.svg "$fresh"/
if "$fresh/render.sh" >/dev/null 2>&1; then
    for f in "$fresh"/*.png "$fresh"/*.ico; do
        cmp -s "$f" "$dir/$(basename "$f")" ||
            fail "$(basename "$f") is not the render of the SVG as it stands: run packaging/icons/render.sh"
    done
else
    fail "render.sh failed"
fi

listing=$(icotool -l "$dir/ladomer.ico" 2>&1) || fail "ladomer.ico unreadable: $listing"
for size in 16 24 32 48 256; do
    grep -q -- "--width=$size --height=$size --bit-depth=32" <<<"$listing" ||
        fail "ladomer.ico has no 32-bit ${size}x${size} image"
done

((failures == 0)) || exit 1
echo "icons: ok"
