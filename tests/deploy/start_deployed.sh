#!/usr/bin/env bash
# The Windows program's deployed folder runs by itself: copied away from the build (to a folder
# with a blank in its name), its ladomer.exe is started under wine with no search path into the
# build or Qt, on wine's own windows platform with a private Xvfb display and the Windows fonts
# wine ships; its main window must
# come up captioned Ladomer, and the program must end with status 0 when the window is closed.
#   start_deployed.sh <deployed folder> <wine prefix> [screenshot.png]
set -euo pipefail
deployed=$(realpath "$1")
export WINEPREFIX=$2
screenshot=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH WAYLAND_DISPLAY
wine64=/usr/lib/wine/wine64
[[ -x $wine64 ]] || wine64=$(command -v wine64 || command -v wine)

work=$(mktemp -d)
app_pid= xvfb_pid=
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    wineserver -k </dev/null >/dev/null 2>&1 || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

cp -r "$deployed" "$work/Ladomer folder"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 5>"$work/display" \
    2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=:$(tr -d '[:space:]' <"$work/display")

# This display's prefix is its own: created here the first time, then reused.
mkdir -p "$WINEPREFIX"
timeout 300 "$wine64" wineboot -i </dev/null >"$work/wineboot.log" 2>&1 ||
    { cat "$work/wineboot.log"; fail "wineboot failed"; }
"$here/../../tools/wine-fonts.sh" "$WINEPREFIX"

(cd "$work/Ladomer folder" && exec "$wine64" ladomer.exe) </dev/null >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ladomer$' 2>/dev/null |
    head -n 1 || true)
if [[ -z $window ]]; then
    cat "$work/app.log"
    fail "no visible window captioned Ladomer within 60 s"
fi
xwininfo -id "$window" | sed -n -e 's/^ *\(Width\|Height\):/  \1:/p'
if [[ -n $screenshot ]]; then
    sleep 1
    import -window root "$screenshot"
fi

"$here/../../packaging/tests/close-window.py" "$window"
timeout 15 tail --pid="$app_pid" -f /dev/null ||
    fail "the program still runs 15 s after its window was closed"
status=0
wait "$app_pid" || status=$?
app_pid=
((status == 0)) || { cat "$work/app.log"; fail "the program ended with status $status"; }
echo "ok: the deployed program started alone, showed its window and ended when it was closed"
