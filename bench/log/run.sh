#!/usr/bin/env bash
# Log growth, offscreen and under a private Xvfb at 96 dpi.
#   bench/log/run.sh [build-dir] [entries]
set -euo pipefail
build=${1:-build}
entries=${2:-3000}
echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$build/bench/log/log_bench" "$entries"
if command -v xvfb-run >/dev/null; then
    echo "== Xvfb"
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
        "$build/bench/log/log_bench" "$entries"
fi
