#!/usr/bin/env bash
# The whole program cross-built for Windows with MinGW against Qt for MinGW (built once per
# machine from the distribution's qt6-base source and kept in a cache: tools/mingw-qt/build.sh),
# and the whole test suite run under wine64 in a private prefix, offscreen (CTest starts and
# stops the prefix). build-mingw/deploy/ is the program's folder as it ships: ladomer.exe with
# the Qt and MinGW libraries and the plug-ins it needs.
set -euo pipefail
LADOMER_JOBS=${LADOMER_JOBS:-$(nproc)}
cd "$(dirname "$0")/../.."
build=build-mingw
start=$SECONDS
qt=$(tools/mingw-qt/build.sh)
echo "Qt for MinGW: $qt ($((SECONDS - start)) s)"

# A build folder configured against another Qt (or without one) starts afresh.
if [[ -f $build/CMakeCache.txt ]] &&
    ! grep -qxF "LADOMER_MINGW_QT:PATH=$qt" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLADOMER_MINGW_QT="$qt" \
      -DLADOMER_TOOLKIT_FREE_ONLY=OFF -DLADOMER_BUILD_TESTS=ON
cmake --build "$build" -j "$LADOMER_JOBS"
ctest --test-dir "$build" -j "$LADOMER_JOBS" --output-on-failure --timeout 300

# The installer and the portable ZIP, made from the deployed folder (unsigned: no certificate is
# given), and their round trip under wine in a prefix of their own: silent install, the installed
# program's window, silent uninstall.
start=$SECONDS
mapfile -t made < <(packaging/windows/make-installer.sh "$build/deploy" "$build/installer")
packaging/windows/test-installer.sh "${made[0]}" "$PWD/$build/wine-installer" "${made[1]}"
echo "Installer and ZIP: ${made[*]} ($((SECONDS - start)) s)"
# The same signed with a throw-away certificate, as an IT department signs with its own.
start=$SECONDS
packaging/windows/test-signing.sh "$build/deploy" "$build/installer-signed" "${made[0]}"
echo "Signed installer and ZIP: ($((SECONDS - start)) s)"
