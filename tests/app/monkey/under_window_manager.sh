#!/usr/bin/env bash
# Runs a program on a private Xvfb screen under a window manager, as on an officer's desktop:
#   under_window_manager.sh <window manager> <program> [arguments...]
# The screen is 1366 x 768 at 96 dpi; the program gets the xcb platform, LADOMER_MONKEY_WM=1
# and a private session bus. The server and the window manager are ended by their process ids.
set -euo pipefail
wm=${1:?usage: under_window_manager.sh <window manager> <program> [arguments...]}
shift
program=("$@")

tmp=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number.
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -dpi 96 -nolisten tcp -auth /dev/null >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [[ -s $tmp/display ]] && break
    sleep 0.1
done
export DISPLAY=:$(cat "$tmp/display")

"$wm" >"$tmp/wm.log" 2>&1 &
wm_pid=$!
# The window manager is up once it names itself on the root window.
for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
    sleep 0.1
done

export QT_QPA_PLATFORM=xcb LADOMER_MONKEY_WM=1
unset WAYLAND_DISPLAY
status=0
dbus-run-session -- "${program[@]}" || status=$?
exit "$status"
