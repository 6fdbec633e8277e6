#!/usr/bin/env bash
# Printing speed on a private print scheduler (never the machine's own printers).
#   bench/printing/run.sh [build-dir] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
runs=${2:-50}
dir=$(mktemp -d "${TMPDIR:-/tmp}/ladomer-bench-cups.XXXXXX")
scheduler=$here/../../tests/printing/print_scheduler.sh
trap 'bash "$scheduler" stop "$dir"' EXIT
bash "$scheduler" start "$dir" >/dev/null
CUPS_SERVER=$dir/cups.sock CUPS_SERVERROOT=$dir/etc QT_QPA_PLATFORM=offscreen "$build/bench/printing/print_bench" "$runs"
