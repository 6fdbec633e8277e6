#!/usr/bin/env bash
# Memory and time of a 1 MB paste into every input of the main window, offscreen.
#   bench/paste/run.sh [build-dir]
set -euo pipefail
build=${1:-build}
QT_QPA_PLATFORM=offscreen exec "$build/bench/paste/paste_bench"
