#!/usr/bin/env bash
# Compares the packages of two builds byte for byte; on a difference shows where with Debian's
# diffoscope (bounded in time) and fails.
#   compare.sh <first file> <second file>
set -uo pipefail
first=$1 second=$2
if cmp -s "$first" "$second"; then
    echo "  same bytes: $(basename "$first") ($(sha256sum <"$first" | cut -c1-16)...)"
    exit 0
fi
echo "FAIL: $first and $second differ; diffoscope:"
timeout 600 diffoscope --no-progress --max-report-size 200000 "$first" "$second" | head -n 300
exit 1
