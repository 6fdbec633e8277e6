#!/usr/bin/env bash
# The installer rules on a stand-in deployed folder (a Win32 ladomer.exe with a DLL beside it and
# a plugin below it, cross-built in a second): makes the MSI and the ZIP and runs their round
# trip under wine, without waiting for a build of Qt for Windows.
#   check-installer.sh <scratch folder, kept between runs for its wine prefix>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$1
command -v x86_64-w64-mingw32-gcc >/dev/null ||
    { echo "FAIL: x86_64-w64-mingw32-gcc is missing (tools/deps/test-packaging.txt)"; exit 1; }
rm -rf "$scratch/deployed" "$scratch/out"
# A run stopped half-way may have left its install in the prefix: start from a fresh one then.
[[ ! -e "$scratch/wine-prefix/drive_c/Program Files/Ladomer" ]] || rm -rf "$scratch/wine-prefix"
mkdir -p "$scratch"
"$here/stand-in/build.sh" "$scratch/deployed"
"$here/../make-installer.sh" "$scratch/deployed" "$scratch/out" >/dev/null
"$here/../test-installer.sh" "$scratch"/out/*.msi "$scratch/wine-prefix" "$scratch"/out/*.zip
