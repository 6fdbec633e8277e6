#!/usr/bin/env bash
# The documentation checks themselves, on pages made to fail them (faults/): each must fail,
# naming exactly the faults that expected.txt lists.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/faults"
got=$(mktemp)
trap 'rm -f "$got"' EXIT
status=0
python3 ../check_guide_messages.py guide.md messages.h >"$got" || status=$?
((status == 1)) || { echo "FAIL: the message check ended with $status, not 1"; exit 1; }
status=0
python3 ../check_guide_parts.py parts.md callouts.cpp layout.h >>"$got" || status=$?
((status == 1)) || { echo "FAIL: the parts check ended with $status, not 1"; exit 1; }
status=0
python3 ../check_links.py links.md >>"$got" || status=$?
((status == 1)) || { echo "FAIL: the link check ended with $status, not 1"; exit 1; }
diff -u expected.txt "$got" || { echo "FAIL: the checks did not name the faults expected"; exit 1; }
echo "documentation checks catch their faults: ok"
