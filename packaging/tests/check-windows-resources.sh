#!/usr/bin/env bash
# Cross-builds a stand-in ladomer.exe with MinGW through the packaging rules and reads its
# resources back: the file version must be the project's version padded to four parts with
# zeros, the version information must say what the program is and whose it is, the icon group
# must hold both the smallest and the largest image, the application manifest must name Windows
# 10 and 11, no elevation, Qt's DPI awareness and the common controls, and the program must be a
# GUI one, without a console window. Then installs it and checks that only the executable and
# the officer's guide beside it are installed, in bin/.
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
expect "file description" "VALUE \"FileDescription\", \"Ladomer, [a-z ]*rate calculator\""
copyright=$(grep -m1 '^Copyright ' "$packaging/../LICENSE")
expect "copyright line of the licence" "VALUE \"LegalCopyright\", \"${copyright//[()]/.}\""
expect "icon group" "RT_GROUP_ICON"
expect "16 px image in the icon group" '"\\020\\020\\000\\000", 1, 32'
expect "256 px image in the icon group" '"\\000\\000\\000\\000", 1, 32'
if ((failures)); then
    echo "--- resources of ladomer.exe:"
    grep -v '^ *0x\|^ *'"'" "$work/decompiled.rc" | head -80
fi

# The manifest as Windows reads it: the resource's text, unquoted.
sed -n '/^1 24 /,/^END/p' "$work/decompiled.rc" | sed -n 's/^ *"\(.*\)"$/\1/p' |
    sed 's/""/"/g; s/\\n$//' >"$work/manifest.xml"
if ! python3 - "$work/manifest.xml" <<'EOF'; then
import sys
import xml.etree.ElementTree as ET
ns = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
      "c": "urn:schemas-microsoft-com:compatibility.v1",
      "w5": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
      "w16": "http://schemas.microsoft.com/SMI/2016/WindowsSettings"}
try:
    root = ET.parse(sys.argv[1]).getroot()
except (ET.ParseError, FileNotFoundError) as error:
    sys.exit(f"FAIL: ladomer.exe has no readable application manifest ({error})")
settings = "v3:application/v3:windowsSettings/"
checks = [
    # Windows 10 and 11 share one identifier.
    ("supported OS Windows 10 and 11",
     "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in
     [e.get("Id") for e in root.findall("c:compatibility/c:application/c:supportedOS", ns)]),
    ("runs as the invoking user",
     [e.get("level") for e in root.findall(
         "v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel", ns)]
     == ["asInvoker"]),
    # What Qt 6 asks for as it starts (per monitor, version 2), with the older form beside it.
    ("DPI awareness per monitor, version 2",
     root.findtext(settings + "w16:dpiAwareness", namespaces=ns) == "PerMonitorV2" and
     root.findtext(settings + "w5:dpiAware", namespaces=ns) == "true/pm"),
    ("common controls version 6",
     ("Microsoft.Windows.Common-Controls", "6.0.0.0") in
     [(e.get("name"), e.get("version")) for e in
      root.findall("v1:dependency/v1:dependentAssembly/v1:assemblyIdentity", ns)]),
]
failed = [name for name, ok in checks if not ok]
for name in failed:
    print(f"FAIL: application manifest: {name}")
sys.exit(1 if failed else 0)
EOF
    failures=$((failures + 1))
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
