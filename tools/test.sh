#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs the whole test suite: every stage in
# tools/stages/, in name order, each timed. Exits non-zero when any stage fails.
set -uo pipefail
cd "$(dirname "$0")/.."
export LADOMER_JOBS=${LADOMER_JOBS:-$(nproc)}
t0=$(date +%s)
if ! tools/setup.sh test; then
    echo "setup failed" >&2
    exit 1
fi
timings=("setup $(($(date +%s) - t0))s")
failed=()
for stage in tools/stages/*.sh; do
    name=$(basename "$stage" .sh)
    echo "=== stage ${name}"
    s=$(date +%s)
    if bash "$stage"; then result=ok; else result=FAILED; failed+=("$name"); fi
    took=$(($(date +%s) - s))
    echo "=== stage ${name}: ${result} in ${took}s"
    timings+=("${name} ${took}s ${result}")
done
echo "=== timings"
printf '  %s\n' "${timings[@]}"
echo "  total $(($(date +%s) - t0))s"
if ((${#failed[@]})); then
    echo "=== failed stages: ${failed[*]}"
    exit 1
fi
echo "=== all stages passed"
