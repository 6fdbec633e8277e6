#!/usr/bin/env bash
# Cross-builds a stand-in ladomer.exe with MinGW through the packaging rules and reads its
# resources back: the file version must be the project's version padded to four parts with
# zeros, the icon group must hold both the smallest and the largest image, and the program must
# be a GUI one, without a console window. Then installs it and checks that only the executable
# and the officer's guide beside it are installed, in bin/.
#   check-windows-resources.sh <packaging folder> <project version, e.g. 1.0.0>
set -euo pipefail
packaging=$(realpath "$1")
IFS=. read -r -a parts <<<"$2"
while ((${#parts[@]} < 4)); do parts+=(0); done
version=$(IFS=.; echo "${parts[*]}")
prefix=x86_64-w64-mingw32
for tool in $prefix-g++ $prefix-windres; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (tools/deps/test-packaging.txt)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! { cmake -S "$packaging/tests/windows-fixture" -B "$work/build" -G Ninja \
           -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_CXX_COMPILER=$prefix-g++ \
           -DCMAKE_RC_COMPILER=$prefix-windres -DLADOMER_VERSION="$2" \
           -DLADOMER_PACKAGING_DIR="$packaging" &&
       cmake --build "$work/build" &&
       cmake --install "$work/build" --prefix "$work/install"; } >"$work/build.log" 2>&1; then
    cat "$work/build.log"
    echo "FAIL: cross-building the stand-in ladomer.exe"
    exit 1
fi
if ! $prefix-windres -i "$work/build/ladomer.exe" -O rc >"$work/decompiled.rc" 2>&1; then
    cat "$work/decompiled.rc"
    echo "FAIL: ladomer.exe has no readable resources"
    exit 1
fi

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
    echo "--- resources of ladomer.exe:"
    grep -v '^ *0x\|^ *'"'" "$work/decompiled.rc" | head -80
fi

$prefix-objdump -p "$work/build/ladomer.exe" >"$work/headers.txt"
if ! grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]' "$work/headers.txt"; then
    echo "FAIL: ladomer.exe is not a Windows GUI program (it would open a console window)"
    failures=$((failures + 1))
fi

installed=$(cd "$work/install" && find . -type f | LC_ALL=C sort | xargs)
expected="./bin/guide-log.png ./bin/guide-window.png ./bin/guide.html ./bin/ladomer.exe"
if [[ $installed != "$expected" ]]; then
    echo "FAIL: the Windows install holds '$installed', not $expected"
    failures=$((failures + 1))
fi
((failures == 0)) || exit 1
echo "windows executable: ok"
