#!/usr/bin/env bash
# Start-up benchmark under a private Xvfb at 96 dpi: the program against an empty Qt window.
#   bench/startup/run.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
exec xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96 -br" \
    "$build/bench/startup/startup_bench" "$runs" "$build/app/ladomer" \
    "$build/bench/startup/empty_window"
