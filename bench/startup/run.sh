#!/usr/bin/env bash
# Start-up benchmark under a private Xvfb at 96 dpi and a private session bus, as on a desktop:
# the program against a window with one label and the File and Help menus, and an empty window.
#   bench/startup/run.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96 -br" \
    dbus-run-session -- "$build/bench/startup/startup_bench" "$runs" "$build/app/ladomer" \
    "$build/bench/startup/label_menus_window" "$build/bench/startup/empty_window" \
    2> >(grep -v 'Failed to set fd limit' >&2)
