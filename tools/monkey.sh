#!/usr/bin/env bash
# The monkey under the sanitizers, in the build of the stage before (built here when missing):
# the committed regressions replayed, then a seeded random watch of LADOMER_MONKEY_SECONDS
# (default 40) offscreen, and the same on Xvfb under openbox, one after the other. A fault
# prints the seed and the shortest action list that shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/sanitizers/build.sh
# Each run: the watch, then up to 4 minutes of shrinking and its replays.
seconds=${LADOMER_MONKEY_SECONDS:-40}
ctest --test-dir "$build" --output-on-failure -L monkey --timeout $((seconds + 600))
