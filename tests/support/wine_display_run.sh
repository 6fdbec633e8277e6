#!/usr/bin/env bash
# Runs a Windows test program under wine on Windows' own platform (Qt's windows plugin, wine's
# X11 driver) on a private Xvfb display at 96 dpi, in a wine prefix of its own with the Windows
# fonts wine ships: the program's windows as the officer meets them, in Tahoma.
#   wine_display_run.sh <wine prefix> <program.exe> [arguments...]
# The prefix is made the first time and reused; its server is stopped at the end. The program's
# QT_* settings reach it under their WINEQT_* names, as wine passes them. With
# LADOMER_WINE_DESKTOP=<width>x<height> the program runs in a desktop of that size that wine
# manages itself (placement, activation and frames as Windows has them, no X window manager).
set -euo pipefail
(($# >= 2)) || { sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
export WINEPREFIX=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../packaging/tests/x11.sh
source "$here/../../packaging/tests/x11.sh"
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEQT_QPA_PLATFORM=windows WINEQT_FORCE_STDERR_LOGGING=1
unset WAYLAND_DISPLAY WINEQT_QPA_FONTDIR
wine64=/usr/lib/wine/wine64
[[ -x $wine64 ]] || wine64=$(command -v wine64 || command -v wine)
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work"
# A server left for this prefix would hold another display.
wineserver -k </dev/null >/dev/null 2>&1 || true
mkdir -p "$WINEPREFIX"
timeout 300 "$wine64" wineboot -i </dev/null >"$work/wineboot.log" 2>&1 ||
    { cat "$work/wineboot.log"; echo "FAIL: wineboot"; exit 1; }
"$here/../../tools/wine-fonts.sh" "$WINEPREFIX"
if [[ -n ${LADOMER_WINE_DESKTOP:-} ]]; then
    # For this program only: the prefix's other programs keep the X display's own windows.
    program=$(basename "$1")
    for key in "HKCU\\Software\\Wine\\AppDefaults\\$program\\Explorer /v Desktop /d ladomer" \
               "HKCU\\Software\\Wine\\Explorer\\Desktops /v ladomer /d $LADOMER_WINE_DESKTOP"; do
        # shellcheck disable=SC2086
        "$wine64" reg add $key /f </dev/null >>"$work/wineboot.log" 2>&1 ||
            { cat "$work/wineboot.log"; echo "FAIL: reg add $key"; exit 1; }
    done
fi
status=0
timeout 600 "$wine64" "$@" </dev/null || status=$?
exit "$status"
