#!/usr/bin/env bash
# Compiles the configured Windows resource script with the MinGW resource compiler and reads the
# result back: the file version must be the project's version padded to four parts with zeros,
# and the icon group must hold both the smallest and the largest image.
#   check-windows-resources.sh <ladomer.rc> <project version, e.g. 1.0.0>
set -euo pipefail
rc=$1
IFS=. read -r -a parts <<<"$2"
while ((${#parts[@]} < 4)); do parts+=(0); done
version=$(IFS=.; echo "${parts[*]}")
windres=x86_64-w64-mingw32-windres
command -v "$windres" >/dev/null || { echo "FAIL: $windres missing (tools/deps/test-packaging.txt)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$windres" -i "$rc" -O res -o "$work/ladomer.res"
"$windres" -i "$work/ladomer.res" -O rc >"$work/decompiled.rc"

failures=0
expect() { # <description> <extended regex>
    if ! grep -Eq -- "$2" "$work/decompiled.rc"; then
        echo "FAIL: $1 (no match for: $2)"
        failures=$((failures + 1))
    fi
}
IFS=. read -r v1 v2 v3 v4 <<<"$version"
expect "binary file version" "^ *FILEVERSION $v1, $v2, $v3, $v4\$"
expect "binary product version" "^ *PRODUCTVERSION $v1, $v2, $v3, $v4\$"
expect "file version text" "VALUE \"FileVersion\", \"$version\""
expect "application file type" "^ *FILETYPE 0x1\$"
expect "product name" "VALUE \"ProductName\", \"Ladomer\""
expect "icon group" "RT_GROUP_ICON"
expect "16 px image in the icon group" '"\\020\\020\\000\\000", 1, 32'
expect "256 px image in the icon group" '"\\000\\000\\000\\000", 1, 32'
if ((failures)); then
    echo "--- decompiled resources:"
    grep -v '^ *0x\|^ *'"'" "$work/decompiled.rc" | head -80
    exit 1
fi
echo "windows resources: ok"
