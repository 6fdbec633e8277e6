#!/usr/bin/env bash
# The toolkit-free parts cross-built for Windows with mingw-w64, and their tests run under wine64
# in a private wine prefix inside the build folder.
set -euo pipefail
build=build-mingw
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLADOMER_TOOLKIT_FREE_ONLY=ON -DLADOMER_BUILD_TESTS=ON
cmake --build "$build" -j "$LADOMER_JOBS"

wine64=/usr/lib/wine/wine64
[[ -x $wine64 ]] || wine64=$(command -v wine64 || command -v wine)
export WINEPREFIX=$PWD/$build/wine-prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs them, and they would wait for a display.
export WINEDLLOVERRIDES="mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
# The server and the boot get no terminal and none of our pipes, so that nothing they leave
# running holds the test runner's output open.
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
timeout 300 "$wine64" wineboot -i </dev/null >/dev/null 2>&1
ctest --test-dir "$build" -j "$LADOMER_JOBS" --output-on-failure --timeout 300
