#!/usr/bin/env bash
# The whole test suite (core, windows, printing, about, app and packaging checks) built with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, and run. The first report of
# either ends the test that made it, so any report fails the stage.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${LADOMER_JOBS:-$(nproc)}
build=build-asan
here=$PWD

# gcc: the distribution's Qt is built with it, and its libasan works with Qt's libraries as
# they are.
CC=gcc CXX=g++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DLADOMER_SANITIZE=ON -DLADOMER_BUILD_TESTS=ON \
    -DLADOMER_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs"

# Leaks are checked at every test's exit; only those of system libraries that keep their
# caches until the process ends are suppressed (the list says which and why).
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$here/tools/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600
