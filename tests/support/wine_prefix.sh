#!/usr/bin/env bash
# The private wine prefix the Windows tests run in (64-bit, in the build folder, with the Windows
# fonts wine ships).
#   wine_prefix.sh start DIR   creates or updates the prefix and starts its server
#   wine_prefix.sh stop DIR    stops the server of that prefix (and only that one)
set -euo pipefail
action=${1:?usage: wine_prefix.sh start|stop DIR}
export WINEPREFIX=${2:?usage: wine_prefix.sh start|stop DIR}
export WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs them, and they would wait for a display.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine64=/usr/lib/wine/wine64
[[ -x $wine64 ]] || wine64=$(command -v wine64 || command -v wine)

case "$action" in
    start)
        mkdir -p "$WINEPREFIX"
        # The server and the boot get no terminal and none of the test runner's pipes, so that
        # nothing they leave running holds its output open. The server stays a minute after its
        # last program, which carries it from one test to the next, and goes by itself when a
        # run is cut short. One already running (left by an earlier run) serves as well.
        log=$WINEPREFIX.log
        wineserver -p60 </dev/null >"$log" 2>&1 || true
        if ! timeout 300 "$wine64" wineboot -i </dev/null >>"$log" 2>&1; then
            echo "wineboot failed ($?):" >&2
            cat "$log" >&2
            exit 1
        fi
        "$(dirname "$0")/../../tools/wine-fonts.sh" "$WINEPREFIX"
        ;;
    stop)
        # Waits until it has gone, so that a run right after starts afresh.
        wineserver -k </dev/null >/dev/null 2>&1 || true
        wineserver -w </dev/null >/dev/null 2>&1 || true
        ;;
    *)
        echo "usage: wine_prefix.sh start|stop DIR" >&2
        exit 2
        ;;
esac
