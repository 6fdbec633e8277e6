#!/usr/bin/env bash
# The whole test suite (core, windows, printing, about, app and packaging checks) built with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, and run. The first report of
# either ends the test that made it, so any report fails the stage. The monkey, built here
# too, runs in the next stage.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/sanitizers/build.sh
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600 -LE monkey
