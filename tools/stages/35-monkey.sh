#!/usr/bin/env bash
# The monkey under the sanitizers, in build-asan/ of the stage before (built here when
# missing): the committed regressions replayed, then a seeded random watch of
# LADOMER_MONKEY_SECONDS (default 40) offscreen and the same on Xvfb under openbox, one after
# the other. Prints each watch's seed and figures; a fault prints the seed and the shortest
# action list that shows it, and all of that run's output.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/sanitizers/build.sh
seconds=${LADOMER_MONKEY_SECONDS:-40}
log=$build/monkey-stage.log
start=$SECONDS
status=0
# Each run: the watch, then up to 4 minutes of shrinking and its replays.
ctest --test-dir "$build" -V -L monkey --timeout $((seconds + 600)) >"$log" 2>&1 || status=$?
grep -E '^[0-9]+: monkey:|Test +#[0-9]+:|tests passed' "$log" || true
if ((status)); then
    echo "=== the monkey's output ($log), without Qt's platform notes:"
    grep -vE "This plugin does not support|XDG_RUNTIME_DIR not set" "$log" || true
fi
echo "=== monkey: $((SECONDS - start)) s for ${seconds} s offscreen and ${seconds} s under openbox"
exit "$status"
